// The model block after propagation: the compiled referenced model is compared with its
// surroundings in the parent, and the block's compiled record takes what the referenced model
// implies (port marks, run-time parameters, work vectors, method flags, mass matrix, Jacobian);
// then the export-function checks run. Also the block's run-time parameters, its SIL/PIL placement
// check and its execution-graph answers.

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefIntfParamQueries.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/JacobianConfig.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/VnRTPrmAttribs.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VnExecGraph.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <boost/any.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using vnexec::execspec::sampletime::SampleTime;

// n must lie between 0 and 63, since shifting by the full width is undefined. The 64-bit one is
// needed for positions above 31, such as 33, 39 and 40 below.
constexpr std::uint64_t bit64(int n) noexcept
{
    return std::uint64_t{1} << n;
}

// Clears the bit as well as setting it, so a value from an earlier compilation does not linger.
// Other bits keep their state.
void setBit(std::uint64_t& word, int n, bool on) noexcept
{
    word = on ? (word | bit64(n)) : (word & ~bit64(n));
}

// The overload for the 32-bit method flags; n must stay below 32. The type of word selects between
// the two.
void setBit(std::uint32_t& word, int n, bool on) noexcept
{
    const std::uint32_t mask = std::uint32_t{1} << n;
    word = on ? (word | mask) : (word & ~mask);
}

// Adds a mark and leaves the others in place. A missing system is ignored, so callers need not
// test for it.
void markSystem(bdCompInfo* system, int n) noexcept
{
    if (system != nullptr) {
        system->setSystemFlags(system->getSystemFlags() | bit64(n));
    }
}

std::u16string rateText(double period, double offset)
{
    return fl::i18n::to_ustring(vnexec::execspec::rate::ConvertPeriodAndOffsetEncodingToDravexEvalString(period, offset));
}

// The size in bytes of a run-time parameter's raw value.
std::size_t rawValueBytes(const VNCompBlock::RunTimePrm& prm) noexcept
{
    // A zero or negative width counts as no elements, which avoids a huge size after the cast to
    // an unsigned type.
    const std::size_t width = prm.width > 0 ? static_cast<std::size_t>(prm.width) : 0;
    // Complex values take twice the space: with 8-byte elements and a width of 3 this gives 24
    // bytes for real and 48 for complex data.
    return vnuDataTypeElementSize(prm.dataType) * width * (prm.complex ? 2U : 1U);
}

} // namespace

// ---- the step after propagation ----------------------------------------------------------------

void ModelRefBlock::DoPostPropagationTasks()
{
    // The steps below depend on their order. The work vector set up in steps 16-18 decides method
    // flags in step 29 and the reset check in step 26, and the two-bit code read in step 12 is
    // used again near the end. Without a target there is nothing to compare, so the method stops
    // at once.
    vnMdlRefCompTgt* target = mCompTgt.get();
    if (target == nullptr) {
        ThrowException(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("the model block runs its post-propagation tasks without a compile target")));
    }
    // Many checks report by returning a diagnostic, with null for success. This wrapper turns the
    // first failure into an exception, which skips the steps that follow.
    const auto thrown = [this](vnsvDiagnosticImpl* diagnostic) {
        if (diagnostic != nullptr) {
            ThrowException(diagnostic);
        }
    };
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // root and compiled can each be null; the steps that need them test for that and are otherwise
    // left out or fall back to a default.
    VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    const std::u16string modelName = mdlref::GetModelRefName(this);

    // 1-3
    const int numInputs = mModelBlockPorts != nullptr ? mModelBlockPorts->getNumInputPorts() : getGrNumInputPorts();
    // Both port counts come from mModelBlockPorts when it exists and from the graphical block when
    // it does not.
    const int numOutputs = mModelBlockPorts != nullptr ? mModelBlockPorts->getNumOutputPorts() : getGrNumOutputPorts();
    thrown(engine.checkModelBlockPostPropagation(this, 0));
    // This is a warning, not an error: creating a protected model continues, with the user told
    // that only active variants are used.
    if (root != nullptr && root->getXCGProtectedModelCreator() != nullptr &&
        mdlref::GetModelRefIsOrContainsVariants(this, true)) {
        ReportWarning(CreateDiagnostic(Vantric::protectedModel::WarnOnlyActiveVariantsAreUsed(modelName), ""));
    }

    // 4, 5: what propagation left on the ports goes to the target.
    for (int i = 0; i < numInputs; ++i) {
        thrown(target->checkInputPortSamplingMode(i, getCompInputPortSamplingMode(i)));
        thrown(target->checkInputPortDimsMode(i, getCompInputPortDimensionsMode(i)));
        // The first call's answer is an input to the second, so the bus type has to be passed
        // before the message mode. The output loop below follows the same order.
        const int answer = target->setInputPortAttributeA(getCompInputPortBusType(i), i);
        target->setInputPortAttributeB(getCompInputPortMessageMode(i), i, answer);
        target->setInputPortCompiledSigHierInfo(i, VnSigHierPropAPI::GetCompiledSigHierInfo(getGrInputPort(i)));
        // The query is phrased negatively: the port is marked as a derivative input when it is not
        // reported as a non-derivative port. Otherwise the flag is left as it was.
        if (!mdlref::GetMdlRefInputPortIsNotDerivPort(this, i)) {
            getCompInputPortRecord(i).setFlag(VNCompPortRecord::DERIVATIVE_INPUT, true);
        }
    }
    for (int i = 0; i < numOutputs; ++i) {
        thrown(target->checkOutputPortSamplingMode(i, getCompOutputPortSamplingMode(i)));
        thrown(target->checkOutputPortDimsMode(i, getCompOutputPortDimensionsMode(i)));
        const int answer = target->setOutputPortAttributeA(getCompOutputPortBusType(i), i);
        target->setOutputPortAttributeB(getCompOutputPortMessageMode(i), i, answer);
        target->setOutputPortCompiledSigHierInfo(i, VnSigHierPropAPI::GetCompiledSigHierInfo(getGrOutputPort(i)));
    }

    // 6-9
    if (VneCompilerData* data = getCompilerData()) {
        data->setFlag(std::uint32_t{1} << 13, target->getWritesToGlobalDataStoresFlag());
    }
    // Stages 1 and 2 of the engine's check come after the port attributes have been passed to the
    // target; stage 0 ran before that.
    thrown(engine.checkModelBlockPostPropagation(this, 1));
    thrown(engine.checkModelBlockPostPropagation(this, 2));
    // Fills the block's run-time parameter slots from the target's parameter interface and may
    // throw when values or global parameters conflict.
    regRunTimeParams();
    bdCompInfo* system = getCompOwnerSystem();
    target->setContainingSystem(system);
    target->setCompiledRecordValue(getCompTargetValue());

    // 10, 11
    const bool exportFcn = target->getIsExportFcnDiagram();
    if (exportFcn) {
        // WIRE: checkModelingConstraintsForExportFcnModelBlock();
    }
    if (target->getConcreteFlag()) {
        markSystem(system, 39);
    }

    // 12: a continuous rate is refused unless the target's code exempts the block.
    const int twoBitCode = target->getPostPropTwoBitCode() & 0x3;
    if (twoBitCode != 2) {
        const SampleTimeHandle rate = BlockSamplingInfo::getBlockRate(this, 1);
        // A block without a rate gets kind -1, which matches neither refused kind, so it passes.
        const int kind = rate == nullptr ? -1 : rate->getKind();
        // A rate fixed in minor steps is refused too, unless the parent's solver type is 2. If
        // there is no diagram to ask, it is refused.
        if (kind == SampleTime::CONTINUOUS ||
            (kind == SampleTime::FIXED_IN_MINOR_STEP && (root == nullptr || root->getSolverType() != 2))) {
            CreateDiagnosticAndThrow(Vantric::modelReference::InvalidContinuousSampleTime(getFullPath(), modelName), "");
        }
    }

    // 13-15
    target->setHandoffValue(target->getHandoffValue());
    target->setNeedAbsoluteTime();
    // The check returns its diagnostic instead of throwing, so it goes through the wrapper like
    // the target's own checks.
    thrown(checkForInvalidPILConfiguration());
    for (int i = 0; i < numInputs; ++i) {
        // Contiguous input is required except for inputs of data type 9 on a model block whose
        // target is an export-function diagram; both conditions must hold for the exemption.
        setCompContigInputRequired(i, !(exportFcn && getPreCompInputPortDataType(i) == 9));
        getCompInputPortRecord(i).setFlag(VNCompPortRecord::TARGET_INPUT_FLAG, target->getInputPortPostPropFlag(i));
    }

    // 16-18: the target's work vector, then the initial status of an initialize port.
    const bool hasInitPort = hasMdlInitializePort();
    const int numDWorks = target->getNumDWorks();
    setCompNumDWork(numDWorks);
    // Only a single work vector is described here, as one element at index 0. The data type is
    // filled in by the call, and a failure there ends the method before the description is
    // written.
    if (numDWorks == 1) {
        int dataType = -10;
        thrown(target->getDWorkDataType(&dataType));
        setCompDWorkInfo(0, 1, dataType, 0);
    }
    // -1 means that no InitStatus vector exists. It is reset on each run so that an index from an
    // earlier compilation cannot be mistaken for a current one in step 29.
    mInitStatusWorkIdx = -1;
    if (hasInitPort && root != nullptr) {
        const boost::any& held = vnBlockDiagramSimParams::of(*root).get("RapidAcceleratorSimStatus");
        // The reference form of any_cast throws boost::bad_any_cast if the parameter holds another
        // type, so the stored type and this one must stay in step.
        const auto& status = boost::any_cast<const vnRapidAcceleratorSimStatus&>(held);
        if (status.status != 0) {
            // Added after the target's count has been set, so the extra vector comes on top of it.
            // The returned index is kept because it need not be 0: the target may already have a
            // vector.
            const int index = addCompDWork("InitStatus", 1, 3, 0, 0);
            setDWorkOptimizeInIR(index, false);
            mInitStatusWorkIdx = index;
        }
    }

    // 19
    setCompTargetValue(target->getCompiledBlockValue());
    thrown(target->checkPostPropagation());
    target->configureModelBlockIOSettings();

    // 20: an Assignment block used outside an iterator may not end up inside a For or While
    // iterator subsystem through the model block; For Each subsystems allow it.
    const char* assignment = target->getNonIterAssignmentBlock();
    if (assignment != nullptr) {
        // The walk goes through all enclosing subsystems, not just the nearest. A model block in a
        // plain subsystem inside a While iterator is therefore still refused.
        for (VNBlock* at = SubsystemBlock::getParentSS(this); at != nullptr; at = SubsystemBlock::getParentSS(at)) {
            const auto* subsystem = dynamic_cast<const SubsystemBlock*>(at);
            if (subsystem != nullptr && subsystem->getIteratorBlock() != nullptr &&
                !VNImplicitIterSSUtil::IsForEachSS(subsystem)) {
                ThrowException(CreateDiagnostic(Vantric::modelReference::DisallowNonIterAssignmentBlocks(
                                                    getFullPath(), subsystem->getFullPath(), modelName, assignment),
                                                ""));
            }
        }
    }

    // 21: state access and initialize, reset or terminate systems do not go into a resetting subsystem.
    const bool accessesStates = !target->getStateOwnerToAccessorsMap().empty();
    // Either property alone makes the placement invalid. When both apply, the message about state
    // access is the one given.
    if (accessesStates || target->getContainsBlocksWithInitResetTermSampleTimes()) {
        if (const SubsystemBlock* resetting = getParentSubsystemWhichResets()) {
            if (accessesStates) {
                CreateDiagnosticAndThrow(Vantric::modelReference::InvalidModelContainingStateRWInSubsystemWhichResets(
                                             getFullPath(), resetting->getFullPath()),
                                         "");
            }
            CreateDiagnosticAndThrow(Vantric::modelReference::InvalidModelContainingIRTSystemsInSubsystemWhichResets(
                                         getFullPath(), resetting->getFullPath()),
                                     "");
        }
    }

    // 22-26
    if (assignment != nullptr && compiled != nullptr) {
        // Reached only if step 20 found no forbidden iterator around the block. The parent's
        // compiled diagram then learns of the Assignment block as well.
        thrown(compiled->setNonIteratorAssignmentBlock(this, assignment));
    }
    std::uint64_t flags2 = getCompFlags2();
    setBit(flags2, 33, true);
    setCompFlags2(flags2);
    // In normal mode the block gets an empty Jacobian configuration; in the other modes it uses
    // the default one for blocks.
    if (mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(this)) {
        jacobianutils::EmptyJacobianConfigFcn(this);
    } else {
        DefaultBlockJacobianConfig();
    }
    // The flags are read again because the Jacobian configuration in between may have changed
    // them. Writing back the earlier copy would undo such a change.
    flags2 = getCompFlags2();
    setBit(flags2, 9, target->getPostPropCompiledFlag());
    const int resetKind = target->getSignalSizeResetKind();
    // The bit follows the lowest bit of the kind, so kinds 1 and 3 both set it, while the check
    // below runs for kind 1 alone.
    setBit(flags2, 21, (resetKind & 1) != 0);
    setCompFlags2(flags2);
    if (resetKind == 1) {
        thrown(target->checkSignalSizeReset());
    }
    // Index 0 was described in step 16 only when there was exactly one target work vector, so the
    // same condition applies here.
    if (numDWorks == 1) {
        setCompDWorkCheckResetTypeForSignalSize(0, target->getDWorkResetCheckTypeForSignalSize());
    }

    // 27
    const bool parentIsExportFcn = root != nullptr && root->getIsExportFcnDiagram();
    if (exportFcn) {
        // In an ordinary parent, the periodic sample times specified for the export-function model
        // are checked. In a parent that is itself an export-function diagram this check is left
        // out.
        if (!parentIsExportFcn) {
            checkExpFcnMdlSpecifiedPeriodicSampleTime();
            // WIRE: checkExpFcnMdlMutiltaskRateTransDiag();
        }
        // The task map is built for an export-function target whichever kind of parent it has, and
        // after the sample time check, which may throw.
        target->createChildTidToParentTidMapForExpFcnTgt();
    }
    if (!parentIsExportFcn) {
        // WIRE: buildRateSpecOfGlobalDSMAccessedByDescExpFcnMdlHash();
    }

    // 28: logging in the model data-logs format needs the referenced model's base rate to be the
    // parent's.
    if (!mFcnCallPortGroups.empty() && target->getCheckPortGroupFundamentalRates()) {
        const vnexec::execspec::rate::RateSpec& fundamental = target->getFundamentalRateSpec();
        const SampleTimeHandle base = engine.getSampleTimeOfTask(root, 0);
        // Period and offset are compared exactly, without a tolerance: a referenced base period of
        // 0.01 in a parent with 0.001 is an error. If the engine knows no base sample time for the
        // parent, the comparison is skipped.
        if (base != nullptr && (fundamental.period != base->getPeriod() || fundamental.offset != base->getOffset())) {
            const std::u16string path = getFullPath();
            CreateDiagnosticAndThrow(Vantric::FcnCall::ModelDataLogsFormatNotSupportedDueToBaseRateMismatch(
                                         path, path, rateText(fundamental.period, fundamental.offset),
                                         compiled == nullptr ? std::string() : compiled->getBaseRateName(),
                                         rateText(base->getPeriod(), base->getOffset())),
                                     "");
        }
    }

    // 29: a set method flag says that the method is absent or not needed.
    std::uint32_t methods = getCompMethodFlags();
    // With the feature on, an initialize port makes the block report its start and system reset
    // methods as not needed, whatever the target has. With it off, the target decides about start
    // and initialize, and bits 3 and 4 are simply set.
    if (VNFEAT_SubsystemInitializationOrderChange->value() > 0) {
        setBit(methods, 1, hasInitPort || !target->startMethodExists());
        setBit(methods, 2, true);
        // Set only for a block that has an initialize port but got no InitStatus vector in step
        // 18. With the vector present, or without an initialize port, the bit is cleared and the
        // method counts as needed.
        setBit(methods, 3, hasInitPort && mInitStatusWorkIdx < 0);
        setBit(methods, 4, hasInitPort || !target->systemResetMethodExists());
    } else {
        setBit(methods, 1, !target->startMethodExists());
        setBit(methods, 2, !target->initializeMethodExists());
        setBit(methods, 3, true);
        setBit(methods, 4, true);
    }
    // The flags from here on no longer depend on the initialization-order feature.
    setBit(methods, 6, !target->updateMethodExists());
    setBit(methods, 7, !target->getPostPropBlockBitA());
    setBit(methods, 8, !target->getPostPropBlockBitB());
    setBit(methods, 9, !target->getMassMatrixMethodExists());
    // The widths are summed because an entry may exist with no elements. Two entries of widths 0
    // and 2 give 2 and clear bit 10; entries that are all of width 0 count as no zero crossings.
    int zcElements = 0;
    for (int i = 0; i < getCompNumZcSignalInfos(); ++i) {
        zcElements += getCompZcSignalInfo(i)->width;
    }
    setBit(methods, 10, zcElements <= 0);
    // An initialize port also rules out the enable and disable methods, with the feature on or
    // off.
    setBit(methods, 11, hasInitPort || !target->enableMethodExists());
    setBit(methods, 12, hasInitPort || !target->disableMethodExists());
    setBit(methods, 13, !target->terminateMethodExists());
    setBit(methods, 15, !target->getPostPropBlockBitD());
    setCompMethodFlags(methods);
    flags2 = getCompFlags2();
    // Spreads the two-bit code over two flags: code 1 sets bit 17, code 2 sets bit 18 and code 3
    // sets both. Code 0 clears them.
    setBit(flags2, 17, (twoBitCode & 1) != 0);
    setBit(flags2, 18, (twoBitCode & 2) != 0);
    setCompFlags2(flags2);
    setCompMassMatrixType(target->getMassMatrixType());
    setCompMassMatrixNzMax(target->getMassMatrixNzMax());

    // 30
    if (target->getMarksParentSystems(engine.getModelBlockPostPropagationValue(this))) {
        // Marks every nonvirtual subsystem on the way up, then the root system after the loop, so
        // that the mark is visible at each compiled level above the block. Virtual subsystems are
        // passed over.
        for (SubsystemBlock* s = SubsystemBlock::getNonVirtualParentSS(this); s != nullptr;
             s = SubsystemBlock::getNonVirtualParentSS(s)) {
            markSystem(s->GetSubsystemCompInfo(), 40);
        }
        if (compiled != nullptr) {
            markSystem(compiled->getRootCompInfo(), 40);
        }
    }

    // 31
    if ((getCompFlags2() & (bit64(15) | bit64(16))) != 0 && target->getNeedsInitPortAbsTimeCheck() && hasInitPort) {
        CreateDiagnosticAndThrow(Vantric::Subsystems::ModelRefBlockWithInitPortCannotHaveAbsOrElapsedTime(getFullPath()),
                                 "");
    }
}

// ---- run-time parameters -----------------------------------------------------------------------

namespace {

// Registers interface parameter `index` of the kind as run-time parameter `slot`: its name, data
// type, dimensions and complexity, with a value buffer of its size (the engine fills it).
void registerIntfParamRTP(ModelRefBlock& block, int slot, ModelRefIntfParamType type, int index)
{
    // The caller must have a compile target with a parameter interface; neither pointer is tested
    // here.
    const vnMdlRefCompPrmIntf& prms = *block.getCompTgt()->getPrmIntf();
    const char* name = mrpi_GetName(&block, type, index);
    const int dataType = mrpi_GetDataType(&block, type, index);
    std::vector<int> dims;
    const int* given = prms.getDimensions(type, index);
    // If no dimensions are given, the list stays empty and the parameter is treated as a single
    // element.
    for (int d = 0; given != nullptr && d < prms.getNumDimensions(type, index); ++d) {
        dims.push_back(given[d]);
    }
    const bool complex = prms.getComplexity(type, index);
    // The product starts at 1 for that reason. A dimension of zero or less makes it 0. Dimensions
    // 2 and 3 with 8-byte complex elements give 6 elements and 96 bytes.
    std::size_t elements = 1;
    for (int d : dims) {
        elements *= d > 0 ? static_cast<std::size_t>(d) : 0;
    }
    auto attribs = std::make_unique<VnRTPrmAttribsWithoutEDPrmAttribs>(
        slot, name == nullptr ? std::string() : std::string(name), dims, dataType, complex ? 1 : 0, &block, nullptr);
    const std::size_t bytes = vnuDataTypeElementSize(dataType) * elements * (complex ? 2U : 1U);
    // A parameter without elements is registered without a buffer. Asking for zero bytes could
    // return null and look like an allocation failure.
    if (bytes > 0) {
        // The memory starts zeroed, so the value is defined even before it is filled.
        void* value = utCalloc(1, bytes);
        if (value == nullptr) {
            block.ThrowMemoryAllocationError();
        }
        attribs->setValue(value, bytes);
    }
    // release() gives up ownership: from here on the attributes belong to the registration. Until
    // this point the unique_ptr frees them if something throws.
    block.RegRTP(slot, attribs.release(), nullptr, false, false, nullptr);
}

} // namespace

// Assigns consecutive slots in the order test points, model arguments, global parameters. With 2
// test points, 3 arguments and 1 global parameter these are slots 0-1, 2-4 and 5. Code that finds
// a parameter by its slot depends on this order, so the three loops must not be swapped on their
// own.
void ModelRefBlock::regRunTimeParams()
{
    const int numArgs = mrpi_GetNumIntfParams(this, MDLREF_INTF_MODEL_ARG);
    const int numTestPoints = mrpi_GetNumIntfParams(this, MDLREF_INTF_TESTPOINT_PARAM);
    const int numGlobals = mrpi_GetNumIntfParams(this, MDLREF_INTF_GLOBAL_PARAM);
    // The total is set before the first registration and includes unused model arguments, whose
    // slots stay empty.
    setCompNumRTPs(numArgs + numTestPoints + numGlobals);
    const VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    int k = 0;

    // Test-pointed parameters: their values also go to the compiled block the diagram names for
    // the key.
    VnBlockContext* context = getBlockContext();
    // The key is the prefix, a dot and the parameter name: prefix "p" and name "gain" give
    // "p.gain". Without a block context the prefix is empty, but the dot remains.
    const std::string prefix = context == nullptr ? std::string() : context->getRunTimeParamPrefix(this);
    for (int i = 0; i < numTestPoints; ++i, ++k) {
        registerIntfParamRTP(*this, k, MDLREF_INTF_TESTPOINT_PARAM, i);
        const char* name = mrpi_GetName(this, MDLREF_INTF_TESTPOINT_PARAM, i);
        std::string key = prefix;
        key.append(".").append(name == nullptr ? "" : name);
        const VNCompBD::RunTimeParamSource* source = compiled == nullptr ? nullptr : compiled->findRunTimeParamSource(key);
        // No source for the key is not an error: the parameter stays registered here and its value
        // simply goes nowhere else.
        if (source == nullptr || source->block == nullptr) {
            continue;
        }
        const RunTimePrm& mine = getCompRTP(k);
        // The search does not stop at the first hit; each present parameter of the source block
        // with the given name receives the value.
        for (int j = 0; j < source->block->getCompNumRTPs(); ++j) {
            RunTimePrm& other = source->block->getCompRTP(j);
            if (!other.present || other.name != source->paramName) {
                continue;
            }
            if (mine.valueKind == RunTimePrm::VALUE_KIND_ARRAY) {
                // The receiving side gets its own duplicate with its own deleter, so the two
                // parameters can be released independently. A null value is passed on as null.
                dxArray* copy = mine.value == nullptr ? nullptr : dxDuplicateArray(static_cast<const dxArray*>(mine.value.get()));
                other.value = std::shared_ptr<void>(copy, [](void* a) { dxDestroyArray(static_cast<dxArray*>(a)); });
                other.valueKind = RunTimePrm::VALUE_KIND_ARRAY;
                continue;
            }
            // The receiving buffer was sized for the other parameter: copy only what fits exactly.
            const std::size_t bytes = rawValueBytes(mine);
            // Type, complexity and width must all match, so 3 doubles are never copied into a
            // parameter of width 4. Missing buffers are accepted only when there are no bytes to
            // copy. A mismatch throws and names both blocks.
            if (other.valueKind != RunTimePrm::VALUE_KIND_RAW || other.dataType != mine.dataType ||
                other.complex != mine.complex || other.width != mine.width ||
                (bytes > 0 && (other.value == nullptr || mine.value == nullptr))) {
                const double handles[2] = {getHandle(), source->block->getHandle()};
                ThrowException(CreateDiagnostic(handles, 2,
                                                Vantric::modelReference::MdlRefRunTimeParamMismatch(
                                                    mine.name, getFullPath(), source->block->getFullPath()),
                                                ""));
            }
            if (bytes > 0) {
                std::memcpy(other.value.get(), mine.value.get(), bytes);
            }
        }
    }

    // Model arguments: an unused one keeps its index without a registration.
    for (int i = 0; i < numArgs; ++i, ++k) {
        if (mdlref::mrpi_IsModelParamArgUsed(this, i)) {
            registerIntfParamRTP(*this, k, MDLREF_INTF_MODEL_ARG, i);
        }
    }

    // Global parameters: the first model block that registers a name owns it; later ones must
    // agree with it unless parameters are not tuned across model blocks (tuning mode 1).
    const bool compare = compiled != nullptr && gbd_PrmTuningMode(root) != 1;
    // The engine is fetched only when comparing. Otherwise the pointer stays null, and the
    // continue below leaves the iteration before it would be used.
    VnGrClasses::VNContext* engine = compare ? &VnGrClasses::GetVNContext() : nullptr;
    for (int i = 0; i < numGlobals; ++i, ++k) {
        registerIntfParamRTP(*this, k, MDLREF_INTF_GLOBAL_PARAM, i);
        if (!compare) {
            continue;
        }
        const char* name = mrpi_GetName(this, MDLREF_INTF_GLOBAL_PARAM, i);
        const std::string key = name == nullptr ? std::string() : std::string(name);
        // The table receives this address, not a copy of the parameter. The target's parameter
        // interface must therefore stay alive as long as later model blocks may be compared with
        // the entry.
        const void* parameter = &mCompTgt->getPrmIntf()->getParamInfoProxy(MDLREF_INTF_GLOBAL_PARAM, i);
        const VNCompBD::ModelBlockGlobalParam* entry = compiled->findModelBlockGlobalParam(key);
        // If three model blocks use the same global parameter, the first adds the entry, and the
        // second and third are each compared with the first, not with one another.
        if (entry == nullptr) {
            compiled->addModelBlockGlobalParam(key, parameter, this);
        } else if (!engine->doModelBlockGlobalParamsAgree(parameter, this, entry->parameter, entry->modelBlock)) {
            const double handles[2] = {getHandle(), entry->modelBlock->getHandle()};
            ThrowException(CreateDiagnostic(
                handles, 2,
                Vantric::modelReference::MdlRefGlobalVariableClash(key, getFullPath(), entry->modelBlock->getFullPath()),
                ""));
        }
    }
}

// ---- SIL and PIL placement ----------------------------------------------------------------------

vnsvDiagnosticImpl* ModelRefBlock::checkForInvalidPILConfiguration() const
{
    // A null result means that the placement is acceptable or that no check applies. Problems are
    // returned, not thrown, which leaves the reaction to the caller.
    const vnMdlRefCompTgt* target = mCompTgt.get();
    if (target == nullptr) {
        return nullptr;
    }
    // SIL or PIL mode alone is not enough: the target must also be multirate, or bit 15 of the
    // block's flags must be set. A target can still demand the check through
    // getTestsPILConfiguration(), whatever the mode.
    const bool silOrPil = mdlref::vnIsMdlRefBlkSILOrPILModeBasedOnContext(this) &&
                          (target->getIsMultiRate() || (getCompFlags2() & bit64(15)) != 0);
    if (!silOrPil && !target->getTestsPILConfiguration()) {
        return nullptr;
    }
    const VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    if (VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD()) {
        // Although this method is const, it marks the parent's compiled diagram, and it does so
        // before the placement is known to be valid or not.
        compiled->setMdlRefPILFlagBits(4);
    }
    // The block may not sit anywhere below a conditionally executed system. The diagnostic carries
    // both handles so that the block and the ancestor can be located.
    if (const VNBlock* ancestor = AncestorConditionallyExecedSys(this)) {
        const double handles[2] = {getHandle(), ancestor->getHandle()};
        return CreateDiagnostic(handles, 2,
                                Vantric::modelReference::MdlRefPILInsideCondExecedSubsystem(getFullPath(),
                                                                                            ancestor->getFullPath()),
                                "");
    }
    return nullptr;
}

// Forwards to the target; a block without one has no queues to prepare, and the call does nothing.
void ModelRefBlock::compTgtPreConfigLocalQForDoPostPropagationTasks()
{
    if (mCompTgt != nullptr) {
        mCompTgt->preConfigureLocalQueues();
    }
}

// ---- execution graph ----------------------------------------------------------------------------

int ModelRefBlock::getExeGraphVertexTypeNum(int vertexType, int vertexMode) const
{
    // A block context, when there is one, may answer differently from the default. The default is
    // a separate method so that it can be reached without going through the context again.
    VnBlockContext* context = getBlockContext();
    return context == nullptr ? getExeGraphDefaultVertexTypeNum(vertexType, vertexMode)
                              : context->getExeGraphVertexTypeNum(this, vertexType, vertexMode);
}

bool ModelRefBlock::getExeGraphDependencyBetweenNodes(int srcType, int srcIndex, int dstType, int dstIndex,
                                                      std::string* reason, int extra) const
{
    VnBlockContext* context = getBlockContext();
    // Without a context the default rule decides and reason is left untouched, so callers must not
    // expect a text in it.
    return context == nullptr
               ? getExeGraphDefaultDependencyBetweenNodes(srcType, srcIndex, dstType, dstIndex, extra)
               : context->getExeGraphDependencyBetweenNodes(this, srcType, srcIndex, dstType, dstIndex, reason, extra);
}

int ModelRefBlock::getExeGraphDefaultVertexTypeNum(int vertexType, int vertexMode) const
{
    // The qualified call goes straight to the base class. An unqualified one would return to this
    // class's override, which calls this method when there is no context, and the two would
    // recurse without end.
    return VNBlock::getExeGraphVertexTypeNum(vertexType, vertexMode);
}

// Assumes a dependency unless it can be ruled out: nothing depends on a sink, and a source depends
// on nothing. Apart from that, just a node paired with itself is independent. Type 1 index 0
// against type 1 index 1 therefore yields true, provided that neither exception applies. The last
// argument is ignored.
bool ModelRefBlock::getExeGraphDefaultDependencyBetweenNodes(int type1, int index1, int type2, int index2,
                                                             int) noexcept
{
    if (VnExecGraph::VertexTypeUtils::isSink(type1) || VnExecGraph::VertexTypeUtils::isSource(type2)) {
        return false;
    }
    return type1 != type2 || index1 != index2;
}
