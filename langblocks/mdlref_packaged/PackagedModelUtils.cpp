#include "langblocks/mdlref_packaged/PackagedModelUtils.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Sha512.hpp"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace mdlref {

namespace {

std::mutex gSaltMutex;

std::vector<std::uint8_t>& currentSalt()
{
    static std::vector<std::uint8_t> salt = getDefaultPartChecksumSalt();
    return salt;
}

[[noreturn]] void couldNotRead(const vnsvString& fileName)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::protectedModel::CouldNotReadFile(fileName), ""));
}

crypto::Sha512::Digest digestOfFile(const vnsvString& fileName)
{
    const std::string path = fl::i18n::to_string(fileName.ustring());
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        couldNotRead(fileName);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    crypto::Sha512 engine;
    constexpr std::size_t blockSize = 1024 * 1024;
    const auto block = std::make_unique<char[]>(blockSize);
    while (true) {
        const ssize_t n = ::read(fd, block.get(), blockSize);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            couldNotRead(fileName);
        }
        if (n == 0) {
            break;
        }
        engine.update(block.get(), static_cast<std::size_t>(n));
    }
    return engine.finish();
}

} // namespace

vnsvString getHashForFile(const vnsvString& fileName)
{
    const crypto::Sha512::Digest d1 = digestOfFile(fileName);
    return vnsvString(fl::i18n::to_ustring(crypto::toBase64(d1.data(), d1.size())));
}

vnsvString getHashForFile(const vnsvString& fileName, const std::vector<std::uint8_t>& salt)
{
    const crypto::Sha512::Digest d1 = digestOfFile(fileName);
    crypto::Sha512 engine;
    engine.update(d1.data(), d1.size());
    engine.update(salt.data(), salt.size());
    const crypto::Sha512::Digest d2 = engine.finish();
    return vnsvString(fl::i18n::to_ustring(crypto::toBase64(d2.data(), d2.size())));
}

const std::vector<std::uint8_t>& getDefaultPartChecksumSalt()
{
    static const std::vector<std::uint8_t> salt = {0x5b, 0x1e, 0x93, 0x0c, 0x47, 0xd2, 0x6a, 0xf8, 0x21, 0xb4,
                                                   0x7e, 0x39, 0xc5, 0x02, 0x9d, 0x64, 0xe7, 0x18, 0xaa, 0x53};
    return salt;
}

std::vector<std::uint8_t> getPartChecksumSalt()
{
    std::lock_guard lock(gSaltMutex);
    return currentSalt();
}

void setPartChecksumSalt(std::vector<std::uint8_t> salt)
{
    std::lock_guard lock(gSaltMutex);
    currentSalt() = std::move(salt);
}

} // namespace mdlref

VN_FILE_STATICS();
VN_DEFINE_FEATURE(VNXCCompressionType, "VNXC Compression type", "mdlref_packaged/PackagedModelUtils",
                  "Vantric Subsystem and Models [Model Reference]", 101707, 2, nullptr);
