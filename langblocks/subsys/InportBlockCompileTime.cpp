// The Inport's share of model compilation: the rate step, the pre-compiled attributes of its output,
// the compiled-port setters mirrored onto the parent subsystem's input port, the propagation
// callback, its sample time, the post-propagation checks and the walk-through and highlight queries.

#include "langblocks/bus/BusSourceHelpers.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportExecBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Bus.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/SymbolicDims.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/tools.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/buses/VnBusNameAdapt.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/BdCompileState.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDimsRules.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <boost/any.hpp>

#include <algorithm>
#include <memory>

using P = InportBlockPrmDescs;
using vnexec::execspec::rate::RateSpec;
using vnexec::execspec::sampletime::SampleTime;

namespace {

// InitOrCheckPreCompileData writes this type together with period -1 and offset 0 for a root
// function-call inport. In the rate step, a dialog rate of this type yields to the bus object's
// rate.
constexpr std::uint8_t kInheritedRateType = 12;
constexpr std::uint8_t kPeriodicRateType = 4;
constexpr int kFcnCallDataType = 9;
// Below the root, a block with this flag raises no error for mixed values in the propagation
// callback. The flag also switches off the check that a variable-size virtual bus has a bus type.
constexpr std::uint16_t kRelaxedBlockFlag = 0x200;
constexpr std::uint32_t kPreCompEngineFlag = 0x4000;
constexpr std::uint8_t kEditFlagConcurrency = 4;      // read beside the concurrent-tasks setting
constexpr int kModelRefReasonRootFcnCallInport = 21;  // the engine's model-reference check
constexpr int kBusObjectLabelMismatchError = 2;
constexpr int kSimStatusFcnCallGenA = 7;              // the simulation-status queries that ask for
constexpr int kSimStatusFcnCallGenB = 5;              // the generator block's type as well
constexpr int kPlatformFlagFcnCallGen = 25;

// A block without a context counts as not excluded, so callers can negate the result without a
// null test of their own.
bool excludedBlock(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr && context->isBlockExcluded(block);
}

// The rate and bus-type steps use this engine query, whereas the data-type setter, the propagation
// callback and the interpolation check use IS_ROOT_INPORT_BLOCK. Keep to the test a step already
// has when changing it.
bool rootLevel(const VNBlock* block)
{
    return VnGrClasses::GetVNContext().isRootLevelPortBlock(block);
}

// A block with no diagram counts as outside an export-function diagram, so the rate step then
// applies the stricter rule to a root function-call inport.
bool exportFcnDiagram(const VNBlock* block)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram != nullptr && diagram->getIsExportFcnDiagram();
}

std::u16string pathOf(const VNBlock* block)
{
    return block->getFullPath(false);
}

std::u16string rateText(double period, double offset)
{
    return ConvertStdStringToUString(
        vnexec::execspec::rate::ConvertPeriodAndOffsetEncodingToDravexEvalString(period, offset), false);
}

// The block's names come as wide strings while the engine's bus queries take a std::string, so the
// callers convert once and reuse the result.
std::string toBytes(const vnsvString& text)
{
    return ConvertUStringToStdString(static_cast<std::u16string_view>(text), false);
}

// The attribute matters to the switch in the propagation callback: its cases have no break because
// each of them ends in a call of this function.
[[noreturn]] void throwFrom(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    block->ThrowException(block->CreateDiagnostic(message, ""));
}

// Engine checks report failure by returning a diagnostic and success by returning null. Wrapping
// the call in this function turns a failure into an exception and lets a success fall through.
void throwIf(const VNBlock* block, vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        block->ThrowException(diagnostic);
    }
}

// The parent subsystem's compiled block, when it has the input port of the Inport's number.
VNBlock* parentWithPort(const InportBlock* inport)
{
    VNBlock* parent = GetBlockCompParentSS(inport);
    // Port numbers start at 1 and port indices at 0, so Inport 3 asks for index 2 and needs a
    // parent with at least three input ports. Number 0 gives -1 and yields null. The mirroring
    // setters rely on this as their range check and index the parent with the same subtraction.
    const int port = inport->getPortNumber() - 1;
    return parent != nullptr && port >= 0 && port < parent->getGrNumInputPorts() ? parent : nullptr;
}

// The bus-object comparison of the rate step: a specified dialog rate must agree with a specified
// rate of the bus object; an inherited one takes the bus object's.
RateSpec compareWithBusObject(const InportBlock* inport, const RateSpec& dialog, const RateSpec& bus)
{
    // An inherited dialog rate takes whatever the bus object has, even when that is inherited too.
    if (dialog.rateType == kInheritedRateType) {
        return bus;
    }
    // Period and offset are compared exactly and the rate types are not compared with each other.
    // A dialog rate of 0.1 with offset 0 against a bus rate of 0.1 with offset 0.05 therefore
    // throws, while an inherited bus rate accepts any dialog rate.
    if (bus.rateType != kInheritedRateType && !(bus.period == dialog.period && bus.offset == dialog.offset)) {
        throwFrom(inport, Vantric::Engine::BlockBusObjectTsClash(
                              pathOf(inport),
                              std::string(inport->getGrParamValue(P::BUS_OBJECT, false)),
                              rateText(bus.period, bus.offset), rateText(dialog.period, dialog.offset)));
    }
    return dialog;
}

// A root function-call inport of a top model cannot run in rapid acceleration with concurrent
// tasks; in a referenced model the engine decides whether one may stand there.
void checkRootFcnCallModelSettings(const InportBlock* inport)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(inport);
    // Without a diagram there are no simulation settings to read and no model to ask about, so the
    // check passes.
    if (diagram == nullptr) {
        return;
    }
    // The engine always records the status; a value of another type is its fault and the cast error
    // passes on.
    const auto& status = boost::any_cast<const vnRapidAcceleratorSimStatus&>(
        vnBlockDiagramSimParams::of(*diagram).get("RapidAcceleratorSimStatus"));
    // The edit parameters may be absent. The condition below tests the pointer before reading the
    // flag byte, and an absent record means that no error is raised.
    const vnBlockDiagramEditParams* edit = vnBlockDiagramEditParams::get(diagram);
    const bool topModel = diagram->getModelRefTargetType() == 0;
    if (status.status != 0 && BDConfigSetInfo::getConcurrentTasks(diagram) && edit != nullptr &&
        (edit->flagByte & kEditFlagConcurrency) != 0 && topModel) {
        throwFrom(inport, Vantric::tools::NoRapidAccelSimModeForRootFcnCall(diagram->getDisplayName(), pathOf(inport)));
    }
    // Target type 0 stands for the top model here. Any other value leaves the decision to the
    // engine, whose diagnostic is thrown if it returns one.
    if (!topModel) {
        throwIf(inport, VnGrClasses::GetVNContext().checkModelRefRestriction(kModelRefReasonRootFcnCallInport,
                                                                             diagram, inport));
    }
}

} // namespace

// ---- predicates ------------------------------------------------------------------------------------------

bool InportBlock::isRootMessageInport() const
{
    return rootLevel(this) && !excludedBlock(this) && getGrParamIntValue(P::OUTPUT_MESSAGE) == 1;
}

bool InportBlock::isSelectingFromABus() const
{
    // An inport with an empty element takes the port's whole hierarchy, as
    // initCompositeInportSigHier shows, so it selects nothing. The modeled block is tested before
    // the element is read.
    return vn::sysarch::compositePortsFeatIsOn() && getIsComposite() && hasValidModeledBlock() &&
           !getElement().empty();
}

std::u16string InportGetUnits(const VNBlock* block, bool busFirst)
{
    if (block == nullptr) {
        return {};
    }
    // With busFirst set, a named bus object hides the block's own unit parameter and the caller
    // gets an empty string. Without it, the parameter is returned whether or not there is a bus
    // object.
    if (busFirst && !InportGetBusObjectName(block).empty()) {
        return {};
    }
    return block->getGrParamUValue(P::UNIT, false);
}

bool InportOutputBusAsStruct(const VNBlock* block)
{
    // The struct option counts only together with a bus object name, so a setting left on after
    // the name is removed has no effect here.
    return block != nullptr && !InportGetBusObjectName(block).empty() &&
           block->getGrParamIntValue(P::BUS_OUTPUT_AS_STRUCT) == 1;
}

vnsvDiagnosticImpl* InportSetBusObject(VNBlock* block, const std::string& busObjectName)
{
    // The name is stored through the output data type string rather than in a parameter of its
    // own. A diagnostic goes back to the caller instead of being thrown.
    return vnlb::BlockSetBusObjectName(block, P::OUT_DATA_TYPE_STR, busObjectName);
}

int GetInputPortNumber(const VNBlock* block)
{
    // A null block and a block without a port number both fail the cast and give 0, which lies
    // below the first valid port number.
    const auto* inport = dynamic_cast<const NumberedPortBlock*>(block);
    return inport == nullptr ? 0 : inport->getPortNumber();
}

// ---- rate step ---------------------------------------------------------------------------------------------

void InportBlock::checkAndUpdatePreCompRateSpec()
{
    // The dialog rate is first checked against the kind of inport, then reconciled with the bus
    // object, and stored last. An exception on the way leaves the earlier pre-compiled rate in
    // place.
    const RateSpec dialog = getEvaledRateSpec();
    const bool x = exportFcnDiagram(this);
    const bool f = IsRootInportFcnCall(this);
    const std::u16string path = pathOf(this);
    // These limits apply only while the sample time parameter is enabled. A disabled parameter is
    // not checked, yet its evaluated rate is still the starting value of the result below.
    if (getGrParamEnabled(P::SAMPLE_TIME)) {
        const std::u16string text = rateText(dialog.period, dialog.offset);
        // In an export-function diagram a root function-call inport may be inherited or periodic;
        // any other rate type throws.
        if (f && x && dialog.rateType != kInheritedRateType && dialog.rateType != kPeriodicRateType) {
            throwFrom(this, Vantric::FcnCall::InvalidSampleTimeSetOnRootFcnCallInportInExpFcnMdl(text, path));
        }
        // Outside an export-function diagram a root function-call inport must inherit, so even a
        // periodic rate is refused.
        if (f && !x && dialog.rateType != kInheritedRateType) {
            throwFrom(this, Vantric::FcnCall::InvalidSampleTimeSetOnRootFcnCallInportInAsyncFcnCallMdl(text, path));
        }
        // A root data inport of an export-function diagram must inherit its rate unless the
        // explicit task registration feature is on. Excluded blocks are exempt.
        if (!f && x && rootLevel(this) && !excludedBlock(this) && dialog.rateType != kInheritedRateType &&
            !(VNFEAT_EnableExplicitTaskRegistration->value() > 0)) {
            throwFrom(this, Vantric::FcnCall::InvalidSampleTimeSetOnRootDataInportInExpFcnMdl(text, path));
        }
    }
    RateSpec result = dialog;
    const std::string busName = toBytes(InportGetBusObjectName(this));
    auto& engine = VnGrClasses::GetVNContext();
    if (InportIsABusSource(this)) {
        // The matching requirement is set before the skip parameter is read, so it holds for a bus
        // source even when the comparison with the bus object is switched off.
        setPreCompReqInputSampleTimeMatch(true);
        if (getGrParamIntValue(P::SKIP_BUS_OBJECT_TS_CHECK_FOR_BUS_SRC) != 1) {
            RateSpec bus;
            // The output counts as virtual unless a bus object is named and the struct option is
            // on. The branch further down has already established that the name is not empty, so
            // it asks for the option alone.
            const bool virtualOutput = !(!busName.empty() && getGrParamIntValue(P::BUS_OUTPUT_AS_STRUCT) == 1);
            // The engine fills in the bus rate through the last argument. Its diagnostic has to be
            // thrown before the comparison, which would otherwise work with a rate that failed its
            // check.
            throwIf(this, engine.checkBusObjectSampleTime(busName, this, getDlgDataType(), virtualOutput, &bus));
            result = compareWithBusObject(this, dialog, bus);
        }
    } else if (x || !f) {
        // This branch leaves out one kind of inport that is no bus source: the root function-call
        // inport outside an export-function diagram, whose dialog rate goes through unchanged.
        if (!busName.empty()) {
            // A bus object whose elements run at several rates has no single rate to compare with.
            // The dialog must then be inherited, and a default RateSpec is stored.
            if (engine.busObjectHasMultipleSampleTimes(busName, this, getDlgDataType())) {
                if (dialog.rateType != kInheritedRateType) {
                    throwFrom(this, Vantric::blocks::InportDialogTsIsNotInheritedWhenBusObjHasMultTs(path));
                }
                result = RateSpec();
            } else {
                RateSpec bus;
                const bool virtualOutput = getGrParamIntValue(P::BUS_OUTPUT_AS_STRUCT) != 1;
                throwIf(this, engine.checkBusObjectSampleTime(busName, this, getDlgDataType(), virtualOutput, &bus));
                result = compareWithBusObject(this, dialog, bus);
            }
        }
    }
    // The rate is held in two places, and later code that replaces it must write both, as the
    // function-call branch of InitOrCheckPreCompileData does. initSampleTimes reads the first of
    // them.
    setPreCompRate({result.period, result.offset, result.rateType});
    setPreCompBlockRateSpec(result.period, result.offset, result.rateType);
}

// ---- pre-compile -------------------------------------------------------------------------------------------

void InportBlock::setFuncAttributesFromBusObject(const VnDims& dims, bool useDialog)
{
    // Dimensions depend on strict bus mode and on useDialog. In strict mode without dialog
    // attributes they are not set here at all, while data type, unit, complexity and frame data
    // are set on every path that does not throw.
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    auto& engine = VnGrClasses::GetVNContext();
    const bool root = rootLevel(this);
    const bool iterated = VNImplicitIOUtil::IterateInput(this);
    // Root inports are exempt from this limit. For the others, a bus type with variable-size
    // elements cannot be produced by an unconnected port, and the type table needed for the test
    // comes from the diagram, hence the null test first.
    if (!root && diagram != nullptr && engine.busTypeHasVarSizeElements(&diagram->getDataTypeTable(), getDlgDataType())) {
        throwFrom(this, Vantric::Bus::VarDimsNotSupportedForUnconnectedBusSources(
                            diagram->getDataTypeTable().getDataTypeName(getDlgDataType()), pathOf(this)));
    }
    if (!VnSigHierPropAPI::StrictBusModeOn(diagram)) {
        // Outside strict bus mode an array of buses is reduced to one element with a warning
        // rather than an error. Dialog dimensions of width 4 give the warning and an output of
        // width 1.
        if (dims.getWidth() > 1) {
            vnsvReportAsWarning(CreateDiagnostic(Vantric::Bus::StrictBusRequiredForAOBWarn(pathOf(this)), ""));
        }
        setPreCompOutputPortDims(0, VnDims(1));
        setPreCompOutputPortSymbolicDims(0, 0);
        setPreCompOutputPortDimensionsMode(0, 0);
    } else if (useDialog) {
        const bool hasBus = !InportGetBusObjectName(this).empty();
        // At the root, an array of buses needs a nonvirtual bus, that is, a bus object together
        // with the struct option. Width 4 without either of them throws, while width 1 passes.
        if (root && (!hasBus || getGrParamIntValue(P::BUS_OUTPUT_AS_STRUCT) != 1) && dims.getWidth() > 1) {
            ThrowException(CreateDiagnostic(
                Vantric::blocks::InportRequiresNVBusForAOB(pathOf(this), dims.getAsStr(),
                                                           diagram == nullptr ? std::u16string() : diagram->getDisplayName()),
                "2"));
        }
        // For an iterated input the dialog's dimensions do not fix the output: dimensions and mode
        // stay open as DYN_DIMS and -1. The array-of-buses check below gets the same value that is
        // stored here, so the two must change together.
        setPreCompOutputPortDims(0, iterated ? VnDims::DYN_DIMS : dims);
        setPreCompOutputPortDimensionsMode(0, iterated ? -1 : (VNFEAT_VariableSizeAoBs->value() > 0 ? getDlgDimsMode() : 0));
        setPreCompOutputPortSymbolicDims(0, getDlgSymbolicDims());
        throwIf(this, engine.checkArrayOfBusesDims(this, iterated ? VnDims::DYN_DIMS : dims, getDlgDataType()));
    }
    setPreCompOutputPortDataType(0, getDlgDataType());
    setPreCompOutputPortUnit(0, 0);
    setPreCompOutputPortComplexSignal(0, 0);
    setPreCompOutputPortFrameData(0, 0);
}

void InportBlock::InitOrCheckPreCompileData()
{
    // The rate step has to come first, because the function-call branch below replaces the rate it
    // stores.
    checkAndUpdatePreCompRateSpec();
    // A shadow inport with a master takes the presence of a bus object from the master. The dialog
    // attributes and the remaining queries below still go to this block.
    const InportBlock* source = getBlockType() == INPORTSHADOW_BLOCK && getMasterInport() != nullptr ? getMasterInport() : this;
    const bool hasBus = !InportGetBusObjectName(source).empty();
    const bool iterated = VNImplicitIOUtil::IterateInput(this);
    // The order of the branches matters. A bus source is handled before the function-call test,
    // and a named bus object reaches its own branch only if neither of the first two applied.
    if (InportIsABusSource(this)) {
        setFuncAttributesFromBusObject(getDlgDims(), getDlgAttribsFlag());
    } else if (IsRootInportFcnCall(this)) {
        // The dialog rate has been validated by now, so it can be dropped in favour of the
        // inherited one. In an export-function diagram a periodic 0.1 passes the rate step and is
        // then replaced by period -1, offset 0 and the inherited type.
        if (getEvaledRateSpec().rateType != kInheritedRateType) {
            setPreCompRate(PreCompRate{-1.0, 0.0, kInheritedRateType});
            setPreCompBlockRateSpec(-1.0, 0.0, kInheritedRateType);
        }
        checkRootFcnCallModelSettings(this);
        // A function call is a scalar, real signal of fixed size. Its data type stays at -1 here,
        // and DoPostPropagationTasks writes the function-call type later.
        setPreCompOutputPortDims(0, VnDims(1));
        setPreCompVectorMode(0);
        setPreCompOutputPortDataType(0, -1);
        setPreCompOutputPortSymbolicDims(0, 0);
        setPreCompOutputPortUnit(0, -1);
        setPreCompOutputPortComplexSignal(0, 0);
        setPreCompOutputPortFrameData(0, 0);
        setPreCompOutputPortDimensionsMode(0, 0);
    } else if (hasBus) {
        // Dialog dimensions are used for a bus object only if the variable-size array feature is
        // on, the dialog attributes apply and the input is not iterated. In all other cases
        // dimensions and mode stay open.
        const bool dialogDims = getDlgAttribsFlag() && !iterated && VNFEAT_VariableSizeAoBs->value() > 0;
        setPreCompOutputPortDims(0, dialogDims ? getDlgDims() : VnDims::DYN_DIMS);
        setPreCompOutputPortDimensionsMode(0, dialogDims ? getDlgDimsMode() : -1);
        setPreCompVectorMode(0);
        setPreCompOutputPortDataType(0, -1);
        setPreCompOutputPortSymbolicDims(0, -1);
        setPreCompOutputPortUnit(0, 0);
        setPreCompOutputPortComplexSignal(0, -1);
        setPreCompOutputPortFrameData(0, -1);
    } else {
        setPreCompVectorMode(0);
        // Without dialog attributes every attribute is left open. The propagation callback
        // likewise treats a value of -1 as nothing to write for root and ordinary inports.
        if (!getDlgAttribsFlag()) {
            setPreCompOutputPortDims(0, VnDims::DYN_DIMS);
            setPreCompOutputPortDimensionsMode(0, -1);
            setPreCompOutputPortDataType(0, -1);
            setPreCompOutputPortSymbolicDims(0, -1);
            setPreCompOutputPortUnit(0, -1);
            setPreCompOutputPortComplexSignal(0, -1);
            setPreCompOutputPortFrameData(0, -1);
        } else {
            // Iteration opens only the dimensions and their mode; data type, unit, complexity and
            // frame data still come from the dialog.
            setPreCompOutputPortDims(0, iterated ? VnDims::DYN_DIMS : getDlgDims());
            setPreCompOutputPortDimensionsMode(0, iterated ? -1 : getDlgDimsMode());
            setPreCompOutputPortDataType(0, getDlgDataType());
            setPreCompOutputPortSymbolicDims(0, getDlgSymbolicDims());
            setPreCompOutputPortUnit(0, getDlgUnit());
            setPreCompOutputPortComplexSignal(0, getDlgComplexity());
            setPreCompOutputPortFrameData(0, getDlgFrameData());
        }
        const vnGraph* graph = getGraph();
        const auto* owner = graph == nullptr ? nullptr : dynamic_cast<const SubsystemBlock*>(graph->GraphGetOwner());
        // Inside a function block the dimensions mode is forced to 0. This has to follow both
        // assignments above, since it overrides the dialog's mode as well as the open -1.
        if (owner != nullptr && owner->GetIsVantricFunctionBlock()) {
            setPreCompOutputPortDimensionsMode(0, 0);
        }
    }
    setPreCompNDSignalCompliant(true);
    const vnInportLatchType latch = getLatchInput();
    // Either latch option rules out a constant sample time for the block; every other latch
    // setting allows it.
    setPrecompDisallowConstTs(latch == VN_INPORT_LATCH_OUTSIDE_DELAY || latch == VN_INPORT_LATCH_INSIDE_COPY ? 1 : 0);
    // The flag is added to those already present, so bits set earlier survive.
    setPreCompFlags(getPreCompFlags() | kPreCompEngineFlag);
}

// ---- compiled-port setters ---------------------------------------------------------------------------------

void InportBlock::setCompOutputPortDimsFcn(int port, const VnDims& dims)
{
    // The Inport's own output is written under the given index, the parent's input under the
    // Inport's number less one. Inport 2 of a subsystem thus sets its output 0 and the subsystem's
    // input 1. At the root there is no parent and only the first write happens. The data type,
    // unit and complexity setters follow the same pattern.
    setCompOutputPortDims(port, dims);
    if (VNBlock* parent = parentWithPort(this)) {
        parent->setCompInputPortDims(getPortNumber() - 1, dims);
    }
}

void InportBlock::setCompOutputPortDataTypeFcn(int port, int dataType)
{
    setCompOutputPortDataType(port, dataType);
    if (VNBlock* parent = parentWithPort(this)) {
        parent->setCompInputPortDataType(getPortNumber() - 1, dataType);
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // A bus type can reach a root inport through propagation, but the inport must then name a bus
    // object in its data type string. The check comes after the writes, so the compiled type is
    // already recorded when it throws.
    if (IS_ROOT_INPORT_BLOCK(this, 0) && diagram != nullptr && diagram->getDataTypeTable().isBusType(dataType) &&
        VnGrClasses::GetVNContext()
            .getBusObjectNameFromDataType(std::string(getGrParamValue(P::OUT_DATA_TYPE_STR, false)))
            .empty()) {
        throwFrom(this, Vantric::blocks::InportHasPropedBusTypeButNoBusObj(
                            pathOf(this), diagram->getDataTypeTable().getDataTypeName(dataType)));
    }
}

void InportBlock::setCompOutputPortUnitFcn(int port, int unit)
{
    setCompOutputPortUnit(port, unit);
    if (VNBlock* parent = parentWithPort(this)) {
        parent->setCompInputPortUnit(getPortNumber() - 1, unit);
    }
}

void InportBlock::setCompOutputPortComplexSignalFcn(int port, int complexity)
{
    setCompOutputPortComplexSignal(port, complexity);
    if (VNBlock* parent = parentWithPort(this)) {
        parent->setCompInputPortComplexSignal(getPortNumber() - 1, complexity);
    }
}

void InportBlock::setCompOutputPortSymbolicDimsFcn(int, int id)
{
    // Unlike its siblings, this setter writes the parent's input only and leaves the Inport's own
    // output record alone.
    if (VNBlock* parent = parentWithPort(this)) {
        parent->setCompInputPortSymbolicDims(getPortNumber() - 1, id);
    }
}

// ---- propagation callback ----------------------------------------------------------------------------------

void InportBlock::SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                      vn_propagation::PropMgr::BlocksQ* queue,
                                                      vn_propagation::PropMgr& run)
{
    using TypesProp = vn_propagation::PropMgr::TypesProp;
    // The callback works in two stages. It settles the value on the block's own output, then hands
    // the type information to the matching input of the parent subsystem so that propagation goes
    // on outside.
    int value = vnTypeInfo::GetValue(list, run);
    const int rate = vnTypeInfo::GetRate(list);
    const bool root = IS_ROOT_INPORT_BLOCK(block, 0);
    const bool relaxed = block->testBlockFlag(kRelaxedBlockFlag);
    // The value -2 marks conflicting sources. It is an error for root inports and for blocks
    // without the relaxed flag; a relaxed block below the root passes on and writes nothing for
    // it.
    if (value == -2 && (root || !relaxed)) {
        if (mode == TypesProp::UNIT) {
            // Mixed units are no error: the value falls back to 0 and is written like any other
            // below.
            value = 0;
        } else {
            // The message has to name the port as the user drew it, so the number is translated
            // back for synthesized blocks.
            const std::int64_t p = VNRootBlockPlatformInfo::getGrTrueOrigPortNumFromSynthBlockInfo(block, port);
            const std::u16string path = pathOf(block);
            // Every case leaves by an exception, which is why none has a break. A new case that
            // can return needs one.
            switch (mode) {
            case TypesProp::DATA_TYPE:
                if (root) {
                    throwFrom(block, Vantric::DataType::OutputPortCannotAcceptMixedDataType(p, path));
                }
                throwFrom(block, Vantric::DataType::OutputPortCannotAcceptMixedDataTypeWithHint(p, path));
            case TypesProp::SYMBOLIC_DIMS:
                throwFrom(block, Vantric::SymbolicDims::PortCannotAcceptMixedSymbolicDims(
                                     vnsvGetMessageFromMessageIDAsUString(Vantric::SymbolicDims::OutputPortStrUC(), true),
                                     p, path));
            default:
                if (root) {
                    throwFrom(block, Vantric::DataType::OutputPortCannotAcceptMixedSignal(p, path));
                }
                throwFrom(block, Vantric::DataType::OutputPortCannotAcceptMixedSignalWithHint(p, path));
            }
        }
    }
    if (root || !relaxed) {
        // A value can be known before the rate is. The ports in the list that still lack a value
        // then receive it first, and the block's own output follows.
        if (rate != vnTypeInfo::RATE_KNOWN && value != -1) {
            TypesProp::SetUnknownPortTypeValues(block, list, value, run);
        }
        if (value != -1) {
            TypesProp::SetCompOutputPortTypeValue(block, port, value, queue, run, false);
        }
    } else if (rate == vnTypeInfo::RATE_KNOWN && value != -2) {
        // A relaxed block waits until the rate is known before its output is written, and a mixed
        // value is left out.
        TypesProp::SetCompOutputPortTypeValue(block, port, value, queue, run, false);
    }
    const auto* self = dynamic_cast<const InportBlock*>(block);
    VNBlock* parent = self == nullptr ? nullptr : parentWithPort(self);
    // A root inport, a block of another class and a port the parent does not have all end here,
    // with the inner side already done.
    if (parent == nullptr) {
        return;
    }
    const int outer = self->getPortNumber() - 1;
    // If the parent's input has no list yet, it shares the one from inside. If both exist they are
    // brought together by Update, and if only the outer one exists it is kept. The parent is
    // queued in all three cases.
    vnTypeInfo* outerList = parent->getCompInputPortTypeInfo(outer);
    if (outerList == nullptr) {
        outerList = list;
    } else if (list != nullptr) {
        vnTypeInfo::Update(list, outerList, run, nullptr);
    }
    TypesProp::SetCompInputPortTypeInfoAndEnqueBlock(parent, outer, outerList, queue);
}

// ---- sample time -------------------------------------------------------------------------------------------

void InportBlock::initSampleTimes()
{
    const bool atRoot = GetBlockCompParentSS(this) == nullptr;
    // In an export-function diagram the block registers the inherited rate, whatever was
    // pre-compiled. The exception is an inport at the root while periodic function-call export is
    // enabled, which registers its pre-compiled rate as in an ordinary diagram.
    if (exportFcnDiagram(this) && !(VNFEAT_ExportPeriodicFcnCall->value() > 0 && atRoot)) {
        registerBlockRate(vnexec::execspec::sampletime::InheritedSampleTime::getInstance());
        return;
    }
    // The rate comes from the pre-compile step, which must therefore have run before.
    registerBlockRate(createRate(getPreCompRate().period, getPreCompRate().offset));
}

// ---- post-propagation --------------------------------------------------------------------------------------

void InportBlock::DoPostPropagationTasks()
{
    auto& engine = VnGrClasses::GetVNContext();
    const std::string busName = toBytes(InportGetBusObjectName(this));
    const std::u16string path = pathOf(this);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // 1: whether the function-call generator inserted for a root function-call inport takes the
    // function-call type as well.
    const bool g = QuerySimStatusSetting(kSimStatusFcnCallGenA, false) ||
                   QuerySimStatusSetting(kSimStatusFcnCallGenB, false) ||
                   testPlatformFlagBit(kPlatformFlagFcnCallGen);
    // 2: a root function-call inport outputs function calls only.
    if (IsRootInportFcnCall(this)) {
        setCompAllElsFcnCalls(0, true);
        setCompOutputPortDataType(0, kFcnCallDataType);
        // The generator block is updated only outside export-function diagrams. The lookup may
        // find no generator, and one without outputs has no port to write to.
        if (g && diagram != nullptr && !diagram->getIsExportFcnDiagram()) {
            if (VNBlock* generator = GetRootIOFcnCallInfo(const_cast<VNRootBD*>(diagram)).getRootInportFcnCallGenBlock(this)) {
                if (generator->getGrNumOutputPorts() > 0) {
                    generator->setCompOutputPortDataType(0, kFcnCallDataType);
                }
            }
        }
    }
    // This is asked once, after the function-call attributes are set, and the answer serves steps
    // 3, 4 and 9.
    const bool varSize = engine.isOutputPortVarSize(this, 0);
    // 3: a variable-size root inport cannot interpolate.
    if (IS_ROOT_INPORT_BLOCK(this, 0) && varSize && getGrParamIntValue(P::INTERPOLATE) == 1) {
        throwFrom(this, Vantric::blocks::InportVarDimsCannotInterp(path));
    }
    // 4: a variable-size virtual bus needs a bus type.
    if (!testBlockFlag(kRelaxedBlockFlag) && varSize &&
        (getCompOutputPortBusType(0) == VNCompPortRecord::VIRTUAL_BUS || engine.busKindQuery(this, 0, 2, 0)) &&
        !(diagram != nullptr && diagram->getDataTypeTable().isBusType(getCompOutputPortDataType(0)))) {
        throwFrom(this, Vantric::blocks::InportCannotOutputVirtualBusWithVarDimsElement(path, path));
    }
    // 5: the signal against the bus object.
    if (!busName.empty() && !InportIsABusSource(this)) {
        // Bus sources are left out: their data type was taken from the dialog during pre-compile
        // and did not arrive as a signal from outside.
        throwIf(this, engine.checkSignalAgainstBusObject(this, -1, busName, getDlgDataType(), false));
    }
    // 6: the Jacobian layout and the compiled-information flags.
    const int jacobianOutputs = getCompNumJacobianOutputs();
    setCompInfoJacobianLayout({jacobianOutputs, jacobianOutputs, jacobianOutputs});
    setCompInfoFlag(0x100 | 0x40, true);
    // 7: a function-call source of another rate.
    const VNBlock* parent = parentWithPort(this);
    const SampleTimeHandle own = engine.getCompiledBlockSampleTime(this);
    // A missing sample time gives kind -1, which matches neither exempted kind below, so the
    // sources are still examined.
    const int ownKind = own == nullptr ? -1 : own->getKind();
    const SampleTimeHandle blockRate = BlockSamplingInfo::getBlockRate(this, 0);
    if (parent != nullptr && ownKind != SampleTime::GENERIC_ASYNC && ownKind != SampleTime::INHERITED) {
        const VneCompilerData* data = parent->getCompilerData();
        if (data != nullptr) {
            // The loop visits the actual sources behind the subsystem's input and considers only
            // ports that carry function calls throughout. The port index is compared with the
            // source's output count before the port is queried.
            for (const VneActSrc& region : data->getActSrcs(getPortNumber() - 1)) {
                const VNBlock* source = region.getBlock();
                const int sourcePort = region.getPort();
                if (source == nullptr || source->getGrNumOutputPorts() <= sourcePort ||
                    !source->getCompAllElsFcnCalls(sourcePort)) {
                    continue;
                }
                SampleTimeHandle rate = engine.getOutputPortRate(source, sourcePort);
                const int kind = rate == nullptr ? -1 : rate->getKind();
                // For these kinds the port's own rate does not tell the rate of the call, so the
                // rate of the function-call source is taken instead.
                if (kind == SampleTime::WRAPPER || kind == SampleTime::GENERIC_ASYNC || kind == SampleTime::ASYNC) {
                    rate = engine.getFcnCallSourceSampleTime(source, sourcePort);
                }
                // A missing rate on either side skips the comparison; a nonzero result means the
                // Inport's rate disagrees with that of the caller.
                if (rate != nullptr && blockRate != nullptr && SampleTime::compareAsFuncTs(*rate, *blockRate) != 0) {
                    throwFrom(this, Vantric::blocks::InportCannotSpecifyTSForFcnCallSignal(path));
                }
            }
        }
    }
    // 8.
    setCompInfoFlag(0x200000, true);
    // 9: a variable-size output follows the subsystem's input.
    if (varSize) {
        // The single rule term ties the output's dimensions to the subsystem's input, so that a
        // change of size outside is followed inside.
        auto rules = std::make_shared<VnDimsRules>();
        rules->addRuleTerm(std::make_shared<VnDimsRuleTermInport>());
        setCompOutputPortDefinedDimsDependRules(0, std::move(rules));
    }
    // 10.
    setCompForceEmitLevel(2);
    setCompInfoFlag(0x200, true);
}

// ---- bus types and signal hierarchies ----------------------------------------------------------------------

void InportBlock::InitGrSigHierAndBusTypePropInfo()
{
    // For a shadow, the port number, graph and bus object name come from the master, while the
    // results are stored on the shadow's own output port and in its own transition.
    const InportBlock* b = getBlockType() == INPORTSHADOW_BLOCK && getMasterInport() != nullptr ? getMasterInport() : this;
    if (BlockIsChildOfQuillanChart(this)) {
        setPreCompOutputPortBusType(0, 0);
        mBusTypeTransition = 0;
        return;
    }
    const bool root = rootLevel(b);
    const vnGraph* graph = b->getGraph();
    VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    bool unconnected = false;
    if (owner != nullptr) {
        // An Inport numbered 3 in a subsystem with two inputs is unconnected without further
        // query. The number is compared first, so the engine is not asked about an index past the
        // last port.
        unconnected = b->getPortNumber() > owner->getGrNumInputPorts() ||
                      VnGrClasses::GetVNContext().isPortUnconnected(owner, b->getPortNumber() - 1);
    }
    // A signal originates at an inport that is at the root or has nothing connected outside;
    // elsewhere it arrives from the parent's input.
    const bool originates = root || unconnected;
    const std::string busName = toBytes(InportGetBusObjectName(b));
    // A bus object name is disregarded on a root inport that outputs function calls, since no bus
    // comes out of it.
    const bool handled = !busName.empty() && !(root && b->getGrParamIntValue(P::OUTPUT_FUNCTION_CALL) == 1);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // An inport fed from outside gets a hierarchy built from its bus object only when label
    // mismatches are configured as errors. An originating one gets it in any case.
    if (handled &&
        (originates || get_configset_debug_BusObjectLabelMismatch(diagram) == kBusObjectLabelMismatchError)) {
        VnSigHierPropAPI::CreateAndCacheFunctionalSigHierInfoForBusPort(
            getGrOutputPort(0), this, busName, !QuerySimStatusSetting(1, true), "OutDataTypeStr", originates);
    }
    // The Ground block that drives the subsystem's input, if any.
    const VNBlock* ground = nullptr;
    const int outer = b->getPortNumber() - 1;
    if (owner != nullptr && outer >= 0 && outer < owner->getGrNumInputPorts()) {
        const VNBlock* driver = VNGraphicalClasses::getGraphicalClassesContext().getSubsystemInputDriver(owner, outer);
        // A commented Ground does not count as a driver.
        if (driver != nullptr && driver->getBlockType() == GROUND_BLOCK && driver->getCommentedStatus() == 0) {
            ground = driver;
        }
    }
    if (unconnected && !handled && owner != nullptr) {
        // Without a bus object to describe the signal, the output borrows the hierarchy of the
        // Ground's output or, failing that, of the subsystem's input. A port number beyond the
        // subsystem's inputs leaves the link target null.
        const vnPort* to = ground != nullptr ? ground->getGrOutputPort(0)
                                             : (outer >= 0 && outer < owner->getGrNumInputPorts() ? owner->getGrInputPort(outer)
                                                                                                : nullptr);
        VnSigHierPropAPI::LinkSigHierInfo(getGrOutputPort(0), to);
    }
    // A root inport with a usable bus object gets 3, an unconnected one without a bus object gets
    // 1, and one connected outside gets 0 even if it names a bus object.
    setPreCompOutputPortBusType(0, originates ? (handled ? 3 : 1) : 0);
    // The value 2 marks a root inport, not a shadow, whose bus object is output without the struct
    // option. initBlockBusTypeFcn later passes this distinction to the database.
    mBusTypeTransition = root && handled && getBlockType() != INPORTSHADOW_BLOCK &&
                                 getGrParamIntValue(P::BUS_OUTPUT_AS_STRUCT) != 1
                             ? 2
                             : 1;
    // The elements of a composite input port, merged while the diagram is edited.
    if (vn::sysarch::compositePortsFeatIsOn() && owner != nullptr && (ground != nullptr || unconnected) &&
        vn::interfaceModel::utils::isCompositeInport(graph, outer) && !IsBdBeingCompiled(diagram) &&
        (diagram == nullptr || diagram->getCompBD() == nullptr)) {
        initCompositeInportSigHier(b, ground, owner, outer);
    }
}

void InportBlock::initCompositeInportSigHier(const InportBlock* b, const VNBlock* ground, VNBlock* owner, int outer)
{
    // The port blocks of the interface port, in the order of the port's block map.
    const auto* first = dynamic_cast<const NumberedPortBlock*>(b->getGraph()->getPortMap().inport(outer));
    // The port map gives one block of the interface port, and its modeled block leads to the port
    // definition and so to all the others. Without a valid one there is nothing to merge.
    if (first == nullptr || !first->hasValidModeledBlock()) {
        return;
    }
    const vn::mdfcore::interfaceModel::PortDefinition definition = first->getModeledBlock()->getPort();
    if (!definition.isValid()) {
        return;
    }
    std::vector<std::u16string> elements;
    std::vector<std::u16string> named;
    std::vector<const NumberedPortBlock*> blocks;
    for (const vn::mdfcore::interfaceModel::PortBlock& modeled : definition->getPortBlocks()) {
        const auto* block = modeled.isValid() ? dynamic_cast<const NumberedPortBlock*>(modeled->getVNBlock()) : nullptr;
        if (block == nullptr) {
            continue;
        }
        // The lists elements and blocks grow in step, so a position in one is valid in the other.
        // With elements "a", "" and "b", the element "b" is at position 2 in both, whereas named
        // holds only two entries and must not be used for that lookup.
        elements.push_back(block->getElement());
        if (!block->getElement().empty()) {
            named.push_back(block->getElement());
        }
        blocks.push_back(block);
    }
    // If all the blocks take the whole port, no element names exist from which a hierarchy could
    // be built.
    if (named.empty()) {
        return;
    }
    // The merged hierarchy belongs to the place where the signal starts: the Ground's output if
    // there is one, otherwise the subsystem's unconnected input.
    vnPort* source = ground != nullptr ? ground->getGrOutputPort(0) : owner->getGrInputPort(outer);
    const VnSigHierInfo merged = VnSigHierPropAPI::CreateMergedSigHierInfoFromDottedStrings(named, std::u16string());
    const VnSigHierInfo grounded = VnSigHierPropAPI::DeepCopyWithGroundSource(merged, source);
    VnSigHierPropAPI::CacheCompiledSigHierInfo(source, &grounded);
    // With a Ground driver the hierarchy is cached on the Ground's output, and this function
    // writes nothing to the Inport's own port.
    if (ground != nullptr) {
        return;
    }
    // This inport's own element takes its part of the merged hierarchy.
    const std::u16string& own = b->getElement();
    // If several blocks share the same element, the first match is used.
    const auto at = std::find(elements.begin(), elements.end(), own);
    if (at == elements.end()) {
        return;
    }
    // An empty element stands for the whole port, so the output receives the complete merged
    // hierarchy.
    if (own.empty()) {
        VnSigHierPropAPI::CacheCompiledSigHierInfo(getGrOutputPort(0), &grounded);
        return;
    }
    const VnSigHierInfo* part = nullptr;
    // The lookup fills in part, and a diagnostic from it is thrown before part can be cached.
    throwIf(this, VnBusNameAdapt(blocks[static_cast<std::size_t>(at - elements.begin())])
                      .locateElement(grounded, own, &part));
    VnSigHierPropAPI::CacheCompiledSigHierInfo(getGrOutputPort(0), part);
}

void InportBlock::initBlockBusTypeFcn(BusTypeRelationDataBase* database)
{
    if (database == nullptr || VNGraphicalClasses::getGraphicalClassesContext().getBlockCounterpart(this) != nullptr) {
        return;
    }
    // The shadows carry the same signal as this block, so its hierarchy alone decides the
    // classification and the whole group is entered alike.
    std::vector<const InportBlock*> blocks{this};
    for (void* e = utGetNextSetElement(getShadowInports(), nullptr); e != nullptr;
         e = utGetNextSetElement(getShadowInports(), e)) {
        if (const auto* shadow = dynamic_cast<const InportBlock*>(static_cast<VNBlock*>(e))) {
            blocks.push_back(shadow);
        }
    }
    const VnSigHierInfo* hierarchy = VnSigHierPropAPI::GetCompiledSigHierInfo(getGrOutputPort(0));
    const bool bus = hierarchy != nullptr && hierarchy->isBusSignal();
    if (bus && getCompOutputPortBusType(0) != VNCompPortRecord::NONVIRTUAL_BUS) {
        return; // a virtual bus initialises nothing
    }
    for (const InportBlock* block : blocks) {
        if (bus) {
            // The flag comes from each block itself. Since InitGrSigHierAndBusTypePropInfo gives 2
            // to no shadow, it can be true only for the original root inport.
            database->initNonVirtualBusOutput(block->getGrOutputPort(0), block->getBusTypeTransition() == 2);
        } else {
            database->initNonBusSignal(block->getGrOutputPort(0));
        }
    }
}

// ---- walking and highlighting ------------------------------------------------------------------------------

void InportBlock::walkThroughToInputFcn(int, VNConnectionInfoToken* token, bool) const
{
    if (token == nullptr) {
        return;
    }
    const vnGraph* graph = getGraph();
    VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    // At the root the walk ends, which the token records as zero blocks, not as an error.
    if (owner == nullptr) {
        throwIf(this, token->SetNumberOfBlocks(0));
        return;
    }
    // The token's size must be set before slot 0 is filled.
    throwIf(this, token->SetNumberOfBlocks(1));
    token->SetBlockAndPort(0, owner, getPortNumber() - 1);
    // A selection already in the token is kept, so the first selecting inport on the walk decides.
    // The cast is needed because the token takes a non-const block and this method is const.
    if (isSelectingFromABus() && !token->HasBusSelection()) {
        token->SetBusSelection(const_cast<InportBlock*>(this), 0);
    }
}

void InportBlock::setCompMessageMode(int mode)
{
    // Only the two low bits are stored, which keeps the mode between 0 and 3; a value of 5 would
    // be recorded as 1.
    getCompOutputPortRecord(0).messageMode = mode & 0x3;
}

VN_FILE_STATICS();
