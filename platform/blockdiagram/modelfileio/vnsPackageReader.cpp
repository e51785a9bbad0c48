/*
 * Reads parts out of a ZIP package and fills forwarding tables from them. The factory returns an
 * unopened reader; open must succeed before hasPart or readPart can find anything. Errors of the
 * packaging library are caught here and rethrown as model-file messages carrying the file name.
 * Both extraction overloads end in readFromText, one by way of a reader's part, the other also
 * from a plain text file. Two process-wide counters track opens and extractions separately.
 */
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/ModelFile.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsForwardingTable.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

#include <atomic>
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>

namespace {

namespace msg = Vantric::ModelFile;

// Atomic, so readers on different threads can count without a lock; each counter has its own
// reset.
std::atomic<long> gOpens{0};
std::atomic<long> gExtractions{0};

class ZipPackageReader final : public vnsPackageReader {
public:
    ZipPackageReader(const vnsvString& fileName, bool checkConsistency)
        : mFileName(fileName), mPhysical(fileName.ustring(), checkConsistency), mPackage(mPhysical)
    {
    }

    // The package is closed before the archive beneath it is discarded, because mPackage works on
    // mPhysical.
    ~ZipPackageReader() override
    {
        mPackage.close(true);
        mPhysical.discard();
    }

    void open() override
    {
        if (mPackage.isOpen()) {
            return;
        }
        try {
            mPackage.open(opc::interfaces::OPEN_READ);
        } catch (const opc::Exception& e) {
            // Drops what the failed attempt left in the archive object before the error is
            // translated; isOpen is what later calls go by.
            mPhysical.discard();
            throw fl::except::Exception<msg::NotAPackage>(mFileName.ustring(), std::string(e.what()));
        }
        countOpen();
    }

    const vnsvString& getFileName() const override { return mFileName; }
    bool isOpen() const override { return mPackage.isOpen(); }

    bool hasPart(const vnsvString& partName) const override
    {
        // The name is validated first, so a malformed name answers false and PartName is built
        // only from a valid one.
        if (!mPackage.isOpen() || !opc::model::PartName::isValid(partName.ustring())) {
            return false;
        }
        return mPackage.hasPart(opc::model::PartName(partName.ustring()));
    }

    std::string readPart(const vnsvString& partName, std::uint64_t maxBytes) const override
    {
        // Tested ahead of hasPart, which also answers false for a closed package; in the other
        // order a closed package would be reported as a missing part.
        if (!mPackage.isOpen()) {
            throw fl::except::Exception<msg::PackageNotOpen>(mFileName.ustring());
        }
        if (!hasPart(partName)) {
            throw fl::except::Exception<msg::PartMissing>(mFileName.ustring(), partName.ustring());
        }
        std::string bytes;
        try {
            const std::unique_ptr<std::istream> in =
                mPackage.getPart(opc::model::PartName(partName.ustring())).getInputStream();
            // A failing entry stream raises the packaging library's own error, with its reason.
            in->exceptions(std::ios::badbit);
            char buffer[64 * 1024];
            // A short last read sets the fail state but still leaves bytes in gcount, so the
            // second condition keeps them. A part of 150,000 bytes arrives as 65,536, 65,536 and
            // 18,928; the next read gets 0 and ends the loop.
            while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
                const auto got = static_cast<std::uint64_t>(in->gcount());
                // Checked before appending, so the string never grows past maxBytes; a part of
                // exactly maxBytes is accepted. Counting the bytes as they arrive means no size
                // declared in the archive is relied on.
                if (bytes.size() + got > maxBytes) {
                    throw fl::except::Exception<msg::PartTooLarge>(mFileName.ustring(), partName.ustring(),
                                                                   static_cast<std::int64_t>(maxBytes));
                }
                bytes.append(buffer, static_cast<std::size_t>(got));
            }
            if (in->bad()) {
                throw opc::Exception("the stream failed");
            }
        } catch (const opc::Exception& e) {
            throw fl::except::Exception<msg::PartUnreadable>(mFileName.ustring(), partName.ustring(),
                                                             std::string(e.what()));
        }
        return bytes;
    }

private:
    vnsvString mFileName;
    // Must stay declared before mPackage, which is constructed from it and, by reverse order,
    // destroyed first.
    opc::zippackage::ZipPhysicalPackage mPhysical;
    opc::model::Package mPackage;
};

// Binary mode keeps the bytes as stored, line endings included. nullopt means the file could not
// be opened; an empty file gives an empty string.
std::optional<std::string> readTextFile(const vnsvString& fileName)
{
    std::ifstream in(fl::i18n::to_string(fileName.ustring()), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Shared by both public overloads and deliberately free of counting, so one extraction adds one to
// the counter whichever way it came in.
bool extractFromReader(const vnsPackageReader& reader, vnsForwardingTable& table)
{
    const vnsvString& part = vnsContainerSupport::getForwardingTablePartDefinition().getPartName();
    if (!reader.isOpen() || !reader.hasPart(part)) {
        return false;
    }
    return table.readFromText(vnsPackageHelper::reader::partToString(reader, part));
}

} // namespace

vnsPackageReader::~vnsPackageReader() = default;

long vnsPackageReader::openCount() noexcept
{
    return gOpens.load();
}

void vnsPackageReader::resetCounts() noexcept
{
    gOpens.store(0);
}

void vnsPackageReader::countOpen() noexcept
{
    ++gOpens;
}

std::unique_ptr<vnsPackageReader> vnsPackageReader::getPackageReader(const vnsvString& fileName, bool checkConsistency)
{
    return std::make_unique<ZipPackageReader>(fileName, checkConsistency);
}

bool vnsExtractForwardingTable(const vnsPackageReader& reader, vnsForwardingTable& table)
{
    // Counted before anything is checked, so extractions that find no table or throw are included.
    ++gExtractions;
    return extractFromReader(reader, table);
}

bool vnsExtractForwardingTable(const vnsvString& fileName, vnsForwardingTable& table)
{
    ++gExtractions;
    // A file that is no container is taken whole as the table's text; one that cannot be opened
    // answers false without reaching the parser.
    if (!vnsContainerSupport::isContainerFile(fileName)) {
        const std::optional<std::string> text = readTextFile(fileName);
        return text.has_value() && table.readFromText(*text);
    }
    // This reader lives for the one call and skips the local-header comparison.
    const std::unique_ptr<vnsPackageReader> reader = vnsPackageReader::getPackageReader(fileName, false);
    // Only open is guarded. An unreadable part or a malformed table found afterwards still throws
    // to the caller instead of answering false.
    try {
        reader->open();
    } catch (const fl::except::IMsgIDException&) {
        // A file that is missing or no package has no table to give.
        return false;
    }
    return extractFromReader(*reader, table);
}

long vnsForwardingTableStats::extractions() noexcept
{
    return gExtractions.load();
}

void vnsForwardingTableStats::reset() noexcept
{
    gExtractions.store(0);
}

VN_FILE_STATICS();
