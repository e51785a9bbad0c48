#pragma once
// A package-level relationship: an identifier unique in the package, a type (a URI text) and a
// target; internal targets name parts, external ones lie outside the package.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/opc/PartName.hpp"
#include "platform/modeling/opc/URI.hpp"

#include <string>

namespace opc::model {

enum class TargetMode { Internal, External };

class VN_EXPORT Relationship {
public:
    Relationship(std::u16string id, std::u16string type, URI target, TargetMode mode)
        : mId(std::move(id)), mType(std::move(type)), mTarget(std::move(target)), mMode(mode)
    {
    }

    const std::u16string& getId() const noexcept { return mId; }
    const std::u16string& getRelationshipType() const noexcept { return mType; }
    const URI& getTargetURI() const noexcept { return mTarget; }
    TargetMode getTargetMode() const noexcept { return mMode; }
    // The part an internal target names; throws opc::Exception for an external or invalid target.
    PartName getTargetPartName() const;

private:
    std::u16string mId;
    std::u16string mType;
    URI mTarget;
    TargetMode mMode;
};

} // namespace opc::model
