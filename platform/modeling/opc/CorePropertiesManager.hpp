#pragma once
// Reads and replaces the core properties of an open package.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/opc/CoreProperties.hpp"

namespace opc::model {
class Package;
}

namespace opc::props {

class VN_EXPORT CorePropertiesManager {
public:
    // The package stays the caller's and must outlive the manager.
    explicit CorePropertiesManager(opc::model::Package& package) : mPackage(package) {}

    // Replaces the package's core-properties part and its relationship (the package must be open for
    // writing or editing).
    void setCoreProperties(const CoreProperties& properties);
    // The package's core properties; a package without them gives none set. A malformed part, or more
    // than one, throws opc::Exception.
    CoreProperties getCoreProperties() const;

    static const std::u16string& relationshipType();
    static const std::u16string& contentType();

private:
    opc::model::Package& mPackage;
};

} // namespace opc::props
