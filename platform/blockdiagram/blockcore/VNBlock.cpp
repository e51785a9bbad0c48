/*
 * Supplies the base behaviour of a block: neutral answers for the virtual operations, plus naming,
 * copying, compiled port attributes, rates and diagnostics. During compilation the Fcn hooks store
 * one port attribute each, and the setDefault functions fill the ports still unset through those
 * same hooks. User callbacks and context services go to the block context, and a block without one
 * answers null. Where an operation returns a diagnostic, null means that there is nothing to
 * report. The destructor detaches the block from its graphs and then from the registries that keep
 * data under its address.
 */
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/buses/VnMuxBusCreatorRecord.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockaccess/StateOwnerPropInterface.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/blockcore/BlockCopyInfo.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/execplan/Application.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The input port that feeds a parameter port of the descriptor's parameter, or -1.
int paramPortInput(const VNBlock& b, const VNPrmDesc* desc)
{
    // A block without a type record has no parameter ports to search, so it answers -1, as a null
    // descriptor does.
    if (desc == nullptr || b.getTypeRecord() == nullptr) {
        return -1;
    }
    // The first entry of kind 1 with the descriptor's id decides. The record knows nothing of this
    // block's own port count, so callers compare the result with getGrNumInputPorts before they
    // use it.
    for (const auto& entry : b.getTypeRecord()->paramPorts) {
        if (entry.kind == 1 && entry.prmId == desc->getID()) {
            return entry.portIndex;
        }
    }
    return -1;
}

int defaultDataType(const VNBlock& b)
{
    // A block outside a graph, or in a graph without a diagram, has no setting to read and gets
    // double. Single is chosen only when the diagram's setting is 1.
    const VNRootBD* bd = b.getGraph() == nullptr ? nullptr : b.getGraph()->getBlockDiagram();
    return bd != nullptr && VNRootBDAPI::getDefaultUnderspecifiedDT(bd) == 1 ? VN_DTYPE_SINGLE : VN_DTYPE_DOUBLE;
}

} // namespace

// ---- construction ------------------------------------------------------------------------------

VNBlock::VNBlock(InternalBlockTypeEnum type, VnBlockContext* context) : mType(VNBlockTypeRecord::get(type)), mContext(context) {}

// Copies the block's settings but not its ties. The type record and the context are shared by
// pointer, while the capabilities are duplicated, so each block owns its own set. The copy info,
// the mux/bus creator record and the engine record are not in the list and so are not carried
// over. The lowest bit of mCloneByte is set in the copy whatever the source holds: 0x4 becomes
// 0x5. A new member must be added here by hand, or copies lose its value.
VNBlock::VNBlock(const VNBlock& other)
    : VNCompBlock(other),
      mType(other.mType),
      mContext(other.mContext),
      mFlags(other.mFlags),
      mAttribWord(other.mAttribWord),
      mPreComp(other.mPreComp),
      mSecondFlagByte(other.mSecondFlagByte),
      mPlatformStateInt(other.mPlatformStateInt),
      mSigHierPropAttrib(other.mSigHierPropAttrib),
      mPlatformFlagWord(other.mPlatformFlagWord),
      mEngineMember32(other.mEngineMember32),
      mCapabilities(other.mCapabilities ? std::make_unique<VnBlockCapabilities>(*other.mCapabilities) : nullptr),
      mExeGraphVertexTypeNum(other.mExeGraphVertexTypeNum),
      mExternalStateAccess(other.mExternalStateAccess),
      mCommentedStatus(other.mCommentedStatus),
      mTypeFlags(other.mTypeFlags),
      mCloneByte(static_cast<std::uint8_t>(other.mCloneByte | 0x1)),
      mDeclaredMethods(other.mDeclaredMethods),
      mEngineWord(other.mEngineWord)
{
}

// By the time this body runs the derived part is already gone, so virtual calls made from here or
// from the graph reach the VNBlock versions. The members still exist until the body ends, so the
// graph is told first, while the block can still be read.
VNBlock::~VNBlock()
{
    if (vnGraph* g = getGraph()) {
        g->removeDestroyedBlock(this);
    }
    if (vnGraph* owned = getOwnedGraph()) {
        // The owned graph is not deleted here; it only loses its link to the block, which would
        // otherwise dangle.
        owned->setOwner(nullptr);
    }
    // What the engine kept beside the block goes with it.
    VNRootBlockPlatformInfo::forgetBlock(this);
    // These records are found by the block's address. An entry left behind could be taken for that
    // of a later block allocated at the same address.
    VNCompBlockPlatformInfo::forgetBlock(this);
    BlockAccess::StateOwnerPropInterfaceRegistry::getInstance().unregisterBlk(this);
    fxpForgetBlock(this);
}

void* VNBlock::operator new(std::size_t size)
{
    // Zero-filled, as the engine allocates blocks.
    return new char[size]();
}

// Pairs with operator new above: the storage was obtained as a char array, so it must be released
// with delete[] on a char pointer.
void VNBlock::operator delete(void* storage) noexcept
{
    delete[] static_cast<char*>(storage);
}

// ---- virtual operations, in slot order ---------------------------------------------------------

int VNBlock::getObjectType() const
{
    return VN_OBJECT_BLOCK;
}

std::u16string VNBlock::getVantricObjectName() const
{
    return getName();
}

std::u16string VNBlock::getObjectPath() const
{
    return getFullPath(false);
}

void VNBlock::unnamed04a() {}
int VNBlock::unnamed04b()
{
    return 0;
}
void VNBlock::unnamed04c() {}
void VNBlock::unnamed04d() {}
void VNBlock::unnamed04e() {}
void VNBlock::unnamed04f() {}

VNPortBlockInfo VNBlock::getPortBlockInfo() const
{
    return VNPortBlockInfo{4, 0, 0};
}

int VNBlock::getBlockInterfaceElementType() const
{
    return INTERFACE_ELEMENT_NONE;
}

void VNBlock::InitGrSigHierAndBusTypePropInfo() {}

int VNBlock::unnamed07() const
{
    return 0;
}

bool VNBlock::unnamed08() const
{
    // A block without a type record answers false rather than failing.
    return mType != nullptr && mType->testFlagByte(VNBlockTypeRecord::FLAG_0x4);
}

bool VNBlock::unnamed09() const
{
    return false;
}

bool VNBlock::getGrIsStateOwnerBlock() const
{
    return false;
}

int VNBlock::unnamed11() const
{
    return 0;
}

bool VNBlock::getGrCanBePlacedWithinIRTSystem() const
{
    return true;
}

bool VNBlock::getGrIsStateAccessorBlock() const
{
    return false;
}

void VNBlock::registerGraphFunctions(vn::fcncall::GraphFunctionCatalog&) {}

std::u16string VNBlock::unnamed15a() const
{
    return {};
}

std::u16string VNBlock::unnamed15b() const
{
    return {};
}

const char* VNBlock::getGrPortDomain(int) const
{
    return nullptr;
}

int VNBlock::getGrPortFixedType(int) const
{
    return -1;
}

int VNBlock::getGrPortFixedDirection(int) const
{
    return 0;
}

std::vector<vnPort*> VNBlock::getGrVirtuallyConnectedPorts(int) const
{
    return {};
}

bool VNBlock::unnamed17() const
{
    return false;
}

BlockCopyInfo::~BlockCopyInfo() = default;

std::shared_ptr<BlockCopyInfo> VNBlock::createCopyInfo() const
{
    return {};
}

// The pointer is taken by value and moved in, so the block shares ownership with the caller. Info
// set earlier is let go, and an empty pointer clears it.
void VNBlock::setCopyInfo(std::shared_ptr<BlockCopyInfo> info)
{
    mCopyInfo = std::move(info);
}

// Allocating and freeing both reset the compiled data, so a new compilation starts from the same
// state whether or not the previous one was freed.
void VNBlock::AllocateCompiledData()
{
    resetCompiledData();
}

void VNBlock::FreeCompiledData()
{
    resetCompiledData();
}

void VNBlock::unnamed21a() {}

int VNBlock::unnamed21b() const
{
    return 0;
}

int VNBlock::unnamed21c() const
{
    return -1;
}

bool VNBlock::getRequireSimThruCG() const
{
    return false;
}

void VNBlock::unnamed23() {}

vnsvDiagnosticImpl* VNBlock::InitPreCompData()
{
    return nullptr;
}

void VNBlock::unnamed25() {}

void VNBlock::DestroyDataForExecution() {}

VNExecBlock* VNBlock::CreateExecutionBlock()
{
    return nullptr;
}

int VNBlock::unnamed28() const
{
    return 0;
}

void VNBlock::unnamed30() {}

void VNBlock::DoPostInteractiveCopyToGraphFcn() {}

// Clones the block, names the clone and adds it to the destination graph. The four integer options
// are ignored here. On failure the result is a diagnostic and `out` holds null; on success the
// result is null and `out` holds the copy. `out` itself may be null.
vnsvDiagnosticImpl* VNBlock::CopyToGraph(vnGraph* destination, const std::u16string& newName, int, int, int, int,
                                         VNBlock** out)
{
    if (out != nullptr) {
        *out = nullptr;
    }
    if (destination == nullptr) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("copy into no graph"), "");
    }
    VNBlock* copy = Clone();
    if (copy == nullptr) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("block cannot be copied"), "");
    }
    // The name is set before the graph receives the copy, so addBlock already sees the final one.
    // An empty newName leaves the name that Clone gave.
    if (!newName.empty()) {
        copy->setGrName(newName);
    }
    destination->addBlock(copy, 0);
    if (out != nullptr) {
        *out = copy;
    }
    return nullptr;
}

void VNBlock::Draw(WinRec_tag*, const krrect*) {}

void VNBlock::PrepareIconData(VNBlockIcon::IconData*) {}

// Falls back to the block's own name when there is no type record or its type name is empty.
std::u16string VNBlock::GetBaseName() const
{
    return mType == nullptr || mType->typeName.empty() ? getName() : mType->typeName.ustring();
}

void VNBlock::unnamed35() {}

namespace {

// The external callbacks run the callback the user gave the block, through the block's context.
vnsvDiagnosticImpl* runUserCallback(VNBlock* block, const char* callback)
{
    // Without a context no callback can run, and the null returned reads as success. Otherwise the
    // context's diagnostic is passed on unchanged.
    VnBlockContext* context = block->getBlockContext();
    return context == nullptr ? nullptr : context->runBlockCallback(block, callback);
}

} // namespace

vnsvDiagnosticImpl* VNBlock::Open(BlockOpenRec_tag*)
{
    // Opening a block shows its parameter dialog, which the engine's editor does.
    if (VnGrClasses::hasVNContext()) {
        // With no context registered nothing opens, and the call still returns null.
        VnGrClasses::GetVNContext().openBlockDialog(this);
    }
    return nullptr;
}
vnsvDiagnosticImpl* VNBlock::Close()
{
    return nullptr;
}
vnsvDiagnosticImpl* VNBlock::CopyCallbackExternal()
{
    // The context receives this string, not the method's name. The two match in each of these
    // callbacks, so a rename has to consider both.
    return runUserCallback(this, "CopyCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::DeleteCallbackExternal()
{
    return runUserCallback(this, "DeleteCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::UndoDeleteCallbackExternal()
{
    return runUserCallback(this, "UndoDeleteCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::LoadCallbackExternal()
{
    return runUserCallback(this, "LoadCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::ModelCloseCallbackExternal()
{
    return runUserCallback(this, "ModelCloseCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::PreDeleteCallbackExternal()
{
    return runUserCallback(this, "PreDeleteCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::PreSaveCallbackExternal()
{
    return runUserCallback(this, "PreSaveCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::PostSaveCallbackExternal()
{
    return runUserCallback(this, "PostSaveCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::InitCallbackExternal()
{
    return runUserCallback(this, "InitCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::StartCallbackExternal()
{
    return runUserCallback(this, "StartCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::PauseCallbackExternal()
{
    return runUserCallback(this, "PauseCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::ContinueCallbackExternal()
{
    return runUserCallback(this, "ContinueCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::StopCallbackExternal()
{
    return runUserCallback(this, "StopCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::NameChangeCallbackExternal()
{
    return runUserCallback(this, "NameChangeCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::PathChangeCallbackExternal()
{
    return runUserCallback(this, "PathChangeCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::ClipboardCallbackExternal()
{
    return runUserCallback(this, "ClipboardCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::DestroyCallbackExternal()
{
    return runUserCallback(this, "DestroyCallbackExternal");
}
vnsvDiagnosticImpl* VNBlock::PreCopyCallbackExternal()
{
    return runUserCallback(this, "PreCopyCallbackExternal");
}

void VNBlock::unnamed37() {}

// The work is left to unnamed43f, which is empty here, so a block kind can add its own step there
// without replacing this operation.
void VNBlock::DeleteCallbackInternal()
{
    unnamed43f();
}

void VNBlock::unnamed39() {}

int VNBlock::unnamed40()
{
    // The answer is that of unnamed43g, which is 0 here; unnamed42 relies on unnamed43h in the
    // same way.
    return unnamed43g();
}

void VNBlock::unnamed41a() {}
void VNBlock::unnamed41b() {}
void VNBlock::unnamed41c() {}
void VNBlock::unnamed41d() {}
void VNBlock::unnamed41e() {}
void VNBlock::unnamed41f() {}
void VNBlock::unnamed41g() {}
void VNBlock::unnamed41h() {}

int VNBlock::unnamed42()
{
    return unnamed43h();
}

void VNBlock::unnamed43a() {}
void VNBlock::unnamed43b() {}
void VNBlock::unnamed43c() {}
void VNBlock::unnamed43d() {}
void VNBlock::unnamed43e() {}
void VNBlock::unnamed43f() {}
int VNBlock::unnamed43g()
{
    return 0;
}
int VNBlock::unnamed43h()
{
    return 0;
}
void VNBlock::unnamed43i() {}

void VNBlock::CloseChildren() {}

// Changes one bit of the flag word and keeps the others. Repeating the call with the same value
// leaves the word as it is.
void VNBlock::DisplayName(bool show)
{
    // The standard rename of the display: the name-shown bit of the graphical flags.
    setGrFlagWord(show ? (getGrFlagWord() | GR_FLAG_NAME_SHOWN) : (getGrFlagWord() & ~GR_FLAG_NAME_SHOWN));
}

void VNBlock::HideAutomaticName() {}

void VNBlock::DrawPorts() {}

// Refuses an empty name with a diagnostic that carries the block's current path, and leaves the
// name untouched. Any other text goes straight to setGrName.
vnsvDiagnosticImpl* VNBlock::NameChange(const vnsvString& newName)
{
    if (newName.empty()) {
        return CreateDiagnostic(Vantric::General::InvalidBlockName(getFullPath(false)), "");
    }
    setGrName(newName.ustring());
    return nullptr;
}

void VNBlock::UnitChange() {}

void VNBlock::DrawHandles() {}

vnPort* VNBlock::getGrPortNearestToPoint(const krpoint&) const
{
    return nullptr;
}

int VNBlock::HandleToCursorShape(int) const
{
    return 0;
}

bool VNBlock::LocateSegmentSnapPoint(const krpoint&, const DomainPortType&, vnSnapPoint&) const
{
    return false;
}

vnPort* VNBlock::CreatePortAtPoint(const krpoint&, const DomainPortType&)
{
    return nullptr;
}

int VNBlock::unnamed46a() const
{
    return 0;
}
int VNBlock::unnamed46b() const
{
    return 0;
}
bool VNBlock::isHardwareUnsupportedBlock() const
{
    return false;
}

// The block's own flag wins. Without it the answer comes from the graph, which counts as a
// hardware environment when it has a configurator manager at index 0. Scratch graphs are ruled out
// before the manager is asked for, and a block outside a graph answers false.
bool VNBlock::getIsInHardwareEnvironment() const noexcept
{
    if (mInHardwareEnvironment) {
        return true;
    }
    const vnGraph* graph = getGraph();
    return graph != nullptr && !graph->isScratch() && graph->getConfiguratorBlockMgr(0) != nullptr;
}

bool VNBlock::IsPointOnBlock(const krpoint&) const
{
    return false;
}

int VNBlock::unnamed48() const
{
    return 0;
}

void VNBlock::DialogCallback(int) {}

bool VNBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return false;
}

int VNBlock::unnamed51() const
{
    return 0;
}

bool VNBlock::isLoggingBlock() const
{
    return false;
}

int VNBlock::unnamed53() const
{
    return 0;
}

bool VNBlock::isInstrumentationBlock() const
{
    return false;
}

StateAccessCompInfo* VNBlock::createStateAccessCompInfo()
{
    return nullptr;
}

StateAccessExecInfo* VNBlock::createStateAccessExecInfo()
{
    return nullptr;
}

vnsvDiagnosticImpl* VNBlock::getInvalidStateOwnerReason() const
{
    return nullptr;
}

vnsvDiagnosticImpl* VNBlock::checkStateOwnerBlkAfterBusTypeProp()
{
    return nullptr;
}

vnsvDiagnosticImpl* VNBlock::checkStateOwnerBlkAfterDoPostProp()
{
    return nullptr;
}

int VNBlock::unnamed56() const
{
    return 0;
}

BlockAccess::AccessStateInterface* VNBlock::getAccessStateInterface(const std::u16string&)
{
    return nullptr;
}

std::vector<std::u16string> VNBlock::getAccessedStateNames() const
{
    return {};
}

void VNBlock::unnamed58() {}

void VNBlock::DoPostPropagationTasks() {}

void VNBlock::unnamed60() {}

void VNBlock::DefineCoverage() {}

void VNBlock::XCG(BdWriteInfo*) {}

void VNBlock::XCGCG(void*) {}

void VNBlock::OptimizationMsg() {}

int VNBlock::unnamed63a() const
{
    return 0;
}
int VNBlock::unnamed63b() const
{
    return 0;
}

void VNBlock::EvalDlgPrms(int) {}

void VNBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode) {}

void VNBlock::UpdateStoredPrmValues(const VNExecBlock*) {}

void VNBlock::DestroyDlgPrmCache() {}

void VNBlock::UpdateBlockPostRTPTransform() {}

void VNBlock::InitOrCheckPreCompileData() {}

int VNBlock::unnamed66a() const
{
    return 0;
}

vnsvDiagnosticImpl* VNBlock::checkSFcnPortAttributes(int)
{
    return nullptr;
}

// The Fcn forms are the steps a block kind can override to react to a propagated value, for
// instance by passing it on to other ports. This base form only stores the value for the one port.
void VNBlock::setCompInputPortDataTypeFcn(int port, int dataType)
{
    setCompInputPortDataType(port, dataType);
}

void VNBlock::setCompOutputPortDataTypeFcn(int port, int dataType)
{
    setCompOutputPortDataType(port, dataType);
}

// Fills in data types that propagation left open, marked by -1. If three inputs hold -1, 0 and -1,
// the first and third get the default and the second keeps 0. Values go through the Fcn hooks, so
// overrides see defaults just as they see propagated types.
void VNBlock::setDefaultCompiledPortDataTypeFcn()
{
    const int d = defaultDataType(*this);
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        if (getCompInputPortDataType(i) == -1) {
            setCompInputPortDataTypeFcn(i, d);
        }
    }
    for (int i = 0; i < getGrNumOutputPorts(); ++i) {
        // The value is read anew for each port, so an output that a hook set while the inputs were
        // being filled is no longer -1 and is left alone.
        if (getCompOutputPortDataType(i) == -1) {
            setCompOutputPortDataTypeFcn(i, d);
        }
    }
}

void VNBlock::setCompInputPortSymbolicDimsFcn(int port, int id)
{
    setCompInputPortSymbolicDims(port, id);
}

void VNBlock::setCompOutputPortSymbolicDimsFcn(int port, int id)
{
    setCompOutputPortSymbolicDims(port, id);
}

void VNBlock::setCompInputPortUnitFcn(int port, int unit)
{
    setCompInputPortUnit(port, unit);
}

void VNBlock::setCompOutputPortUnitFcn(int port, int unit)
{
    setCompOutputPortUnit(port, unit);
}

// Ports whose unit is still -1 get unit 0; a port that already has 0 or another unit is skipped.
void VNBlock::setDefaultCompiledPortUnitFcn()
{
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        if (getCompInputPortUnit(i) == -1) {
            setCompInputPortUnitFcn(i, 0);
        }
    }
    for (int i = 0; i < getGrNumOutputPorts(); ++i) {
        if (getCompOutputPortUnit(i) == -1) {
            setCompOutputPortUnitFcn(i, 0);
        }
    }
}

void VNBlock::setCompInputPortComplexSignalFcn(int port, int complexity)
{
    setCompInputPortComplexSignal(port, complexity);
}

void VNBlock::setCompOutputPortComplexSignalFcn(int port, int complexity)
{
    setCompOutputPortComplexSignal(port, complexity);
}

// Ports whose complexity is still -1 get 0, so a signal that nothing declared complex is compiled
// as real.
void VNBlock::setDefaultCompiledPortComplexSignalsFcn()
{
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        if (getCompInputPortComplexSignal(i) == -1) {
            setCompInputPortComplexSignalFcn(i, 0);
        }
    }
    for (int i = 0; i < getGrNumOutputPorts(); ++i) {
        if (getCompOutputPortComplexSignal(i) == -1) {
            setCompOutputPortComplexSignalFcn(i, 0);
        }
    }
}

void VNBlock::setCompInputPortDimsFcn(int port, const VnDims& dims)
{
    setCompInputPortDims(port, dims);
}

void VNBlock::setCompOutputPortDimsFcn(int port, const VnDims& dims)
{
    setCompOutputPortDims(port, dims);
}

// Dimensions have no -1 marker; a port is unset while its dimensions are dynamic. Such a port
// becomes a signal of width 1, and a port with fixed dimensions, say 3, is not touched.
void VNBlock::setDefaultCompPortDimsFcn()
{
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        if (getCompInputPortDims(i).isDynamic()) {
            setCompInputPortDimsFcn(i, VnDims(1));
        }
    }
    for (int i = 0; i < getGrNumOutputPorts(); ++i) {
        if (getCompOutputPortDims(i).isDynamic()) {
            setCompOutputPortDimsFcn(i, VnDims(1));
        }
    }
}

void VNBlock::setCompInputPortDimensionsModeFcn(int, const VnPropagatedInfo<DimensionsMode_T>*) {}

void VNBlock::setCompInputPortSamplingModeFcn(int, const VnPropagatedInfo<int>*) {}

void VNBlock::initSampleTimes()
{
    // An explicit period and offset are used only if the pre-compile data holds a rate. Otherwise
    // the block gets the shared inherited rate, so its real rate can be settled later.
    registerBlockRate(mPreComp.hasRateSpec ? createRate(mPreComp.rate.period, mPreComp.rate.offset)
                                           : vnexec::execspec::sampletime::InheritedSampleTime::getInstance());
}

void VNBlock::setCompInputPortTsFcn(int, const SampleTimeHandle&) {}

void VNBlock::setCompOutputPortTsFcn(int, const SampleTimeHandle&) {}

void VNBlock::collectConnectionLessRatesToSet(VNRateLoc::RateLocType, int, VNRateLocAndSampleTimeList&) {}

void VNBlock::AdjustBlockSampleTimes(const SampleTimeHandle&, const SampleTimeHandle&) {}

void VNBlock::getBusInportsFcn(int**, int*) const {}

int VNBlock::unnamed71() const
{
    return 0;
}

void VNBlock::setInputPortSigHierInfoFcn(int, const VnSigHierInfo*) {}

void VNBlock::setInputPortBusTypeFcn(int, BusType_T) {}

void VNBlock::initBlockBusTypeFcn(BusTypeRelationDataBase*) {}

int VNBlock::getBusExpansionPolicy() const
{
    return -1;
}

int VNBlock::parameterizeBusExpandedBlock(VNBlock*, VNBlock*, const VnSigHierInfoIter*)
{
    return 0;
}

std::string VNBlock::getBusObjectNameFromDialog() const
{
    return {};
}

bool VNBlock::unnamed74a(int /*port*/) const
{
    return false;
}

// Makes a fresh record on each call and destroys the one before it, so references from an earlier
// call become invalid. The block keeps ownership of the record returned.
VnMuxBusCreatorRecord& VNBlock::allocMuxBusCreatorRecord()
{
    mMuxBusCreatorRecord = std::make_unique<VnMuxBusCreatorRecord>();
    return *mMuxBusCreatorRecord;
}

std::vector<int> VNBlock::unnamed74b() const
{
    return {};
}

void VNBlock::walkThroughToInputFcn(int, VNConnectionInfoToken*, bool) const {}

void VNBlock::walkThroughToOutputFcn(int, VNConnectionInfoToken*, bool) const {}

std::vector<vnPort*> VNBlock::busSourcePropWalkThru(const vnPort* port, const vngc::VnBusSourceInfo* info, int) const
{
    // The last argument is not passed on. A block without a context yields no ports, which ends
    // the walk at this block.
    return mContext == nullptr ? std::vector<vnPort*>() : mContext->busSourcePropWalkThru(this, port, info);
}

const char* VNBlock::getDomainName() const
{
    return nullptr;
}

const char* VNBlock::getDialogController() const
{
    return nullptr;
}

void VNBlock::PropagateLogicalInputPortDataType(int) {}

void VNBlock::PropagateLogicalInputPortComplexSignal(int) {}

void VNBlock::PropagateLogicalInputPortDims(int) {}

// Sets the dimensions of the input port that feeds a parameter, but only while they are still
// dynamic, so an earlier result is not overwritten. Nothing happens if the parameter has no port.
void VNBlock::PropagateOrSetPrmPortDims(const VNPrmDesc* desc, const VnDims& dims)
{
    const int port = paramPortInput(*this, desc);
    // The order of the tests matters: the port number must be known to lie within the block's
    // inputs before its dimensions are read. With two inputs, only 0 and 1 pass.
    if (port >= 0 && port < getGrNumInputPorts() && getCompInputPortDims(port).isDynamic()) {
        setCompInputPortDimsFcn(port, dims);
    }
}

void VNBlock::PropagateOrSetPrmPortDataType(const VNPrmDesc* desc, int dataType)
{
    const int port = paramPortInput(*this, desc);
    // Here -1 means that no type has been set yet; a type already chosen for the port stays.
    if (port >= 0 && port < getGrNumInputPorts() && getCompInputPortDataType(port) == -1) {
        setCompInputPortDataTypeFcn(port, dataType);
    }
}

void VNBlock::PropagateOrSetPrmPortComplexity(const VNPrmDesc* desc, int complexity)
{
    const int port = paramPortInput(*this, desc);
    // A complexity of 0 counts as set, so a port already fixed as real is not turned complex here.
    if (port >= 0 && port < getGrNumInputPorts() && getCompInputPortComplexSignal(port) == -1) {
        setCompInputPortComplexSignalFcn(port, complexity);
    }
}

void VNBlock::PropagateResetPortDims(int) {}
void VNBlock::PropagateResetPortDataType(int) {}
void VNBlock::PropagateResetPortComplexity(int) {}
void VNBlock::PropagateEnablePortDims(int) {}
void VNBlock::PropagateEnablePortDataType(int) {}
void VNBlock::PropagateEnablePortComplexity(int) {}

const VnBlockCapabilities* VNBlock::getCapabilities() const
{
    return mCapabilities.get();
}

void VNBlock::unnamed78() {}

void VNBlock::checkCanAddToGraph(bool, const vnGraph*) {}

void VNBlock::AddToStructuralChecksum(vnChecksumInfoRec*) {}

int VNBlock::unnamed81a() const
{
    return 0;
}
int VNBlock::unnamed81b() const
{
    return 0;
}

std::vector<std::string> VNBlock::getSymbValuesFromParamName(const std::string&) const
{
    return {};
}

int VNBlock::unnamed83a() const
{
    return 0;
}
int VNBlock::unnamed83b() const
{
    return 0;
}

int VNBlock::getCGIRSupportLevel() const
{
    return 0;
}

int VNBlock::unnamed85() const
{
    return 0;
}

void VNBlock::setExeGraphVertexTypeNum(int number)
{
    mExeGraphVertexTypeNum = number;
}

int VNBlock::getExeGraphVertexTypeNum(int, int) const
{
    // The block stores a single number and gives it for every vertex, whatever the two arguments
    // are.
    return mExeGraphVertexTypeNum;
}

bool VNBlock::getExeGraphDependencyBetweenNodes(int, int, int, int, std::string*, int) const
{
    return false;
}

std::string VNBlock::getBlockIconKey() const
{
    return {};
}

void VNBlock::fillBlockGraphicalDescriptor(VNBlockGraphicalDescriptor&) const {}

bool VNBlock::isZCEnabled() const
{
    return false;
}

bool VNBlock::requestSmoothOutputAtMinorTimeSteps() const
{
    return false;
}

int VNBlock::unnamed87a() const
{
    return 0;
}

std::vector<int> VNBlock::unnamed87b() const
{
    return {};
}

double VNBlock::getGrBlkMaxFreqHz() const
{
    return 0.0;
}

bool VNBlock::isSrcBlockForAutoCalculation() const
{
    return false;
}

bool VNBlock::unnamed89() const
{
    return true;
}

// ---- identity ----------------------------------------------------------------------------------

const vnsvString& VNBlock::getBlockTypeName() const noexcept
{
    // The result is a reference, so the empty name needs static storage to outlive the call.
    static const vnsvString none;
    return mType == nullptr ? none : mType->typeName;
}

void VNBlock::setTypeRecord(const VNBlockTypeRecord* record) noexcept
{
    mType = record;
    // The graph is told after the record has been replaced, so anything it looks up in response
    // sees the new type.
    if (vnGraph* g = getGraph()) {
        g->blockTypeChanged();
    }
}

VNBlock* VNBlock::Handle2Block(double handle) noexcept
{
    // The cast is checked at run time: a handle that belongs to some other kind of object, such as
    // a port, gives null.
    return dynamic_cast<VNBlock*>(Handle2Object(handle));
}

// Joins the graph's path and the block's name with a slash: in graph \"m/sub\" a block named Gain
// gives \"m/sub/Gain\". A block outside a graph gives its bare name. The flag is ignored, and
// false is always passed to the graph.
std::u16string VNBlock::getFullPath(bool) const
{
    const vnGraph* g = getGraph();
    if (g == nullptr) {
        return getName();
    }
    return g->getFullPath(false) + u"/" + getName();
}

std::u16string VNBlock::getCompFullPath() const
{
    // The base block has no separate compiled path, so this is its ordinary path.
    return getFullPath(false);
}

// ---- diagnostics -------------------------------------------------------------------------------

vnsvDiagnosticImpl* VNBlock::CreateDiagnostic(const resource_core::BaseMsgID& message, const char* text, const char*) const
{
    // The handle is held in a local because the call takes an address and a count. That address is
    // valid only until this function returns.
    const double handle = getHandle();
    return vnsvCreateDiagnostic(&handle, 1, message, text);
}

vnsvDiagnosticImpl* VNBlock::CreateDiagnostic(const double* handles, int count, const resource_core::BaseMsgID& message,
                                              const char* text)
{
    return vnsvCreateDiagnostic(handles, count, message, text);
}

void VNBlock::CreateDiagnosticAndThrow(const resource_core::BaseMsgID& message, const char* text) const
{
    vnsvThrowIExceptionFromDiagnostic(CreateDiagnostic(message, text));
}

void VNBlock::ThrowException(vnsvDiagnosticImpl*& diagnostic) const
{
    vnsvThrowIExceptionFromDiagnostic(diagnostic);
}

void VNBlock::ThrowException(vnsvDiagnosticImpl*&& diagnostic) const
{
    // A named rvalue reference is itself an lvalue, so this overload lets callers pass a temporary
    // pointer directly, as CreateDiagnostic returns it, into the same path as the overload above.
    vnsvThrowIExceptionFromDiagnostic(diagnostic);
}

void VNBlock::ThrowMemoryAllocationError() const
{
    // The pointer needs a name here, as it is handed on as an lvalue like in the overloads above.
    vnsvDiagnosticImpl* d = vnsvCreateOutOfMemoryDiagnostic();
    vnsvThrowIExceptionFromDiagnostic(d);
}

void VNBlock::ReportWarning(vnsvDiagnosticImpl*& diagnostic) const
{
    vnsvReportAsWarning(diagnostic);
}

void VNBlock::ReportWarning(vnsvDiagnosticImpl*&& diagnostic) const
{
    vnsvReportAsWarning(diagnostic);
}

void VNBlock::DiscardDiagnostic(vnsvDiagnosticImpl*& diagnostic)
{
    vnsvDiscardDiagnostic(diagnostic);
}

// ---- rates -------------------------------------------------------------------------------------

void VNBlock::registerBlockRate(const SampleTimeHandle& rate)
{
    // The result of setCompBlockRate is dropped; a caller that needs it calls that function
    // directly.
    setCompBlockRate(rate);
}

bool VNBlock::setCompBlockRate(SampleTimeHandle rate)
{
    // The handle is a by-value copy, so whatever the call does with its argument leaves the
    // caller's handle as it was.
    return BlockSamplingInfo::setBlockRate(getSamplingInfo(), this, rate, true);
}

void VNBlock::registerInputPortRate(int port, const SampleTimeHandle& rate)
{
    setCompInputPortRate(port, rate);
}

bool VNBlock::setCompInputPortRate(int port, SampleTimeHandle rate)
{
    return BlockSamplingInfo::setInputPortRate(this, port, rate);
}

void VNBlock::registerOutputPortRate(int port, const SampleTimeHandle& rate)
{
    // Unlike the input side, this goes straight to BlockSamplingInfo, so there is no setter in
    // between that reports a result.
    BlockSamplingInfo::setOutputPortRate(this, port, rate);
}

void VNBlock::registerIndexedRate(int index, const SampleTimeHandle& rate)
{
    BlockSamplingInfo::setIndexedRate(this, index, rate);
}

VNBlock::SampleTimeHandle VNBlock::createRate(double period, double offset)
{
    return vnexec::execspec::sampletime::SampleTime::create(period, offset);
}

VNBlock::SampleTimeHandle VNBlock::createRate(const vnexec::execspec::rate::RateSpec& spec,
                                              const std::u16string& taskName)
{
    return vnexec::execspec::sampletime::SampleTime::create(spec, taskName);
}

VNBlock::SampleTimeHandle VNBlock::createModelWideEventRate(vnexec::execspec::clock::EventType type,
                                                            const std::u16string& name)
{
    return vnexec::execspec::sampletime::ModelWideEventSampleTime::create(type, name);
}

vnexec::execspec::app::Application* VNBlock::getTTR() const
{
    // The pointer returned points into the diagram and must not be used after the diagram is gone.
    // It is null when the block has no diagram.
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    return diagram == nullptr ? nullptr : &diagram->getExecutionPlan();
}

// ---- engine services ---------------------------------------------------------------------------

VnContextService* VNBlock::getContextService(const std::string& name) const
{
    return mContext == nullptr ? nullptr : mContext->getContextService(name);
}

// ---- capabilities ------------------------------------------------------------------------------

VnBlockCapabilities* VNBlock::AllocCapabilities(int set)
{
    // Replaces any earlier capabilities, so pointers obtained from getCapabilities before this
    // call become invalid. The block owns the new object, and the pointer returned is only a view
    // of it.
    mCapabilities = std::make_unique<VnBlockCapabilities>();
    mCapabilities->set = set;
    return mCapabilities.get();
}

// ---- what the engine keeps with the block ------------------------------------------------------

void VNBlock::FreeEngineRecord::operator()(void* record) const noexcept
{
    // Must stay paired with the utCalloc in allocEngineRecord; plain delete would not match that
    // allocator.
    utFree(record);
}

void VNBlock::allocEngineRecord()
{
    void* record = utCalloc(1, ENGINE_RECORD_SIZE);
    // utCalloc reports failure by null, which becomes an exception here. It is thrown before the
    // reset below, so a record from an earlier call survives a failed allocation.
    if (record == nullptr) {
        throw fl::except::bad_alloc();
    }
    // From here the smart pointer owns the zero-filled record, and any earlier one is freed
    // through FreeEngineRecord.
    mEngineRecord.reset(record);
}

bool VNBlock::isConcatBlockInVectorMode() const
{
    // Only Concatenate blocks are asked for the parameter, so a Mode parameter of another block
    // type cannot give a true answer.
    if (getBlockType() != CONCATENATE_BLOCK) {
        return false;
    }
    const vnDialogInfo* info = getDialogInfo();
    for (int i = 0; i < static_cast<int>(info->prmDescs.size()); ++i) {
        if (BlockUtilities::DialogInfoUtilities::gdi_param_name(info, i) != "Mode") {
            // The first parameter called Mode settles the answer, since every path below this test
            // returns. If there is none, the loop runs out and the answer is false.
            continue;
        }
        const char* value = getGrParamValue(i, false);
        if (value == nullptr) {
            return false;
        }
        const std::string text(value);
        static constexpr std::string_view vector = "vector";
        // Compares without regard to case: \"Vector\" and \"VECTOR\" match, while \"Vectors\"
        // fails on its length of 7 against 6. The sizes must be compared first, because std::equal
        // takes its count from the text alone and would read past the end of a shorter word.
        return text.size() == vector.size() &&
               std::equal(text.begin(), text.end(), vector.begin(), [](char a, char b) {
                   // The conversion to unsigned char is needed because std::tolower is undefined
                   // for negative values other than EOF, which a plain char can hold. Only the
                   // first character is lowered, as the constant is already in lower case.
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    }
    return false;
}
