#pragma once
// One package-level relationship of a model-artefact package: which part it reaches under which
// relationship type.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <boost/noncopyable.hpp>

namespace mdlref {

class ModelRefOPCPackage;

class VN_EXPORT ModelRefOPCRelationshipDefinition : private boost::noncopyable {
public:
    ModelRefOPCRelationshipDefinition(const vnsvString& target, const vnsvString& year, const vnsvString& name,
                                      const vnsvString& purpose);
    virtual ~ModelRefOPCRelationshipDefinition();
    // The enciphering records of the relationship's part; empty for plain relationships.
    virtual vnsvString getHash() const;
    virtual vnsvString getIV() const;

    // Adds the relationship to the package; the package chooses its identifier.
    void createRelationship(ModelRefOPCPackage& package) const;

    const vnsvString& getTarget() const noexcept { return target; }
    const vnsvString& getRelationshipType() const noexcept { return relationshipType; }
    const vnsvString& getName() const noexcept { return name; }

protected:
    vnsvString target;
    vnsvString relationshipType;
    vnsvString name;
};

} // namespace mdlref
