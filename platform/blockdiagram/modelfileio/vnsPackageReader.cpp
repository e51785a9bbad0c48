#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelfileio/vnsForwardingTable.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <atomic>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

std::atomic<long> gOpens{0};
std::atomic<long> gExtractions{0};

std::optional<std::string> readFile(const vnsvString& fileName)
{
    std::ifstream in(fl::i18n::to_string(fileName.ustring()), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stand-in's only reader kind; the constructor stays protected so readers come from
// getPackageReader.
class FileReader final : public vnsPackageReader {
public:
    explicit FileReader(vnsvString fileName) : vnsPackageReader(std::move(fileName)) {}
};

} // namespace

std::unique_ptr<vnsPackageReader> vnsPackageReader::getPackageReader(const vnsvString& fileName, bool)
{
    return std::make_unique<FileReader>(fileName);
}

vnsPackageReader::~vnsPackageReader() = default;

void vnsPackageReader::open()
{
    std::optional<std::string> text = readFile(mFileName);
    if (!text) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
            Vantric::General::InternalError("cannot open package " + fl::i18n::to_string(mFileName.ustring())), ""));
    }
    mContents = std::move(*text);
    mOpen = true;
    ++gOpens;
}

long vnsPackageReader::openCount() noexcept
{
    return gOpens.load();
}

void vnsPackageReader::resetCounts() noexcept
{
    gOpens.store(0);
}

bool vnsExtractForwardingTable(const vnsPackageReader& reader, vnsForwardingTable& table)
{
    ++gExtractions;
    return reader.isOpen() && table.readFromText(reader.contents());
}

bool vnsExtractForwardingTable(const vnsvString& fileName, vnsForwardingTable& table)
{
    ++gExtractions;
    const std::optional<std::string> text = readFile(fileName);
    return text.has_value() && table.readFromText(*text);
}

long vnsForwardingTableStats::extractions() noexcept
{
    return gExtractions.load();
}

void vnsForwardingTableStats::reset() noexcept
{
    gExtractions.store(0);
}

bool vnsContainerSupport::isContainerFile(const vnsvString& fileName)
{
    const std::u16string& name = fileName.ustring();
    static const std::u16string ext = u".vnx";
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

VN_FILE_STATICS();
