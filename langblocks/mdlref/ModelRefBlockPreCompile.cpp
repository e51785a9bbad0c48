// The model block's pre-compile step: the referenced model enters the compilation of the diagram
// that holds the block. The block checks that it may take part, gets a compile target of the
// referenced model, copies the model's root-port attributes onto its own ports and runs the checks
// that need the target. Also the questions other operations ask the compile target through the
// block.

#include "langblocks/mdlref/ModelRefBlock.hpp"

#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefIntfParamQueries.hpp"
#include "langblocks/mdlref/VnMdlRefBlkPrmChk.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/Parameters.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <string>

namespace {

// The engine's simulation status while it compiles a diagram: only then does the step run.
constexpr int SIM_STATUS_COMPILING = 3;
// Build flags of the compilation: a code-generation build, an accelerated-simulation build.
constexpr std::uint32_t BUILD_CODE_GENERATION = 0x1U;
constexpr std::uint32_t BUILD_ACCELERATED_SIMULATION = 0x2U;
// The block platform's further pre-compile flag that a model block sets.
constexpr std::uint32_t PRECOMP_FLAG_MODEL_BLOCK = 0x4000U;
// The compilation's mark of a model block that is or contains variants, and of one with model
// event ports.
constexpr std::uint32_t COMP_FLAG_MODEL_BLOCK_VARIANTS = 0x800000U;
constexpr std::uint8_t COMP_FLAG_MODEL_EVENT_PORTS = 4U;
// The automatic-solver status bit a model block hands up to its root diagram.
constexpr std::uint32_t AUTO_SOLVER_BIT = 0x20U;
// The data type of a function-call signal, and the phase in which an input is requested at start.
constexpr int FCN_CALL_DATA_TYPE = 9;
constexpr int REQUEST_IN_START_PHASE = 2;
// The value the target's data-type outputs start from.
constexpr int DATA_TYPE_UNSET = -10;
// The kind of a virtual subsystem.
constexpr int VIRTUAL_SUBSYSTEM = 2;

// A null diagnostic means the check passed, so checks that return one can be called as plain
// statements. A non-null one goes straight to the throwing call.
void throwIfSet(vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

// The subsystem blocks that enclose the block, innermost first, up to the top of the diagram (the
// diagram's root subsystem, which lies in no graph, is not one of them).
template <class Visit>
void forEachEnclosingSubsystem(const VNBlock* block, Visit visit)
{
    // The climb alternates between graph and owner block. For a block in subsystem B, itself
    // inside A at the top level, the visitor gets B, then A, and then the walk ends at the root
    // subsystem.
    const vnGraph* graph = block->getGraph();
    while (graph != nullptr) {
        auto* owner = dynamic_cast<SubsystemBlock*>(graph->GraphGetOwner());
        // The cast also yields null when the graph has no owner or an owner that is not a
        // subsystem. A block directly at the top level ends here on the first pass, so the visitor
        // never runs for it.
        if (owner == nullptr || owner->getGraph() == nullptr) {
            return;
        }
        // The visitor cannot stop the walk by returning. It has to accumulate its result or throw.
        visit(owner);
        graph = owner->getGraph();
    }
}

// Whether a subsystem above the block carries a mask with a dialog of its own.
bool hasNonTrivialMaskedAncestor(const VNBlock* block)
{
    bool found = false;
    forEachEnclosingSubsystem(block, [&found](const SubsystemBlock* owner) {
        const VNMaskInterface* mask = owner->getGrMask();
        // The walk goes on after a hit, so the earlier result is kept with the or. The null test
        // comes first because a subsystem may have no mask.
        found = found || (mask != nullptr && mask->hasDialog());
    });
    return found;
}

} // namespace

// The order is fixed by the compile target: createCompTgt makes it, the checks after it read it,
// SetBlockFuncAndCompTgtInfo copies it onto the ports, and the last checks work on ports already
// filled. Any failing step leaves by exception, and nothing here undoes what earlier steps have
// set on the block, the root or the compilation.
void ModelRefBlock::InitOrCheckPreCompileData()
{
    VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // Outside a running compilation, or without a root diagram, the block keeps its state and no
    // target is made.
    if (root == nullptr || root->getSimulationStatus() != SIM_STATUS_COMPILING) {
        return;
    }
    // This may be null. Each use below tests it, and the steps that do not need it still run.
    VNCompBD* compiled = root->getCompBD();
    const std::u16string fullPath = getFullPath();
    const std::u16string modelName = mdlref::GetModelRefName(this);
    const std::u16string& displayName = root->getDisplayName();
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();

    // This comes before the target is created, so a block refused here never reaches
    // createCompTgt.
    if (compiled != nullptr && compiled->getMdlRefBlkPrmChk() != nullptr) {
        throwIfSet(compiled->getMdlRefBlkPrmChk()->checkBlock(this));
    }
    // Groups cleared here are filled again by setUpPortGroupInfo, which SetBlockFuncAndCompTgtInfo
    // calls once the new target exists.
    if (const vnBlockDiagramEditParams* edit = vnBlockDiagramEditParams::get(root); edit != nullptr && edit->isPackageDirty()) {
        cleanUpPortGroupInfo();
    }
    throwIfSet(createCompTgt(root));
    // The reference is bound only after createCompTgt has returned without a diagnostic. Bound
    // earlier, it could refer to no target or to one that the creation replaces.
    vnMdlRefCompTgt& target = *mCompTgt;

    // The cheap tests stand first, so the climb through the enclosing subsystems happens only with
    // the feature on and grouped arguments present.
    if (VNFEAT_ParameterTestPoint->value() > 0 && target.getParamTestPoints().hasGroupedArguments &&
        hasNonTrivialMaskedAncestor(this)) {
        CreateDiagnosticAndThrow(Vantric::Parameters::MdlRefBlkWithGroupedArgUnderNonTrivialMask(fullPath), "");
    }
    if (compiled != nullptr) {
        // An event the parent already knows keeps its own with-initialise flag.
        for (const auto& [name, withInit] : target.getResetEventsWithInitFlags()) {
            // If the table holds an event with false and the target offers the same name with
            // true, emplace changes nothing and the entry stays false.
            compiled->getResetEventTable().emplace(name, withInit);
        }
    }
    if (hasMdlEventInputPortCountMismatch()) {
        // The referenced model has to be marked before the throw, since nothing after the throw
        // runs.
        findAndSetRefMdlToBeDirty();
        CreateDiagnosticAndThrow(Vantric::modelReference::ErrorResetEventNameMismatch(modelName), "");
    }
    // Both checks must pass before the target's attributes are copied, otherwise the ports would
    // be filled from a target that is then rejected.
    throwIfSet(target.checkPrmsPreCompile());
    throwIfSet(target.checkPreCompileData());

    SetBlockFuncAndCompTgtInfo();

    // Without a compilation this is false, so the code-generation errors that depend on it cannot
    // fire.
    const bool pureCodeGeneration = compiled != nullptr && compiled->configForPureXCG();
    const bool noRapidAccelerator = root->getRapidAccelSimStatus() == 0;
    const int numEventPorts = getGrNumMdlEventInputPorts();
    if (numEventPorts > 0) {
        if (target.getContainsModelRefWithEventPorts()) {
            CreateDiagnosticAndThrow(Vantric::modelReference::ContainsModelWithEventPorts(fullPath), "");
        }
        if (compiled != nullptr) {
            compiled->setModelEventFlagBits(COMP_FLAG_MODEL_EVENT_PORTS);
        }
        if (compiled != nullptr && (compiled->getBuildFlags() & BUILD_CODE_GENERATION) != 0 &&
            root->getModelRefTargetType() != 0) {
            CreateDiagnosticAndThrow(
                Vantric::modelReference::InvalidMdlRefCodeGenWithModelRefWithEventPorts(displayName, fullPath), "");
        }
        if (pureCodeGeneration && noRapidAccelerator) {
            CreateDiagnosticAndThrow(Vantric::modelReference::InvalidCodeGenWithModelRefWithEventPorts(displayName, fullPath),
                                     "");
        }
        // The event ports are the last of the data inputs. With 5 data inputs of which 2 are event
        // ports, the first is 5 - 2 = 3 and the loop asks about ports 3 and 4.
        const int firstEventPort = getGrNumDataInputPorts() - numEventPorts;
        for (int i = 0; i < numEventPorts; ++i) {
            // Both conditions are needed for the error: in a model that is not an export-function
            // model, an unconnected event port passes this loop.
            if (engine.isModelBlockInputPortUnconnected(this, firstEventPort + i) && root->isExportFunctionModel()) {
                CreateDiagnosticAndThrow(Vantric::modelReference::UnconnectedIRTPortsOnModelInExpFcnMdl(fullPath, displayName),
                                         "");
            }
        }
    }
    // This stands outside the branch above on purpose of reach: it covers a block with no event
    // ports of its own whose referenced model contains such blocks. A block that has both has
    // already been stopped by the first error in that branch.
    if (target.getContainsModelRefWithEventPorts() && pureCodeGeneration && noRapidAccelerator) {
        CreateDiagnosticAndThrow(Vantric::modelReference::InvalidCodeGenWithNestedModelRefWithEventPorts(fullPath, displayName),
                                 "");
    }
    // From here on the steps run after SetBlockFuncAndCompTgtInfo, so they find the port
    // attributes and port groups in place.
    throwIfSet(engine.checkModelBlockPreCompile(this));
    InitGrSigHierAndBusTypePropInfo();
    // The constant-output checksums are compared only for a block that does not run in normal mode
    // in this context.
    if (!mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(this)) {
        target.checkXCGConstantValueOutputChecksums();
    }
    CheckSignalLoggingSaveFormat();
    CheckLoggingSaveFormat();
    CheckForVariantLogging();

    // The mark is set but not cleared here, so one block with variants is enough to mark the whole
    // compilation.
    if (compiled != nullptr && mdlref::GetModelRefIsOrContainsVariants(this, false)) {
        compiled->setModelBlockFlagBits(COMP_FLAG_MODEL_BLOCK_VARIANTS);
    }
    // The bit travels upwards only and the root's other bits survive. A root word of 0x01 with
    // block flags of 0x30 becomes 0x21: the mask drops 0x10. A root that already has 0x20 is not
    // written.
    if ((root->getAutoSolverStatusWord() & AUTO_SOLVER_BIT) == 0 &&
        (static_cast<std::uint32_t>(mdlref::GetModelRefAutoSolverStatusFlags(this)) & AUTO_SOLVER_BIT) != 0) {
        root->setAutoSolverStatusWord(root->getAutoSolverStatusWord() | AUTO_SOLVER_BIT);
    }

    // A callable function the referenced model offers must be reachable from the parent's root
    // through virtual subsystems only.
    if (compiled == nullptr) {
        // The function catalog belongs to the compilation, so without one the location check has
        // nothing to look up.
        return;
    }
    const vn::fcncall::CompVantricFunctionCatalog& catalog = compiled->getCompFunctionCatalog();
    for (const FcnCallPortGroup& group : mFcnCallPortGroups) {
        if (!group.mIsServerFcnCall) {
            continue;
        }
        const vn::fcncall::CompVantricFunction* function =
            catalog.getCompFcn(group.mServerFcnName.fFunctionName, group.mServerFcnName.fScopePath);
        // A function missing from the catalog is skipped. With the feature on, so is one whose
        // visibility is not 1; with it off, every function found has its location checked.
        if (function == nullptr ||
            (VNFEAT_ImprovedComponentModeling->value() > 0 && function->getFunctionVisibility() != 1)) {
            continue;
        }
        // The throw inside the visitor ends the walk at the innermost subsystem that is not
        // virtual. A block at the top level has no enclosing subsystem and passes.
        forEachEnclosingSubsystem(this, [&](const SubsystemBlock* owner) {
            if (owner->getSubsystemType() != VIRTUAL_SUBSYSTEM) {
                CreateDiagnosticAndThrow(Vantric::FcnCall::VantricFunctionInRefMdlInvalidLocation(fullPath), "");
            }
        });
    }
}

// Requires mCompTgt to be set, which InitOrCheckPreCompileData ensures by calling createCompTgt
// first. Attributes flow from the target to the block and its ports, and several of the port
// values are also recorded back in the target.
void ModelRefBlock::SetBlockFuncAndCompTgtInfo()
{
    vnMdlRefCompTgt& target = *mCompTgt;
    VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    const std::u16string fullPath = getFullPath();
    const std::u16string modelName = mdlref::GetModelRefName(this);
    const std::u16string displayName = root == nullptr ? std::u16string() : root->getDisplayName();

    // This has to precede every other read, because the counts, rates and port attributes below
    // are all taken from this target or set for it.
    if (!target.isValidTarget()) {
        CreateDiagnosticAndThrow(Vantric::modelReference::InvalidMdlrefTarget(fullPath, modelName, modelName), "");
    }
    // These counts bound the two port loops, which dereference the graphical port at each index,
    // so they must not exceed the number of ports the block really has.
    const int numInputs = mModelBlockPorts != nullptr ? mModelBlockPorts->getNumInputPorts() : getGrNumInputPorts();
    const int numOutputs = mModelBlockPorts != nullptr ? mModelBlockPorts->getNumOutputPorts() : getGrNumOutputPorts();
    if (compiled != nullptr && (compiled->getBuildFlags() & BUILD_ACCELERATED_SIMULATION) != 0 &&
        root->getTargetLanguage() != 0) {
        CreateDiagnosticAndThrow(Vantric::modelReference::MdlRefNoCppForSimAccel(displayName, fullPath), "");
    }
    // A block that is due to be replaced skips the function set-up but still gets all the
    // attributes below.
    if (!mdlref::ModelRefBlockNeedsReplacement(this)) {
        SetupVantricFunctionCompTgtInfo();
    }

    setPreCompDisableInputScalarExpansion(true);
    // The flag is added with an or so that pre-compile flags set earlier are kept.
    setPreCompFlags(getPreCompFlags() | PRECOMP_FLAG_MODEL_BLOCK);
    setPreCompNumContStates(target.getNumContStates());
    // Stays ahead of the rate and sample-time getters, so that they are read after the target has
    // prepared its block attributes.
    target.preparePreCompileBlockAttributes();
    setIsPreCompSingleRateBlock(target.getSingleRate());
    setPrecompDisallowConstTs(target.getDisallowConstantSampleTime() ? 1 : 0);
    setPrecompAllowPortBasedInTriggeredSS(target.getAllowPortBasedTsInTriggeredSS());
    setPrecompAllowConstTsOnPorts(target.getAllowConstantTsOnPorts());

    // The set-up flag goes down before the groups are built again from the target.
    mUnreadBool = false;
    setUpPortGroupInfo();

    // With this setting at 2, each input's frame data is written as -1 whatever the target
    // reports. Outputs are not affected and keep the target's value.
    const bool framesAsUnset = root != nullptr && root->getFrameProcessingCompatibilityMsg() == 2;
    bool hasFcnCallInput = false;
    for (int i = 0; i < numInputs; ++i) {
        // All values are read into locals before any is written, because the record calls below
        // write to the same target that the getters read.
        const int complexity = target.getPreCompInputPortComplexity(i);
        const int unit = target.getPreCompInputPortUnit(i);
        const int frameData = target.getPreCompInputPortFrameData(i);
        const VnDims dims = target.getPreCompInputPortDims(i);
        const int dimsMode = target.getPreCompInputPortDimsMode(i);
        const int symbolicDims = target.getPreCompInputPortSymbolicDims(i);
        // Starting from the unset value gives the port a defined type even if the getter succeeds
        // without writing one. A returned diagnostic ends the step before this port is touched.
        int dataType = DATA_TYPE_UNSET;
        throwIfSet(target.getPreCompInputPortDataType(i, &dataType));

        // Dimensions, symbolic dimensions, data type, complexity and unit go to both the port and
        // the target, and the two must stay equal. The dimensions mode and the frame data go to
        // the port alone.
        setPreCompInputPortDims(i, dims);
        target.recordPreCompInputPortDims(i, dims);
        setPreCompInputPortDimensionsMode(i, dimsMode);
        setPreCompInputPortSymbolicDims(i, symbolicDims);
        target.recordPreCompInputPortSymbolicDims(i, symbolicDims);
        setPreCompInputPortDataType(i, dataType);
        target.recordPreCompInputPortDataType(i, dataType);
        setPreCompInputPortComplexSignal(i, complexity);
        target.recordPreCompInputPortComplexity(i, complexity);
        setPreCompInputPortUnit(i, unit);
        target.recordPreCompInputPortUnit(i, unit);
        setPreCompInputPortFrameData(i, framesAsUnset ? -1 : frameData);
        // Taken by reference, so the assignments land in the port's own record and not in a copy.
        VNPreCompPortRecord& record = getGrInputPort(i)->preComp();
        record.requestPhase = REQUEST_IN_START_PHASE;
        // Once true it stays true: input types 0, 9, 0 leave it set after the loop.
        hasFcnCallInput = hasFcnCallInput || dataType == FCN_CALL_DATA_TYPE;
        record.indexType = target.getPreCompInputPortIndexType(i);
    }
    // Runs after the input loop, so what it sets for the event ports is not overwritten by the
    // general values.
    if (VNFEAT_InitTermSubsystems->value() > 0) {
        setPreCompInfoForMdlEventInputPorts();
    }
    for (int o = 0; o < numOutputs; ++o) {
        const int complexity = target.getPreCompOutputPortComplexity(o);
        const int unit = target.getPreCompOutputPortUnit(o);
        const int frameData = target.getPreCompOutputPortFrameData(o);
        const VnDims dims = target.getPreCompOutputPortDims(o);
        const int dimsMode = target.getPreCompOutputPortDimsMode(o);
        const bool flag = target.getPreCompOutputPortFlag(o);
        const int icAttribs = target.getPreCompOutputPortICAttributes(o);
        const int symbolicDims = target.getPreCompOutputPortSymbolicDims(o);
        int dataType = DATA_TYPE_UNSET;
        // As with the inputs, a diagnostic leaves before this output's record is changed, but the
        // ports handled earlier keep their new values.
        throwIfSet(target.getPreCompOutputPortDataType(o, &dataType));

        VNPreCompPortRecord& record = getGrOutputPort(o)->preComp();
        record.outputFlag = flag;
        setPreCompOutputPortDims(o, dims);
        target.recordPreCompOutputPortDims(o, dims);
        setPreCompOutputPortDimensionsMode(o, dimsMode);
        setPreCompOutputPortSymbolicDims(o, symbolicDims);
        target.recordPreCompOutputPortSymbolicDims(o, symbolicDims);
        setPreCompOutputPortDataType(o, dataType);
        target.recordPreCompOutputPortDataType(o, dataType);
        setPreCompOutputPortComplexSignal(o, complexity);
        target.recordPreCompOutputPortComplexity(o, complexity);
        setPreCompOutputPortUnit(o, unit);
        target.recordPreCompOutputPortUnit(o, unit);
        setPreCompOutputPortFrameData(o, frameData);
        // Every output gets this same value; it does not come from the target.
        record.outputTwoBitField = 2;
        setPreCompOutputPortICAttribs(o, icAttribs);
        record.indexType = target.getPreCompOutputPortIndexType(o);
    }

    // This can be decided only after the input loop, since one function-call input anywhere among
    // the ports is enough to require the check.
    if (hasFcnCallInput) {
        vnsvDiagnosticImpl* settings =
            VnGrClasses::GetVNContext().checkFcnCallDiagSettingsForModelRef(root, target.getIsExportFcnDiagram());
        if (settings != nullptr) {
            vnsvDiagnosticImpl* diagnostic =
                CreateDiagnostic(Vantric::FcnCall::FcnCallModelRefInvDiagSettings(displayName, fullPath, modelName), "");
            // The settings diagnostic is nested as a cause under the last item of the new one. The
            // first test is required because back() on an empty list is undefined.
            if (!diagnostic->items.empty() && !settings->items.empty()) {
                diagnostic->items.back().causes.push_back(*settings);
            }
            // The cause was copied above, so the original is released here. It must happen before
            // the throw, which would skip it.
            VNBlock::DiscardDiagnostic(settings);
            ThrowException(diagnostic);
        }
    }
    if (target.getIsExportFcnDiagram() || target.getMarksParentCompiledDiagram()) {
        if (compiled != nullptr) {
            // The local pointer is const, so the setter is reached through the root. A non-null
            // compilation implies a non-null root here.
            root->getCompBD()->setHasExportFcnModelRef(true);
        }
    }
    // Both conditions must hold, and the root's setting is not consulted unless the target is an
    // export-function diagram. compTgtNeedsStrictExpFcnMdlSchedulingCheck later returns this flag.
    target.setNeedStrictExpFcnMdlSchedulingCheckFlag(target.getIsExportFcnDiagram() &&
                                                     VNRootBDAPI::getEnableSchedulingChecksExportFunctionModel(root));
    // With rule 0 the root's setting picks the severity: 2 throws, 1 reports the same message as a
    // warning and goes on, and other values stay silent.
    if (target.getSampleTimeInheritanceRule() == 0) {
        const int setting = VNRootBDAPI::getUnknownTsInhSupMsg(root);
        if (setting == 2) {
            CreateDiagnosticAndThrow(Vantric::modelReference::ModelBlkWithUnsetTsInhSupLevel(fullPath), "");
        }
        if (setting == 1) {
            ReportWarning(CreateDiagnostic(Vantric::modelReference::ModelBlkWithUnsetTsInhSupLevel(fullPath), ""));
        }
    }
    setPreCompNDSignalCompliant(true);
    setPreCompSupportsConcurrentTasks(true);
}

void ModelRefBlock::UpdateBlockPostRTPTransform()
{
    const int kind0 = mrpi_GetNumIntfParams(this, MDLREF_INTF_GLOBAL_PARAM);
    const int kind2 = mrpi_GetNumIntfParams(this, MDLREF_INTF_TESTPOINT_PARAM);
    const int kind1 = mrpi_GetNumIntfParams(this, MDLREF_INTF_MODEL_ARG);
    // The target is touched only when one of the counts calls for it, so a block with no interface
    // parameters gets through without one.
    if (kind0 > 0 || kind2 > 0 || kind1 != 0) {
        throwIfSet(mCompTgt->updateBlockPostRTPTransform());
    }
}

// Null means either that the checks passed or that there was nothing to compare. A diagnostic is
// returned rather than thrown, so the caller has to act on it.
vnsvDiagnosticImpl* ModelRefBlock::runConsistencyChecks(vnMdlrefSimTargetConsistencyChecks::CompilePhase phase) const
{
    // The checks compare with the compile target they were made with; without both there is
    // nothing to compare.
    if (mConsistencyChecks == nullptr || mCompTgt == nullptr) {
        return nullptr;
    }
    switch (phase) {
    case vnMdlrefSimTargetConsistencyChecks::DuringParameterEvaluation:
        return mConsistencyChecks->checkConsistencyDuringEvalParams();
    case vnMdlrefSimTargetConsistencyChecks::AfterPropagation:
        return mConsistencyChecks->checkConsistencyDuringPostProp();
    case vnMdlrefSimTargetConsistencyChecks::AtModelStart:
        return mConsistencyChecks->checkConsistencyDuringMdlStart();
    }
    // Reached for a phase value that matches none of the cases, which counts as no finding.
    return nullptr;
}

// Can be const because it changes the referenced diagram and not the block. It may load that model
// as a side effect.
void ModelRefBlock::findAndSetRefMdlToBeDirty() const
{
    const std::u16string name = mdlref::GetModelRefName(this);
    VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(name);
    // A model already in memory is used as it is; loading is tried only when the name is not
    // found.
    if (diagram == nullptr) {
        VNRootBD* loaded = nullptr;
        vnsvDiagnosticImpl* diagnostic = VnGrClasses::GetVNContext().loadModelByName(name, 0, &loaded);
        // What the load reports is not this step's concern; an unloaded model is simply not marked.
        VNBlock::DiscardDiagnostic(diagnostic);
        diagram = loaded;
    }
    if (diagram == nullptr) {
        return;
    }
    // The caller is about to throw its own error about the event ports. An exception escaping from
    // here would replace that error, so this type is caught; other types still propagate.
    try {
        vbd_dirtyNotUpdatingBlockMTimesThrows(diagram, true);
    } catch (const fl::except::IException&) {
        // A diagram that may not change now stays as it is.
    }
}

// ---- questions to the compile target -------------------------------------------------------------

bool ModelRefBlock::compTgtConstStartMethodExists() const
{
    return mCompTgt->constStartMethodExists();
}

bool ModelRefBlock::compTgtConstInitializeMethodExists() const
{
    return mCompTgt->constInitializeMethodExists();
}

bool ModelRefBlock::compTgtConstSystemInitializeMethodExists() const
{
    return mCompTgt->constSystemInitializeMethodExists();
}

const std::map<std::u16string, std::u16string>& ModelRefBlock::compTgtGetQuillanAutoEnumInfoMap() const
{
    return mCompTgt->getQuillanAutoEnumInfoMap();
}

bool ModelRefBlock::compTgtGetOutputPortDrivenByNonCondExecQuillan(int port) const
{
    return mCompTgt->getOutputPortDrivenByNonCondExecQuillan(port);
}

bool ModelRefBlock::compTgtHasDWorkRequireResetForSignalSize() const
{
    // The target answers with a check type, and only type 1 counts as requiring the reset.
    return mCompTgt->getDWorkResetCheckTypeForSignalSize() == 1;
}

bool ModelRefBlock::compTgtGetIsExportFcnDiagram() const
{
    return mCompTgt->getIsExportFcnDiagram();
}

bool ModelRefBlock::compTgtGetContainsModelRefWithEventPorts() const
{
    return mCompTgt->getContainsModelRefWithEventPorts();
}

// The answer is the flag stored by SetBlockFuncAndCompTgtInfo, so it is meaningful once that step
// has run.
bool ModelRefBlock::compTgtNeedsStrictExpFcnMdlSchedulingCheck() const
{
    return mCompTgt->getNeedStrictExpFcnMdlSchedulingCheckFlag();
}

bool ModelRefBlock::compTgtGetIsInputPortMessage(int port) const
{
    return mCompTgt->getIsInputPortMessage(port);
}

bool ModelRefBlock::compTgtGetIsOutputPortMessage(int port) const
{
    return mCompTgt->getIsOutputPortMessage(port);
}

bool ModelRefBlock::compTgtGetHasMessageLocalQueues() const
{
    return mCompTgt->getHasLocalQueues();
}

int ModelRefBlock::compTgtGetNumMessageQueues() const
{
    return mCompTgt->getNumQueues();
}

// The target's message slots are untyped; these are the types they carry.
const vnmsg::MsgQueueSpec* ModelRefBlock::compTgtGetMessageQueueSpec(int index) const
{
    // The cast is unchecked: it relies on the target keeping a MsgQueueSpec in that slot.
    return static_cast<const vnmsg::MsgQueueSpec*>(mCompTgt->getQueueSettings(index));
}

void ModelRefBlock::compTgtSetExternalQueueForMessageOutput(int port, const vnmsg::MsgQueueSpec& queue)
{
    // The target's setter takes a non-const pointer, hence the cast. The caller's own object is
    // passed by address, with no copy made here.
    mCompTgt->setExternalQueueForMessageOutput(port, const_cast<vnmsg::MsgQueueSpec*>(&queue));
}

void* ModelRefBlock::compTgtGetQueueAtMessageInput(int port) const
{
    return mCompTgt->getQueueAtMessageInput(port);
}

void* ModelRefBlock::compTgtGetMessageSenderAtOutput(int port) const
{
    return mCompTgt->getMessageSenderAtOutput(port);
}

// Unlike the pre-compile steps, this hands the diagnostic back without throwing, so the caller
// must check it.
vnsvDiagnosticImpl* ModelRefBlock::compTgtLinkMessages(void* messageManager)
{
    return mCompTgt->linkMessages(messageManager);
}

void ModelRefBlock::compTgtInitializeMessageSender(int port, std::vector<int>& values)
{
    // The address of the caller's vector is passed, so the target works on that vector directly.
    mCompTgt->initializeMessageSender(port, &values);
}

void ModelRefBlock::compTgtInitializeMessageReceiver(int port, std::vector<int>& values)
{
    mCompTgt->initializeMessageReceiver(port, &values);
}

bool ModelRefBlock::compTgtIsUnusedMessageInputBuffer(int index) const
{
    // The pointer itself is the answer: a buffer held for the index means that the input is
    // unused.
    return mCompTgt->getUnusedInputBuffer(index) != nullptr;
}

void ModelRefBlock::compTgtBindMessageObserver(int port, boost::shared_ptr<vnmsg::SensorIntrf>& observer)
{
    // This passes the address of the caller's shared pointer, so the forward itself takes no share
    // in the observer.
    mCompTgt->bindMessageObserver(port, &observer);
}

bool ModelRefBlock::isReferencedModelRateGrouped() const
{
    return mCompTgt->isReferencedModelRateGrouped();
}

bool ModelRefBlock::isOutportVirtualBus(int port) const
{
    return mCompTgt->isOutportVirtualBus(port);
}

bool ModelRefBlock::isInportVirtualBus(int port) const
{
    // Event ports follow the other data inputs and are answered here without asking the target.
    // With 3 non-event inputs, port 2 goes to the target and port 3 returns false.
    if (port >= getGrNumNonMdlEventDataInputPorts()) {
        return false;
    }
    return mCompTgt->isInportVirtualBus(port);
}

// Stops at the first virtual bus, inputs before outputs. Event ports are left out by the loop
// bound, and a block without ports returns false without touching the target.
bool ModelRefBlock::hasVirtualBus() const
{
    const int numInputs = getGrNumNonMdlEventDataInputPorts();
    for (int i = 0; i < numInputs; ++i) {
        if (isInportVirtualBus(i)) {
            return true;
        }
    }
    for (int o = 0; o < getGrNumOutputPorts(); ++o) {
        if (isOutportVirtualBus(o)) {
            return true;
        }
    }
    return false;
}

namespace {

// While the diagram runs or compiles, with a compile target.
bool targetAnswersDataTypeOverride(const ModelRefBlock& block)
{
    // The context may be null, so it is tested before either state question is put to it.
    VnBlockContext* context = block.getBlockContext();
    return block.getCompTgt() != nullptr && context != nullptr &&
           (context->isBdExecuting(&block) || context->isCompileActive(&block));
}

} // namespace

int ModelRefBlock::getTargetDataTypeOverrideMode() const
{
    // The helper has already established that mCompTgt is not null. A result of 0 can mean that
    // the target was not asked, so callers cannot tell that apart from a reported 0.
    return targetAnswersDataTypeOverride(*this) ? mCompTgt->getTargetDataTypeOverrideMode() : 0;
}

int ModelRefBlock::getTargetDataTypeOverrideAppliesTo() const
{
    // Uses the same condition as the mode, so outside running and compiling both queries fall back
    // to 0 together.
    return targetAnswersDataTypeOverride(*this) ? mCompTgt->getTargetDataTypeOverrideAppliesTo() : 0;
}
