#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"

#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/dxarray/dxVariableName.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <filesystem>

namespace mdlref {

namespace {

// The protected form of the model in the first folder of the search path that holds one.
vnsvString findProtectedModel(const std::u16string& name)
{
    for (const std::filesystem::path& folder : vnsFileNameUtils::getSearchPath()) {
        for (const std::u16string* ext : {&vnsFileNameUtils::FileExt::getVNXP(), &vnsFileNameUtils::FileExt::getMDLP()}) {
            const std::filesystem::path file = folder / fl::i18n::to_string(name + *ext);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                return vnsvString(fl::i18n::to_ustring(file.string()));
            }
        }
    }
    return {};
}

bool hasProtectedExtension(const std::u16string& name)
{
    return vnsFileNameUtils::HasExtension(name, vnsFileNameUtils::FileExt::getVNXP()) ||
           vnsFileNameUtils::HasExtension(name, vnsFileNameUtils::FileExt::getMDLP());
}

} // namespace

ModelFileInformation askDispatcherForModelFileInformation(const vnsvString& modelName)
{
    // An open diagram of the name answers with its file; otherwise the search path is asked, for the
    // model's file and then for its protected form. Only a plain model name is looked up, so that no
    // name reaches outside the folders of the search path.
    ModelFileInformation info;
    const std::u16string typed = vnsvTrimUString(modelName.ustring());
    const std::u16string name = removeMdlExtensionsFromFileName(vnsvString(typed)).ustring();
    if (!dxIsValidVariableName(name)) {
        return info;
    }
    if (!hasProtectedExtension(typed)) {
        if (const VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(name);
            diagram != nullptr && !diagram->getFileName().empty()) {
            info.modelFile = vnsvString(diagram->getFileName());
            return info;
        }
        info.modelFile = vnsFileNameUtils::ResolveName(name, 0);
        if (!info.modelFile.empty()) {
            return info;
        }
    }
    info.modelFile = findProtectedModel(name);
    info.isProtected = !info.modelFile.empty();
    return info;
}

bool askDispatcherIfModelBlockIsProtected(const VNBlock* block)
{
    return askDispatcherForModelFileInformation(block).isProtected;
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
