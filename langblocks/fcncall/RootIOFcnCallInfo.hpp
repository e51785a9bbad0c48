#pragma once
// The record of a diagram's root-level function-call inputs and outputs for the current
// compilation: the blocks inserted to generate each root function-call inport's calls and the
// asynchronous task blocks they drive, the root-level port groups, the per-block info strings, and the
// state owner to accessors map. Owned by its diagram (GetRootIOFcnCallInfo); engine thread only.
//
// Ordered containers where the engine leaves the order open, so that traces and errors come out
// the same way every run.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/PortGroupedBlock.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

#include <map>
#include <unordered_map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AsyncTaskSpecBlock;
class InportBlock;
class VNBlock;
class VNRootBD;

VN_DECLARE_TESTING_HOOK(PrintExpFcnMdlRootLvlSigInfo);
VN_DECLARE_TESTING_HOOK(PrintStateOwnerToAccessorsMap);
VN_DECLARE_FEATURE(AsyncFcnCallModelTopLevelBuild);
VN_DECLARE_FEATURE(ExpFcnMdlDatasetLogging);
VN_DECLARE_FEATURE(ExpFcnMdlRootLvlSigLogging);
VN_DECLARE_FEATURE(ReplaceExpFcnMdlRootLvlMuxByConcat);
VN_DECLARE_FEATURE(ExpFcnMdlReusableInterface);

class VN_EXPORT VnFcnCallMgr::RootIOFcnCallInfo {
public:
    // The accessors of one state owner: full paths of its reader and writer blocks, and a second
    // set kept for the engine.
    struct StateAccessorsRecord {
        std::set<std::u16string> mAccessorPaths;
        std::set<std::u16string> mSecondSet;
    };
    using StateOwnerToAccessorsMap = std::map<std::u16string, StateAccessorsRecord>;

    explicit RootIOFcnCallInfo(VNRootBD* owner);
    ~RootIOFcnCallInfo();
    RootIOFcnCallInfo(const RootIOFcnCallInfo&) = delete;
    RootIOFcnCallInfo& operator=(const RootIOFcnCallInfo&) = delete;

    VNRootBD* getOwner() const noexcept { return mOwner; }

    // Starts a compilation's contents: empty maps, the default grouping of the root graph (every
    // Inport, control port and Outport in the data port group).
    void initialize();
    // Records (or overwrites) the place of a destination block among the destinations of a branched
    // function call.
    void setBranchFcnCallSortedOrder(VNBlock* block, int order);
    // -1 when none is recorded.
    int getBranchFcnCallSortedOrder(const VNBlock* block) const;

    // A second generator (or asynchronous task block) for one port keeps the first.
    void setRootInportFcnCallGenBlock(const VNBlock* inport, VNBlock* generator);
    VNBlock* getRootInportFcnCallGenBlock(const VNBlock* inport) const;
    // Whether a generator block is recorded for any root function-call inport.
    bool hasRootInportFcnCallGenBlocks() const noexcept { return !mGenBlocks.empty(); }
    void setRootInportFcnCallAsyncTaskSpecBlk(const VNBlock* inport, AsyncTaskSpecBlock* block);
    AsyncTaskSpecBlock* getRootInportFcnCallAsyncTaskSpecBlk(const VNBlock* inport) const;
    AsyncTaskSpecBlock* getRootInportFcnCallAsyncTaskSpecBlk(const PortGroupedBlock::FcnCallPortGroup& group) const;

    // The root port-group index of a root Inport block, -1 when none.
    int getRootFcnCallPortGroupIdxGivenRootInportBlock(const VNBlock* inport);
    int getRootFcnCallPortGroupIdxGivenRootInportBlockOnSILWrapper(const VNBlock* inport);

    // Appends the text form of the group list to the block's info string.
    void setBlockRootIOFcnCallInfoStr(const VNBlock* block, const PortGroupedBlock::IdxVect& groups);
    // The block's info string (empty when it has none).
    std::string getBlockRootIOFcnCallInfoStr(const VNBlock* block) const;
    bool blockMayHaveRootIOFcnCallInfoStr(const VNBlock* block) const;
    // Stores the last answer of the export-function query: the diagram holds callable functions.
    void setExportFcnDiagramFlag(bool hasCallableFunctions) noexcept { mHasCallableFunctions = hasCallableFunctions; }
    bool getHasCallableFunctions() const noexcept { return mHasCallableFunctions; }

    // Replaces the Mux blocks that feed root Outports (two inputs or more) by Concatenate blocks.
    void handleExpFcnMdlRootLvlMuxBlocks();
    // The Mux blocks of two inputs or more that feed input `port` of `block`, in the order the walk
    // meets them (each once), added to `found`.
    static void CollectRootLvlMuxBlocks(const VNBlock* block, int port, std::vector<VNBlock*>& found);

    // Builds the state owner to accessors map from the diagram's state-owner registry.
    void createStateOwnerToAccessorsMap();
    const StateOwnerToAccessorsMap& getStateOwnerToAccessorsMap() const noexcept { return mStateOwnerToAccessors; }

    // Root-level signal observers of export-function models and the blocks inserted for them.
    // A block that only observes a signal: a logging or viewing block, an instrumentation block or a
    // block inserted for signal or dataset logging (not one inserted for root output logging).
    static bool IsBlockSupportedToLogOrViewExpFcnMdlRootLvlSig(const VNBlock* block);
    // Such a block of an export-function diagram that lies at the root or in virtual subsystems only.
    static bool IsExpFcnMdlRootLvlSigObserver(const VNBlock* block, const VNRootBD* diagram);
    static bool IsFcnCallerInsertedToLogOrViewExpFcnMdlRootLvlSig(const VNBlock* block);
    static bool IsVantricFunctionInsertedToLogOrViewExpFcnMdlRootLvlSig(const VNBlock* block);

    // The root-level signal stages; each but the first does nothing unless ExpFcnMdlRootLvlSigLogging
    // is 2 or more. Creates the manager, or empties the one there is.
    void initExpFcnMdlRootLvlSigMgr();
    // After the engine inserted its signal-logging blocks: a fresh manager runs its insertion stage.
    void handleExpFcnMdlRootLvlSigAfterSigLogInsertion();
    // After block sorting: the move stage, then the manager is emptied (nothing without a manager).
    void handleExpFcnMdlRootLvlSigAfterBlockSorting();
    // The engine inserted `insertedBlock` for the observer `origBlock`: it moves with the observer.
    void handleBlkInsForExpFcnMdlRootLvlSigObserver(const VNBlock* origBlock, VNBlock* insertedBlock);
    // The manager (null until first needed).
    ExpFcnMdlRootLvlSigMgr* getExpFcnMdlRootLvlSigMgr() const noexcept { return mRootLvlSigMgr.get(); }

    std::vector<PortGroupedBlock::FcnCallPortGroup> mRootFcnCallPortGroups;
    PortGroupedBlock::DataPortGroup mRootDataPortGroup;
    int mNumRootFcnCallPortGroups = 0;
    PortGroupedBlock::PortGroupsRequireSameRate mRootSameRate;
    PortGroupedBlock::GlobalDSMRateHash mGlobalDSMRates;

private:
    int keyOf(const VNBlock* inport) const;

    VNRootBD* mOwner;
    std::map<int, VNBlock*> mGenBlocks;
    std::map<int, AsyncTaskSpecBlock*> mTaskSpecBlocks;
    std::map<std::string, std::string> mPlainMap;
    std::map<const VNBlock*, std::string> mInfoStrings;
    std::map<std::string, std::vector<int>> mIntVectorMap;
    // Destination block of a branched function call -> its place among the branch's destinations.
    std::unordered_map<const VNBlock*, int> mBranchFcnCallSortedOrder;
    std::map<std::string, std::string> mSecondPlainMap;
    bool mHasCallableFunctions = false;
    std::unique_ptr<ExpFcnMdlRootLvlSigMgr> mRootLvlSigMgr;
    StateOwnerToAccessorsMap mStateOwnerToAccessors;
    std::vector<InportBlock*> mSortedRootInports;
    bool mSortedRootInportsBuilt = false;
};

// The diagram's root function-call record (made with the diagram's first use of it).
VN_EXPORT VnFcnCallMgr::RootIOFcnCallInfo& GetRootIOFcnCallInfo(VNRootBD* diagram);
