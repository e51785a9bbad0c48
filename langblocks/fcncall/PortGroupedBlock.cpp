/*
 * Keeps, for a block whose ports are split into groups, which function-call group or groups each
 * port serves, with the remaining ports in one data group. Setup first puts each port in the data
 * group, then derives per-port lists of group indices and latch marks from the groups; the
 * derivation can also be run the other way. In those lists -1 stands for the data group. Each
 * function-call group owns its initial-value source manager, which moves with the group but is not
 * copied. The rest prints this state and keeps the rates recorded for global data stores.
 */
#include "langblocks/fcncall/PortGroupedBlock.hpp"

#include "langblocks/fcncall/IvSrcMgr.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/GraphPortMap.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"

#include <algorithm>
#include <map>
#include <memory>

namespace {

const char* yesNo(bool value)
{
    return value ? "true" : "false";
}

void printInts(const std::vector<int>& values)
{
    for (const int v : values) {
        vnPrintf(" %d", v);
    }
    vnPrintf("\n");
}

std::string bytesOf(const std::u16string& text)
{
    return ConvertUStringToStdString(text, true);
}

// Keeps a group index from appearing twice for one port, for example when a group names the same
// port both as its function-call input and as a data input.
void appendUnique(std::vector<int>& list, int value)
{
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

// Closes the per-port lists: {} becomes {-1}, {3} stays as it is, and {2, 0} becomes {0, 2}.
// Afterwards no list is empty and front() is the lowest group index.
void finishIndexLists(std::vector<PortGroupedBlock::IdxVect>& lists)
{
    for (PortGroupedBlock::IdxVect& entry : lists) {
        if (entry.empty()) {
            entry.push_back(-1);
        } else if (entry.size() > 1) {
            std::sort(entry.begin(), entry.end());
        }
    }
}

// Accepts both spellings of the data group, the empty list and {-1}, so it gives the same answer
// before and after finishIndexLists. A list such as {0} or {0, 2} is not in the data group.
bool inDataGroup(const PortGroupedBlock::IdxVect& entry)
{
    return entry.empty() || (entry.size() == 1 && entry.front() == -1);
}

const char* const HYPHENS = "--------------------------------------------------------\n";

} // namespace

// The same one-element list that finishIndexLists gives to a port that no function-call group
// names.
const std::vector<int> PortGroupedBlock::mDataPortGroupIdxVect{-1};

// ---- DataPortGroup --------------------------------------------------------------------------------

bool PortGroupedBlock::DataPortGroup::isEmpty() const
{
    // Source port groups do not count: a group with no ports is empty even if mSrcPortGroups has
    // entries.
    return mDataInputPorts.empty() && mDataOutputPorts.empty();
}

void PortGroupedBlock::DataPortGroup::print() const
{
    vnPrintf("    Data Input Ports         :");
    printInts(mDataInputPorts);
    vnPrintf("    Data Output Ports        :");
    printInts(mDataOutputPorts);
    vnPrintf("    Source Port Groups       :");
    printInts(mSrcPortGroups);
}

void PortGroupedBlock::DataPortGroup::printIntVector(const char* label, const std::vector<int>& values)
{
    vnPrintf("%s", label);
    printInts(values);
}

void PortGroupedBlock::DataPortGroup::printBlkVector(const char* label, const std::vector<const VNBlock*>& blocks)
{
    vnPrintf("%s", label);
    for (const VNBlock* block : blocks) {
        // A null block prints as a bare space instead of being followed. The string made by
        // bytesOf lives until the end of the full call, so its c_str() stays valid while it is
        // printed.
        vnPrintf(" %s", block == nullptr ? "" : bytesOf(block->getFullPath(false)).c_str());
    }
    vnPrintf("\n");
}

void PortGroupedBlock::DataPortGroup::printStringSet(const char* label,
                                                     const std::vector<vn::fcncall::QualifiedFunctionName>& names)
{
    vnPrintf("%s", label);
    for (const auto& name : names) {
        vnPrintf(" %s (%s)", name.fFunctionName.c_str(), bytesOf(name.fScopePath).c_str());
    }
    vnPrintf("\n");
}

// ---- FcnCallPortGroup -----------------------------------------------------------------------------

PortGroupedBlock::FcnCallPortGroup::FcnCallPortGroup(int fcnCallInputPort)
    : mFcnCallInputPort(fcnCallInputPort),
      mPreCompRateType(vnexec::execspec::rate::getRateType(-1.0, 0.0)),
      mCompiledTs(vnexec::execspec::sampletime::InheritedSampleTime::getInstance()),
      mFlag1(false),
      mIsPeriodicFcnCall(false),
      mIsServerFcnCall(false),
      mIsGlobalChartLvlFcn(false),
      mIsAsync(true),
      mHasEnableMethod(true),
      mHasDisableMethod(true),
      mHasStartMethod(true),
      mHasSetupRuntimeResourcesMethod(true),
      mHasCleanupRuntimeResourcesMethod(true),
      mHasTerminateMethod(true),
      mHasInitializeMethod(true),
      mFlag13(true),
      mFlag14(true),
      mNeedAbsoluteTime(false),
      mHasAsyncTaskPriority(false),
      mFlag17(false),
      mFlag18(false)
{
}

// The manager is owned through a raw pointer, so the copy starts with none; sharing it would make
// both destructors delete the same object. A copied group therefore has no initial-value sources
// until some are added to it.
PortGroupedBlock::FcnCallPortGroup::FcnCallPortGroup(const FcnCallPortGroup& other)
    : DataPortGroup(other),
      mFcnCallInputPort(other.mFcnCallInputPort),
      mServerFcnName(other.mServerFcnName),
      mFcnCallersInside(other.mFcnCallersInside),
      mLatchedDataInputPorts(other.mLatchedDataInputPorts),
      mMultiDstDataInputPorts(other.mMultiDstDataInputPorts),
      mDataTransferPortGroups(other.mDataTransferPortGroups),
      mMuxedFcnCallPortGroups(other.mMuxedFcnCallPortGroups),
      mAsyncTaskPriority(other.mAsyncTaskPriority),
      mPortGroupTid(other.mPortGroupTid),
      mPeriodicEventTid(other.mPeriodicEventTid),
      mSchedulingPriority(other.mSchedulingPriority),
      mPreCompPeriod(other.mPreCompPeriod),
      mPreCompOffset(other.mPreCompOffset),
      mPreCompRateType(other.mPreCompRateType),
      mCompiledTs(other.mCompiledTs),
      mIvSrcMgr(nullptr),
      mSrcAsyncRtbBlocks(other.mSrcAsyncRtbBlocks),
      mDstAsyncRtbBlocks(other.mDstAsyncRtbBlocks),
      mAccessFcnLatchBuffers(other.mAccessFcnLatchBuffers),
      mBranchFcnCallOrder(other.mBranchFcnCallOrder)
{
    // The flags are not in the initializer list; copyFlags sets them all. A new flag has to be
    // added there, or copies and moves will not carry it.
    copyFlags(other);
}

// Takes the manager and leaves null behind, so the destructor of the source frees nothing. Being
// noexcept matters: a std::vector that grows then moves its groups, whereas copying them would
// drop their managers. Moving the base first touches only the DataPortGroup part, so the members
// read after it are still intact.
PortGroupedBlock::FcnCallPortGroup::FcnCallPortGroup(FcnCallPortGroup&& other) noexcept
    : DataPortGroup(std::move(other)),
      mFcnCallInputPort(other.mFcnCallInputPort),
      mServerFcnName(std::move(other.mServerFcnName)),
      mFcnCallersInside(std::move(other.mFcnCallersInside)),
      mLatchedDataInputPorts(std::move(other.mLatchedDataInputPorts)),
      mMultiDstDataInputPorts(std::move(other.mMultiDstDataInputPorts)),
      mDataTransferPortGroups(std::move(other.mDataTransferPortGroups)),
      mMuxedFcnCallPortGroups(std::move(other.mMuxedFcnCallPortGroups)),
      mAsyncTaskPriority(other.mAsyncTaskPriority),
      mPortGroupTid(other.mPortGroupTid),
      mPeriodicEventTid(other.mPeriodicEventTid),
      mSchedulingPriority(other.mSchedulingPriority),
      mPreCompPeriod(other.mPreCompPeriod),
      mPreCompOffset(other.mPreCompOffset),
      mPreCompRateType(other.mPreCompRateType),
      mCompiledTs(std::move(other.mCompiledTs)),
      mIvSrcMgr(std::exchange(other.mIvSrcMgr, nullptr)),
      mSrcAsyncRtbBlocks(std::move(other.mSrcAsyncRtbBlocks)),
      mDstAsyncRtbBlocks(std::move(other.mDstAsyncRtbBlocks)),
      mAccessFcnLatchBuffers(std::move(other.mAccessFcnLatchBuffers)),
      mBranchFcnCallOrder(other.mBranchFcnCallOrder)
{
    copyFlags(other);
}

// The copy is finished before this group is touched, so an exception while copying leaves it
// unchanged. The copy has no manager, so after the assignment this group has none either and its
// old one is freed.
PortGroupedBlock::FcnCallPortGroup& PortGroupedBlock::FcnCallPortGroup::operator=(const FcnCallPortGroup& other)
{
    if (this != &other) {
        FcnCallPortGroup copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PortGroupedBlock::FcnCallPortGroup& PortGroupedBlock::FcnCallPortGroup::operator=(FcnCallPortGroup&& other) noexcept
{
    // Without this test a self-move would free the group's own manager and move its vectors onto
    // themselves.
    if (this != &other) {
        // Has to come before the pointer is overwritten further down, or the old manager would
        // leak.
        clearIvSrcMgr();
        DataPortGroup::operator=(std::move(other));
        mFcnCallInputPort = other.mFcnCallInputPort;
        mServerFcnName = std::move(other.mServerFcnName);
        mFcnCallersInside = std::move(other.mFcnCallersInside);
        mLatchedDataInputPorts = std::move(other.mLatchedDataInputPorts);
        mMultiDstDataInputPorts = std::move(other.mMultiDstDataInputPorts);
        mDataTransferPortGroups = std::move(other.mDataTransferPortGroups);
        mMuxedFcnCallPortGroups = std::move(other.mMuxedFcnCallPortGroups);
        mAsyncTaskPriority = other.mAsyncTaskPriority;
        mPortGroupTid = other.mPortGroupTid;
        mPeriodicEventTid = other.mPeriodicEventTid;
        mSchedulingPriority = other.mSchedulingPriority;
        mPreCompPeriod = other.mPreCompPeriod;
        mPreCompOffset = other.mPreCompOffset;
        mPreCompRateType = other.mPreCompRateType;
        mCompiledTs = std::move(other.mCompiledTs);
        // Ownership passes here; the source keeps null, so only this group will free the manager.
        mIvSrcMgr = std::exchange(other.mIvSrcMgr, nullptr);
        mSrcAsyncRtbBlocks = std::move(other.mSrcAsyncRtbBlocks);
        mDstAsyncRtbBlocks = std::move(other.mDstAsyncRtbBlocks);
        mAccessFcnLatchBuffers = std::move(other.mAccessFcnLatchBuffers);
        mBranchFcnCallOrder = other.mBranchFcnCallOrder;
        copyFlags(other);
    }
    return *this;
}

// Removing a group from its vector, by pop_back or by destroying the block, is thus enough to free
// its manager.
PortGroupedBlock::FcnCallPortGroup::~FcnCallPortGroup()
{
    clearIvSrcMgr();
}

// Shared by the copy constructor, the move constructor and the move assignment, so the list of
// flags is kept in one place. The source keeps its values.
void PortGroupedBlock::FcnCallPortGroup::copyFlags(const FcnCallPortGroup& other) noexcept
{
    mFlag1 = other.mFlag1;
    mIsPeriodicFcnCall = other.mIsPeriodicFcnCall;
    mIsServerFcnCall = other.mIsServerFcnCall;
    mIsGlobalChartLvlFcn = other.mIsGlobalChartLvlFcn;
    mIsAsync = other.mIsAsync;
    mHasEnableMethod = other.mHasEnableMethod;
    mHasDisableMethod = other.mHasDisableMethod;
    mHasStartMethod = other.mHasStartMethod;
    mHasSetupRuntimeResourcesMethod = other.mHasSetupRuntimeResourcesMethod;
    mHasCleanupRuntimeResourcesMethod = other.mHasCleanupRuntimeResourcesMethod;
    mHasTerminateMethod = other.mHasTerminateMethod;
    mHasInitializeMethod = other.mHasInitializeMethod;
    mFlag13 = other.mFlag13;
    mFlag14 = other.mFlag14;
    mNeedAbsoluteTime = other.mNeedAbsoluteTime;
    mHasAsyncTaskPriority = other.mHasAsyncTaskPriority;
    mFlag17 = other.mFlag17;
    mFlag18 = other.mFlag18;
}

bool PortGroupedBlock::FcnCallPortGroup::isEmpty() const
{
    // A server call or a function-call input makes the group non-empty even without data ports.
    // Port 0 is a real input, so only a negative index means that there is none.
    return mDataInputPorts.empty() && mDataOutputPorts.empty() && !mIsServerFcnCall && mFcnCallInputPort < 0;
}

void PortGroupedBlock::FcnCallPortGroup::clearIvSrcMgr() noexcept
{
    // Safe to repeat, since the pointer is null after the first call; a group that never had a
    // source skips the block.
    if (mIvSrcMgr != nullptr) {
        mIvSrcMgr->freeNonGraphicalSrcs();
        delete mIvSrcMgr;
        mIvSrcMgr = nullptr;
    }
}

// Collects the data inputs of this group whose signal goes to several destinations inside. Ports
// are appended without clearing the list, so it should be empty at the start. For nested
// port-grouped blocks the answer is read from their own lists, so those must already be filled
// when this runs.
void PortGroupedBlock::FcnCallPortGroup::cacheDataInputPortWithMultiDsts(const GraphPortMap& portMap)
{
    for (const int p : mDataInputPorts) {
        const VNBlock* portBlock = portMap.inport(p);
        const VneActDsts* dsts = portBlock == nullptr ? nullptr : vneGetBoundedDsts(portBlock, 0);
        // An input that leads nowhere has no destinations to count and stays unmarked.
        if (dsts == nullptr || dsts->empty()) {
            continue;
        }
        // Only the first destination record is examined: its flag tells whether there are several,
        // and if not, it is the one to follow further.
        const VneActDst& first = dsts->front();
        if (first.getIsMultipleDsts()) {
            mMultiDstDataInputPorts.push_back(p);
            continue;
        }
        // A nested port-grouped block passes its own mark on. Its lists may be empty or name the
        // data group (-1): only an existing group of an existing input is looked at.
        const VNBlock* dst = first.getBlock();
        const int q = first.getPort();
        // The type record is a cheap first filter; portGroupedTypeRecord sets isPortGrouped for
        // blocks of this class. The cast below is still tested before its result is used.
        if (dst == nullptr || dst->getTypeRecord() == nullptr || !dst->getTypeRecord()->isPortGrouped) {
            continue;
        }
        const auto* nested = dynamic_cast<const PortGroupedBlock*>(dst);
        if (nested == nullptr || q < 0 || static_cast<std::size_t>(q) >= nested->mInputPortGroupIdx.size() ||
            nested->mInputPortGroupIdx[static_cast<std::size_t>(q)].empty()) {
            continue;
        }
        // With lists closed by finishIndexLists this is the lowest group index: for {0, 2} only
        // group 0 is consulted, and for {-1} the port is skipped below.
        const int g = nested->mInputPortGroupIdx[static_cast<std::size_t>(q)].front();
        if (g < 0 || static_cast<std::size_t>(g) >= nested->mFcnCallPortGroups.size()) {
            continue;
        }
        const std::vector<int>& marked = nested->mFcnCallPortGroups[static_cast<std::size_t>(g)].mMultiDstDataInputPorts;
        // For example, if input 1 here feeds input 3 of the nested block, and the nested group
        // lists 3 as marked, then 1 is marked here as well.
        if (std::find(marked.begin(), marked.end(), q) != marked.end()) {
            mMultiDstDataInputPorts.push_back(p);
        }
    }
}

void PortGroupedBlock::FcnCallPortGroup::print() const
{
    vnPrintf("    Function-Call Input Port : %d\n", mFcnCallInputPort);
    vnPrintf("    Server Group Service Name: %s (%s)\n", mServerFcnName.fFunctionName.c_str(),
             bytesOf(mServerFcnName.fScopePath).c_str());
    printStringSet("    Function Callers inside  :", mFcnCallersInside);
    DataPortGroup::print();
    vnPrintf("    Latched Data Input Ports :");
    printInts(mLatchedDataInputPorts);
    vnPrintf("    MultiDst Data Input Ports:");
    printInts(mMultiDstDataInputPorts);
    vnPrintf("    Port Groups with Data Transfer Connection:");
    printInts(mDataTransferPortGroups);
    vnPrintf("    Port Groups muxed fcncall:");
    printInts(mMuxedFcnCallPortGroups);
    printBlkVector("    Source Async RTB blocks:", mSrcAsyncRtbBlocks);
    printBlkVector("    Dest Async RTB blocks:", mDstAsyncRtbBlocks);
    printBlkVector("    Hidden Buffers inserted for Access Function Latch behavior:", mAccessFcnLatchBuffers);
    vnPrintf("    PortGroup TID            : %d\n", mPortGroupTid);
    vnPrintf("    Periodic Event TID       : %d\n", mPeriodicEventTid);
    vnPrintf("    PreCompTs                : %s\n",
             vnexec::execspec::rate::ConvertPeriodAndOffsetEncodingToDravexEvalString(mPreCompPeriod, mPreCompOffset)
                 .c_str());
    // The compiled sample time is a pointer and may be null; it then prints as blank.
    vnPrintf("    CompiledTs               : %s\n", mCompiledTs == nullptr ? "" : mCompiledTs->toString().c_str());
    vnPrintf("    Has IvSrcs               : %s\n", mIvSrcMgr != nullptr ? "yes" : "no");
    vnPrintf("    Has Async Task Priority  : %s\n", yesNo(mHasAsyncTaskPriority));
    vnPrintf("    Async Task Priority      : %d\n", mAsyncTaskPriority);
    vnPrintf("    Scheduling Priority      : %d\n", mSchedulingPriority);
    vnPrintf("    Is Async                 : %s\n", yesNo(mIsAsync));
    vnPrintf("    Is server function-call  : %s\n", yesNo(mIsServerFcnCall));
    vnPrintf("    Is global chart lvl fcn  : %s\n", yesNo(mIsGlobalChartLvlFcn));
    vnPrintf("    Has Enable Method        : %s\n", yesNo(mHasEnableMethod));
    vnPrintf("    Has Disable Method       : %s\n", yesNo(mHasDisableMethod));
    vnPrintf("    Has Start Method         : %s\n", yesNo(mHasStartMethod));
    vnPrintf("    Has Terminate Method     : %s\n", yesNo(mHasTerminateMethod));
    vnPrintf("    Has CleanupRuntimeResources Method : %s\n", yesNo(mHasCleanupRuntimeResourcesMethod));
    vnPrintf("    Has SetupRuntimeResources Method   : %s\n", yesNo(mHasSetupRuntimeResourcesMethod));
    vnPrintf("    Has Initialize Method    : %s\n", yesNo(mHasInitializeMethod));
    vnPrintf("    Need Absolute Time       : %s\n", yesNo(mNeedAbsoluteTime));
    vnPrintf("    Is Periodic Function-Call: %s\n", yesNo(mIsPeriodicFcnCall));
    vnPrintf("    Branch FcnCall Order     : %d\n", mBranchFcnCallOrder);
    vnPrintf("\n\n");
}

// ---- PortGroupsRequireSameRate ------------------------------------------------------------------

void PortGroupedBlock::PortGroupsRequireSameRate::clear()
{
    mMergedFcnCallPortGroups.clear();
    mPortGroupsAccessingDSM.clear();
    mPortGroupsAccessingGlobalDSM.clear();
}

void PortGroupedBlock::PortGroupsRequireSameRate::printHashTable(const SameRateHash& table, const char* label)
{
    // Prints one heading per key, the label joined with the key, followed by a line with the group
    // indices held under it.
    for (const auto& [key, groups] : table) {
        vnPrintf("%s\n", (std::string(label) + key).c_str());
        for (const int g : groups) {
            vnPrintf("    %d", g);
        }
        vnPrintf("\n");
    }
}

void PortGroupedBlock::PortGroupsRequireSameRate::print() const
{
    printHashTable(mMergedFcnCallPortGroups, "  Merged FcnCall Port Groups with Root Merge Block: ");
    printHashTable(mPortGroupsAccessingDSM, "  Port Groups Accessing DSM: ");
    printHashTable(mPortGroupsAccessingGlobalDSM, "  Port Group(s) Accessing Global Data Store: ");
}

// ---- PortGroupedBlock -----------------------------------------------------------------------------

PortGroupedBlock::PortGroupedBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context)
{
    // Puts a record with isPortGrouped set on the block, which is how other blocks recognize it
    // before casting.
    setTypeRecord(portGroupedTypeRecord(type));
}

// Member-wise, so each function-call group goes through its own copy constructor and the new block
// starts without any of the initial-value managers.
PortGroupedBlock::PortGroupedBlock(const PortGroupedBlock& other) = default;

PortGroupedBlock::~PortGroupedBlock() = default;

const VNBlockTypeRecord* PortGroupedBlock::portGroupedTypeRecord(InternalBlockTypeEnum type)
{
    // Made on first use, on the engine's thread, and kept for the process like every type record.
    static std::map<InternalBlockTypeEnum, std::unique_ptr<VNBlockTypeRecord>> records;
    // The first request for a type inserts a null entry and fills it below; later requests return
    // the same record. Map nodes do not move, so the reference stays valid, and the pointers
    // handed out do too.
    std::unique_ptr<VNBlockTypeRecord>& record = records[type];
    if (record == nullptr) {
        const VNBlockTypeRecord* base = VNBlockTypeRecord::get(type);
        // Works on a private copy, so the general record of the type is not altered. If the type
        // has no general record, a default one is used, which is why the type is set explicitly
        // next.
        record = base == nullptr ? std::make_unique<VNBlockTypeRecord>() : std::make_unique<VNBlockTypeRecord>(*base);
        record->type = type;
        record->isPortGrouped = true;
    }
    return record.get();
}

// Drops all function-call groups, along with the initial-value managers they own, and puts each
// graph port in the data group.
void PortGroupedBlock::resetFcnCallPortGroupInfo()
{
    SetDefaultFcnCallAndDataPortGroups(getGrNumInputPorts(), getGrNumOutputPorts(), mFcnCallPortGroups, mDataPortGroup,
                                       mPortGroupsRequireSameRate, mNumFcnCallPortGroups);
    mNumEventPortGroups = 0;
}

vnsvDiagnosticImpl* PortGroupedBlock::checkFcnCallPortSampleTime()
{
    return nullptr;
}

// The order matters: the per-port lists are derived from the groups, so the groups must be reset
// first. With no function-call groups left, a block with two inputs and one output gets {-1} for
// each of the three ports and both inputs unlatched.
void PortGroupedBlock::setUpPortGroupInfo()
{
    resetFcnCallPortGroupInfo();
    // Printing here shows the groups only; the per-port lists are not yet derived, and
    // printPortGroups does not read them.
    if (VNFEAT_PrintPortGroups->value() > 0) {
        printPortGroups();
    }
    DerivePortGroupIndexAndLatchInfoFromFcnCallPortGroups(
        mFcnCallPortGroups, static_cast<std::uint64_t>(getGrNumInputPorts()),
        static_cast<std::uint64_t>(getGrNumOutputPorts()), mInputPortGroupIdx, mInputPortLatched, mOutputPortGroupIdx);
}

void PortGroupedBlock::cleanUpPortGroupInfo()
{
    mDataPortGroup.mDataInputPorts.clear();
    mDataPortGroup.mDataOutputPorts.clear();
    mDataPortGroup.mSrcPortGroups.clear();
    // Each pop destroys a group and so frees its initial-value manager.
    while (!mFcnCallPortGroups.empty()) {
        mFcnCallPortGroups.pop_back();
    }
    mPortGroupsRequireSameRate.clear();
    // Leaves the outer list with no entries at all, not with {-1} per port, so a port index must
    // be checked against its size before it is used. The same holds for the outputs below.
    while (!mInputPortGroupIdx.empty()) {
        mInputPortGroupIdx.pop_back();
    }
    while (!mOutputPortGroupIdx.empty()) {
        mOutputPortGroupIdx.pop_back();
    }
    mInputPortLatched.clear();
    mNumFcnCallPortGroups = 0;
    mUnreadValue = -1;
    mUnreadBool = true;
}

void PortGroupedBlock::printPortGroups() const
{
    vnPrintf("%s", HYPHENS);
    vnPrintf("PortGrouped Block %s\n\n", bytesOf(getFullPath(false)).c_str());
    for (std::size_t i = 0; i < mFcnCallPortGroups.size(); ++i) {
        vnPrintf("  Function-Call Port Group %d:\n", static_cast<int>(i));
        mFcnCallPortGroups[i].print();
    }
    vnPrintf("  Data Port Group:\n");
    mDataPortGroup.print();
    vnPrintf("\n");
    mPortGroupsRequireSameRate.print();
    vnPrintf("%s", HYPHENS);
}

// Works on its arguments alone. Three inputs and one output give the data inputs {0, 1, 2} and the
// data outputs {0}, with no function-call groups. A count of zero leaves the matching list empty.
void PortGroupedBlock::SetDefaultFcnCallAndDataPortGroups(int numInputs, int numOutputs,
                                                          std::vector<FcnCallPortGroup>& groups,
                                                          DataPortGroup& dataGroup, PortGroupsRequireSameRate& sameRate,
                                                          int& numFcnCallGroups)
{
    while (!groups.empty()) {
        groups.pop_back();
    }
    dataGroup.mDataInputPorts.clear();
    dataGroup.mDataOutputPorts.clear();
    dataGroup.mSrcPortGroups.clear();
    for (int i = 0; i < numInputs; ++i) {
        dataGroup.mDataInputPorts.push_back(i);
    }
    for (int i = 0; i < numOutputs; ++i) {
        dataGroup.mDataOutputPorts.push_back(i);
    }
    sameRate.clear();
    numFcnCallGroups = 0;
}

// Turns the view by group into a view by port. Take three inputs, group 0 with function-call input
// 2 and data input 0, and group 1 with data input 0, latched. Input 0 then gets {0, 1} and is
// latched, input 1 gets {-1}, and input 2 gets {0}.
void PortGroupedBlock::DerivePortGroupIndexAndLatchInfoFromFcnCallPortGroups(
    const std::vector<FcnCallPortGroup>& groups, std::uint64_t numInputs, std::uint64_t numOutputs,
    std::vector<IdxVect>& inputGroupIdx, std::vector<bool>& inputLatched, std::vector<IdxVect>& outputGroupIdx)
{
    inputGroupIdx.resize(numInputs);
    // resize keeps the entries that were already there, so each one is emptied; otherwise indices
    // from an earlier derivation would mix with the new ones.
    for (IdxVect& entry : inputGroupIdx) {
        entry.clear();
    }
    inputLatched.assign(numInputs, false);
    outputGroupIdx.resize(numOutputs);
    for (IdxVect& entry : outputGroupIdx) {
        entry.clear();
    }
    // A port index beyond the counts is a fault of the group's filler; it is skipped rather than
    // written past the lists.
    const auto inRange = [](int p, std::uint64_t count) { return p >= 0 && static_cast<std::uint64_t>(p) < count; };
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const FcnCallPortGroup& group = groups[i];
        const int index = static_cast<int>(i);
        // A group without a function-call input has a negative port here, which the range test
        // passes over.
        if (inRange(group.mFcnCallInputPort, numInputs)) {
            appendUnique(inputGroupIdx[static_cast<std::size_t>(group.mFcnCallInputPort)], index);
        }
        for (const int p : group.mDataInputPorts) {
            if (inRange(p, numInputs)) {
                appendUnique(inputGroupIdx[static_cast<std::size_t>(p)], index);
            }
        }
        for (const int p : group.mDataOutputPorts) {
            if (inRange(p, numOutputs)) {
                appendUnique(outputGroupIdx[static_cast<std::size_t>(p)], index);
            }
        }
        // One group that latches the port is enough; no later group resets the mark.
        for (const int p : group.mLatchedDataInputPorts) {
            if (inRange(p, numInputs)) {
                inputLatched[static_cast<std::size_t>(p)] = true;
            }
        }
    }
    // Must follow the loop over all groups. Run earlier, it would put -1 into lists that a later
    // group still adds to, giving a mix such as {-1, 1} that inDataGroup does not take for the
    // data group.
    finishIndexLists(inputGroupIdx);
    finishIndexLists(outputGroupIdx);
}

// The way back from the per-port lists: ports that no function-call group names become data ports.
// Input lists {-1}, {0} and {} give the data inputs {0, 2}. Source port groups cannot be read from
// these lists and are left empty.
void PortGroupedBlock::DeriveDataPortGroupFromPortGroupIndexInfo(const std::vector<IdxVect>& inputGroupIdx,
                                                                 const std::vector<IdxVect>& outputGroupIdx,
                                                                 DataPortGroup& dataGroup)
{
    dataGroup.mDataInputPorts.clear();
    dataGroup.mDataOutputPorts.clear();
    dataGroup.mSrcPortGroups.clear();
    for (std::size_t p = 0; p < inputGroupIdx.size(); ++p) {
        if (inDataGroup(inputGroupIdx[p])) {
            dataGroup.mDataInputPorts.push_back(static_cast<int>(p));
        }
    }
    for (std::size_t p = 0; p < outputGroupIdx.size(); ++p) {
        if (inDataGroup(outputGroupIdx[p])) {
            dataGroup.mDataOutputPorts.push_back(static_cast<int>(p));
        }
    }
}

// Appends to out without clearing it: {0, 2} adds F0,F2 and {1} adds F1. A port of the data group
// adds nothing.
void PortGroupedBlock::WriteFcnCallInfoStr(const IdxVect& groupIdx, std::string& out)
{
    if (inDataGroup(groupIdx)) {
        return;
    }
    for (std::size_t i = 0; i < groupIdx.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += 'F';
        out += std::to_string(groupIdx[i]);
    }
}

// Keeps one entry per distinct rate under a name, with the path that brought it first. Adding
// (0.1, 0), then (0.2, 0), then (0.1, 0) from another path leaves two entries, and the third path
// is not recorded.
void PortGroupedBlock::AddRateSpecOfGlobalDSMToHash(GlobalDSMRateHash& hash, const std::string& name,
                                                    const vnexec::execspec::rate::RateSpec& rate,
                                                    const std::u16string& path)
{
    auto& pairs = hash[name];
    for (const auto& [held, heldPath] : pairs) {
        // Period and offset are compared exactly, without tolerance, so values that differ only by
        // rounding count as two rates.
        if (held.period == rate.period && held.offset == rate.offset) {
            return;
        }
    }
    pairs.emplace_back(rate, path);
}

bool PortGroupedBlock::IsGlobalDSMInHash(const GlobalDSMRateHash& hash, const std::string& name)
{
    // Uses find, since operator[] would insert the name and is not available on a const table.
    return hash.find(name) != hash.end();
}

VN_FILE_STATICS();

// Provides the switch that setUpPortGroupInfo reads; a value above zero makes it print the groups.
VN_DEFINE_TESTING_HOOK(PrintPortGroups, "Debug info for feature ModelBlockFcnCallInputs", "fcncall/PortGroupedBlock",
                       "Vantric Engine [Model Reference]", 0, nullptr);
