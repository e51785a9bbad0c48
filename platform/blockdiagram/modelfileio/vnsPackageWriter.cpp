#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"

#include "messages/Vantric/ModelFile.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/StreamHelper.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

#include <algorithm>
#include <istream>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace msg = Vantric::ModelFile;

opc::model::PartName partNameOf(const vnsvString& name)
{
    const std::string why = opc::model::PartName::whyInvalid(name.ustring());
    if (!why.empty()) {
        throw fl::except::Exception<msg::InvalidPartName>(name.ustring(), why);
    }
    return opc::model::PartName(name.ustring());
}

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

vnsPackageWriter::vnsPackageWriter(const vnsvString& fileName) : mFileName(fileName) {}

vnsPackageWriter::~vnsPackageWriter() = default;

void vnsPackageWriter::add(PendingPart part)
{
    const opc::model::PartName name = partNameOf(part.name);
    const auto same = std::find_if(mParts.begin(), mParts.end(), [&](const PendingPart& p) {
        return opc::model::PartName(p.name.ustring()) == name;
    });
    if (same != mParts.end()) {
        *same = std::move(part);
    } else {
        mParts.push_back(std::move(part));
    }
}

void vnsPackageWriter::writePart(const vnsPartDefinition& definition, std::string bytes)
{
    add(PendingPart{definition.getPartName(), definition.getContentType(), definition.getRelationshipType(),
                    definition.getId(), std::move(bytes)});
}

bool vnsPackageWriter::carryOverPart(const vnsPartDefinition& definition)
{
    const opc::model::PartName name = partNameOf(definition.getPartName());
    if (!isRegularFile(fl::i18n::to_string(mFileName.ustring()))) {
        return false;
    }
    try {
        opc::zippackage::ZipPhysicalPackage physical(mFileName.ustring(), true);
        opc::model::Package previous(physical);
        previous.open(opc::interfaces::OPEN_READ);
        if (!previous.hasPart(name)) {
            previous.close(true);
            return false;
        }
        const opc::model::Part& part = previous.getPart(name);
        const std::unique_ptr<std::istream> in = part.getInputStream();
        std::ostringstream bytes;
        opc::StreamHelper::copyStreamToStream(*in, bytes);
        const vnsvString contentType(part.getContentType().toString());
        previous.close(true);
        add(PendingPart{definition.getPartName(), contentType, definition.getRelationshipType(), definition.getId(),
                        std::move(bytes).str()});
        return true;
    } catch (const opc::Exception&) {
        // A previous file that cannot be read has nothing to carry over: the part is written anew.
        return false;
    }
}

void vnsPackageWriter::leaveOutPart(const vnsPartDefinition& definition)
{
    const opc::model::PartName name = partNameOf(definition.getPartName());
    std::erase_if(mParts, [&](const PendingPart& p) { return opc::model::PartName(p.name.ustring()) == name; });
}

const std::string* vnsPackageWriter::findPart(const vnsvString& partName) const
{
    if (!opc::model::PartName::isValid(partName.ustring())) {
        return nullptr;
    }
    const opc::model::PartName name(partName.ustring());
    const auto it = std::find_if(mParts.begin(), mParts.end(), [&](const PendingPart& p) {
        return opc::model::PartName(p.name.ustring()) == name;
    });
    return it == mParts.end() ? nullptr : &it->bytes;
}

bool vnsPackageWriter::hasPart(const vnsvString& partName) const
{
    return findPart(partName) != nullptr;
}

void vnsPackageWriter::commit()
{
    try {
        opc::zippackage::ZipPhysicalPackage physical(mFileName.ustring(), false);
        opc::model::Package package(physical);
        package.open(opc::interfaces::OPEN_WRITE);
        try {
            for (const PendingPart& p : mParts) {
                opc::model::Part& part =
                    package.createPart(opc::model::PartName(p.name.ustring()), opc::model::ContentType(p.contentType.ustring()),
                                       opc::model::StandardPartInfo(opc::interfaces::COMPRESSION_NORMAL, p.bytes.size()));
                part.getOutputStream().write(p.bytes.data(), static_cast<std::streamsize>(p.bytes.size()));
                package.createRelationship(p.relationshipType.ustring(), part.getURI(), p.id.ustring());
            }
            package.close(false);
        } catch (...) {
            package.close(true);
            throw;
        }
    } catch (const opc::Exception& e) {
        throw fl::except::Exception<msg::CannotWrite>(mFileName.ustring(), std::string(e.what()));
    }
    mCommitted = true;
}
