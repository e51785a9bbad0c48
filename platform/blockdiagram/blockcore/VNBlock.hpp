#pragma once
// The base class of every block.
//
// A block is its graphical part (VNRootBlock: name, graph, ports, dialog parameters), its compiled
// part (VNCompBlock: compiled port attributes, flag words, compiler data, rates) and this class:
// the type record, the block's flag words, its engine-side block context, its pre-compile record
// and the virtual operations the engine calls, declared once in their fixed slot order. Operations
// the outside base declares without a name carry placeholder names after their slot (unnamedNN);
// blocks override them by that name.
//
// Blocks are allocated zero-filled (operator new below), so factories may also construct into
// storage of their own taken with array new; delete frees either way. A block in a graph belongs to
// the graph; deleting it takes it out of the graph first.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlock.hpp"
#include "platform/blockdiagram/sampletime/EventType.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/VNRateLoc.hpp"
#include "platform/blockdiagram/typesystem/DimensionsMode_T.hpp"
#include "platform/blockdiagram/typesystem/VnPropagatedInfo.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BlockCopyInfo;
namespace vnexec::execspec::app {
class Application;
}
struct SFcnRec;
struct VnMuxBusCreatorRecord;
struct dxArray_tag;
class BusTypeRelationDataBase;
class VNBlockGraphicalDescriptor;
class VNConnectionInfoToken;
class VNExecBlock;
class VNPrmDesc;
class VnBlockContext;
class VnContextService;
class VnSigHierInfoIter;
class VnSigHierInfo;
class StateAccessCompInfo;
class StateAccessExecInfo;
struct SubsystemInfoRecord;
class vnGraph;
class vnPort;
class vnsvDiagnosticImpl;
class vnsvString;
struct BdWriteInfo;
struct BlockOpenRec_tag;
struct VNBlockTypeRecord;
struct VnBlockCapabilities;
struct WinRec_tag;
struct krpoint;
struct krrect;
struct DomainPortType;
struct vnSnapPoint;
struct vnChecksumInfoRec;
enum BusType_T : int;
enum VNBlkVirtualQueryType : int;
enum vnEvalParamsSimulationMode : int;
namespace BlockAccess {
class AccessStateInterface;
}
namespace VNBlockIcon {
struct IconData;
}
namespace resource_core {
class BaseMsgID;
}
namespace vn::fcncall {
class GraphFunctionCatalog;
}
namespace vngc {
struct VnBusSourceInfo;
}

// What a port block answers about itself: kind 4 with number and sub-index 0 is "no port block".
struct VN_EXPORT VNPortBlockInfo {
    std::int32_t kind = 4;
    std::int64_t number = 0;
    std::int64_t subIndex = 0;
};

class VN_EXPORT VNBlock : public VNCompBlock {
public:
    using SampleTimeHandle = vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>;

    // Bits of the 16-bit block flag word.
    static constexpr std::uint16_t BLK_FLAG_SYNTHESIZED = 0x20; // synthesized by the engine
    static constexpr std::uint16_t BLK_FLAG_VIRTUAL = 0x200;    // a virtual block (subsystem: virtual subsystem)
    static constexpr std::uint16_t BLK_FLAG_NON_GRAPHICAL = 0x4000; // a block the editor does not draw

    VNBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    VNBlock& operator=(const VNBlock&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* storage) noexcept;

    // ---- virtual operations, in slot order ----------------------------------------------------
    // 1-3
    int getObjectType() const override; // 9
    std::u16string getVantricObjectName() const override;
    std::u16string getObjectPath() const override;
    ~VNBlock() override;
    // 4
    virtual void unnamed04a();
    virtual int unnamed04b();
    virtual void unnamed04c();
    virtual void unnamed04d();
    virtual void unnamed04e();
    virtual void unnamed04f();
    // 5-13
    virtual VNPortBlockInfo getPortBlockInfo() const;
    virtual int getBlockInterfaceElementType() const;
    virtual void InitGrSigHierAndBusTypePropInfo();
    virtual int unnamed07() const;
    virtual bool unnamed08() const; // flag 0x4 of the type record's flag byte
    virtual bool unnamed09() const; // state-owner query
    virtual bool getGrIsStateOwnerBlock() const;
    virtual int unnamed11() const;
    virtual bool getGrCanBePlacedWithinIRTSystem() const;
    virtual bool getGrIsStateAccessorBlock() const;
    // 14-19
    virtual void registerGraphFunctions(vn::fcncall::GraphFunctionCatalog& catalog);
    virtual std::u16string unnamed15a() const;
    virtual std::u16string unnamed15b() const;
    virtual const char* getGrPortDomain(int port) const;
    virtual int getGrPortFixedType(int port) const;
    virtual int getGrPortFixedDirection(int port) const;
    virtual std::vector<vnPort*> getGrVirtuallyConnectedPorts(int port) const;
    virtual bool unnamed17() const;
    virtual std::shared_ptr<BlockCopyInfo> createCopyInfo() const;
    virtual void setCopyInfo(std::shared_ptr<BlockCopyInfo> info); // unnamed in the outside base
    // 20-28
    virtual void AllocateCompiledData();
    virtual void FreeCompiledData();
    virtual void unnamed21a();
    virtual int unnamed21b() const;
    virtual int unnamed21c() const; // -1
    virtual bool getRequireSimThruCG() const;
    virtual void unnamed23();
    virtual vnsvDiagnosticImpl* InitPreCompData();
    virtual void unnamed25();
    virtual void DestroyDataForExecution();
    virtual VNExecBlock* CreateExecutionBlock();
    virtual int unnamed28() const;
    // 29-35
    virtual VNBlock* Clone() const = 0;
    virtual void unnamed30();
    virtual void DoPostInteractiveCopyToGraphFcn();
    // Copies the block into the graph under the new name (empty: the same name); the copy is stored
    // through `out`. The three integers and the option are the engine's.
    virtual vnsvDiagnosticImpl* CopyToGraph(vnGraph* destination, const std::u16string& newName, int a, int b, int c,
                                            int option, VNBlock** out);
    virtual void Draw(WinRec_tag* window, const krrect* rect);
    virtual void PrepareIconData(VNBlockIcon::IconData* data);
    virtual std::u16string GetBaseName() const;
    virtual void unnamed35();
    // 36
    virtual vnsvDiagnosticImpl* Open(BlockOpenRec_tag* record);
    virtual vnsvDiagnosticImpl* Close();
    // The external callbacks run the callback the user gave the block: the block context's
    // runBlockCallback with the operation's name (null without a context).
    virtual vnsvDiagnosticImpl* CopyCallbackExternal();
    virtual vnsvDiagnosticImpl* DeleteCallbackExternal();
    virtual vnsvDiagnosticImpl* UndoDeleteCallbackExternal();
    virtual vnsvDiagnosticImpl* LoadCallbackExternal();
    virtual vnsvDiagnosticImpl* ModelCloseCallbackExternal();
    virtual vnsvDiagnosticImpl* PreDeleteCallbackExternal();
    virtual vnsvDiagnosticImpl* PreSaveCallbackExternal();
    virtual vnsvDiagnosticImpl* PostSaveCallbackExternal();
    virtual vnsvDiagnosticImpl* InitCallbackExternal();
    virtual vnsvDiagnosticImpl* StartCallbackExternal();
    virtual vnsvDiagnosticImpl* PauseCallbackExternal();
    virtual vnsvDiagnosticImpl* ContinueCallbackExternal();
    virtual vnsvDiagnosticImpl* StopCallbackExternal();
    virtual vnsvDiagnosticImpl* NameChangeCallbackExternal();
    virtual vnsvDiagnosticImpl* PathChangeCallbackExternal();
    virtual vnsvDiagnosticImpl* ClipboardCallbackExternal();
    virtual vnsvDiagnosticImpl* DestroyCallbackExternal();
    virtual vnsvDiagnosticImpl* PreCopyCallbackExternal();
    // 37-43: three operations forward to targets among the unnamed ones of 43 (A = unnamed43f,
    // B = unnamed43g, C = unnamed43h), so an override of a target receives the forwarded calls.
    virtual void unnamed37();
    virtual void DeleteCallbackInternal(); // forwards to A
    virtual void unnamed39();
    virtual int unnamed40(); // forwards to B
    virtual void unnamed41a();
    virtual void unnamed41b();
    virtual void unnamed41c();
    virtual void unnamed41d();
    virtual void unnamed41e();
    virtual void unnamed41f();
    virtual void unnamed41g();
    virtual void unnamed41h();
    virtual int unnamed42(); // forwards to C
    virtual void unnamed43a();
    virtual void unnamed43b();
    virtual void unnamed43c();
    virtual void unnamed43d();
    virtual void unnamed43e();
    virtual void unnamed43f(); // A
    virtual int unnamed43g();  // B
    virtual int unnamed43h();  // C
    virtual void unnamed43i();
    // 44-48
    virtual void CloseChildren();
    virtual void DisplayName(bool show);
    virtual void HideAutomaticName();
    virtual void DrawPorts();
    // Renames the block; a diagnostic when the new name is empty.
    virtual vnsvDiagnosticImpl* NameChange(const vnsvString& newName);
    virtual void UnitChange();
    virtual void DrawHandles();
    virtual vnPort* getGrPortNearestToPoint(const krpoint& point) const;
    virtual int HandleToCursorShape(int handle) const;
    // The snap point of a line of the port type at the point (false: none).
    virtual bool LocateSegmentSnapPoint(const krpoint& point, const DomainPortType& type, vnSnapPoint& snap) const;
    // A new port of the type at the point (null: none).
    virtual vnPort* CreatePortAtPoint(const krpoint& point, const DomainPortType& type);
    virtual int unnamed46a() const;
    virtual int unnamed46b() const;
    // Whether the block's kind is one that synchronous state semantics does not support (a block
    // class answers for itself; false here).
    virtual bool isHardwareUnsupportedBlock() const;
    virtual bool IsPointOnBlock(const krpoint& point) const;
    virtual int unnamed48() const;
    // 49-60
    virtual void DialogCallback(int paramIndex);
    virtual bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const;
    virtual int unnamed51() const;
    virtual bool isLoggingBlock() const;
    virtual int unnamed53() const;
    virtual bool isInstrumentationBlock() const;
    virtual StateAccessCompInfo* createStateAccessCompInfo();
    virtual StateAccessExecInfo* createStateAccessExecInfo();
    // Why the block cannot own the state a reader or writer names: a diagnostic, returned (null
    // here).
    virtual vnsvDiagnosticImpl* getInvalidStateOwnerReason() const;
    virtual vnsvDiagnosticImpl* checkStateOwnerBlkAfterBusTypeProp();
    virtual vnsvDiagnosticImpl* checkStateOwnerBlkAfterDoPostProp();
    virtual int unnamed56() const;
    virtual BlockAccess::AccessStateInterface* getAccessStateInterface(const std::u16string& stateName);
    virtual std::vector<std::u16string> getAccessedStateNames() const;
    virtual void unnamed58();
    virtual void DoPostPropagationTasks();
    virtual void unnamed60();
    // 61-66
    virtual void DefineCoverage();
    virtual void XCG(BdWriteInfo* info);
    virtual void XCGCG(void* codeGenerationBlock);
    virtual void OptimizationMsg();
    virtual int unnamed63a() const;
    virtual int unnamed63b() const;
    virtual void EvalDlgPrms(int mode);
    virtual void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode);
    virtual void UpdateStoredPrmValues(const VNExecBlock* execBlock);
    virtual void DestroyDlgPrmCache();
    virtual void UpdateBlockPostRTPTransform();
    virtual void InitOrCheckPreCompileData();
    virtual int unnamed66a() const;
    // The S-Function's own check of its port attributes before propagation goes on (1 data type,
    // 2 complexity); a diagnostic or null. Unnamed in the outside base.
    virtual vnsvDiagnosticImpl* checkSFcnPortAttributes(int attribute);
    // 67: store on the block's own compiled ports (data type, symbolic dimensions and unit by the
    // store rule); the default setters give every unset port the diagram's default.
    virtual void setCompInputPortDataTypeFcn(int port, int dataType);
    virtual void setCompOutputPortDataTypeFcn(int port, int dataType);
    virtual void setDefaultCompiledPortDataTypeFcn();
    virtual void setCompInputPortSymbolicDimsFcn(int port, int id);
    virtual void setCompOutputPortSymbolicDimsFcn(int port, int id);
    virtual void setCompInputPortUnitFcn(int port, int unit);
    virtual void setCompOutputPortUnitFcn(int port, int unit);
    virtual void setDefaultCompiledPortUnitFcn();
    virtual void setCompInputPortComplexSignalFcn(int port, int complexity);
    virtual void setCompOutputPortComplexSignalFcn(int port, int complexity);
    virtual void setDefaultCompiledPortComplexSignalsFcn();
    virtual void setCompInputPortDimsFcn(int port, const VnDims& dims);
    virtual void setCompOutputPortDimsFcn(int port, const VnDims& dims);
    virtual void setDefaultCompPortDimsFcn();
    // 68-76
    virtual void setCompInputPortDimensionsModeFcn(int port, const VnPropagatedInfo<DimensionsMode_T>* mode);
    virtual void setCompInputPortSamplingModeFcn(int port, const VnPropagatedInfo<int>* mode);
    // Registers the rate the pre-compile record asks for (inherited when it asks for none).
    virtual void initSampleTimes();
    virtual void setCompInputPortTsFcn(int port, const SampleTimeHandle& rate);
    virtual void setCompOutputPortTsFcn(int port, const SampleTimeHandle& rate);
    // Fills `out` with the rates to set at locations of the block that have no connection (the
    // location asked about is (locType, index)); the default leaves `out` as it is.
    virtual void collectConnectionLessRatesToSet(VNRateLoc::RateLocType locType, int index,
                                                 VNRateLocAndSampleTimeList& out);
    // The engine replaced a sample time of the block by another; the default does nothing.
    virtual void AdjustBlockSampleTimes(const SampleTimeHandle& oldRate, const SampleTimeHandle& newRate);
    // The input ports that take part in bus expansion (an array the caller frees, and its length).
    virtual void getBusInportsFcn(int** ports, int* count) const;
    virtual int unnamed71() const;
    virtual void setInputPortSigHierInfoFcn(int port, const VnSigHierInfo* info);
    virtual void setInputPortBusTypeFcn(int port, BusType_T busType);
    virtual void initBlockBusTypeFcn(BusTypeRelationDataBase* database);
    virtual int getBusExpansionPolicy() const; // -1
    // Sets the block up for the expanded bus at the position (the two blocks are the engine's).
    virtual int parameterizeBusExpandedBlock(VNBlock* first, VNBlock* second, const VnSigHierInfoIter* it);
    virtual std::string getBusObjectNameFromDialog() const;
    // The block's own answer whether its output port is the source of a bus (the bus-source
    // helpers ask it for the block kinds that answer for themselves). Base: false.
    virtual bool unnamed74a(int port) const;
    virtual std::vector<int> unnamed74b() const;
    virtual void walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool flag) const;
    virtual void walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool flag) const;
    // The bus-source walk at the block's port: the ports the walk goes on from (a block that passes
    // the bus on leaves the record on the ports it passes). The base answers the block context's
    // walk (none without a context).
    virtual std::vector<vnPort*> busSourcePropWalkThru(const vnPort* port, const vngc::VnBusSourceInfo* info,
                                                       int flag) const;
    // The name of the block's dialog source (null: the default dialog).
    virtual const char* getDialogController() const;
    // The name of the modelling domain the block belongs to ("DiscreteEvent" for the discrete-event
    // domain blocks); null for a block of no domain.
    virtual const char* getDomainName() const;
    // 77
    virtual void PropagateLogicalInputPortDataType(int port);
    virtual void PropagateLogicalInputPortComplexSignal(int port);
    virtual void PropagateLogicalInputPortDims(int port);
    // Parameter ports: the input port that feeds the descriptor's parameter (per the type record)
    // takes the value when it has none yet.
    virtual void PropagateOrSetPrmPortDims(const VNPrmDesc* desc, const VnDims& dims);
    virtual void PropagateOrSetPrmPortDataType(const VNPrmDesc* desc, int dataType);
    virtual void PropagateOrSetPrmPortComplexity(const VNPrmDesc* desc, int complexity);
    virtual void PropagateResetPortDims(int port);
    virtual void PropagateResetPortDataType(int port);
    virtual void PropagateResetPortComplexity(int port);
    virtual void PropagateEnablePortDims(int port);
    virtual void PropagateEnablePortDataType(int port);
    virtual void PropagateEnablePortComplexity(int port);
    // The capabilities record (AllocCapabilities makes it; null before).
    virtual const VnBlockCapabilities* getCapabilities() const;
    // 78-89
    virtual void unnamed78();
    // Throws when the block may not be placed in the graph; accepts every graph.
    virtual void checkCanAddToGraph(bool atRoot, const vnGraph* graph);
    virtual void AddToStructuralChecksum(vnChecksumInfoRec* info);
    virtual int unnamed81a() const;
    virtual int unnamed81b() const;
    virtual std::vector<std::string> getSymbValuesFromParamName(const std::string& paramName) const;
    virtual int unnamed83a() const;
    virtual int unnamed83b() const;
    virtual int getCGIRSupportLevel() const;
    virtual int unnamed85() const;
    virtual void setExeGraphVertexTypeNum(int number);
    virtual int getExeGraphVertexTypeNum(int vertexType, int vertexMode) const;
    // Whether the execution graph has an edge from the source vertex (type, index) to the destination
    // vertex; the reason text, when given, may say why. Base: none.
    virtual bool getExeGraphDependencyBetweenNodes(int srcType, int srcIndex, int dstType, int dstIndex,
                                                   std::string* reason, int extra) const;
    virtual std::string getBlockIconKey() const;
    virtual void fillBlockGraphicalDescriptor(VNBlockGraphicalDescriptor& descriptor) const;
    virtual bool isZCEnabled() const;
    virtual bool requestSmoothOutputAtMinorTimeSteps() const;
    virtual int unnamed87a() const;
    virtual std::vector<int> unnamed87b() const;
    virtual double getGrBlkMaxFreqHz() const;
    virtual bool isSrcBlockForAutoCalculation() const;
    virtual bool unnamed89() const; // true

    // ---- identity ----------------------------------------------------------------------------
    InternalBlockTypeEnum getBlockType() const noexcept { return mType == nullptr ? UNKNOWN_BLOCK : mType->type; }
    const vnsvString& getBlockTypeName() const noexcept;
    const VNBlockTypeRecord* getTypeRecord() const noexcept { return mType; }
    // Where the type record pointer and the block flags lie (a run that is about to visit many blocks
    // fetches them early).
    const void* getTypeRecordAddress() const noexcept { return &mType; }
    // Replaces the block's type record (not owned; it must outlive the block), and tells the block's
    // graph, which keeps its blocks of some types apart.
    void setTypeRecord(const VNBlockTypeRecord* record) noexcept;

    std::uint16_t getBlockFlags() const noexcept { return mFlags; }
    void setBlockFlags(std::uint16_t flags) noexcept { mFlags = flags; }
    bool testBlockFlag(std::uint16_t mask) const noexcept { return (mFlags & mask) != 0; }
    void setBlockFlag(std::uint16_t mask, bool on) noexcept
    {
        mFlags = static_cast<std::uint16_t>(on ? (mFlags | mask) : (mFlags & ~mask));
    }
    // The 64-bit engine attribute word.
    std::uint64_t getAttribWord() const noexcept { return mAttribWord; }
    void setAttribWord(std::uint64_t word) noexcept { mAttribWord = word; }
    // A pointer-sized word the engine keeps in the block (its meaning is the engine's; 0 in a new
    // block, copied with the block).
    std::uintptr_t getEngineWord() const noexcept { return mEngineWord; }
    void setEngineWord(std::uintptr_t word) noexcept { mEngineWord = word; }

    // The block's commented status: 0 uncommented; any other value (1 commented out, 2 commented
    // through) a commented block.
    int getCommentedStatus() const noexcept { return mCommentedStatus; }
    // The block's session identifier (SID): unique among the blocks of its diagram; 0 until given.
    std::uint32_t getSID() const noexcept { return mSID; }
    void setSID(std::uint32_t sid) noexcept { mSID = sid; }
    void setCommentedStatus(int status) noexcept { mCommentedStatus = status; }

    // Whether other blocks may read or write the block's state from elsewhere in the diagram.
    bool hasExternalAccessToState() const noexcept { return mExternalStateAccess; }
    void setExternalAccessToState(bool on) noexcept { mExternalStateAccess = on; }

    VnBlockContext* getBlockContext() const noexcept { return mContext; }
    void setBlockContext(VnBlockContext* context) noexcept { mContext = context; }

    // The live block with the handle, or null (also for the handle of another kind of object).
    static VNBlock* Handle2Block(double handle) noexcept;

    // The clone byte: bit 0 marks a block made by cloning (every copy made with the copying
    // constructor carries it).
    std::uint8_t getCloneByte() const noexcept { return mCloneByte; }
    void setCloneByte(std::uint8_t value) noexcept { mCloneByte = value; }
    bool getIsClone() const noexcept { return (mCloneByte & 0x1) != 0; }
    // The engine's being-evaluated mark: set while the block's parameters are being evaluated, so
    // that blocks that evaluate each other (an Inport and its shadows) stop at the one under way.
    bool getBeingEvaluated() const noexcept { return mBeingEvaluated; }
    void setBeingEvaluated(bool on) noexcept { mBeingEvaluated = on; }
    // The run-time methods the block's kind declares (VnBlockMethod bits), and the compiled method
    // word (suppression marks, zero-crossing flags; VnBlockMethods.hpp).
    std::uint32_t getDeclaredMethods() const noexcept { return mDeclaredMethods; }
    void setDeclaredMethods(std::uint32_t methods) noexcept { mDeclaredMethods = methods; }
    std::uint32_t getCompMethodFlags() const noexcept { return mCompMethodFlags; }
    void setCompMethodFlags(std::uint32_t flags) noexcept { mCompMethodFlags = flags; }
    // A Concatenate block whose "Mode" parameter is "Vector", compared without regard to case.
    bool isConcatBlockInVectorMode() const;

    // The path from the diagram's name down to the block, levels joined by '/'. The flag is not used.
    std::u16string getFullPath(bool flag = false) const;
    std::u16string getCompFullPath() const;

    // The stored copy information (setCopyInfo).
    const std::shared_ptr<BlockCopyInfo>& getCopyInfo() const noexcept { return mCopyInfo; }

    // ---- diagnostics --------------------------------------------------------------------------
    // A new diagnostic about this block; the text is the help key (callers pass it empty) and the
    // extra text, an argument-position list the platform interprets, is not used here.
    vnsvDiagnosticImpl* CreateDiagnostic(const resource_core::BaseMsgID& message, const char* text,
                                         const char* extra = nullptr) const;
    // A new diagnostic about the given objects.
    static vnsvDiagnosticImpl* CreateDiagnostic(const double* handles, int count, const resource_core::BaseMsgID& message,
                                                const char* text);
    [[noreturn]] void CreateDiagnosticAndThrow(const resource_core::BaseMsgID& message, const char* text) const;
    // Throws the diagnostic (taken over; a null one throws an internal error).
    [[noreturn]] void ThrowException(vnsvDiagnosticImpl*& diagnostic) const;
    [[noreturn]] void ThrowException(vnsvDiagnosticImpl*&& diagnostic) const;
    [[noreturn]] void ThrowMemoryAllocationError() const;
    // Reports the diagnostic as a warning (taken over; null reports nothing).
    void ReportWarning(vnsvDiagnosticImpl*& diagnostic) const;
    void ReportWarning(vnsvDiagnosticImpl*&& diagnostic) const;
    // Releases a diagnostic that is neither thrown nor reported.
    static void DiscardDiagnostic(vnsvDiagnosticImpl*& diagnostic);

    // ---- rates ------------------------------------------------------------------------------
    // Registers the handle as the block's compiled rate (through setCompBlockRate).
    void registerBlockRate(const SampleTimeHandle& rate);
    bool setCompBlockRate(SampleTimeHandle rate);
    void registerInputPortRate(int port, const SampleTimeHandle& rate);
    bool setCompInputPortRate(int port, SampleTimeHandle rate);
    void registerOutputPortRate(int port, const SampleTimeHandle& rate);
    // Registers the handle as the block's rate of the index (BlockSamplingInfo::setIndexedRate).
    void registerIndexedRate(int index, const SampleTimeHandle& rate);
    // A rate of the (period, offset) pair (SampleTime::create).
    static SampleTimeHandle createRate(double period, double offset);
    // A rate of the (period, offset, rate type) record bound to the named explicit task (empty: none).
    static SampleTimeHandle createRate(const vnexec::execspec::rate::RateSpec& spec, const std::u16string& taskName);
    // The rate of the named model-wide event of the type (kind 13).
    static SampleTimeHandle createModelWideEventRate(vnexec::execspec::clock::EventType type,
                                                     const std::u16string& name);
    // --- execution plan
    // The execution plan of the block's diagram (null for a block outside a diagram).
    vnexec::execspec::app::Application* getTTR() const;

    // ---- capabilities -------------------------------------------------------------------------
    // Makes (or remakes) the capabilities record for the capability set.
    VnBlockCapabilities* AllocCapabilities(int set);

    // ---- what the engine keeps with the block --------------------------------------------------
    // The subsystem information record the engine attached (null when none). The base does not own
    // it: the subsystem block it is attached to releases it. A copy starts without one.
    SubsystemInfoRecord* getSubsystemInfoRecord() const noexcept { return mSubsystemInfo; }
    void setSubsystemInfoRecord(SubsystemInfoRecord* record) noexcept { mSubsystemInfo = record; }
    // A zero-filled record from the services allocator that the base keeps for the engine and
    // releases with the block (null until allocated; allocating again replaces it). Its contents are
    // the engine's. A copy starts without one.
    void allocEngineRecord();
    const void* getEngineRecord() const noexcept { return mEngineRecord.get(); }
    static constexpr std::size_t ENGINE_RECORD_SIZE = 64;
    // The block's block-type flag word (the engine's bits; copied with the block).
    std::uint32_t getBlockTypeFlags() const noexcept { return mTypeFlags; }
    void setBlockTypeFlag(std::uint32_t mask, bool on) noexcept
    {
        mTypeFlags = on ? (mTypeFlags | mask) : (mTypeFlags & ~mask);
    }
    // Whether the block lies in a hardware (synchronous-semantics) environment: the engine's mark
    // (set from the block's surroundings; false until then, and for a copy), or the graph that holds
    // the block (not a scratch graph) has a state-control manager (configurator kind 0) in effect.
    bool getIsInHardwareEnvironment() const noexcept;
    void setIsInHardwareEnvironment(bool on) noexcept { mInHardwareEnvironment = on; }
    // The rate the block's last parameter evaluation gave (the evaluated-parameter record); the
    // inherited rate until set.
    const vnexec::execspec::rate::RateSpec& getEvaledRateSpec() const noexcept { return mEvaledRateSpec; }
    void setEvaledRateSpec(const vnexec::execspec::rate::RateSpec& spec) noexcept { mEvaledRateSpec = spec; }

    // ---- engine services and further attribute words -----------------------------------------
    // The named service of the block's context (null without a context or such a service).
    VnContextService* getContextService(const std::string& name) const;
    // The second flag byte, the platform's state integer and the signal-hierarchy propagation
    // attribute of the block (the engine's; the bits and values are named where they are set).
    std::uint8_t getSecondFlagByte() const noexcept { return mSecondFlagByte; }
    void setSecondFlagByte(std::uint8_t flags) noexcept { mSecondFlagByte = flags; }
    int getPlatformStateInt() const noexcept { return mPlatformStateInt; }
    void setPlatformStateInt(int value) noexcept { mPlatformStateInt = value; }
    int getSigHierPropAttrib() const noexcept { return mSigHierPropAttrib; }
    void setSigHierPropAttrib(int value) noexcept { mSigHierPropAttrib = value; }
    // The platform flag word of the block (the engine's bits; copied with the block).
    std::uint32_t getPlatformFlagWord() const noexcept { return mPlatformFlagWord; }
    void setPlatformFlagWord(std::uint32_t flags) noexcept { mPlatformFlagWord = flags; }
    bool testPlatformFlagBit(int bit) const noexcept { return bit >= 0 && bit < 32 && ((mPlatformFlagWord >> bit) & 1U) != 0; }
    // A 32-bit member the engine keeps on every block (-1 until set; copied with the block). Its
    // meaning is the engine's; the Outport's factory resets it to 0.
    std::int32_t getEngineMember32() const noexcept { return mEngineMember32; }
    void setEngineMember32(std::int32_t value) noexcept { mEngineMember32 = value; }

    // ---- pre-compile record -------------------------------------------------------------------
    int getPreCompInputPortDataType(int port) const;
    int getPreCompOutputPortDataType(int port) const;
    int getPreCompInputPortComplexSignal(int port) const;
    int getPreCompOutputPortComplexSignal(int port) const;
    int getPreCompInputPortUnit(int port) const;
    int getPreCompOutputPortUnit(int port) const;
    int getPreCompInputPortSymbolicDims(int port) const;
    int getPreCompOutputPortSymbolicDims(int port) const;
    const VnDims& getPreCompInputPortDims(int port) const;
    const VnDims& getPreCompOutputPortDims(int port) const;
    void setPreCompInputPortDataType(int port, int dataType);
    void setPreCompOutputPortDataType(int port, int dataType);
    void setPreCompInputPortComplexSignal(int port, int complexity);
    void setPreCompOutputPortComplexSignal(int port, int complexity);
    void setPreCompInputPortUnit(int port, int unit);
    void setPreCompOutputPortUnit(int port, int unit);
    void setPreCompInputPortSymbolicDims(int port, int id);
    void setPreCompOutputPortSymbolicDims(int port, int id);
    void setPreCompInputPortDims(int port, const VnDims& dims);
    void setPreCompOutputPortDims(int port, const VnDims& dims);
    void setPreCompInputPortDimensionsMode(int port, int mode);
    void setPreCompOutputPortDimensionsMode(int port, int mode);
    void setPreCompInputPortFrameData(int port, int frameData);
    void setPreCompOutputPortFrameData(int port, int frameData);
    // The initial-condition attributes of an output (VNICAttribs).
    void setPreCompOutputPortICAttribs(int port, int attribs);
    // Whether an output's storage may not be reused, and whether it is global in generated code.
    void setPreCompOutputPortNotReusable(int port, bool on);
    bool getPreCompOutputPortNotReusable(int port) const;
    void setPreCompOutputPortGlobalInCG(int port, bool on);
    bool getPreCompOutputPortGlobalInCG(int port) const;
    void setPreCompInputPortBusType(int port, int busType);
    int getPreCompInputPortBusType(int port) const;
    void setPreCompOutputPortBusType(int port, int busType);
    int getPreCompOutputPortBusType(int port) const;
    // The bus-type transition of a port before compilation (the engine's values; 0 until set).
    void setPreCompInputPortBusTypeTransition(int port, int transition);
    int getPreCompInputPortBusTypeTransition(int port) const;
    void setPreCompOutputPortBusTypeTransition(int port, int transition);
    int getPreCompOutputPortBusTypeTransition(int port) const;
    // Whether the input port runs fixed in minor time steps (-1 until set).
    void setPreCompInputPortFixedInMinorStep(int port, bool on);
    int getPreCompInputPortFixedInMinorStep(int port) const;

    // Block-level pre-compile settings.
    std::uint32_t getPreCompFlags() const noexcept { return mPreComp.flags; }
    void setPreCompFlags(std::uint32_t flags) noexcept { mPreComp.flags = flags; }
    int getPreCompTriggerPortIndex() const noexcept { return mPreComp.triggerPortIndex; }
    void setPreCompTriggerPortIndex(int index) noexcept { mPreComp.triggerPortIndex = index; }
    int getPreCompNumModes() const noexcept { return mPreComp.numModes; }
    void setPreCompNumModes(int n) noexcept { mPreComp.numModes = n; }
    bool getPreCompDirectFeedthrough() const noexcept { return mPreComp.directFeedthrough; }
    void setPreCompDirectFeedthrough(bool on) noexcept { mPreComp.directFeedthrough = on; }
    bool getPreCompDisableInputScalarExpansion() const noexcept { return mPreComp.disableInputScalarExpansion; }
    void setPreCompDisableInputScalarExpansion(bool on) noexcept { mPreComp.disableInputScalarExpansion = on; }
    bool getPreCompNDSignalCompliant() const noexcept { return mPreComp.ndSignalCompliant; }
    void setPreCompNDSignalCompliant(bool on) noexcept { mPreComp.ndSignalCompliant = on; }
    // Whether zero-crossing detection is switched off for the block before compilation.
    bool getPreCompZCFindingDisabled() const noexcept { return mPreComp.zcFindingDisabled; }
    void setPreCompZCFindingDisabled(bool on) noexcept { mPreComp.zcFindingDisabled = on; }
    bool getPreCompFixedInMinorStep() const noexcept { return mPreComp.fixedInMinorStep; }
    void setPreCompFixedInMinorStep(bool on) noexcept { mPreComp.fixedInMinorStep = on; }
    bool getPreCompPreserveConstantSampleTime() const noexcept { return mPreComp.preserveConstantSampleTime; }
    void setPreCompPreserveConstantSampleTime(bool on) noexcept { mPreComp.preserveConstantSampleTime = on; }
    int getPrecompDisallowConstTs() const noexcept { return mPreComp.disallowConstTs; }
    // Whether the block requires the rates of its inputs to match.
    bool getPreCompReqInputSampleTimeMatch() const noexcept { return mPreComp.reqInputSampleTimeMatch; }
    void setPreCompReqInputSampleTimeMatch(bool on) noexcept { mPreComp.reqInputSampleTimeMatch = on; }
    void setPrecompDisallowConstTs(int disallow) noexcept { mPreComp.disallowConstTs = disallow; }
    // Whether the block may not take part of a dimension (a state accessor gets its owner's setting).
    bool getPreCompDisallowPartialDimension() const noexcept { return mPreComp.disallowPartialDimension; }
    void setPreCompDisallowPartialDimension(bool on) noexcept { mPreComp.disallowPartialDimension = on; }
    // Rate settings of a block whose ports may run at rates of their own.
    bool getIsPreCompSingleRateBlock() const noexcept { return mPreComp.singleRate; }
    void setIsPreCompSingleRateBlock(bool on) noexcept { mPreComp.singleRate = on; }
    bool getPrecompAllowPortBasedInTriggeredSS() const noexcept { return mPreComp.allowPortBasedInTriggeredSS; }
    void setPrecompAllowPortBasedInTriggeredSS(bool on) noexcept { mPreComp.allowPortBasedInTriggeredSS = on; }
    bool getPrecompAllowConstTsOnPorts() const noexcept { return mPreComp.allowConstTsOnPorts; }
    void setPrecompAllowConstTsOnPorts(bool on) noexcept { mPreComp.allowConstTsOnPorts = on; }
    // The flag word of the rate the block asks for (bit 0: the rate is the block's only, none per port).
    std::uint32_t getPreCompBlockRateFlags() const noexcept { return mPreComp.rateFlags; }
    void setPreCompBlockRateFlags(std::uint32_t flags) noexcept { mPreComp.rateFlags = flags; }
    // The rate the block asks for (period, offset, rate type); none until set, and then the
    // inherited rate (-1, 0, 12). Without a rate type the pair's own is taken.
    bool hasPreCompBlockRateSpec() const noexcept { return mPreComp.hasRateSpec; }
    void setPreCompBlockRateSpec(double period, double offset) noexcept;
    void setPreCompBlockRateSpec(double period, double offset, std::uint8_t rateType) noexcept;
    void setPreCompBlockRateSpec(const vnexec::execspec::rate::RateSpec& spec) noexcept;
    const vnexec::execspec::rate::RateSpec& getPreCompBlockRateSpec() const noexcept { return mPreComp.rate; }
    double getPreCompBlockRatePeriod() const noexcept { return mPreComp.rate.period; }
    double getPreCompBlockRateOffset() const noexcept { return mPreComp.rate.offset; }

    // Output discontinuities, the continuous sample time refused, the reset-port index, the vector
    // mode of the port dimensions, the state execution semantics (-1 unset; the values are the
    // engine's), and per port: direct feedthrough and the start phase.
    bool getPreCompOutputHasDiscontinuities() const noexcept { return mPreComp.outputHasDiscontinuities; }
    void setPreCompOutputHasDiscontinuities(bool on) noexcept { mPreComp.outputHasDiscontinuities = on; }
    bool getPreCompDisallowContinuousTs() const noexcept { return mPreComp.disallowContinuousTs; }
    void setPreCompDisallowContinuousTs(bool on) noexcept { mPreComp.disallowContinuousTs = on; }
    int getPreCompResetPortIndex() const noexcept { return mPreComp.resetPortIndex; }
    void setPreCompResetPortIndex(int index) noexcept { mPreComp.resetPortIndex = index; }
    int getPreCompVectorMode() const noexcept { return mPreComp.vectorMode; }
    void setPreCompVectorMode(int mode) noexcept { mPreComp.vectorMode = mode; }
    int getPreCompStateExecSemantics() const noexcept { return mPreComp.stateExecSemantics; }
    void setPreCompStateExecSemantics(int value) noexcept { mPreComp.stateExecSemantics = value; }
    // The same value under the engine's longer name (0 classic only, 1 synchronous only, 3 as a reset
    // parameter port).
    int getPreCompStateExecutionSemantics() const noexcept { return mPreComp.stateExecSemantics; }
    void setPreCompInputPortDirectFeedthrough(int port, bool on);
    bool getPreCompInputPortDirectFeedthrough(int port) const;
    // --- input storage reuse
    // Whether an input's storage may not be shared with other signals.
    void setPreCompInputPortNotReusable(int port, bool on);
    bool getPreCompInputPortNotReusable(int port) const;
    void setPreCompInputPortNeededInStart(int port, bool on);
    bool getPreCompInputPortNeededInStart(int port) const;
    void setPreCompOutputPortComputableInStart(int port, bool on);
    bool getPreCompOutputPortComputableInStart(int port) const;
    // Whether the function call the output issues is explicitly enabled and disabled (0: not).
    void setPreCompOutputPortExplicitFCEnableDisable(int port, int value);
    int getPreCompOutputPortExplicitFCEnableDisable(int port) const;
    // --- referenced-model blocks
    // The number of continuous states the block declares before compilation, and whether it
    // supports concurrent tasks.
    int getPreCompNumContStates() const noexcept { return mPreComp.numContStates; }
    void setPreCompNumContStates(int n) noexcept { mPreComp.numContStates = n; }
    bool getPreCompSupportsConcurrentTasks() const noexcept { return mPreComp.supportsConcurrentTasks; }
    void setPreCompSupportsConcurrentTasks(bool on) noexcept { mPreComp.supportsConcurrentTasks = on; }

    // ---- propagation gateways -----------------------------------------------------------------
    // The engine's way to set a compiled attribute on a block: through the block's own setter.
    static void SetCompInputPortDataTypeGateway(VNBlock* block, int port, int dataType);
    static void SetCompOutputPortDataTypeGateway(VNBlock* block, int port, int dataType);
    static void SetCompInputPortComplexityGateway(VNBlock* block, int port, int complexity);
    static void SetCompOutputPortComplexityGateway(VNBlock* block, int port, int complexity);
    static void SetCompInputPortUnitGateway(VNBlock* block, int port, int unit);
    static void SetCompOutputPortUnitGateway(VNBlock* block, int port, int unit);
    static void SetCompInputPortSymbolicDimsGateway(VNBlock* block, int port, int id);
    static void SetCompOutputPortSymbolicDimsGateway(VNBlock* block, int port, int id);
    static void SetCompDefaultPortDataTypeGateway(VNBlock* block);
    static void SetCompDefaultPortComplexityGateway(VNBlock* block);
    static void SetCompDefaultPortUnitGateway(VNBlock* block);
    static void SetCompDefaultPortSymbolicDimsGateway(VNBlock* block);

    // ---- evaluated dialog parameters ----------------------------------------------------------
    // The value the block's last parameter evaluation gave the named dialog parameter (null: none).
    // The block owns the values it is given; a copy starts without any.
    const dxArray_tag* getEvaledDlgPrmValue(const std::string& name) const noexcept;
    // Takes the value over (made persistent) in place of the earlier one; null removes it.
    void setEvaledDlgPrmValue(const std::string& name, dxArray_tag* value);

    // ---- state signal objects and the compiled sample time ------------------------------------
    // Resolves the signal object of the block's state from its state-name, must-resolve, storage
    // class and type-qualifier parameters into *signalObject (which the block owns; an earlier one
    // is destroyed first). The platform here knows no signal objects: the result is always none.
    vnsvDiagnosticImpl* ResolveSignalObjectsForStates(int nameIndex, int mustResolveIndex, int storageClassIndex,
                                                      int qualifierIndex, dxArray_tag** signalObject);
    // Checks the initial-condition parameter against the state signal object's initial value (or
    // updates the value from it); nothing to check without a signal object. For tests,
    // failSignalObjectChecks(true) makes every check answer a diagnostic.
    vnsvDiagnosticImpl* BlkSigobjInitialValueCheckOrUpdateEDPState(int icIndex, const dxArray_tag* signalObject,
                                                                   int nameIndex);
    static void failSignalObjectChecks(bool on) noexcept;
    // A diagnostic unless the block's compiled rate is discrete (neither continuous nor constant
    // nor unknown).
    vnsvDiagnosticImpl* VerifyCompSampleTimeIsDiscrete() const;

    // ---- post-compile transforms ---------------------------------------------------------------
    // A transform the engine runs on the block after compilation, registered under a name; false
    // when it cannot be registered (an empty name or no function). The registered one of a name, or
    // null.
    using PostCompileTransformFcn = vnsvDiagnosticImpl* (*)(VNBlock* block);
    bool registerPostCompileTransform(const std::string& name, PostCompileTransformFcn transform);
    PostCompileTransformFcn getPostCompileTransform(const std::string& name) const noexcept;

    // ---- post-construction registration -------------------------------------------------------
    // The block base's registration of a new block with its graphical object (the flag is the
    // engine's); whether it happened, and its flag.
    void registerWithGraphicalObject(VNBlock* block, bool flag) noexcept;
    bool getIsRegisteredWithGraphicalObject() const noexcept { return mGrRegistered; }

    // ---- S-function blocks ---------------------------------------------------------------------
    // The S-function information record the engine keeps with an S-function block (null: none).
    // Not owned; a copy starts without one.
    SFcnRec* getSFcnInfo() const noexcept { return mSFcnInfo; }
    // The engine's default decision of an input port's frame setting: the compiled sampling mode of
    // the port becomes the requested setting, and so does that of every output still undecided
    // (-1). The second argument is the engine's. Null, or a diagnostic.
    vnsvDiagnosticImpl* SetDefaultCompInputPortFrameDataFcn(int port, int second, const int* frameData);
    void setSFcnInfo(SFcnRec* info) noexcept { mSFcnInfo = info; }

    // ---- bus-creator and mux blocks ------------------------------------------------------------
    // The bus record the engine keeps with a bus creator or mux block (null: none). Owned by the
    // block; a copy starts without one.
    VnMuxBusCreatorRecord* getMuxBusCreatorRecord() const noexcept { return mMuxBusCreatorRecord.get(); }
    // Gives the block a fresh record (replacing any it had) and answers it.
    VnMuxBusCreatorRecord& allocMuxBusCreatorRecord();

protected:
    // A copy: same type record, flags, context and pre-compile record; no compiled data, no copy
    // information, in no graph.
    VNBlock(const VNBlock& other);

private:
    struct PreCompRecord {
        std::uint32_t flags = 0;
        int triggerPortIndex = -1;
        int numModes = 0;
        int disallowConstTs = 0;
        bool disallowPartialDimension = false;
        bool directFeedthrough = false;
        bool disableInputScalarExpansion = false;
        bool ndSignalCompliant = false;
        bool fixedInMinorStep = false;
        bool zcFindingDisabled = false;
        bool preserveConstantSampleTime = false;
        bool hasRateSpec = false;
        vnexec::execspec::rate::RateSpec rate;
        bool singleRate = false;
        bool allowPortBasedInTriggeredSS = false;
        bool allowConstTsOnPorts = false;
        std::uint32_t rateFlags = 0;
        bool outputHasDiscontinuities = false;
        bool disallowContinuousTs = false;
        int resetPortIndex = -1;
        int vectorMode = 0;
        int stateExecSemantics = -1;
        bool reqInputSampleTimeMatch = false;
        // --- referenced-model blocks
        int numContStates = 0;
        bool supportsConcurrentTasks = false;
    };

    const VNBlockTypeRecord* mType;
    bool mBeingEvaluated = false;
    VnBlockContext* mContext;
    std::uint16_t mFlags = 0;
    std::uint64_t mAttribWord = 0;
    PreCompRecord mPreComp;
    std::uint8_t mSecondFlagByte = 0;
    int mPlatformStateInt = 0;
    int mSigHierPropAttrib = 0;
    std::uint32_t mPlatformFlagWord = 0;
    std::int32_t mEngineMember32 = -1;
    std::shared_ptr<BlockCopyInfo> mCopyInfo;
    std::unique_ptr<VnBlockCapabilities> mCapabilities;
    int mExeGraphVertexTypeNum = 0;
    bool mExternalStateAccess = false;
    int mCommentedStatus = 0;
    std::uint32_t mSID = 0;
    struct FreeEngineRecord {
        void operator()(void* record) const noexcept;
    };
    SubsystemInfoRecord* mSubsystemInfo = nullptr;
    std::unique_ptr<void, FreeEngineRecord> mEngineRecord;
    std::uint32_t mTypeFlags = 0;
    bool mInHardwareEnvironment = false;
    vnexec::execspec::rate::RateSpec mEvaledRateSpec;
    std::uint8_t mCloneByte = 0;
    std::uint32_t mDeclaredMethods = 0;
    std::uint32_t mCompMethodFlags = 0;
    struct DestroyArray {
        void operator()(dxArray_tag* value) const noexcept;
    };
    std::map<std::string, std::unique_ptr<dxArray_tag, DestroyArray>, std::less<>> mEvaledDlgPrms;
    bool mGrRegistered = false;
    std::map<std::string, PostCompileTransformFcn, std::less<>> mPostCompileTransforms;
    SFcnRec* mSFcnInfo = nullptr;
    std::unique_ptr<VnMuxBusCreatorRecord> mMuxBusCreatorRecord;
    std::uintptr_t mEngineWord = 0;
};

// The engine's standard capability set of built-in blocks (fixed point, enumerations, code
// generation, variable-size signals, implicit iteration): the block's capabilities record for it.
VN_EXPORT const VnBlockCapabilities* AllBuiltinFxEnCgVsIiCapabilities(const VNBlock* block);
