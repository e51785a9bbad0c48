#include "platform/dxruntime/i18n/InstallPath.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace fl::filesystem {

std::u16string get_install_path()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&get_install_path), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code ec;
    std::filesystem::path library = std::filesystem::canonical(info.dli_fname, ec);
    if (ec) {
        return {};
    }
    return fl::i18n::to_ustring(library.parent_path().parent_path().string());
}

} // namespace fl::filesystem
