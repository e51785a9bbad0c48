#pragma once
// The class-system package through which the language reaches the system-architecture app, and the
// library's entry points for the numeric product's loader.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"

#include <cstdint>
#include <string>

namespace vn::sysarch {

class VN_EXPORT SysarchInternalPackage final : public dxo::COSPackageInfo {
public:
    // The full dotted name is split at its last ".": the package's own name and its parent's (empty
    // without a dot).
    explicit SysarchInternalPackage(const std::string& fullName);

    const char* getName() const override { return mName.c_str(); }
    // The three classes, then the two package functions.
    void fillPackage(dxo::COSPackage& package) override;

    const std::string& getParentName() const noexcept { return mParentName; }
    // Adds the package to its parent, creating a missing parent as a plain empty package, or to the
    // class system as a top-level package when it has no parent.
    void registerPackage();

private:
    std::string mName;
    std::string mParentName;
};

// The registered package, registered on the first call.
VN_EXPORT dxo::COSPackage* getSysEnggCOSPackage();

// The record the loader reads: the gateway entries (none: one all-zero entry), two identification
// words of the build, and the number of entries.
struct QXFcnTable {
    const void* const* entries;
    std::uint64_t firstWord;
    std::uint64_t secondWord;
    std::uint64_t entryCount;
};

} // namespace vn::sysarch

extern "C" {
VN_EXPORT void QXInitialize_archapp();
VN_EXPORT void QXTerminate_archapp();
VN_EXPORT const vn::sysarch::QXFcnTable* QueryQXFcnTable_archapp();
}
