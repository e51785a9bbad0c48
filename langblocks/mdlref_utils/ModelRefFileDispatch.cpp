/*
 * Turns a model name, or a block's ModelNameDialog text, into a file and a protected flag. The
 * block queries for the file end in the name overload, which rejects the placeholder, picks a
 * search kind from the typed extension, reduces the name to a plain one and then asks the
 * file-name utilities. The placeholder is a single static string that the three comparison
 * overloads share.
 */
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"

#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/dxarray/dxVariableName.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <exception>

namespace mdlref {

namespace {

bool hasProtectedExtension(const std::u16string& name)
{
    return vnsFileNameUtils::HasExtension(name, vnsFileNameUtils::FileExt::getMDLP()) ||
           vnsFileNameUtils::HasExtension(name, vnsFileNameUtils::FileExt::getVNXP());
}

bool hasOrdinaryExtension(const std::u16string& name)
{
    return vnsFileNameUtils::HasExtension(name, vnsFileNameUtils::FileExt::getMDL()) ||
           vnsFileNameUtils::HasExtension(name, vnsFileNameUtils::FileExt::getVNX());
}

} // namespace

ModelFileInformation askDispatcherForModelFileInformation(const vnsvString& modelName)
{
    const std::u16string& typed = modelName.ustring();
    if (typed.empty() || isModelRefDefaultModelName(modelName)) {
        return {};
    }
    // The extension as typed (blanks included) says what to look for.
    const int kind = hasProtectedExtension(typed)  ? vnsFileNameUtils::RESOLVE_PROTECTED_MODEL
                     : hasOrdinaryExtension(typed) ? vnsFileNameUtils::RESOLVE_MODEL_FILE
                                                   : vnsFileNameUtils::RESOLVE_MODEL_OR_PROTECTED;
    // The kind has to be settled before this step, because the base no longer carries the
    // extension.
    const std::u16string base = removeMdlExtensionsFromFileName(modelName).ustring();
    // Only a plain model name is looked up or made into a file name, so that no name from a model
    // file reaches outside the folders of the search path.
    if (!dxIsValidVariableName(base)) {
        return {};
    }
    ModelFileInformation info;
    // A lookup that throws skips the fallback below: "ctrl.vnxp" then gives {false, empty}, not a
    // protected answer.
    try {
        info.modelFile = vnsFileNameUtils::ResolveName(base, kind);
    } catch (const std::exception&) {
        return {};
    }
    // A resolved file is judged by its own extension, so a name typed without one can still turn
    // out protected. With no file, only the typed extension can tell.
    info.isProtected = info.modelFile.empty() ? kind == vnsFileNameUtils::RESOLVE_PROTECTED_MODEL
                                              : hasProtectedExtension(info.modelFile.ustring());
    // For example, "ctrl.mdlp" that resolves to nothing has base "ctrl" and is answered as
    // protected with "ctrl.vnxp".
    if (info.isProtected && info.modelFile.empty()) {
        std::u16string file = base;
        file += vnsFileNameUtils::FileExt::getVNXP();
        info.modelFile = vnsvString(file);
    }
    return info;
}

bool askDispatcherIfModelBlockIsProtected(const VNBlock* block)
{
    return askDispatcherForModelFileInformation(block).isProtected;
}

bool askDispatcherIfProtectedOverridden(const vnsvString&)
{
    return false;
}

bool askDispatcherIfProtectedOverridden(const VNBlock*)
{
    return false;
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
    // Trimming comes first, so that a blank after the extension does not keep it from ending the
    // name.
    return vnsvString(vnsFileNameUtils::RemoveVantricExtensionIfPresent(vnsvTrimUString(name.ustring())));
}

const vnsvString& GetModelRefDefaultModelName()
{
    static const vnsvString name(u"<Enter Model Name>");
    return name;
}

bool isModelRefDefaultModelName(std::string_view name)
{
    // The conversion to bytes is done once and kept, so later calls only compare.
    static const std::string bytes = fl::i18n::to_string(GetModelRefDefaultModelName().ustring());
    return name == bytes;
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
