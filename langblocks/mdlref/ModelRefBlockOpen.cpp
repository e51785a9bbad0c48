// Opening a model block: the model it references opens in an editor (a protected model through its
// Dravex function); when that cannot be done the block is refreshed and its dialog shown. Opening
// warns when the opened model shows another block's normal-mode instance.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref_protected/ProtectedModelConsistencyChecks.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnOpenRecords.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/dxarray/CSimpleAllAllocListsGuard.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>
#include <string>
#include <vector>

namespace {

// The open kind that asks for the block's parameters.
constexpr int kOpenParameters = 2;
// Compared with the diagram's getSimulationStatus() in Open, where a match holds back the refresh
// and the dialog just as isExecuting() does.
constexpr int kSimulating = 3;
// The getState() value of the cached interface info that lets OpenReferencedModelFromBlock answer
// with the consistency checks instead of opening the protected model.
constexpr int kGrIntrfInfoFromProtectedPackage = 2;

// Bridges calls that report by returning a diagnostic, where null means success, to code that
// reports by throwing. Inside OpenReferencedModelFromBlock the exception lands in that method's
// own catch block and becomes its return value; from Open it reaches the caller.
void throwIfSet(vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

// Makes unique_ptr release an array through dxDestroyArray instead of delete, so that the arrays
// built below are released on the return paths and the throw paths alike.
struct ArrayDeleter {
    void operator()(dxArray* array) const noexcept { dxDestroyArray(array); }
};
using OwnedArray = std::unique_ptr<dxArray, ArrayDeleter>;

} // namespace

// Picks one of three routes: a block with the default model name goes to the base class, a request
// for the parameters goes to refresh and dialog, and the rest tries to open the referenced model.
// Errors are collected in pending and thrown at the end, so a normal return yields null and
// callers must expect an exception, not a returned diagnostic.
vnsvDiagnosticImpl* ModelRefBlock::Open(BlockOpenRec_tag* record)
{
    const std::u16string modelName = mdlref::GetModelRefName(this);
    vnsvDiagnosticImpl* pending = nullptr;
    bool refreshAndShowDialog = false;

    // With the default name there is no referenced model to look for, so the base class opens the
    // block directly. No refresh is requested on this route.
    if (mdlref::isModelRefDefaultModelName(std::u16string_view(modelName))) {
        pending = VNBlock::Open(record);
    } else if (record != nullptr && record->openKind == kOpenParameters) {
        refreshAndShowDialog = true;
    } else {
        // A null record also comes here, since the dialog route needs a record whose openKind is
        // kOpenParameters.
        bool loadFailed = false;
        // The name comes from GetModelRefNameDialog and can differ from modelName. The callee
        // compares the two and ties the refresh and the normal-mode warning to their being equal.
        pending = OpenReferencedModelFromBlock(GetModelRefNameDialog(this), loadFailed);
        // A failed load leads to the block's dialog, whereas other failures, such as a refused
        // name, are reported to the user without it.
        if (loadFailed) {
            refreshAndShowDialog = true;
        } else if (pending != nullptr) {
            // Shown to the user; the context takes it over.
            VnGrClasses::GetVNContext().reportDiagnostic(pending);
            // Without this reset, throwIfSet at the end would throw a diagnostic that has already
            // been handed over.
            pending = nullptr;
        }
    }

    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // A missing diagram counts as not running. While the diagram runs, the refresh and the dialog
    // are both skipped, so the block is not re-evaluated in the middle of a simulation.
    const bool running = diagram != nullptr && (diagram->isExecuting() || diagram->getSimulationStatus() == kSimulating);
    if (refreshAndShowDialog && !running) {
        // Why the model could not be opened no longer matters: the dialog shows the block instead.
        vnsvDiscardDiagnostic(pending);
        CSimpleAllAllocListsGuard guard(0, nullptr);
        try {
            Refresh(mdlref::EvalForOpen);
        } catch (const fl::except::IException& e) {
            // A failed refresh does not end the method: the error is kept so that the dialog can
            // still open, and is thrown afterwards.
            pending = vnsvCreateDiagnosticFromIException(e, true);
        } catch (...) {
            guard.mark();
            throw;
        }
        // After running out of memory the dialog is not attempted; other refresh errors still let
        // it open.
        if (!vnsvIsOutOfMemoryDiagnostic(pending)) {
            vnsvDiagnosticImpl* opened = VNBlock::Open(record);
            if (pending == nullptr) {
                pending = opened;
            } else {
                // The refresh error outranks one from the dialog, because a single diagnostic can
                // be thrown below.
                vnsvDiscardDiagnostic(opened);
            }
        }
    }
    throwIfSet(pending);
    return nullptr;
}

// Returns null on success and a diagnostic on failure, converting a thrown IException into the
// return value. loadFailed comes back true just when the failure happened while loading the model
// or showing it in the editor, which is how Open decides between showing the dialog and reporting
// the error.
vnsvDiagnosticImpl* ModelRefBlock::OpenReferencedModelFromBlock(const vnsvString& name, bool& loadFailed)
{
    loadFailed = false;
    const std::u16string typed = vnsvTrimUString(name.ustring());
    // Two spellings are kept: typed still has its extension and goes to the name check and the
    // dispatcher, while wanted has it removed and is compared with model names. For the text
    // "plant" plus a Vantric extension, wanted is "plant".
    const std::u16string wanted = vnsFileNameUtils::HasVantricExtension(typed, true)
                                      ? vnsFileNameUtils::RemoveVantricExtensionIfPresent(typed)
                                      : typed;
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();

    CSimpleAllAllocListsGuard guard(0, nullptr);
    try {
        if (mdlref::isModelRefDefaultModelName(std::u16string_view(wanted))) {
            CreateDiagnosticAndThrow(Vantric::modelReference::ModelNameIsDefaultName(), "");
        }
        // Only a name the block would accept goes on to the dispatcher and the loader, which find it
        // on the search path alone: a typed text never becomes a path of its own.
        vnsvString accepted;
        throwIfSet(mdlref::StripCheckModelName(this, vnsvString(typed), mdlref::EvalForOpen, accepted));

        const std::u16string ownModel = mdlref::GetModelRefName(this);
        // The refresh comes before the protected-model test below, which reads the state of the
        // last refresh and the cached interface. When the dialog holds a different name, the block
        // is left as it is.
        if (wanted == ownModel) {
            Refresh(mdlref::EvalForOpen);
        }
        const mdlref::ModelFileInformation info = mdlref::askDispatcherForModelFileInformation(vnsvString(typed));

        if (info.isProtected) {
            const mdlref::ModelBlockGraphicalIntrfInfo* intrf = getGraphicalIntrfInfo();
            // If the block's last refresh took its interface from the protected package of this
            // same model, the checks answer alone. Otherwise the Dravex function opens the model.
            // Both returns leave loadFailed false, so a problem is reported and does not bring up
            // the dialog.
            if (mdlref::didModelBlockReferenceProtectedModelAtLastRefresh(this) && wanted == ownModel &&
                intrf != nullptr && intrf->getState() == kGrIntrfInfoFromProtectedPackage) {
                return mdlref::protectedModelConsistencyChecks(info.modelFile, vnsvString(ownModel), this, false).first;
            }
            const OwnedArray file(dxCreateString(fl::i18n::to_string(info.modelFile.ustring()).c_str()));
            const OwnedArray owner(dxCreateString_UTF16(std::u16string_view(engine.getEngineObjectText(this))));
            return engine.callDravexFunction("Vantric.ModelReference.ProtectedModel.open", {file.get(), owner.get()});
        }

        // A model already in memory supplies its own name. Otherwise the name comes from the file
        // that is found, with folder and extension removed. If neither exists, found stays empty,
        // the spelling test is skipped and the load step below is left to fail.
        VNRootBD* loaded = vnBlockDiagramSet::nameToBlockDiagram(wanted);
        std::u16string found;
        if (loaded != nullptr) {
            found = loaded->getName();
        } else if (const vnsvString full = vnsFileNameUtils::GetFullModelName(VNBlockPath(wanted, std::vector<std::u16string>()));
                   !full.empty()) {
            std::u16string folder;
            std::u16string fileName;
            std::u16string extension;
            mpSeparatePathName(full.ustring(), folder, fileName, extension);
            found = mdlref::removeMdlExtensionsFromFileName(vnsvString(fileName)).ustring();
        }
        // Refuses a name that differs from the one found: with "Plant" typed and "plant" found,
        // this throws. loadFailed is still false here, so the user sees this message and not the
        // dialog.
        if (!found.empty() && fl::i18n::to_string(found) != fl::i18n::to_string(wanted)) {
            CreateDiagnosticAndThrow(Vantric::modelReference::unableToLoadBdBecauseOfCase(wanted, fl::i18n::to_string(found)),
                                     "");
        }

        // Set ahead of the calls that may throw, so that the catch block returns with it still
        // true; it is cleared once they have succeeded.
        loadFailed = true;
        if (loaded != nullptr) {
            throwIfSet(engine.openDiagramInEditor(loaded));
        } else {
            throwIfSet(engine.loadAndOpenModelByName(wanted, 1, &loaded));
            // The load can succeed without filling in loaded. The lookup by name supplies the
            // diagram that updateModelBlockParentGraph needs below.
            if (loaded == nullptr) {
                loaded = vnBlockDiagramSet::nameToBlockDiagram(wanted);
            }
        }
        loadFailed = false;

        // The model is open by now, so an error from here on is reported as such and does not
        // count as a failed load.
        engine.windowCommand("tofront", std::u16string());
        // The warning method works from the block's own model name, so it would describe the wrong
        // model if another name had been opened.
        if (wanted == ownModel) {
            CheckForNonVisibleInstanceOpenAndDisplayWarning();
        }
        updateModelBlockParentGraph(loaded);
        return nullptr;
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    } catch (...) {
        guard.mark();
        throw;
    }
}

void ModelRefBlock::CheckForNonVisibleInstanceOpenAndDisplayWarning() const
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    // The preference key is itself looked up in the message catalog. The same string is read here
    // and handed to the dialog below, so both refer to one setting.
    const std::string preference =
        vnsvGetMessageFromMessageIDAsStdString(Vantric::modelReference::OpenNonVisibleInstancePrefKey(), false);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    if (!engine.isFullDesktopInterfaceInUse() || !engine.getBooleanPreference(preference, true) ||
        get_model_blk_sim_mode(this) != mdlref::MDLREF_NORMAL || diagram == nullptr ||
        !vnBlockDiagramModelRef::get(diagram).hasNormalModeInstances()) {
        return;
    }
    const std::u16string model = mdlref::GetModelRefName(this);
    const std::u16string normalModeModel = mdlref::GetModelRefNormalModeModelName(this);
    // An empty name, or one equal to the referenced model's, means that there is no separate
    // normal-mode instance to point out. A different name means that the opened model does not
    // show this block's instance.
    if (normalModeModel.empty() || normalModeModel == model) {
        return;
    }
    const std::u16string button =
        vnsvGetMessageFromMessageIDAsUString(Vantric::modelReference::OpenNonVisibleInstanceActionButton(), true);
    const std::u16string title =
        vnsvGetMessageFromMessageIDAsUString(Vantric::modelReference::OpenNonVisibleInstanceTitle(model), true);
    const std::u16string text = vnsvGetMessageFromMessageIDAsUString(
        Vantric::modelReference::OpenNonVisibleInstanceText(diagram->getDisplayName(), model, model,
                                                            fl::i18n::to_string(button)),
        true);
    // The first cell holds a function name and the second the name of the diagram that contains
    // this block; the pair accompanies the button text as the dialog's action.
    const OwnedArray action(dxCreateCellMatrix(1, 2));
    dxSetCell(action.get(), 0, dxCreateString("Vantric.ModelReference.NormalModeVisibility"));
    dxSetCell(action.get(), 1, dxCreateString_UTF16(std::u16string_view(diagram->getName())));
    engine.showWarningDialogWithPreference(text, title, "NormalModeVisibilityOpenModelWarning", preference, button,
                                           action.get());
}

VN_FILE_STATICS();
