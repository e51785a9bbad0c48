// The model block's parameter evaluation and refresh: the evaluated-parameter cache, the model-name
// check, the simulation modes a protected model allows, the engine's stored-value update, and the
// refresh that catches the block up with its referenced model.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/modelref_signals.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <memory>
#include <string>

namespace prm = mdlref::prm;

namespace {

// The engine's simulation status while the diagram simulates.
constexpr int kSimulating = 3;

// Many engine and block calls here report failure by returning a diagnostic, with null for
// success. Wrapping them in this turns a failure into an exception that ends the evaluation.
void throwIfSet(vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

bool isCompiled(const VNRootBD* diagram) noexcept
{
    // A null diagram counts as not compiled, so the evaluation below takes its uncompiled path for
    // a block outside a diagram.
    return diagram != nullptr && diagram->isCompiled();
}

bool isExecuting(const VNRootBD* diagram) noexcept
{
    return diagram != nullptr && diagram->isExecuting();
}

// Clears the refresh mark on every way out of a refresh, back to what it was when the refresh began
// (so a nested refresh leaves the outer one marked).
class RefreshMark {
public:
    // mBefore is read in the initializer list, before the body sets the mark. Taking it afterwards
    // would record true and leave the block marked for good.
    explicit RefreshMark(ModelRefBlock& block) noexcept : mBlock(block), mBefore(block.getRefreshInProgress())
    {
        mBlock.setRefreshInProgress(true);
    }
    ~RefreshMark() { mBlock.setRefreshInProgress(mBefore); }
    // A copy would restore the mark a second time, possibly while the refresh is still going on.
    RefreshMark(const RefreshMark&) = delete;
    RefreshMark& operator=(const RefreshMark&) = delete;

private:
    ModelRefBlock& mBlock;
    bool mBefore;
};

} // namespace

// ---- the slots the engine calls ------------------------------------------------------------------

void ModelRefBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    // The engine's mode argument is ignored; the evaluation runs as EvalForEngine whatever the
    // engine passes.
    CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForEngine);
}

void ModelRefBlock::UpdateStoredPrmValues(const VNExecBlock*)
{
    UpdateStoredPrmValues(mdlref::EvalForEngine);
}

void ModelRefBlock::DestroyDlgPrmCache()
{
    // After this getCachedEvalPrm gives null, so UpdateStoredPrmValues throws until the next
    // evaluation and the protected-model queries ask the dispatcher instead.
    mCachedEvalPrm.reset();
}

// ---- evaluation ----------------------------------------------------------------------------------

void ModelRefBlock::CheckPrmsAndCreateDlgPrmCache(mdlref::ModelRefEvalType type)
{
    UpdateClonedLoggingSettingsOnBD(this);
    // The old cache must be gone before the new one is built. Assignment alone would construct the
    // new one first, and for a moment two would be alive, both acting on the diagram's dirty flag.
    mCachedEvalPrm.reset();
    mCachedEvalPrm = std::make_unique<ModelRefBlockCachedEvalPrm>(this);

    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // The cache stays in place on this early return, because UpdateStoredPrmValues needs it to
    // make the same test and leave as well.
    if (mCachedEvalPrm->refreshingInLibraryWithDefaultName(diagram, type)) {
        return;
    }
    // The name is saved before StripCheckSetModelName may replace the dialog value, so the copy
    // keeps the name as it stood.
    if (type == mdlref::EvalForCopy) {
        setGrParamValue(prm::CopyOfModelName, getGrParamUValue(prm::ModelNameDialog, false));
    }
    if (!isCompiled(diagram)) {
        vnsvDiagnosticImpl* failed = VnGrClasses::GetVNContext().evalBlockOfUncompiledDiagram(this, 1);
        if (failed != nullptr) {
            // Strict evaluation alone turns this failure into an exception. The other types drop
            // the diagnostic and go on with the model name.
            if (type == mdlref::EvalStrict) {
                vnsvThrowIExceptionFromDiagnostic(failed);
            }
            vnsvDiscardDiagnostic(failed);
        }
    }
    // These three steps build on one another: the name is settled, the dispatcher's information
    // about the model is cached, and the modes are then chosen from that cached information.
    StripCheckSetModelName(type);
    mCachedEvalPrm->cacheDispatcherInformation();
    refreshSimulationModes();

    // The checks that follow are for a linked diagram that is not simulating. Without a diagram,
    // or in other states, the evaluation is complete here.
    if (diagram == nullptr || diagram->getSimulationStatus() == kSimulating || !diagram->isLinked()) {
        return;
    }
    if (mdlref::ModelRefBlockNeedsReplacement(this)) {
        VNBlock* replacement = VnGrClasses::GetVNContext().getModelBlockReplacement(this, diagram);
        if (replacement == nullptr) {
            CreateDiagnosticAndThrow(
                Vantric::General::InternalError("ModelRefBlock::CheckPrmsAndCreateDlgPrmCache: the engine names no "
                                                "block that replaces the model block"),
                "");
        }
        // The replacement takes over the block's parameter arguments before it is evaluated, so
        // that its evaluation sees the current values.
        replacement->setGrParamValue(prm::ParameterArgumentValues, getGrParamUValue(prm::ParameterArgumentValues, false));
        throwIfSet(VnGrClasses::GetVNContext().evalBlockParams(replacement, true));
    } else if (mCompTgt != nullptr) {
        // Before the pre-compile step made a target there is nothing of the referenced model to check.
        throwIfSet(mCompTgt->checkPrmsPreCompile());
    }
}

void ModelRefBlock::StripCheckSetModelName(mdlref::ModelRefEvalType type)
{
    // The check gets a copy of the dialog text and answers in accepted. If it reports a problem
    // the exception leaves the dialog value untouched; a diagnostic from storing the accepted name
    // is discarded.
    const vnsvString typed(getGrParamUValue(prm::ModelNameDialog, false));
    vnsvString accepted;
    throwIfSet(mdlref::StripCheckModelName(this, typed, type, accepted));
    vnsvDiscardDiagnostic(SetModelRefNameDialog(this, accepted.ustring()));
}

void ModelRefBlock::refreshSimulationModes()
{
    // Without a cache the block is treated as unprotected, and no package is opened.
    const bool isProtected = mCachedEvalPrm != nullptr && mCachedEvalPrm->isProtected();
    // A protected model with variants is set to Accelerator mode and its mode parameter locked,
    // without looking into the package.
    if (isProtected && mdlref::GetMdlRefHasVariants(this)) {
        throwIfSet(set_model_blk_sim_mode(this, mdlref::MDLREF_ACCEL));
        setGrParamEnabled(prm::SimulationMode, false);
        return;
    }

    bool codeInterface = false; // H
    bool xilOfOlderCode = false; // C
    bool sil = false;           // S
    bool pil = false;           // T
    bool someXil = false;       // M
    bool readFailed = false;
    if (isProtected) {
        try {
            const mdlref::ProtectedModelOPCReader reader(mCachedEvalPrm->getModelFile());
            codeInterface = reader.hasModelReferenceCodeInterface();
            // Despite its name, this is false just when the feature is on and the package comes
            // from a previous release. Further down, false disables Accelerator mode.
            xilOfOlderCode =
                VNFEAT_XILSimulationOfCodeFromPreviousRelease->value() <= 0 || !reader.isCreatedInPreviousRelease();
            sil = reader.hasSILSupport();
            pil = reader.hasPILSupport();
            // This asks whether at least two modes remain to choose from. With Accelerator
            // available, SIL or PIL makes the second; without it, both are needed. An older
            // package with the feature on and SIL alone offers one mode, so the result is false.
            someXil = xilOfOlderCode ? (sil || pil) : (sil && pil);
        } catch (const fl::except::IException& e) {
            // A package that cannot be read vouches for no code of its own: only Accelerator mode is
            // offered, and the user learns why.
            vnsvDiagnosticImpl* cause = vnsvCreateDiagnosticFromIException(e, true);
            // The reason is taken from the first item, and it has to be copied out before the
            // cause is discarded on the next line.
            const std::u16string why = cause == nullptr || cause->empty() ? std::u16string() : cause->items.front().text();
            vnsvDiscardDiagnostic(cause);
            readFailed = true;
            // The exception may have come after some answers were already stored, so they are all
            // set again here. codeInterface needs no reset, because readFailed overrides it where
            // it is used.
            xilOfOlderCode = true;
            sil = pil = someXil = false;
            vnsvReportAsWarning(vnsvCreateDiagnostic(Vantric::protectedModel::ProtectedModelPackageUnreadable(
                                                         getFullPath(), mCachedEvalPrm->getModelFile().ustring(), why),
                                                     ""));
        }
    }

    // F: no package answers to heed.
    const bool noPackage = !isProtected;
    // The table is fetched without naming a block, so it is not this block's own. That is why the
    // loop also sets choices back to enabled: otherwise the limits of one protected model would
    // carry over to the next block.
    EnumMsgIds* modes = ModelRefBlockPrmDescs::getMutableEnumMsgIdValues();
    for (int i = 0; i < modes->numEntries(); ++i) {
        EnumMsgIdPairs& choice = modes->entries()[i];
        switch (choice.value()) {
        case mdlref::MDLREF_NORMAL:
            choice.setDisabled(isProtected);
            break;
        // For an unprotected model noPackage makes each of these conditions false, so the choice
        // is enabled whatever the answers are.
        case mdlref::MDLREF_ACCEL:
            choice.setDisabled(!noPackage && !xilOfOlderCode);
            break;
        case mdlref::MDLREF_SIL:
            choice.setDisabled(!noPackage && !sil);
            break;
        case mdlref::MDLREF_PIL:
            choice.setDisabled(!noPackage && !pil);
            break;
        default:
            break;
        }
    }

    if (isProtected) {
        // A negative result means that the current mode is not in the table, and the mode is then
        // left alone. A block in Normal mode whose model is protected finds its choice disabled
        // and moves to Accelerator.
        const int current = modes->findValue(get_model_blk_sim_mode(this));
        if (current >= 0 && modes->entries()[current].disabled()) {
            throwIfSet(set_model_blk_sim_mode(this, mdlref::MDLREF_ACCEL));
        }
        if (readFailed || sil || pil) {
            // For a protected model with SIL or PIL code the package dictates the code interface,
            // so the parameter is set and then locked. An unreadable package gets the model
            // reference interface.
            const auto chosen = codeInterface || readFailed ? mdlref::MDLREF_CODE_INTERFACE_MDLREF
                                                            : mdlref::MDLREF_CODE_INTERFACE_TOP;
            throwIfSet(set_model_blk_code_interface(this, chosen));
            setGrParamEnabled(prm::CodeInterface, false);
        }
    }
    // Unprotected blocks may choose their mode, as may blocks whose package could not be read.
    // With a readable package the parameter opens when there is more than one mode to pick.
    setGrParamEnabled(prm::SimulationMode, noPackage || readFailed || someXil);
}

// Second half of an evaluation: it needs the cache that CheckPrmsAndCreateDlgPrmCache builds and
// throws if there is none. Nothing is updated while the diagram executes.
void ModelRefBlock::UpdateStoredPrmValues(mdlref::ModelRefEvalType type)
{
    if (mCachedEvalPrm == nullptr) {
        CreateDiagnosticAndThrow(
            Vantric::General::InternalError("ModelRefBlock::UpdateStoredPrmValues without evaluated parameters"), "");
    }
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    if (mCachedEvalPrm->refreshingInLibraryWithDefaultName(diagram, type) || isExecuting(diagram)) {
        return;
    }
    const bool isProtected = mCachedEvalPrm->isProtected();
    const vnsvString modelFile = mCachedEvalPrm->getModelFile();
    VnGrClasses::GetVNContext().updateModelBlockStoredValues(this, diagram, type, isProtected, modelFile);

    // The conflict with a loaded model is an error while the diagram simulates and a warning
    // otherwise. A diagram that has a protected-model creator skips the check.
    if (isProtected && diagram != nullptr && diagram->getXCGProtectedModelCreator() == nullptr) {
        if (vnsvDiagnosticImpl* loaded = checkForProtectedModelNoExtensionWithLoadedModel(modelFile)) {
            if (diagram->getSimulationStatus() == kSimulating) {
                vnsvThrowIExceptionFromDiagnostic(loaded);
            }
            vnsvReportAsWarning(loaded);
        }
    }
    const bool refreshOrStrict = type == mdlref::EvalForRefresh || type == mdlref::EvalForRefreshNoReconnect ||
                                 type == mdlref::EvalStrict;
    // A null diagram counts as status 0. Labels are updated for status 0 or 4, say, but not for 1
    // to 3, and plain engine or copy evaluations leave them alone.
    const int status = diagram == nullptr ? 0 : diagram->getSimulationStatus();
    if (refreshOrStrict && (status < 1 || status > 3)) {
        UpdateAllOutputPortSignalLabels();
    }
}

// Reports a dialog name typed without an extension while a loaded diagram has the same name. Null
// means no conflict; otherwise the caller has to throw or report the returned diagnostic.
vnsvDiagnosticImpl* ModelRefBlock::checkForProtectedModelNoExtensionWithLoadedModel(const vnsvString& file) const
{
    const std::u16string typed = GetModelRefNameDialog(this).ustring();
    const std::u16string name = mdlref::GetModelRefName(this);
    if (!vnsFileNameUtils::HasVantricExtension(typed, true) && vnBlockDiagramSet::nameToBlockDiagram(name) != nullptr) {
        return vnsvCreateDiagnostic(
            Vantric::protectedModel::protectedModelNoExtensionButLoadedError(getFullPath(), name, file.ustring()), "");
    }
    return nullptr;
}

// ---- the protected-model queries -----------------------------------------------------------------

namespace {

// The model file the queries read: the evaluation's, or while no evaluation is under way what the
// dispatcher says now.
vnsvString protectedModelFile(const ModelRefBlock* block)
{
    if (const ModelRefBlockCachedEvalPrm* cache = block->getCachedEvalPrm()) {
        return cache->getModelFile();
    }
    return mdlref::askDispatcherForModelFileInformation(block).modelFile;
}

template <class Query>
bool askPackage(const vnsvString& file, Query query)
{
    // An unreadable package answers false to whatever is asked, without an error. A false from the
    // queries below can thus mean "no" or "could not be read".
    try {
        const mdlref::ProtectedModelOPCReader reader(file);
        return query(reader);
    } catch (const fl::except::IException& e) {
        vnsvDiscardDiagnostic(vnsvCreateDiagnosticFromIException(e, true));
        return false;
    }
}

} // namespace

bool ModelRefBlock::isProtectedModelFromPreviousRelease() const
{
    return isProtectedModelFromPreviousRelease(protectedModelFile(this));
}

bool ModelRefBlock::isProtectedModelFromPreviousRelease(const vnsvString& file) const
{
    return askPackage(file, [](const mdlref::ProtectedModelOPCReader& r) { return r.isCreatedInPreviousRelease(); });
}

bool ModelRefBlock::isProtectedModelFrom16_2OrLater() const
{
    return askPackage(protectedModelFile(this),
                      [](const mdlref::ProtectedModelOPCReader& r) { return r.isCreatedIn16_2OrLater(); });
}

// ---- refresh -------------------------------------------------------------------------------------

void ModelRefBlock::Refresh()
{
    // The display is updated ahead of the tests in the overload below, so this happens even when
    // that overload returns without refreshing.
    VNGraphicalClasses::getGraphicalClassesContext().updateBlockDisplay(this);
    Refresh(mdlref::EvalForRefresh);
}

void ModelRefBlock::Refresh(mdlref::ModelRefEvalType type)
{
    // With the feature on, a refresh started from within another one ends here. With it off the
    // inner refresh runs in full, and RefreshMark then restores the outer one's mark.
    if (VNFEAT_ParameterTestPoint->value() > 0 && mRefreshInProgress) {
        return;
    }
    const RefreshMark mark(*this);
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // Leaving here still clears the mark, since the guard object already exists.
    if (diagram != nullptr && !diagram->isRefreshOfModelBlocksAllowed()) {
        return;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    try {
        // The order matters: evaluation builds the cache, the update of the stored values throws
        // without it, and the bus types are derived once those values are current. The engine is
        // notified last, when the block is up to date.
        CheckPrmsAndCreateDlgPrmCache(type);
        UpdateStoredPrmValues(type);
        InitGrSigHierAndBusTypePropInfo();
        engine.setBlockAttributesString(this);
        if (diagram != nullptr && diagram->isFunctionConnectorsOn() && getGraph() != nullptr) {
            getGraph()->getFunctionCatalog().updateBlock(this);
            // Graphical functions are reconnected for EvalForRefresh alone;
            // EvalForRefreshNoReconnect updates the catalog and stops there.
            if (type == mdlref::EvalForRefresh) {
                engine.connectGraphicalFunctions(getGraph(), true);
            }
        }
        engine.notifyModelBlockRefreshed(this);
        engine.updateBlockFromEngineObject(this);
    } catch (...) {
        // The cache keeps the diagram's dirty flag from changing while it lives; a failed refresh
        // must not leave it behind.
        DestroyDlgPrmCache();
        throw;
    }
    // The cache goes before the mark, as the guard's destructor runs on leaving the method.
    DestroyDlgPrmCache();
}

// Does the catalog steps of Refresh on their own. It does not look at the diagram's function
// connector setting, so that decision is the caller's; a block outside a graph is left alone.
void ModelRefBlock::UpdateFunctionCatalog(mdlref::ModelRefEvalType type)
{
    vnGraph* graph = getGraph();
    if (graph == nullptr) {
        return;
    }
    graph->getFunctionCatalog().updateBlock(this);
    if (type == mdlref::EvalForRefresh) {
        VnGrClasses::GetVNContext().connectGraphicalFunctions(graph, true);
    }
}

VN_FILE_STATICS();
