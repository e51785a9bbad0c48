/*
 * Replays recorded parameter values onto a target block and the blocks inside it. ApplyLinkData
 * walks from the target up through its parent subsystems, turns each link data entry of a carrier
 * into a full path, and keeps the entries that name the target or something below it. applyEntry
 * then finds the block at that path and writes the values, trying mask parameters before the
 * block's own. A process-wide depth counter restricts calls made during another call to the
 * target's own entries. Diagnostics of lookups and setters are discarded, so one refused value
 * does not stop the rest.
 */
#include "langblocks/virtual_blks/ApplyLinkData.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/PreserveBlockDiagramDirtyFlag.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/DialogParamFunctions.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>
#include <new>
#include <vector>

namespace {

// The ApplyLinkData calls in progress: a call made from inside another applies the target's own
// link data only.
int gNestingDepth = 0;

// Counts the call for as long as it is on the stack. The destructor also runs when an exception
// leaves ApplyLinkData; otherwise the depth would stay raised and later outermost calls would skip
// the ancestors.
struct DepthScope {
    DepthScope() noexcept { ++gNestingDepth; }
    ~DepthScope() { --gNestingDepth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

// Sets an own dialog parameter from its text through the descriptor's setter.
void setOwnParameter(VNBlock* block, int index, const std::u16string& value)
{
    VNPrmDesc* desc = block->getGrPrmDesc(index);
    if (desc == nullptr) {
        return;
    }
    // The array belongs to this function and is destroyed on return, also when the setter throws.
    std::unique_ptr<dxArray, void (*)(dxArray*)> array(dxCreateString_UTF16(value), dxDestroyArray);
    vnsvDiagnosticImpl* d = desc->setInDx_Impl(block, index, array.get());
    vnsvDiscardDiagnostic(d);
}

// Applies one entry's values to the block at the path; asTarget when the path is the target's own.
void applyEntry(const VNRootBlockPlatformInfo::LinkData& entry, const std::u16string& path, bool asTarget,
                VNBlock* carrier)
{
    vnsvDiagnosticImpl* lookup = nullptr;
    VNBlock* block = VnGrClasses::GetVNContext().findObjectByPath(path, 16, &lookup);
    vnsvDiscardDiagnostic(lookup);
    if (block == nullptr || UninstantiatedBlock(block)) {
        return;
    }
    const VNMaskInterface* maskWithDialog = getGrMaskWithDialog(block);
    // The block is found through the engine, which hands out blocks as it keeps them.
    auto* mask = const_cast<VNMaskInterface*>(maskWithDialog);
    // The block's own parameters may be written when it has no mask with a dialog, or when it is
    // not itself linked. For a linked block with such a mask, only names found in the mask are
    // applied.
    const bool takeOwn = maskWithDialog == nullptr || !getGrIsBlockLinked(block);

    const bool isInstance = SubsystemBlock::IsConfigurableSubsystemInstance(block);
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    const bool configUpdating = subsystem != nullptr && subsystem->getConfigUpdating();
    const bool admits =
        (block->getGrFlagWord() & VNRootBlockPlatformInfo::GR_FLAG_ADMIT_LINK_DATA_IN_CONFIG_UPDATE) != 0;

    // The guard is built on the carrier's diagram and enabled for the parameter writes only; it is
    // disabled before the configurable subsystem update below.
    PreserveBlockDiagramDirtyFlag dirty(VNRootBlockPlatformInfo::getGrBlockDiagram(carrier));
    dirty.enable();
    bool changed = false;
    for (const auto& [name, value] : entry.dialogValues) {
        // While a configurable subsystem instance is updating its configuration, values for the
        // target itself are skipped unless the block's flag word admits them. Entries for blocks
        // inside the target are not held back by this test.
        if (isInstance && asTarget && configUpdating && !admits) {
            continue;
        }
        if (mask != nullptr) {
            if (const int k = param_lookup(name, mask->getDialogInfo()); k >= 0) {
                // Equal values are not written, so they neither run the setter nor set `changed`.
                if (mask->getParamValue(k) != value) {
                    vnsvDiagnosticImpl* d = mask->setParamValue(k, value, true);
                    vnsvDiscardDiagnostic(d);
                    changed = true;
                }
                // A name the mask knows ends here even if its value was already equal; it never
                // falls through to an own parameter of the same name.
                continue;
            }
        }
        if (!takeOwn) {
            continue;
        }
        if (const int k = param_lookup(name, block->getDialogInfo()); k >= 0) {
            if (block->getGrParamUValue(k, false) != value) {
                setOwnParameter(block, k, value);
                changed = true;
            }
        }
    }
    dirty.disable();
    // The instance is updated once after all values are in, and only if at least one was really
    // different.
    if (changed && isInstance) {
        vnsvDiscardDiagnostic(VnGrClasses::GetVNContext().updateConfigurableSubsystem(block, 1));
    }
}

} // namespace

void ApplyLinkData(VNBlock* target, const std::map<std::u16string, std::u16string>* renames)
{
    if (target == nullptr) {
        return;
    }
    DepthScope depth;
    vnsvDiagnosticImpl* outOfMemory = nullptr;
    try {
        const std::u16string targetPath = target->getFullPath(false);
        // The trailing slash keeps siblings with a common prefix apart: for target "m/Sub", the
        // path "m/Sub2/Gain" does not start with "m/Sub/".
        const std::u16string inside = targetPath + u"/";
        // The walk goes from the inside out, so where two carriers hold a value for the same
        // parameter, the outer one is applied last and stays. At depth 2 or more the loop ends
        // after the target.
        for (VNBlock* b = target; b != nullptr; b = gNestingDepth == 1 ? SubsystemBlock::getParentSS(b) : nullptr) {
            const VNRootBlockPlatformInfo::LinkData* first = VNRootBlockPlatformInfo::getGrLinkData(b);
            if (first == nullptr) {
                continue;
            }
            // A setter may give a block new link data: the walk goes over the entries as they were.
            const std::vector<VNRootBlockPlatformInfo::LinkData> entries(first,
                                                                         first + VNRootBlockPlatformInfo::getGrNumLinkData(b));
            const std::u16string carrierPath = b->getFullPath(false);
            for (const auto& entry : entries) {
                std::u16string entryPath = carrierPath + u"/" + entry.blockName;
                if (entryPath == targetPath) {
                    applyEntry(entry, entryPath, true, b);
                } else if (entryPath.size() > inside.size() && entryPath.compare(0, inside.size(), inside) == 0) {
                    if (renames != nullptr) {
                        const auto it = renames->find(entryPath.substr(inside.size()));
                        if (it != renames->end()) {
                            entryPath = inside + it->second;
                        }
                    }
                    applyEntry(entry, entryPath, false, b);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        // Building a path ran out of memory: the walk stops and the caller hears of it as a warning.
        outOfMemory = vnsvCreateOutOfMemoryDiagnostic();
    }
    if (outOfMemory != nullptr) {
        vnsvReportAsWarning(outOfMemory);
    }
}

VN_FILE_STATICS();
