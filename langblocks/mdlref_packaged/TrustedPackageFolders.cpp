#include "langblocks/mdlref_packaged/TrustedPackageFolders.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <filesystem>
#include <iterator>
#include <mutex>

namespace mdlref {

namespace {

namespace fs = std::filesystem;

std::mutex& trustMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<vnsvString>& trustedFolders()
{
    static std::vector<vnsvString> folders;
    return folders;
}

fs::path canonicalFolder(const std::u16string& text)
{
    std::error_code ec;
    const fs::path given = fs::absolute(fs::path(fl::i18n::to_string(text)), ec);
    fs::path real = fs::weakly_canonical(given, ec);
    if (ec) {
        real = given.lexically_normal();
    }
    return real;
}

bool isBelowOrAt(const fs::path& folder, const fs::path& candidate)
{
    auto f = folder.begin();
    auto c = candidate.begin();
    for (; f != folder.end(); ++f, ++c) {
        if (f->empty() && std::next(f) == folder.end()) {
            return true; // a trailing separator
        }
        if (c == candidate.end() || *f != *c) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<vnsvString> getTrustedProtectedModelFolders()
{
    std::lock_guard lock(trustMutex());
    return trustedFolders();
}

void setTrustedProtectedModelFolders(std::vector<vnsvString> folders)
{
    std::lock_guard lock(trustMutex());
    trustedFolders() = std::move(folders);
}

void requireTrustedPackageFolder(const vnsvString& packageFile)
{
    const fs::path packageFolder = canonicalFolder(
        fl::i18n::to_ustring(fs::path(fl::i18n::to_string(packageFile.ustring())).parent_path().string()));
    for (const vnsvString& trusted : getTrustedProtectedModelFolders()) {
        if (!trusted.empty() && isBelowOrAt(canonicalFolder(trusted.ustring()), packageFolder)) {
            return;
        }
    }
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnostic(Vantric::protectedModel::ProtectedModelTargetNotTrusted(packageFile), ""));
}

} // namespace mdlref

VN_FILE_STATICS();
