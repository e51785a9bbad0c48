/*
 * Carries the recorded instance values of a source block over to a destination block. The outer
 * clone walks the instance data and hands each value to the single-value clone, which offers it to
 * three intercepts in turn: mask dialog, own dialog, and names kept for older files. The first
 * intercept that returns true settles the value, and whatever the earlier ones complained about is
 * dropped. If none does, the last diagnostic item decides between a warning and an error for the
 * caller. The object keeps state between values, namely how far mask callbacks have run and
 * whether an evaluation is needed, so one helper serves one pair of blocks.
 */
#include "langblocks/virtual_blks/CloneDialogValuesFromRefBlockHelper.hpp"

#include "langblocks/virtual_blks/OldMaskBuiltInBlockWarningHandler.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/vnBlockRegistry.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/DialogParamFunctions.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>

namespace {

bool hasItems(const vnsvDiagnosticImpl* d)
{
    return vnsvGetNumItemsInDiagnostic(d) > 0;
}

// Parameter types whose accepted values depend on earlier parameters' callbacks (popups and the like).
bool isDependentChoiceType(const VNPrmDesc* desc)
{
    return desc->isa(11) || desc->isa(12) || desc->isa(14) || desc->isa(22);
}

// Blocks of this kind get stricter treatment in interceptIntrinsicDialog: their own parameters are
// set only if the descriptor's attributes allow it.
bool isSubsystemOrMasked(const VNBlock* block)
{
    return block->getBlockType() == SUBSYSTEM_BLOCK || block->getGrMask() != nullptr;
}

vnsvDiagnosticImpl* setFromArray(VNBlock* block, const vnDialogInfo* list, const std::string& name,
                                 const dxArray_tag* value)
{
    return VnGrClasses::GetVNContext().setParamFromArray(block, list, fl::i18n::to_ustring(name), value);
}

} // namespace

// Whether the destination has mask parameters is determined once, here. A mask that gains its
// first parameter later is not seen by this helper.
CloneDialogValuesFromRefBlockHelper::CloneDialogValuesFromRefBlockHelper(const VNBlock* source, VNBlock* destination)
    : mSource(source), mDestination(destination),
      mHasMaskParams(destination != nullptr && destination->getGrMask() != nullptr &&
                     destination->getGrMask()->getNumParams() > 0)
{
}

vnsvDiagnosticImpl* CloneDialogValuesFromRefBlockHelper::clone(bool& needsEvaluation)
{
    needsEvaluation = false;
    const InstanceData* data = LinkInfo::getGrInstanceData(getBlockLinkInfo(mSource));
    if (data == nullptr) {
        return nullptr;
    }
    vnsvDiagnosticImpl* collected = nullptr;
    for (const auto& [name, param] : *data) {
        if (param.state == 2) {
            continue; // recorded as absent
        }
        std::unique_ptr<dxArray, void (*)(dxArray*)> value(dxCreateString_UTF16(param.value), dxDestroyArray);
        vnsvDiagnosticImpl* d = clone(fl::i18n::to_string(name), value.get());
        // Failures are gathered and the loop goes on, so one refused value does not keep the
        // following ones from being copied.
        if (hasItems(d) && d != collected) {
            vnsvConcatenateDiagnosticsNoCheck(collected, d, false);
        } else {
            vnsvDiscardDiagnostic(d);
        }
    }
    // The member is raised by interceptIntrinsicDialog during the loop, so it can be read only
    // after the last value.
    needsEvaluation = mNeedsEvaluation;
    return collected;
}

vnsvDiagnosticImpl* CloneDialogValuesFromRefBlockHelper::clone(const std::string& name, const dxArray_tag* value)
{
    vnsvDiagnosticImpl* local = nullptr;
    using Intercept = bool (CloneDialogValuesFromRefBlockHelper::*)(const std::string&, const dxArray_tag*,
                                                                    vnsvDiagnosticImpl*&);
    // The order matters: a mask parameter hides an own parameter of the same name, and the
    // compatibility names are tried only when both dialogs have declined.
    for (Intercept intercept : {&CloneDialogValuesFromRefBlockHelper::interceptMaskDialog,
                                &CloneDialogValuesFromRefBlockHelper::interceptIntrinsicDialog,
                                &CloneDialogValuesFromRefBlockHelper::interceptBackwardsCompatibility}) {
        vnsvDiagnosticImpl* out = nullptr;
        const bool handled = (this->*intercept)(name, value, out);
        if (hasItems(out)) {
            vnsvConcatenateDiagnosticsNoCheck(local, out, false);
        } else {
            vnsvDiscardDiagnostic(out);
        }
        // Example: the mask refuses a name but the block's own dialog accepts it. `local` then
        // holds the mask's items, which are discarded because the value did find its place.
        if (handled) {
            vnsvDiscardDiagnostic(local);
            return nullptr;
        }
    }
    // No intercept claimed the name, but none left an item either, so there is nothing to report.
    if (!hasItems(local)) {
        return local;
    }
    // Only the last item is examined. When both dialogs complained, that is the own dialog's,
    // since items are appended in the order of the intercepts.
    const vnsvDiagnosticItem& last = local->items.back();
    const std::string id = last.identifier();
    if (id == "VantricBlock:Foundation:BadSetParamValue" || id == "Vantric:Commands:BadSetParamValue" ||
        id == "Vantric:Commands:ParamUnknown") {
        // The destination's unknown-parameter test decides whether the user hears of it.
        if (mDestination->unnamed89()) {
            vnsvReportAsWarning(vnsvCreateDiagnostic(
                Vantric::blocks::RefBlockUnknownParameter(mDestination->getFullPath(false),
                                                          last.message == nullptr ? std::u16string() : last.text()),
                ""));
        }
        vnsvDiscardDiagnostic(local);
        return nullptr;
    }
    return local;
}

bool CloneDialogValuesFromRefBlockHelper::interceptMaskDialog(const std::string& name, const dxArray_tag* value,
                                                              vnsvDiagnosticImpl*& out)
{
    out = nullptr;
    if (!mHasMaskParams) {
        return false;
    }
    const vnDialogInfo* descs = mDestination->getGrMask()->getDialogInfo();
    const int k = param_lookup(name, descs);
    // The set is attempted even when the lookup gave -1, so the context's diagnostic for an
    // unknown name ends up in `out` and can later be turned into the warning.
    out = setFromArray(mDestination, descs, name, value);
    if (k != -1 && hasItems(out) && isDependentChoiceType(descs->prmDescs[static_cast<std::size_t>(k)])) {
        // The choices may depend on earlier parameters whose callbacks have not run yet.
        vnsvDiscardDiagnostic(out);
        // Runs only callbacks not yet run for earlier values. Starting from 0, a refused parameter
        // 3 runs callbacks 0, 1 and 2; a refused parameter 5 after that runs 3 and 4. The mask is
        // fetched anew on each pass because a callback may change it.
        for (int i = mCallbacksRunUpTo; i < k; ++i) {
            const VNMaskInterface* mask = mDestination->getGrMask();
            if (mask != nullptr && mask->hasParamCallback(i)) {
                vnsvDiscardDiagnostic(mask->runParamCallback(mDestination, i));
            }
        }
        mCallbacksRunUpTo = k;
        const VNMaskInterface* mask = mDestination->getGrMask();
        // The callbacks may have altered the dialog, so the second attempt uses the current
        // descriptors. The earlier ones serve only if the mask is gone.
        const vnDialogInfo* refreshed = mask == nullptr ? descs : mask->getDialogInfo();
        out = setFromArray(mDestination, refreshed, name, value);
    }
    // Success is a null diagnostic. Any other result leaves the value to the next intercept.
    return out == nullptr;
}

bool CloneDialogValuesFromRefBlockHelper::interceptIntrinsicDialog(const std::string& name, const dxArray_tag* value,
                                                                   vnsvDiagnosticImpl*& out)
{
    out = nullptr;
    const vnDialogInfo* own = mDestination->getDialogInfo();
    const int k = param_lookup(name, own);
    if (k < 0) {
        return false;
    }
    const VNPrmDesc* desc = own->prmDescs[static_cast<std::size_t>(k)];
    // Raised as soon as the parameter is recognised, even if the value is then skipped or refused
    // below.
    if (desc->isAttribSet(ATTR_BIT_24)) {
        mNeedsEvaluation = true;
    }
    // On a subsystem or masked block, a parameter with neither bit 20 nor bit 21 is not set. With
    // bit 22 it counts as handled and is dropped silently; without it, the compatibility intercept
    // gets its turn.
    if (!desc->isAttribSet(ATTR_BIT_21) && !desc->isAttribSet(ATTR_BIT_20) && isSubsystemOrMasked(mDestination)) {
        return desc->isAttribSet(ATTR_BIT_22);
    }
    if (desc->isAttribSet(ATTR_BIT_21) && VNFEAT_LoadLinksInOldMode->value() > 0) {
        getBlockLinkInfo(mDestination, true)->oldLinkMode = true;
    }
    // The parameter is known but may not differ per link instance. The value is dropped with the
    // handler's warning, and returning true keeps it from being reported again as unknown.
    if (!is_link_instance_param(mDestination, desc) && isSubsystemOrMasked(mDestination)) {
        OldMaskBuiltInBlockWarningHandler::Instance().warn(mDestination);
        return true;
    }
    out = setFromArray(mDestination, own, name, value);
    return out == nullptr;
}

bool CloneDialogValuesFromRefBlockHelper::interceptBackwardsCompatibility(const std::string& name, const dxArray_tag*,
                                                                          vnsvDiagnosticImpl*& out)
{
    out = nullptr;
    // A name that the default Subsystem block's dialog knows is accepted and ignored, whatever
    // type the destination has.
    const VNBlock* subsystem = vnBlockRegistry::getDefaultBlock(SUBSYSTEM_BLOCK);
    if (subsystem != nullptr && param_exists(name, subsystem->getDialogInfo(), -1, nullptr)) {
        return true;
    }
    // The two port map names are ignored only for block types carrying the flag; for other types
    // they remain unhandled.
    const VNBlockTypeRecord* type = mDestination->getTypeRecord();
    return type != nullptr && (type->flagWord & TYPE_FLAG_PORT_MAP) != 0 &&
           (name == "InputPortMap" || name == "OutputPortMap");
}

VN_FILE_STATICS();
