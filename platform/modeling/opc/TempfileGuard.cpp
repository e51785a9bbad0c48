/*
 * Creates a uniquely named file with mkstemps, closes it at once and keeps its name, which the
 * destructor uses to unlink it.
 */
#include "platform/modeling/opc/TempfileGuard.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace opc::util {

TempfileGuard::TempfileGuard(std::u16string_view folder, std::u16string_view prefix, std::u16string_view extension)
{
    std::string dir = fl::i18n::to_string(folder);
    if (dir.empty()) {
        std::error_code ec;
        dir = std::filesystem::temp_directory_path(ec).string();
        if (ec || dir.empty()) {
            dir = "/tmp";
        }
    }
    const std::string stem = prefix.empty() ? std::string("opc") : fl::i18n::to_string(prefix);
    const std::string suffix = fl::i18n::to_string(extension);
    std::string pattern = (std::filesystem::path(dir) / (stem + "XXXXXX" + suffix)).string();
    // mkstemps overwrites the six X characters in place, so it needs a writable buffer that ends
    // in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // The suffix length in bytes tells mkstemps where the X run ends: 4 for ".xml".
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        // Saved first, since building the message may change errno.
        const int error = errno;
        throw opc::Exception("Cannot create a temporary file in '" + dir + "': " + std::strerror(error));
    }
    ::close(fd);
    mFileName = fl::i18n::to_ustring(name.data());
}

TempfileGuard::~TempfileGuard()
{
    ::unlink(fl::i18n::to_string(mFileName).c_str());
}

} // namespace opc::util
