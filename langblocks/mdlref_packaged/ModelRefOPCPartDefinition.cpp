#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/StreamHelper.hpp"

#include <fstream>

namespace mdlref {

namespace {

[[noreturn]] void couldNotRead(const vnsvString& fileName)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::protectedModel::CouldNotReadFile(fileName), ""));
}

} // namespace

ModelRefOPCPartDefinition::ModelRefOPCPartDefinition(vnsvString source, vnsvString destination, vnsvString purpose,
                                                     vnsvString type, std::vector<vnsvString> parameters)
    : source(std::move(source)), destination(std::move(destination)), purpose(std::move(purpose)),
      type(std::move(type)), parameters(std::move(parameters))
{
}

ModelRefOPCPartDefinition::~ModelRefOPCPartDefinition() = default;

vnsvString ModelRefOPCPartDefinition::getSource() const
{
    return source;
}

void ModelRefOPCPartDefinition::createPart(ModelRefOPCPackage& package, const vnsvString& packagePurpose) const
{
    const vnsvString fileName = getSource();
    // The source is opened first: a part is only made for content that can be read.
    std::ifstream in(fl::i18n::to_string(fileName.ustring()), std::ios::binary);
    if (!in) {
        couldNotRead(fileName);
    }
    const opc::model::PartName name(destination.ustring());
    const opc::model::ContentType contentType(getContentType(purpose, type, parameters, packagePurpose).ustring());
    opc::model::Part& part = package.createPart(name, contentType);
    // One allocation for the whole content instead of growing it step by step.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        part.reserve(static_cast<std::uint64_t>(size));
    }
    in.clear();
    try {
        opc::StreamHelper::copyStreamToStream(in, part.getOutputStream());
    } catch (const opc::Exception&) {
        package.getOPCPackagePtr()->deletePart(name);
        couldNotRead(fileName);
    }
}

vnsvString ModelRefOPCPartDefinition::getPartContentHash(const ModelRefOPCHelper& helper) const
{
    return helper.getSaltedHashForFile(source);
}

} // namespace mdlref

VN_FILE_STATICS();
