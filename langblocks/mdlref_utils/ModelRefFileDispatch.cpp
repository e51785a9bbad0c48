#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"

#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"

namespace mdlref {

ModelFileInformation askDispatcherForModelFileInformation(const vnsvString& modelName)
{
    // The models known here are the open diagrams; a model that is not open resolves to no file.
    ModelFileInformation info;
    if (const VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(modelName.ustring()); diagram != nullptr) {
        info.modelFile = vnsvString(diagram->getFileName());
    }
    return info;
}

ModelFileInformation askDispatcherForModelFileInformation(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    return askDispatcherForModelFileInformation(vnsvString(block->getGrParamUValue(prm::ModelNameDialog, false)));
}

vnsvString removeMdlExtensionsFromFileName(const vnsvString& name)
{
    return vnsvString(vnsFileNameUtils::RemoveVantricExtensionIfPresent(vnsvTrimUString(name.ustring())));
}

const vnsvString& GetModelRefDefaultModelName()
{
    static const vnsvString name(u"<Enter Model Name>");
    return name;
}

bool isModelRefDefaultModelName(std::string_view name)
{
    return name == "<Enter Model Name>";
}

bool isModelRefDefaultModelName(std::u16string_view name)
{
    return name == GetModelRefDefaultModelName().ustring();
}

bool isModelRefDefaultModelName(const vnsvString& name)
{
    return name.equals(GetModelRefDefaultModelName());
}

} // namespace mdlref
