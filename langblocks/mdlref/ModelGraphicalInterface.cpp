#include "langblocks/mdlref/ModelGraphicalInterface.hpp"

#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>

namespace mdlref {

namespace {

std::vector<std::u16string> splitNames(const std::u16string& text)
{
    std::vector<std::u16string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        if (comma > start) {
            names.push_back(text.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return names;
}

} // namespace

ModelGraphicalInterface::ModelGraphicalInterface(Contents contents) : mContents(std::move(contents)) {}

ModelGraphicalInterface::~ModelGraphicalInterface() = default;

std::shared_ptr<ModelGraphicalInterface> ModelGraphicalInterface::fromDiagram(const VNRootBD& diagram)
{
    Contents contents;
    contents.modelName = diagram.getName();
    contents.modelFileName = diagram.getFileName();
    contents.paramArgNames = diagram.getModelRefParamArgNames();
    contents.orderedModelArguments = diagram.getOrderedModelArguments();
    if (VNFEAT_ParameterTestPoint->value() > 0) {
        contents.hasParameterArgumentInfo = true;
        for (const VNRootBD::ModelArgument& argument : diagram.getModelArguments()) {
            contents.parameterArguments.push_back(
                {argument.name, argument.name, u"<Model Workspace>", argument.defaultValue, argument.promoteToAllAncestors});
        }
    }
    if (VNFEAT_GraphicalInterfaceExternalFileReferences->value() >= 1) {
        for (const VNBlock* block : diagram.getRootGraph()->getBlocks()) {
            if (block->getBlockType() == MODELREFERENCE_BLOCK) {
                contents.externalFileReferences.push_back({block->getGrParamUValue(prm::ModelNameDialog, false),
                                                           block->getFullPath(),
                                                           fl::i18n::to_ustring(std::to_string(block->getSID())), 1});
            }
        }
    }
    return std::make_shared<ModelGraphicalInterface>(std::move(contents));
}

std::shared_ptr<ModelGraphicalInterface> ModelGraphicalInterface::open(const VNBlock* block, const vnsvString& modelName)
{
    const vnsvString name = removeMdlExtensionsFromFileName(modelName);
    if (const VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(name.ustring())) {
        return fromDiagram(*diagram);
    }
    const ModelFileInformation info = askDispatcherForModelFileInformation(modelName);
    if (info.isProtected) {
        throw fl::except::Exception<Vantric::General::InternalError>(
            "mdlref::ModelGraphicalInterface::open: the graphical interface of a protected model");
    }
    // Made and destroyed here: the interface keeps texts only. A name that resolves to no file
    // throws the loader's CannotLoad.
    const std::unique_ptr<VNRootBD> loaded =
        info.modelFile.empty() ? vnsBlockDiagramLoader::loadByName(name.ustring(), block == nullptr ? nullptr : block->getBlockContext())
                               : vnsBlockDiagramLoader::load(info.modelFile.ustring(),
                                                             block == nullptr ? nullptr : block->getBlockContext());
    return fromDiagram(*loaded);
}

std::u16string ModelGraphicalInterface::getParamArgNames(bool asStored) const
{
    if (asStored || VNFEAT_ParameterTestPoint->value() == 0) {
        return mContents.paramArgNames;
    }
    std::vector<std::u16string> names = splitNames(mContents.paramArgNames);
    std::sort(names.begin(), names.end());
    std::u16string joined;
    for (const std::u16string& n : names) {
        if (!joined.empty()) {
            joined += u',';
        }
        joined += n;
    }
    return joined;
}

const std::u16string& ModelGraphicalInterface::getExternalFileReference(std::size_t i) const
{
    return mContents.externalFileReferences.at(i).reference;
}

const std::u16string& ModelGraphicalInterface::getExternalFileReferencePath(std::size_t i) const
{
    return mContents.externalFileReferences.at(i).path;
}

const std::u16string& ModelGraphicalInterface::getExternalFileReferenceSID(std::size_t i) const
{
    return mContents.externalFileReferences.at(i).sid;
}

std::string ModelGraphicalInterface::getExternalFileReferenceType(std::size_t i) const
{
    return mContents.externalFileReferences.at(i).type == 1 ? "MODEL_BLOCK" : "LIBRARY_BLOCK";
}

} // namespace mdlref

VN_FILE_STATICS();
