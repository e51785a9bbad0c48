#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"

#include "messages/Vantric/ModelFile.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

#include <istream>

namespace {

namespace msg = Vantric::ModelFile;

class ZipPackageReader final : public vnsPackageReader {
public:
    ZipPackageReader(const vnsvString& fileName, bool checkConsistency)
        : mFileName(fileName), mPhysical(fileName.ustring(), checkConsistency), mPackage(mPhysical)
    {
    }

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
            mPhysical.discard();
            throw fl::except::Exception<msg::NotAPackage>(mFileName.ustring(), std::string(e.what()));
        }
    }

    const vnsvString& getFileName() const override { return mFileName; }
    bool isOpen() const override { return mPackage.isOpen(); }

    bool hasPart(const vnsvString& partName) const override
    {
        if (!mPackage.isOpen() || !opc::model::PartName::isValid(partName.ustring())) {
            return false;
        }
        return mPackage.hasPart(opc::model::PartName(partName.ustring()));
    }

    std::string readPart(const vnsvString& partName, std::uint64_t maxBytes) const override
    {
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
            while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
                const auto got = static_cast<std::uint64_t>(in->gcount());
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
    opc::zippackage::ZipPhysicalPackage mPhysical;
    opc::model::Package mPackage;
};

} // namespace

vnsPackageReader::~vnsPackageReader() = default;

std::unique_ptr<vnsPackageReader> vnsPackageReader::getPackageReader(const vnsvString& fileName, bool checkConsistency)
{
    return std::make_unique<ZipPackageReader>(fileName, checkConsistency);
}
