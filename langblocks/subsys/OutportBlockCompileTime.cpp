// The Outport's share of model compilation: the pre-compiled attributes of its input (from the
// dialog cache or a bus object), its bus typing, the dimensions fixed before propagation, the
// compiled-port setters and the propagation hook mirrored onto the owning subsystem's output port,
// its sample time, the post-propagation tasks and the walk-through queries.

#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportBlockAccessors.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Bus.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/SFunctions.hpp"
#include "messages/Vantric/SymbolicDims.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/UnionSampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <map>
#include <string>

using P = OutportBlockPrmDescs;
using vnexec::execspec::rate::RateSpec;
using vnexec::execspec::sampletime::SampleTime;

namespace {

// A rate type, compared with RateSpec::rateType. kActionDataType is also 12 but is a data type id,
// so the two must not be merged into one constant.
constexpr std::uint8_t kInheritedRateType = 12;
constexpr int kFcnCallDataType = 9;
constexpr int kActionDataType = 12;
// Besides marking a missing data type in resolvedType, this is the start value of icBusType in
// DoPostPropagationTasks, where it means that the initial output has no bus type of its own.
constexpr int kNoDataType = -10;
constexpr std::uint32_t kPreCompInitialised = 0x4000;
// Compared with the label-mismatch setting, while the next constant is compared with the
// mux-as-bus setting. They share the value 2 but belong to different settings.
constexpr int kBusObjectLabelMismatchError = 2;
constexpr int kMuxAsBusCreatorError = 2;
// This bit and bit 9 are set one at a time through setCompFlag; bit 3 below belongs to the second
// flag word, which is read, combined and written back.
constexpr std::uint64_t kCompFlagBit21 = std::uint64_t{1} << 21;
constexpr std::uint64_t kCompFlagBit9 = std::uint64_t{1} << 9;
constexpr std::uint64_t kCompFlag2Bit3 = std::uint64_t{1} << 3;

bool rootLevel(const VNBlock* block)
{
    return VnGrClasses::GetVNContext().isRootLevelPortBlock(block);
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

std::string busNameOf(const VNBlock* block)
{
    return OutportGetBusObjectName(block);
}

[[noreturn]] void throwFrom(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    block->ThrowException(block->CreateDiagnostic(message, ""));
}

// A diagnostic of the engine's free factory (no block attached), thrown.
[[noreturn]] void throwFree(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    block->ThrowException(vnsvCreateDiagnostic(message, ""));
}

// A diagnostic naming the block by its handle, thrown.
[[noreturn]] void throwByHandle(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    const double handle = block->getHandle();
    block->ThrowException(VNBlock::CreateDiagnostic(&handle, 1, message, ""));
}

// Bridges the two error styles: engine calls that answer with a diagnostic are wrapped in this, so
// that a non-null answer leaves the caller by exception and null lets it go on.
void throwIf(const VNBlock* block, vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        block->ThrowException(diagnostic);
    }
}

bool exportFcnModel(const VNRootBD* diagram)
{
    return diagram != nullptr && diagram->getIsExportFcnDiagram();
}

bool exportFcnWithoutLoggingWrapper(const VNRootBD* diagram)
{
    // A logging wrapper around an export-function model counts as an ordinary model here, so its
    // Outports keep their dialog rate and may name one.
    return exportFcnModel(diagram) && !diagram->isExportFcnSILWrapperToSupportDatasetLogging();
}

bool isVirtualBlock(const VNBlock* block)
{
    return block->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL);
}

// The subsystem whose output port N - 1 the Outport stands for (null at the root, or when the
// owner has no such port). The graph answers this by itself: propagation runs without asking the
// engine.
VNBlock* ownerOf(const OutportBlock* outport)
{
    // The port number is one-based and the owner's ports are zero-based: Outport 3 stands for
    // output port 2. An Outport numbered 0 gives -1, and Outport 3 under an owner with two outputs
    // gives index 2; both fail the range test and answer null, so callers may use getPortNumber()
    // - 1 without checking it again.
    const vnGraph* graph = outport->getGraph();
    if (graph == nullptr || graph->getOwnerKind() == vnGraph::OWNER_ROOT) {
        return nullptr;
    }
    VNBlock* owner = graph->GraphGetOwner();
    const int port = outport->getPortNumber() - 1;
    return owner != nullptr && port >= 0 && port < owner->getGrNumOutputPorts() ? owner : nullptr;
}

// The data type of an evaluated parameter value: logical 8, numeric 0, anything else -1.
int ownDataTypeOf(const dxArray* value)
{
    // Null and values that are neither logical nor numeric, such as a structure, share the answer
    // -1. Callers that need a usable id turn it into 0 themselves.
    if (value == nullptr) {
        return -1;
    }
    if (dxIsLogical(value)) {
        return 8;
    }
    return dxIsNumeric(value) ? 0 : -1;
}

bool isStructType(const VNTypeSys::DataTypeTable* table, int id)
{
    // The id is tested before the table is asked, because -1 and -10 are in use as markers here.
    // Aliases are resolved first, so an alias of a structure type counts as a structure.
    return table != nullptr && id >= 0 &&
           table->isDataTypeOfCategory(table->getDataTypeAliasedThruTo(id), VNTypeSys::DT_CATEGORY_STRUCT);
}

// Whether the data type is numeric for the block: a built-in type other than the function-call and
// action types, or a fixed-point type.
bool isNumericType(const VNTypeSys::DataTypeTable* table, int id)
{
    // The two special ids are excluded on the id as passed, before aliases are resolved. Callers
    // therefore pass an id that has already been through resolvedType, so that an alias of one of
    // them is caught too.
    if (table == nullptr || id < 0 || id == kFcnCallDataType || id == kActionDataType) {
        return false;
    }
    const int aliased = table->getDataTypeAliasedThruTo(id);
    const int category = table->getDataTypeCategory(aliased);
    return category == VNTypeSys::DT_CATEGORY_BUILTIN || category == VNTypeSys::DT_CATEGORY_FIXPT ||
           table->checkForBuiltInDataType(aliased);
}

// A data type as the registration reads it: -10 stays, -1 reads as 0, else the id it resolves to.
int resolvedType(const VNTypeSys::DataTypeTable* table, int id)
{
    // The -10 marker has to leave before the table lookup. Of the other ids, -1 becomes 0 and is
    // then looked up like an ordinary id; without a table the id is returned as it is after that
    // replacement.
    if (id == kNoDataType) {
        return id;
    }
    if (id == -1) {
        id = 0;
    }
    return table == nullptr ? id : table->getDataTypeAliasedThruTo(id);
}

const dxArray* initialOutputOf(const VNBlock* block)
{
    // May be null. DoPostPropagationTasks can also clear this value, so a pointer taken earlier
    // must not be used after that.
    return block->getEvaledDlgPrmValue("InitialOutput");
}

} // namespace

// ---- pre-compile ---------------------------------------------------------------------------------------

void OutportBlock::InitOrCheckPreCompileData()
{
    // Writes the attributes in layers, and later steps overwrite earlier ones: first the dialog
    // values, then the rule for function blocks, then the bus object of a root Outport. Moving a
    // later step forward would let the dialog values win over it.
    const bool root = rootLevel(this);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    setPreCompDirectFeedthrough(true);
    setPreCompDisableInputScalarExpansion(true);
    setPreCompNDSignalCompliant(true);
    if (!mDlgSettingsValid) {
        // Without a valid dialog cache nothing is fixed in advance: dimensions are dynamic and the
        // other attributes are -1, which leaves them to propagation.
        setPreCompInputPortDims(0, VnDims::DYN_DIMS);
        setPreCompInputPortDataType(0, -1);
        setPreCompInputPortSymbolicDims(0, -1);
        setPreCompInputPortUnit(0, -1);
        setPreCompInputPortComplexSignal(0, -1);
        setPreCompInputPortFrameData(0, -1);
        setPreCompInputPortDimensionsMode(0, -1);
    } else {
        const bool bus = diagram != nullptr && DtGetDataTypeIsBus(&diagram->getDataTypeTable(), mDlgDataTypeId);
        // When the outputs of iterations are concatenated, the dialog dimensions are not imposed
        // on the input, so the dimensions are left open here.
        if (VNImplicitIOUtil::ConcatOutput(this)) {
            setPreCompInputPortDims(0, VnDims::DYN_DIMS);
            setPreCompInputPortSymbolicDims(0, -1);
            setPreCompInputPortDimensionsMode(0, -1);
        } else {
            setPreCompInputPortDims(0, mDlgDims);
            setPreCompInputPortSymbolicDims(0, mDlgSymbolicDimsId);
            setPreCompInputPortDimensionsMode(0, mDlgDimsMode.mode);
        }
        if (bus) {
            // For a bus, the scalar attributes of the dialog do not describe the signal as a
            // whole, so type, complexity and frame data stay open and the unit is 0. The
            // dimensions set above are kept.
            setPreCompInputPortDataType(0, -1);
            setPreCompInputPortSymbolicDims(0, -1);
            setPreCompInputPortUnit(0, 0);
            setPreCompInputPortComplexSignal(0, -1);
            setPreCompInputPortFrameData(0, -1);
        } else {
            setPreCompInputPortDataType(0, mDlgDataTypeId);
            setPreCompInputPortSymbolicDims(0, mDlgSymbolicDimsId);
            setPreCompInputPortUnit(0, mDlgUnitId);
            setPreCompInputPortComplexSignal(0, mDlgComplexity);
            setPreCompInputPortFrameData(0, mDlgFrameData);
        }
        // 5: a root data output of an export-function model runs at the rate of what feeds it.
        const RateSpec& dialog = getEvaledRateSpec();
        // Only an inherited rate is accepted on such an output. A dialog rate with a fixed period
        // is refused here, and initSampleTimes later registers no rate at all for the Outports of
        // such a model.
        if (exportFcnWithoutLoggingWrapper(diagram) && root && dialog.rateType != kInheritedRateType) {
            throwFrom(this, Vantric::FcnCall::InvalidSampleTimeSetOnRootDataOutportInExpFcnMdl(
                                rateText(dialog.period, dialog.offset), pathOf(this)));
        }
    }
    // 6
    const vnGraph* graph = getGraph();
    // The owner is null at the root, without a graph, or when the owning block is not a
    // SubsystemBlock; the rule below is then skipped.
    const auto* owner = graph == nullptr || root ? nullptr : dynamic_cast<const SubsystemBlock*>(graph->GraphGetOwner());
    if (owner != nullptr && owner->GetIsVantricFunctionBlock()) {
        // Mode 0 replaces whatever the dialog chose. OutportPreDimsPropFcn reads a non-zero mode
        // as variable size, so this makes the input fixed-size.
        setPreCompInputPortDimensionsMode(0, 0);
    }
    // 7
    if (root && !OutportGetBusObjectName(this).empty()) {
        // Runs after the dialog values are written because it replaces several of them: a
        // complexity of 1 from the dialog, for example, becomes 0. The validity flag goes along so
        // that dimensions which were never evaluated are not used.
        setFuncAttributesFromBusObject(mDlgDims, mDlgSettingsValid);
    }
    // 8, 9
    setPrecompDisallowConstTs((mFlags & FLAG_RESET_WHEN_DISABLED) != 0 ? 1 : 0);
    // The bit is added to the existing word, so flags set by earlier steps are kept.
    setPreCompFlags(getPreCompFlags() | kPreCompInitialised);
}

void OutportBlock::setFuncAttributesFromBusObject(VnDims& dims, bool dialogValid)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const int dataType = mDlgDataTypeId;
    const std::string busName = busNameOf(this);
    auto& engine = VnGrClasses::GetVNContext();
    // 2: the bus object's sample time.
    const VNTypeSys::DataTypeTable* table = diagram == nullptr ? nullptr : &diagram->getDataTypeTable();
    // The id is validated before isBusType is asked, since the dialog type can still be -1.
    const bool validType = table != nullptr && table->isValidId(dataType);
    if (!exportFcnModel(diagram) && validType && table->isBusType(dataType)) {
        RateSpec bus;
        const bool virtualOutput = getGrParamIntValue(P::BUS_OUTPUT_AS_STRUCT) != 1;
        // Fills the rate of the bus object. A non-null diagnostic is thrown at once, so the
        // comparison below never works on a failed result.
        throwIf(this, engine.checkBusObjectSampleTime(busName, this, dataType, virtualOutput, &bus));
        if (bus.rateType != kInheritedRateType) {
            const RateSpec& own = getEvaledRateSpec();
            // An inherited Outport rate takes over the rate of the bus object: with a bus period
            // of 0.1 and offset 0, the block gets exactly that. An explicit rate has to agree in
            // both period and offset, compared exactly, so 0.2 against 0.1 is an error. An
            // inherited bus rate does not reach this point and constrains nothing.
            if (own.rateType == kInheritedRateType) {
                setPreCompBlockRateSpec(bus);
            } else if (!(own.period == bus.period && own.offset == bus.offset)) {
                // The bus object is named by the BusObject parameter, whose text the message carries.
                throwFrom(this, Vantric::Engine::BlockBusObjectTsClash(
                                    pathOf(this), std::string(getGrParamValue(P::BUS_OBJECT, false)),
                                    rateText(bus.period, bus.offset), rateText(own.period, own.offset)));
            }
            // Reached when the Outport took the bus rate or already had the same one; in both
            // cases the input is required to match it.
            setPreCompReqInputSampleTimeMatch(true);
        }
    }
    // 3
    setPreCompInputPortDataType(0, -1);
    setPreCompInputPortUnit(0, 0);
    setPreCompInputPortComplexSignal(0, 0);
    // 4, 5
    if (!VnSigHierPropAPI::StrictBusModeOn(diagram)) {
        if (dims.getWidth() > 1) {
            vnsvReportAsWarning(vnsvCreateDiagnostic(Vantric::Bus::StrictBusRequiredForAOBWarn(pathOf(this)), ""));
        }
        setPreCompInputPortDims(0, VnDims(std::vector<int>{1, 1}));
        setPreCompInputPortSymbolicDims(0, 0);
    } else if (dialogValid) {
        // More than one bus element needs a named bus object and the output as a structure. Width
        // 1 passes with either setting.
        if ((busName.empty() || getGrParamIntValue(P::BUS_OUTPUT_AS_STRUCT) != 1) && dims.getWidth() > 1) {
            ThrowException(CreateDiagnostic(
                Vantric::blocks::OutportRequiresNVBusForAOB(pathOf(this), dims.getAsStr(),
                                                            diagram == nullptr ? std::u16string() : diagram->getDisplayName()),
                "2"));
        }
        setPreCompInputPortDims(0, dims);
        setPreCompInputPortSymbolicDims(0, mDlgSymbolicDimsId);
        // The engine has the last word on the dimensions against the bus type; its diagnostic is
        // thrown even though the port has already been given the values.
        throwIf(this, engine.checkArrayOfBusesDims(this, dims, dataType));
    }
    // 6
    setPreCompInputPortFrameData(0, 0);
}

// ---- bus typing ---------------------------------------------------------------------------------------------

void OutportBlock::InitGrSigHierAndBusTypePropInfo()
{
    // Chooses the bus type and transition of the input before compilation. initBlockBusTypeFcn
    // reads both back, so this has to have run first. Of the values, 3 marks a root Outport that
    // names a bus object and is treated there as a non-virtual bus.
    const bool root = rootLevel(this);
    const std::string name = busNameOf(this);
    const bool named = !name.empty();
    auto& engine = VnGrClasses::GetVNContext();
    const bool unconnected = engine.isPortUnconnected(this, 0);
    int busType = 0;
    int transition = 0;
    // The two branches differ for an unconnected Outport that names a bus object. With the feature
    // on, at the root it gets type 3 and transition 0, as if it were connected. With the feature
    // off it gets type 1 and transition 1, or an error when simulation status setting 1 holds.
    if (VNFEAT_GroundBusSupForOutportAndMultiInputBusCapBlks->value() == 1) {
        if (unconnected && !named) {
            busType = 1;
        } else {
            busType = named && root ? 3 : 0;
        }
        transition = unconnected && !named ? 1 : 0;
    } else {
        if (!unconnected) {
            busType = named && root ? 3 : 0;
        } else {
            if (named && QuerySimStatusSetting(1, true)) {
                ThrowException(vnsvCreateDiagnostic(
                    Vantric::blocks::IncomingSignalIsNotABus(
                        VNRootBlockPlatformInfo::getGrTrueOrigPortNumFromSynthBlockInfo(this, 0), pathOf(this), name),
                    ""));
            }
            busType = 1;
        }
        transition = unconnected ? 1 : 0;
    }
    setPreCompInputPortBusType(0, busType);
    getGrInputPort(0)->preComp().busTypeTransition = transition;
    // A signal hierarchy is built from the bus object for connected inputs. Below the root this
    // happens only when the label-mismatch setting is at its error level, since it is then that
    // the labels are to be compared.
    if (named && !unconnected &&
        (root || get_configset_debug_BusObjectLabelMismatch(VNRootBlockPlatformInfo::getGrBlockDiagram(this)) == kBusObjectLabelMismatchError)) {
        VnSigHierPropAPI::CreateAndCacheFunctionalSigHierInfoForBusPort(
            getGrInputPort(0), this, name, !QuerySimStatusSetting(1, true),
            P::getInstance()->getPrmDesc(P::OUT_DATA_TYPE_STR)->getName(), false);
    }
}

void OutportBlock::initBlockBusTypeFcn(BusTypeRelationDataBase* database)
{
    if (database == nullptr) {
        return;
    }
    // Registers the input with the bus relation database. The starting points are the compiled
    // hierarchy, which may be missing and then counts as no bus, and the block's counterpart,
    // whose kind decides which rule applies.
    const vnPort* port = getGrInputPort(0);
    const VnSigHierInfo* hierarchy = VnSigHierPropAPI::GetCompiledSigHierInfo(port);
    const bool bus = hierarchy != nullptr && hierarchy->isBusSignal();
    const VNBlock* entry = VNGraphicalClasses::getGraphicalClassesContext().getBlockCounterpart(this);
    if (entry == nullptr) {
        // Without a counterpart, a named bus object alone makes the input a non-virtual bus,
        // whatever the hierarchy says. A bus without a named object is left unregistered, so that
        // its kind can still be decided elsewhere.
        if (!OutportGetBusObjectName(this).empty()) {
            database->initializeInputPortAsNonVirtualBus(port);
        } else if (!bus) {
            database->initializePortAsNonBusSignal(port);
        }
    } else if (entry->getPortBlockInfo().kind == 9) {
        if (!bus) {
            database->initializePortAsNonBusSignal(port);
        } else if (getGrParamIntValue(P::BUS_OUTPUT_AS_STRUCT) == 1) {
            database->initializeInputPortAsNonVirtualBus(port);
        } else {
            database->initializeInputPortAsPureVirtualBus(port);
        }
    } else if (!bus) {
        database->initializePortAsNonBusSignal(port);
    } else if (getPreCompInputPortBusType(0) == 3) {
        database->initializeInputPortAsNonVirtualBus(port);
    } else if (port->preComp().busTypeTransition == 1) {
        database->initializePortTransition(port, false);
    }
}

// ---- dimensions before propagation ------------------------------------------------------------------------

vnsvDiagnosticImpl* OutportPreDimsPropFcn(VNBlock* block)
{
    auto* outport = dynamic_cast<OutportBlock*>(block);
    if (outport == nullptr) {
        return nullptr;
    }
    // Finds the input dimensions from two sources, the dialog and the initial output, and fixes
    // them before propagation starts. Both variables keep their default value when their source is
    // skipped, and the comparison at the end also works on those defaults.
    VnDims dialogDims;
    VnDims icDims;
    int vectorMode = 0;
    const bool root = rootLevel(outport);
    const bool named = !OutportGetBusObjectName(outport).empty();
    const bool setting0 = outport->QuerySimStatusSetting(0, true);
    const bool setting2 = outport->QuerySimStatusSetting(2, false);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(outport);
    // 2
    if ((setting0 || setting2) && VnSigHierPropAPI::StrictBusModeOn(diagram) && root && named) {
        return nullptr;
    }
    // 3, 4
    if (!(root && named && (setting0 || setting2)) && !VNImplicitIOUtil::ConcatOutput(outport)) {
        VnBlockContext* context = outport->getBlockContext();
        if (context != nullptr) {
            int dataType = -1;
            int unit = -1;
            int symbolicDims = -1;
            DimensionsMode_T dimsMode;
            dimsMode.mode = -1;
            int complexity = -1;
            int frameData = -1;
            bool busAsStruct = true;
            VnPortBlockDialogDestinations out;
            out.dataTypePosition = P::OUT_DATA_TYPE_STR;
            out.dataType = &dataType;
            out.unitPosition = P::UNIT;
            out.unit = &unit;
            out.dimsPosition = P::PORT_DIMENSIONS;
            out.dims = &dialogDims;
            out.symbolicDims = &symbolicDims;
            out.dimsModePosition = P::VAR_SIZE_SIG;
            out.dimsMode = &dimsMode;
            out.complexityPosition = P::SIGNAL_TYPE;
            out.complexity = &complexity;
            out.frameDataPosition = P::SAMPLING_MODE;
            out.frameData = &frameData;
            out.dialogAttribsPosition = P::BUS_OUTPUT_AS_STRUCT;
            out.dialogAttribs = &busAsStruct;
            static const int ranges[] = {P::OUT_MIN, P::OUT_MAX, P::INITIAL_OUTPUT};
            // The initial output stands last in the list of range parameters, so passing a count
            // of 2 instead of 3 leaves it out when its dialog field is disabled. The results go
            // into local variables, and of these the code below uses the dimensions alone.
            if (vnsvDiagnosticImpl* diagnostic = context->evalPortBlockDialog(
                    outport, out, 1, ranges, outport->getGrParamEnabled(P::INITIAL_OUTPUT) ? 3 : 2)) {
                return diagnostic;
            }
        }
    }
    // 5
    auto& engine = VnGrClasses::GetVNContext();
    // Variable size comes from the compiled flag when the engine can answer from the block
    // context; otherwise a non-zero dimensions mode stands for it.
    const bool varSize = engine.hasVarSizeFromBlockContext(outport, 0) ? outport->getCompInputPortIsVarSize(0)
                                                                        : outport->getCompInputPortDimensionsMode(0) != 0;
    // 6
    const dxArray* initial = initialOutputOf(outport);
    // An initial output takes part only when it is in use, has more than one element and the
    // signal has a fixed size. A scalar can fill an output of any width, so it says nothing about
    // the dimensions and icDims stays at its default.
    if (!varSize && computeICParamHandlingState(outport, false).dialogICUsed && initial != nullptr &&
        dxGetNumberOfElements(initial) > 1) {
        bool flag = true;
        if (vnsvDiagnosticImpl* diagnostic =
                VnDims::ChkPrmAndGetPortVnDims(diagram == nullptr ? nullptr : &diagram->getDataTypeTable(), initial, 1,
                                               1, &vectorMode, &flag, &icDims, nullptr, false)) {
            return diagnostic;
        }
    }
    // 7
    const int c1 = VnDims::dimscmp(dialogDims, icDims);
    const int c2 = VnDims::dimscmp(icDims, dialogDims);
    if (c1 == 1 && c2 == 1) {
        return outport->CreateDiagnostic(Vantric::blocks::OutportBlockInconsistentDims(pathOf(outport)), "");
    }
    outport->setPreCompInputPortDims(0, c1 == -1 || c1 == 0 ? dialogDims : icDims);
    // Stays 0 unless the check of a non-scalar initial output has filled it.
    outport->setPreCompVectorMode(vectorMode);
    return nullptr;
}

// ---- compiled-port setters ----------------------------------------------------------------------------------

void OutportBlock::setCompInputPortDimsFcn(int port, const VnDims& dims)
{
    // Writes the value on both sides of the subsystem boundary, so that blocks fed by the owner
    // see what arrives at the Outport: Outport 2 also writes output port 1 of its owner. At the
    // root there is no owner and the input alone is set. The data type, unit and complexity
    // setters follow the same pattern.
    setCompInputPortDims(port, dims);
    if (VNBlock* owner = ownerOf(this)) {
        owner->setCompOutputPortDims(getPortNumber() - 1, dims);
    }
}

void OutportBlock::setCompInputPortDataTypeFcn(int port, int dataType)
{
    // A root Outport has no block outside it that could receive an action or function-call signal,
    // so both types are refused before anything is stored.
    if (IS_ROOT_OUTPORT_BLOCK(this, 0)) {
        if (dataType == kActionDataType) {
            throwFree(this, Vantric::blocks::RootOutportBlkInvActionInput(pathOf(this)));
        }
        if (dataType == kFcnCallDataType) {
            throwFree(this, Vantric::FcnCall::RootOutportCannotAcceptFcnCall(pathOf(this)));
        }
    }
    setCompInputPortDataType(port, dataType);
    if (VNBlock* owner = ownerOf(this)) {
        // An action signal may leave a virtual subsystem, which is only a grouping, but not a
        // non-virtual one. The check comes after the input is set and before the owner's port is
        // touched.
        if (dataType == kActionDataType && !isVirtualBlock(owner)) {
            throwFree(this, Vantric::blocks::InvInterSysActionConnection(pathOf(this)));
        }
        owner->setCompOutputPortDataType(getPortNumber() - 1, dataType);
    }
}

void OutportBlock::setCompInputPortSymbolicDimsFcn(int, int id)
{
    if (VNBlock* owner = ownerOf(this)) {
        owner->setCompOutputPortSymbolicDims(getPortNumber() - 1, id);
    }
}

void OutportBlock::setCompInputPortUnitFcn(int port, int unit)
{
    setCompInputPortUnit(port, unit);
    if (VNBlock* owner = ownerOf(this)) {
        owner->setCompOutputPortUnit(getPortNumber() - 1, unit);
    }
}

void OutportBlock::setCompInputPortComplexSignalFcn(int port, int complexity)
{
    setCompInputPortComplexSignal(port, complexity);
    if (VNBlock* owner = ownerOf(this)) {
        owner->setCompOutputPortComplexSignal(getPortNumber() - 1, complexity);
    }
}

// ---- propagation hook -----------------------------------------------------------------------------------------

void OutportBlock::SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                      vn_propagation::PropMgr::BlocksQ* queue,
                                                      vn_propagation::PropMgr& run)
{
    using TypesProp = vn_propagation::PropMgr::TypesProp;
    auto* self = dynamic_cast<OutportBlock*>(block);
    if (self == nullptr) {
        return;
    }
    // 1
    const int rate = vnTypeInfo::GetRate(list);
    // A value of -1 means nothing is known yet and is not stored for an Outport that keeps its own
    // value; -2 means the elements carry different values.
    int value = vnTypeInfo::GetValue(list, run);
    const bool simplified = BDConfigSetInfo::getDebugComponentSimplifiedInitMode(VNRootBlockPlatformInfo::getGrBlockDiagram(self));
    const bool holds = IsNonVirtualSubsysOutputWithIC(self);
    const bool virtualOutport = isVirtualBlock(self);
    // The Outport keeps a value of its own when it is not virtual. A virtual one does so too if it
    // holds an initial output for a non-virtual subsystem and simplified initialization is off.
    // Any other virtual Outport just passes the list on.
    const bool ownValue = !virtualOutport || (holds && !simplified);
    // 2: a mixed value is refused unless a virtual Outport hands it on to its owner.
    if (value == -2 && ownValue) {
        auto& engine = VnGrClasses::GetVNContext();
        void* handle = nullptr;
        // From here on the handle has to be released on each way out, including before every
        // throw, because throwing skips the release at the end of this block.
        throwIf(self, engine.getVirtualBusAtInput(self, 0, &handle, 1));
        const bool virtualBus = handle != nullptr;
        const bool varSize = self->getCompInputPortIsVarSize(0);
        // An initial output cannot be held for a virtual bus with mixed elements, whichever
        // attribute is being propagated. The size of the signal decides just the wording of the
        // error.
        if (virtualBus && holds) {
            engine.releaseVirtualBusAtInput(handle);
            if (varSize) {
                throwFrom(self, Vantric::Engine::OutportMustHaveScalarICForVarDimsVirtualBus(pathOf(self)));
            }
            throwFrom(self, Vantric::Engine::OutportCannotHaveICForVirtualBus(pathOf(self)));
        }
        const std::int64_t p = VNRootBlockPlatformInfo::getGrTrueOrigPortNumFromSynthBlockInfo(self, port);
        if (mode == TypesProp::UNIT) {
            // Mixed units are not an error: the value becomes 0, passes the test against -1 below
            // and is stored as the Outport's own unit.
            value = 0;
        } else {
            engine.releaseVirtualBusAtInput(handle);
            // The cases need no break, because throwFrom does not return.
            switch (mode) {
            case TypesProp::DATA_TYPE:
                if (virtualBus) {
                    throwFrom(self, Vantric::DataType::InputPortCannotAcceptMixedDataTypeVirtualBus(p, pathOf(self)));
                }
                throwFrom(self, Vantric::DataType::InputPortCannotAcceptMixedDataType(p, pathOf(self)));
            case TypesProp::SYMBOLIC_DIMS:
                if (virtualBus) {
                    throwFrom(self, Vantric::SymbolicDims::PortCannotAcceptMixedSymbolicDimsVirtualBus(
                                        vnsvGetMessageFromMessageIDAsUString(Vantric::SymbolicDims::InputPortStrLC(), true),
                                        p, pathOf(self)));
                }
                throwFrom(self, Vantric::SymbolicDims::PortCannotAcceptMixedSymbolicDims(
                                    vnsvGetMessageFromMessageIDAsUString(Vantric::SymbolicDims::InputPortStrUC(), true),
                                    p, pathOf(self)));
            default:
                throwFrom(self, Vantric::DataType::InputPortCannotAcceptMixedSignal(p, pathOf(self)));
            }
        }
        engine.releaseVirtualBusAtInput(handle);
    }
    // 3
    bool set = false;
    if (ownValue) {
        // A known value is stored, and when the list is not fully known its open entries are
        // filled with the same value. If three of four elements have type 0 and one is unknown,
        // the value 0 completes the list before it goes on to the owner.
        set = value != -1;
        if (rate != vnTypeInfo::RATE_KNOWN && value != -1) {
            TypesProp::SetUnknownPortTypeValues(self, list, value, run);
        }
    } else {
        // An Outport that passes its signal through waits until the whole list is known. It may
        // then store -2, since mixed values are allowed here.
        set = rate == vnTypeInfo::RATE_KNOWN;
    }
    if (set) {
        TypesProp::SetCompInputPortTypeValue(self, port, value, queue, run, false);
    }
    // 4: on outwards, into the owner's output port of the Outport's number.
    VNBlock* owner = ownerOf(self);
    // At the root the propagation through this Outport ends here.
    if (owner == nullptr) {
        return;
    }
    const int outer = self->getPortNumber() - 1;
    vnTypeInfo* outerList = owner->getCompOutputPortTypeInfo(outer);
    // An owner port without a list is handed this very list, not a copy. An existing list is kept
    // and merged into, so what the owner already learned is not lost. The owner is queued in
    // either case, which carries the change on to the blocks it feeds.
    if (outerList == nullptr) {
        outerList = list;
    } else if (list != nullptr) {
        vnTypeInfo::Update(list, outerList, run, nullptr);
    }
    TypesProp::SetCompOutputPortTypeInfoAndEnqueBlock(owner, outer, outerList, queue);
}

// ---- sample time ---------------------------------------------------------------------------------------------

void OutportBlock::initSampleTimes()
{
    // No rate is registered, so the dialog rate does not tie the Outport to a schedule;
    // InitOrCheckPreCompileData has already refused an explicit rate at the root.
    if (exportFcnWithoutLoggingWrapper(VNRootBlockPlatformInfo::getGrBlockDiagram(this))) {
        return;
    }
    const RateSpec& dialog = getEvaledRateSpec();
    registerBlockRate(createRate(dialog.period, dialog.offset));
}

// ---- walk-through ----------------------------------------------------------------------------------------------

void OutportBlock::walkThroughToOutputFcn(int, VNConnectionInfoToken* token, bool) const
{
    if (token == nullptr) {
        return;
    }
    // Following a signal out of the subsystem leads from the input to the owner's output port. At
    // the root the token gets a count of 0, which ends the walk.
    VNBlock* owner = ownerOf(this);
    if (owner == nullptr) {
        throwIf(this, token->SetNumberOfBlocks(0));
        return;
    }
    // The count is set before entry 0 is filled, and a refusal is thrown before the entry is
    // written.
    throwIf(this, token->SetNumberOfBlocks(1));
    token->SetBlockAndPort(0, owner, getPortNumber() - 1);
}

void OutportBlock::setCompMessageMode(int mode)
{
    setGrInputPortMessageMode(0, mode);
}

// ---- post-propagation ------------------------------------------------------------------------------------------

void OutportBlock::throwOutportCannotBufferFcnCallError(const VNBlock* source, int sourcePort) const
{
    const VNBlock* owner = ownerOf(this);
    // The path is empty for an Outport without an owner port, so the message can still be built at
    // the root.
    const std::u16string ownerPath = owner == nullptr ? std::u16string() : pathOf(owner);
    const std::int64_t number = getPortNumber();
    if (source->getBlockType() == SFUNCTION_BLOCK) {
        // The error is raised on the source block, not on the Outport. Ports in the text count
        // from one, so source port 0 is shown as 1; the S-function message additionally carries
        // the zero-based number as its last argument.
        throwFrom(source, Vantric::Engine::OutportCannotBufferFcnCallSFcn(
                              pathOf(source), sourcePort + 1, pathOf(this), ownerPath, number, pathOf(source),
                              sourcePort + 1, sourcePort));
    }
    throwFrom(source,
              Vantric::Engine::OutportCannotBufferFcnCall(pathOf(source), sourcePort + 1, pathOf(this), ownerPath, number));
}

void OutportBlock::DoPostPropagationTasks()
{
    // 1
    const int T = getCompInputPortDataType(0);
    const int C = getCompInputPortComplexSignal(0); // -1 for the unset code
    const dxArray* R = initialOutputOf(this);
    const VNBlock* owner = ownerOf(this);
    const std::string busName = busNameOf(this);
    const std::u16string path = pathOf(this);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    const VNTypeSys::DataTypeTable* table = diagram == nullptr ? nullptr : &diagram->getDataTypeTable();
    const bool simplified = BDConfigSetInfo::getDebugComponentSimplifiedInitMode(diagram);
    auto& engine = VnGrClasses::GetVNContext();
    const BlockSamplingInfo::SampleTimeHandle blockRate = BlockSamplingInfo::getBlockRate(this, 0);
    // -1 stands for a block without a rate, so the kind can be compared below without testing the
    // handle again.
    const int rateKind = blockRate == nullptr ? -1 : blockRate->getKind();
    // 2
    if (VNFEAT_AllowAsyncTsAtSfcnOutportTestOnly->value() == 0 && compiled != nullptr &&
        compiled->getBuildMode() == 1 && IS_ROOT_OUTPORT_BLOCK(this, 0) &&
        (rateKind == SampleTime::GENERIC_ASYNC || rateKind == SampleTime::ASYNC) &&
        !BDConfigSetInfo::getXCGComponentExportFunctionsMode(diagram) &&
        (compiled->getIsSFunctionTarget() || BDConfigSetInfo::getXCGComponentGenerateDptSFunction(diagram))) {
        throwFrom(this, Vantric::SFunctions::AsyncTSNotAllowedAtSfcnOutport(path));
    }
    // 3
    if (!busName.empty()) {
        // Applies to an Outport at any level that names a bus object, while the two checks below
        // concern root Outports of a referenced model.
        throwIf(this, engine.checkSignalAgainstBusObject(this, 0, busName, mDlgDataTypeId,
                                                         get_configset_debug_MuxUsedAsBusCreator(diagram) ==
                                                             kMuxAsBusCreatorError));
        const int target = diagram == nullptr ? 0 : diagram->getModelRefTargetType();
        if (IS_ROOT_OUTPORT_BLOCK(this, 0) && target == 2 &&
            (rateKind == SampleTime::CONSTANT || rateKind == SampleTime::MODEL_WIDE_EVENT)) {
            throwByHandle(this, Vantric::modelReference::constBusOutputNotAllowed(path));
        }
        if (IS_ROOT_OUTPORT_BLOCK(this, 1) && target == 1 && compiled != nullptr && compiled->getSimulationMode() == 2 &&
            engine.isBusObjectOverriddenInAccel(this, busName)) {
            throwByHandle(this, Vantric::modelReference::OverriddenBusRootOutputNotAllowedInAccel(busName, path));
        }
    }
    // 4
    mOutputElementSize = T < 0 || C == -1 ? 0 : static_cast<int>(getCompInputPortElementSize(0));
    // 5
    engine.prepareParamDataTypes(this, diagram);
    int icBusType = kNoDataType;
    if (engine.structParamBusTypesOn(diagram) && engine.isStructParamValue(R)) {
        std::map<int, int> types;
        engine.getParamBusDataTypes(this, types);
        // A structure used as initial output can have been matched to a bus type. The map is keyed
        // by dialog position, and without an entry the marker -10 remains.
        if (const auto it = types.find(P::INITIAL_OUTPUT); it != types.end()) {
            icBusType = it->second;
        }
    }
    const bool hasElements = R != nullptr && dxGetNumberOfElements(R) > 0;
    // 6
    if (simplified && hasElements && getCompInputPortBusType(0) == VNCompPortRecord::NOT_BUS &&
        getCompInputPortAliasedThruDataType(0) == kFcnCallDataType) {
        const VneActSrcs* sources = vneGetActSrcs(this, 0);
        if (sources != nullptr && !sources->empty() && sources->front().getBlock() != nullptr) {
            throwOutportCannotBufferFcnCallError(sources->front().getBlock(), sources->front().getPort());
        }
    }
    // 7
    if (engine.isDrivenThroughFcnCallLatch(this, nullptr)) {
        // Here the Outport registers no parameter, even if the dialog holds an initial output.
        setCompNumRTPs(0);
    } else {
        bool use = false;
        if (!simplified) {
            // Without simplified initialization, a parameter needs a non-virtual owner and an
            // evaluated value. An empty value counts only if a signal object may supply the
            // contents later.
            use = owner != nullptr && !isVirtualBlock(owner) && R != nullptr;
            if (R != nullptr && !hasElements) {
                use = use && OutportICParamCanBeSetBySigObj(this);
            }
        } else {
            const ICParamHandlingState state = computeICParamHandlingState(this, false);
            if (!state.icSourceInUse) {
                // Under simplified initialization there are three outcomes: the source choice is
                // not in use, so there is no parameter; the value is dropped because its
                // conditions are not met; or it is used if it has elements. An empty value
                // therefore never yields a parameter in this mode.
                use = false;
            } else if ((getGrEnumPrmValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE) == 0 &&
                        (mCachedICAttributes == nullptr || (mCachedICAttributes->value & 0x1) == 0)) ||
                       (!testPlatformFlagBit(0) && !engine.isExemptFromInheritedICCheck(diagram))) {
                // Clearing the stored value makes R stale, so R is set to null with it. The reset
                // flag goes too, because there is no longer a value to reset to.
                setEvaledDlgPrmValue("InitialOutput", nullptr);
                R = nullptr;
                mFlags = static_cast<std::uint16_t>(mFlags & ~FLAG_RESET_WHEN_DISABLED);
                use = false;
            } else {
                use = R != nullptr && dxGetNumberOfElements(R) > 0;
            }
            // The state is computed again, since the branch above may have cleared the value and
            // the reset flag.
            if (OutportICParamCanBeSetBySigObj(this) && computeICParamHandlingState(this, false).dialogICUsed) {
                vnsvReportAsWarning(
                    vnsvCreateDiagnostic(Vantric::blocks::WarnOutportOverwriteSignalObjectICParam(path), ""));
            }
        }
        if (!use) {
            setCompNumRTPs(0);
        } else {
            // Both ways of setting use to true include a test that R is not null, so R can be read
            // here.
            setCompNumRTPs(1);
            const int width = static_cast<int>(dxGetNumberOfElements(R));
            const int own = ownDataTypeOf(R) == -1 ? 0 : ownDataTypeOf(R);
            int dataType = -1;
            bool typed = false;
            // With elements and one input type, the parameter is registered with a type.
            // Function-call input takes 0, and a value that is no structure takes the input's
            // type: a plain 5 on an input of type T is registered as T with width 1. A structure
            // takes its matched bus type, else the input's bus type, else its own.
            if (width > 0 && T != -1) {
                typed = true;
                if (T == kFcnCallDataType) {
                    dataType = 0;
                } else if (!isStructType(table, own)) {
                    dataType = T;
                } else if (icBusType != kNoDataType) {
                    dataType = icBusType;
                } else if (table != nullptr && table->isBusType(T)) {
                    dataType = T;
                } else {
                    dataType = own;
                }
            } else if (simplified) {
                // Under simplified initialization the value has elements, so this is reached when
                // the input has no single type, as with a virtual bus. One scalar must then serve
                // all elements, so it has to be numeric.
                const int r = resolvedType(table, ownDataTypeOf(R));
                if (T == -1 && !isStructType(table, r)) {
                    if (!isNumericType(table, r)) {
                        throwFrom(this, Vantric::Engine::InvalidScalarICTypeForOutportWithVirtualBus(path));
                    }
                    if (const VneActSrcs* sources = vneGetActSrcs(this, 0)) {
                        // Each source feeding the input is checked, because one element that is
                        // not numeric could not take the scalar. Function-call sources are exempt,
                        // and entries without a block are skipped.
                        for (const VneActSrc& source : *sources) {
                            const VNBlock* sb = source.getBlock();
                            if (sb == nullptr) {
                                continue;
                            }
                            const int st = resolvedType(table, sb->getCompOutputPortDataType(source.getPort()));
                            if (st != kFcnCallDataType && !isNumericType(table, st)) {
                                throwFrom(this, Vantric::Engine::InvalidVirtualBusSignalTypeForOutportWithScalarIC(
                                                    source.getPort() + 1, pathOf(sb), path));
                            }
                        }
                    }
                }
                dataType = r;
            }
            // A structure value left without a type above can still be registered with its matched
            // bus type; without one it stays untyped.
            if (!typed && dataType != -1 && isStructType(table, dataType) && VNFEAT_FlexibleStruct2Bus->value() > 0) {
                typed = icBusType != kNoDataType;
                if (typed) {
                    dataType = icBusType;
                }
            }
            if (typed) {
                RegRTP(0, P::INITIAL_OUTPUT, dataType, width);
            } else {
                // Leaves the type open, as for a plain scalar shared by the mixed elements of a
                // virtual bus.
                RegRTPUntyped(0, P::getInstance(), P::INITIAL_OUTPUT);
            }
            // The parameter's name in generated code. It is set after registration, since it is a
            // field of the entry registered just above.
            getCompRTP(0).codeIdentifier = "Y0";
        }
    }
    // 8
    if (VNFEAT_AllowSCOnRootIO->value() == 1 && getCompInputPortIsVarSize(0) && rootLevel(this) &&
        getCompOutportBlockSignalObject() != nullptr) {
        throwFrom(this, Vantric::Engine::InvalidVariableSizeSignalForRootOutport(path));
    }
    // 9
    setCompFlag(kCompFlagBit21, true);
    // True at the root, and also for an Outport whose number has no matching port on its owner.
    if (ownerOf(this) == nullptr) {
        setCompInputPortAcceptExprInXCG(0, true);
    }
    setCompForceEmitLevel(2);
    setCompFlag(kCompFlagBit9, true);
    // 10
    bool markSecond = true;
    if (IS_ROOT_OUTPORT_BLOCK(this, 0)) {
        const BlockSamplingInfo* sampling = getSamplingInfo();
        const bool flaggedRecord = sampling != nullptr && sampling->hasBlockRate() && (sampling->getFlagByte() & 0x1) != 0;
        // The second flag is withheld from a root Outport in two cases: its sampling record is
        // marked in bit 0, or its rate is a union made up only of rates bound to explicit tasks.
        // Below the root it is always set.
        markSecond = !(flaggedRecord ||
                       (blockRate != nullptr &&
                        vnexec::execspec::sampletime::UnionSampleTime::isUnionRateContainingOnlyRatesBoundToExplicitTasks(
                            blockRate)));
    }
    if (markSecond) {
        // Combined with the existing word, so the other bits of the second flag word stay as they
        // are.
        setCompFlags2(getCompFlags2() | kCompFlag2Bit3);
    }
}

VN_FILE_STATICS();
