#pragma once
// A temporary file that lives as long as its guard.
//
// The guard creates a new, empty file with a name no other file has (in the given folder, else the
// system's temporary folder; the name starts with the prefix, else "opc", and ends with the
// extension) and removes it when it ends, whatever was written to it.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>

namespace opc::util {

class VN_EXPORT TempfileGuard {
public:
    // Throws opc::Exception when no file can be created.
    TempfileGuard(std::u16string_view folder, std::u16string_view prefix, std::u16string_view extension);
    ~TempfileGuard();
    TempfileGuard(const TempfileGuard&) = delete;
    TempfileGuard& operator=(const TempfileGuard&) = delete;

    const std::u16string& getFileName() const noexcept { return mFileName; }

private:
    std::u16string mFileName;
};

} // namespace opc::util
