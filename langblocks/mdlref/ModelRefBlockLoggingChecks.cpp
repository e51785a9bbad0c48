// The model block's logging-format checks: the referenced model must log signals and states in
// formats the diagram that holds the block can take, and model blocks with variants refuse logging
// overrides. A diagram compiled as a referenced model does not judge: it collects the formats for
// the compile above it.

#include "langblocks/mdlref/ModelRefBlock.hpp"

#include "langblocks/mdlref/modelref_signals.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/Logging.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/gbdDataLogging.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/siglog/ModelLoggingInfo.hpp"

#include <string>

namespace {

// The referenced model's signal-logging formats and its state-logging formats, as the compile
// target reports them.
constexpr int REF_SIGNALS_LEGACY_TIMESERIES = 1;
constexpr int REF_SIGNALS_DATASET = 2;
// Equal in value to the signal constant above, but compared with a different query of the compile
// target, so the two are not interchangeable.
constexpr int REF_STATES_DATASET = 2;
// A model reporting this value skips the format comparison and goes straight to the mismatch
// error.
constexpr int REF_STATES_NEVER_MATCHES = 3;
// Simulation types of the compilation in which variant logging overrides are not judged: code
// generation and external mode.
constexpr int SIM_TYPE_CODE_GENERATION = 3;
constexpr int SIM_TYPE_EXTERNAL_MODE = 4;

bool compiledAsReferencedModel(const VNRootBD* root)
{
    return root != nullptr && root->getModelRefTargetType() != 0;
}

} // namespace

// Requires mCompTgt to be set, since it is used without a test. A diagram that is itself compiled
// as a referenced model records the format and returns; otherwise a format that does not fit the
// diagram's throws.
void ModelRefBlock::CheckSignalLoggingSaveFormat()
{
    if (mdlref::didModelBlockReferenceProtectedModelAtLastRefresh(this)) {
        return;
    }
    const int referenced = mCompTgt->getSignalLoggingSaveFormat();
    const VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    if (compiledAsReferencedModel(root)) {
        if (compiled != nullptr) {
            compiled->addToSignalLoggingSaveFormat(referenced);
        }
        return;
    }
    // Any one of these is enough to accept: both sides use Dataset, both use the legacy timeseries
    // format, signal logging is off, there is no compile or its simulation type does not support
    // dataset logging, or the block's logging is disabled. Past this point compiled is non-null,
    // and therefore root is too.
    if ((gbd_SignalLoggingSaveFormat(root) == GBD_SAVE_FORMAT_DATASET && referenced == REF_SIGNALS_DATASET) ||
        (gbd_SignalLoggingLegacyTimeseriesFormat(root) && referenced == REF_SIGNALS_LEGACY_TIMESERIES) ||
        !gbd_SignalLogging(root) || compiled == nullptr || !compiled->getSimTypeSupportsDatasetLogging(true) ||
        ModelBlockLoggingIsDisabled(this)) {
        return;
    }
    const std::u16string& display = root->getDisplayName();
    const std::u16string model = mdlref::GetModelRefName(this);
    const std::u16string path = getFullPath();
    // The formats are known to differ here, so the diagram's own setting is enough to choose which
    // mismatch to describe.
    if (gbd_SignalLoggingDatasetFormat(root)) {
        ThrowException(CreateDiagnostic(
            Vantric::Logging::RefModelUsingModelDatalLogsFormat(display, model, display, display, model, model, path, path),
            "", "3,5,7"));
    }
    ThrowException(CreateDiagnostic(Vantric::Logging::RefModelUsingDatasetFormat(display, model, display, display, path, path),
                                    "", "3,5"));
}

// The counterpart for saved states, with the same recording step for a diagram compiled as a
// referenced model. The formats are compared just when the diagram saves states or the final
// state.
void ModelRefBlock::CheckLoggingSaveFormat()
{
    const int referenced = mCompTgt->getLoggingSaveFormat();
    const VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    if (compiledAsReferencedModel(root)) {
        if (compiled != nullptr) {
            compiled->addToLoggingSaveFormat(referenced);
        }
        return;
    }
    if (!gbd_SaveState_fromConfigSet(root, -1) && !gbd_SaveFinalState(root, -1)) {
        return;
    }
    if (referenced != REF_STATES_NEVER_MATCHES) {
        const int format = gbd_SaveFormat(root, -1);
        const bool diagramUsesDataset = format == GBD_SAVE_FORMAT_DATASET;
        // Two yes-or-no answers are compared, not two format codes: both sides use Dataset or
        // neither does. A diagram in any other format therefore accepts a model that reports 1,
        // but not one that reports 2.
        if (diagramUsesDataset == (referenced == REF_STATES_DATASET)) {
            return;
        }
    }
    const std::u16string& display = root->getDisplayName();
    const std::u16string model = mdlref::GetModelRefName(this);
    if (root->getRapidAccelSimStatus() != 0) {
        ThrowException(CreateDiagnostic(Vantric::Logging::RefModelSaveFormatMismatchRapidAccel(display, model), "", ""));
    }
    ThrowException(
        CreateDiagnostic(Vantric::Logging::RefModelSaveFormatMismatch(display, model, display, display), "", "3"));
}

// Rejects a logging override for a block that is, or contains, variants. The early returns cover
// the cases not judged: the feature switch at 1 with the Dataset format, the two simulation types
// named above, a diagram compiled as a referenced model, and default data logging on the block.
void ModelRefBlock::CheckForVariantLogging()
{
    const VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    if (VNFEAT_OverrideSettingsForVariantMdlNoError->value() == 1 && gbd_SignalLoggingDatasetFormat(root)) {
        return;
    }
    const VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    // Without a compile the type is 0, which matches neither excluded type, so the check still
    // goes on.
    const int simType = compiled == nullptr ? 0 : compiled->getSimType();
    if (simType == SIM_TYPE_CODE_GENERATION || simType == SIM_TYPE_EXTERNAL_MODE || compiledAsReferencedModel(root) ||
        !mdlref::GetModelRefIsOrContainsVariants(this, false) || get_default_data_logging(this)) {
        return;
    }
    const dxArray_tag* override = root == nullptr ? nullptr : root->getDataLoggingOverride();
    if (override == nullptr) {
        return;
    }
    const std::u16string path = getFullPath();
    // The existence of an override on the diagram is not an error in itself; it has to contain
    // signals for this block's path.
    if (vng::ModelLoggingInfo(override).modelHasOverrideSignals(path)) {
        ThrowException(CreateDiagnostic(Vantric::Logging::OverrideSettingsForVariantMdl(path), "", ""));
    }
}
