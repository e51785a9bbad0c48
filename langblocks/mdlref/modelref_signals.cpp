/*
 * Keeps a model block's signal-logging settings in step with the logging override of the diagram
 * that holds the block. Changes from parameter callbacks run as one read-modify-write cycle: the
 * diagram is found through the block's graph, its override is read into a ModelLoggingInfo,
 * altered there and stored back as an array. A copied block works in two stages: the source's
 * settings are first cached on the copy, then merged into the override of the copy's diagram.
 * Reading the block's default-logging setting triggers that merge, so a getter here can change the
 * diagram.
 */
#include "langblocks/mdlref/modelref_signals.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/PreserveBlockDiagramDirtyFlag.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/siglog/ModelLoggingInfo.hpp"
#include "platform/dxruntime/dxarray/CSimpleAllAllocListsGuard.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

VN_DEFINE_FEATURE(CacheClonnedLoggingSettingsFromClone, "Cache clonned logging settings from clone if clone exists.",
                  "mdlref/modelref_signals", "Vantric Engine [Data Logging and Loading]", 0, 1, nullptr);

namespace prm = mdlref::prm;

namespace {

// A null block, a block outside a graph and a graph without a diagram all come out as null, so
// callers have a single pointer to test.
VNRootBD* diagramOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->getBlockDiagram();
}

void store(VNRootBD* diagram, const vng::ModelLoggingInfo& logging)
{
    VNRootBDAPI::setDataLoggingOverride(diagram, logging.getDxArray(false));
}

// Runs a parameter callback's change of the override inside a guard of temporary arrays, marked
// when the change fails.
template <class F>
void guarded(F&& change)
{
    // The guard stands outside the try block so that it still exists in the handler.
    CSimpleAllAllocListsGuard guard(0, nullptr);
    try {
        change();
    } catch (...) {
        // The mark has to come before the rethrow, because unwinding destroys the guard right
        // after it.
        guard.mark();
        throw;
    }
}

// A parameter callback's change of the diagram's logging override: the settings in force (or fresh
// ones) are changed and stored back, inside the guard. Nothing without a diagram.
template <class F>
int changeLoggingOverride(const ModelRefBlock* block, F&& change)
{
    // The result is 0 with or without a diagram; a failure leaves only as an exception. Since
    // storing is the last step, a change that throws leaves the diagram's override as it was.
    VNRootBD* diagram = diagramOf(block);
    if (diagram == nullptr) {
        return 0;
    }
    guarded([&] {
        vng::ModelLoggingInfo logging;
        GetMdlSpecificationOrCreateDefaultObj(diagram, logging);
        change(logging);
        store(diagram, logging);
    });
    return 0;
}

std::vector<std::u16string> pathListOf(const std::u16string& path)
{
    // An empty path gives an empty list, not a list holding one empty string.
    return path.empty() ? std::vector<std::u16string>() : std::vector<std::u16string>{path};
}

} // namespace

void DestroyAllAvailSigsVectors(ModelRefBlock* block) noexcept
{
    if (block == nullptr) {
        return;
    }
    for (int i = 0; i < ModelRefBlock::NUM_AVAIL_SIGS_VECTORS; ++i) {
        block->setAvailSigsVector(i, nullptr);
    }
    // With the cache gone, a later UpdateClonedLoggingSettingsOnBD returns at once and merges
    // nothing for this block.
    block->resetClonedLoggingInfo();
}

void CacheClonedLoggingSettings(const ModelRefBlock* source, ModelRefBlock* block)
{
    if (source == nullptr || block == nullptr) {
        return;
    }
    // Example: A is copied to B, and B to C before B's cache is applied. B's settings are not yet
    // in an override under B's path, so C takes B's cache together with A's path, which is the key
    // its entries are filed under.
    if (VNFEAT_CacheClonnedLoggingSettingsFromClone->value() != 0 && source->getClonedLoggingInfo() != nullptr) {
        // A copy of a copy whose cache was never applied passes on the first source's settings.
        auto copy = std::make_unique<vng::ModelLoggingInfo>(*source->getClonedLoggingInfo());
        // The unique_ptr gives up the copy here; from this call on the block holds it, until
        // resetClonedLoggingInfo.
        block->setClonedLoggingInfo(copy.release(), source->getClonedLoggingName());
        return;
    }
    const VNRootBD* diagram = diagramOf(source);
    // Without an override there is nothing to carry over, and the block keeps whatever cache it
    // already had.
    if (diagram != nullptr && diagram->getDataLoggingOverride() != nullptr) {
        auto copy = std::make_unique<vng::ModelLoggingInfo>(diagram->getDataLoggingOverride());
        block->setClonedLoggingInfo(copy.release(), source->getFullPath(false));
    }
}

void GetMdlSpecificationOrCreateDefaultObj(const VNRootBD* diagram, vng::ModelLoggingInfo& info)
{
    // Both branches overwrite the caller's object, so nothing it held before is merged in. A null
    // diagram is allowed and gives fresh settings with an empty name.
    if (diagram != nullptr && diagram->getDataLoggingOverride() != nullptr) {
        info.copy(vng::ModelLoggingInfo(diagram->getDataLoggingOverride()));
    } else {
        info.copy(vng::ModelLoggingInfo(diagram == nullptr ? std::string() : fl::i18n::to_string(diagram->getDisplayName()),
                                        false));
    }
}

void UpdateClonedLoggingSettingsOnBD(ModelRefBlock* block)
{
    if (block == nullptr || block->getClonedLoggingInfo() == nullptr) {
        return;
    }
    VNRootBD* diagram = diagramOf(block);
    PreserveBlockDiagramDirtyFlag preserve(diagram);
    // This also runs when the setting is merely read, so the store below must not make the diagram
    // look edited; the flag is kept from here to the disable at the end.
    preserve.enable();
    if (diagram == nullptr || diagram->isLibrary()) {
        block->resetClonedLoggingInfo();
    } else {
        vng::ModelLoggingInfo logging;
        GetMdlSpecificationOrCreateDefaultObj(diagram, logging);
        // Entries are keyed by path and must be moved to the new key: settings cached for "a/M"
        // are taken over for the copy at "b/M1".
        logging.copySettingsFrom(*block->getClonedLoggingInfo(), block->getClonedLoggingName(), block->getFullPath(false));
        store(diagram, logging);
        // Dropped last, since the merge reads both the cache and its path; if an earlier step
        // throws, the cache remains for another attempt.
        block->resetClonedLoggingInfo();
    }
    preserve.disable();
}

void UpdateModelBlockRefModelNamesForLogging(VNBlock* block)
{
    VNRootBD* diagram = diagramOf(block);
    if (diagram == nullptr || diagram->isLibrary() || diagram->getDataLoggingOverride() == nullptr) {
        return;
    }
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
    // While the diagram is loading, the entries it already has for the block survive.
    if (loadSave != nullptr && (loadSave->flags & vnBlockDiagramLoadSave::FLAG_LOADING) != 0) {
        return;
    }
    vng::ModelLoggingInfo logging(diagram->getDataLoggingOverride());
    logging.removeSignalsForMdlBlock(block->getFullPath(false), true);
    store(diagram, logging);
}

bool get_default_data_logging(ModelRefBlock* block)
{
    // The block must not be null: both branches below use it.
    VNRootBD* diagram = diagramOf(block);
    if (diagram == nullptr) {
        return block->getGrParamIntValue(prm::DefaultDataLogging) == 1;
    }
    // A pending cache is merged first, otherwise a fresh copy would answer without its source's
    // settings. The override is fetched after this call because the merge may have replaced it.
    UpdateClonedLoggingSettingsOnBD(block);
    return vng::ModelLoggingInfo(diagram->getDataLoggingOverride()).getLogAsSpecifiedInModel(block->getFullPath(false));
}

int set_default_data_logging(ModelRefBlock* block, bool value)
{
    // The parameter is set even without a diagram, which is the case where
    // get_default_data_logging answers from it.
    block->setGrBooleanParamValue(prm::DefaultDataLogging, value);
    return changeLoggingOverride(block, [&](vng::ModelLoggingInfo& logging) {
        logging.setLogAsSpecifiedInModel(block->getCompFullPath(), value);
    });
}

bool ModelBlockLoggingIsDisabled(ModelRefBlock* block)
{
    // This call also merges a pending cache, so the override read below already includes the
    // copied settings.
    if (get_default_data_logging(block)) {
        return false;
    }
    const VNRootBD* diagram = diagramOf(block);
    return !vng::ModelLoggingInfo(diagram == nullptr ? nullptr : diagram->getDataLoggingOverride())
                .modelHasOverrideSignals(block->getFullPath(false));
}

dxArray_tag* get_avail_sigs_default(const ModelRefBlock* block, int)
{
    return VnGrClasses::GetVNContext().getAvailableSignals(block, true, true, true);
}

dxArray_tag* get_avail_sigs_instance(const ModelRefBlock* block, int)
{
    return VnGrClasses::GetVNContext().getAvailableSignals(block, false, true, false);
}

dxArray_tag* get_avail_sigs_load_save(const ModelRefBlock*, int)
{
    return nullptr;
}

int set_avail_sigs_instance(ModelRefBlock* block, const std::vector<const dxArray_tag*>* value, int)
{
    return changeLoggingOverride(block, [&](vng::ModelLoggingInfo& logging) {
        const std::u16string path = block->getFullPath(false);
        // Removing comes first so that the new value replaces the old signals and does not add to
        // them. Of a list with two arrays only the first is passed on; an empty list passes null.
        logging.removeSignalsForMdlBlock(path, false);
        if (value != nullptr) {
            const dxArray_tag* first = value->empty() ? nullptr : value->front();
            VnGrClasses::GetVNContext().addInstanceSignals(logging, pathListOf(path), first);
        }
    });
}

int set_avail_sigs_load_save(ModelRefBlock* block, const std::vector<const dxArray_tag*>* value, int)
{
    return changeLoggingOverride(block, [&](vng::ModelLoggingInfo& logging) {
        const std::u16string path = block->getCompFullPath();
        // Same order as for the instance signals, but here the whole list goes to the engine
        // context.
        logging.removeSignalsForMdlBlock(path, false);
        if (value != nullptr) {
            VnGrClasses::GetVNContext().loadSaveSignals(logging, pathListOf(path), *value);
        }
    });
}

vnsvDiagnosticImpl* update_sig_logging_info(ModelRefBlock* block, bool)
{
    // The block's interface must be current before the engine reads its logging information; a
    // failed refresh passes out and the engine is not asked.
    guarded([&] { block->Refresh(mdlref::EvalForSigLogging); });
    return VnGrClasses::GetVNContext().updateBlockLoggingInfo(block);
}

VN_FILE_STATICS();
