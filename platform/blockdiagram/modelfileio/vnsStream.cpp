#include "platform/blockdiagram/modelfileio/vnsStream.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/ModelFile.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

[[noreturn]] void refuse(const vnsvString& fileName, const std::string& reason)
{
    throw fl::except::Exception<Vantric::ModelFile::CannotLoad>(fileName.ustring(), reason);
}

} // namespace

vnsStream vnsStream::getFileBuffer(const vnsvString& fileName)
{
    std::ifstream in(fl::i18n::to_string(fileName.ustring()), std::ios::binary);
    if (!in) {
        refuse(fileName, std::string("it cannot be opened: ") + std::strerror(errno));
    }
    const std::size_t bound = opc::xml::getDefaultXmlLimits().maxBytes;
    std::string bytes;
    char block[64 * 1024];
    while (in) {
        in.read(block, sizeof block);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > bound) {
            refuse(fileName, "it holds more than " + std::to_string(bound) + " bytes");
        }
        bytes.append(block, got);
    }
    if (in.bad()) {
        refuse(fileName, "it cannot be read");
    }
    return vnsStream(std::move(bytes));
}

VN_FILE_STATICS();
