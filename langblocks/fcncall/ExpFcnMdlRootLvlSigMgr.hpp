#pragma once
// Logging and viewing of root-level signals of an export-function model. A block at the root that
// only observes a signal runs inside the function that produces it: when one function-call
// subsystem produces everything the observer sees, the observer moves into it; otherwise a callable
// function is inserted at the root, the observers move into it, and each source subsystem gets a
// Function Caller that calls it.
//
// Made and owned by the diagram's RootIOFcnCallInfo, which runs its two stages: the insertion stage
// after the engine inserted its signal-logging blocks, the move stage after block sorting. Engine
// thread only.
//
// Records are kept in the order their keys were first met, and every set in the order its members
// were added, so that insertions, traces and moves come out the same way every run.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"

#include <string>
#include <utility>
#include <vector>

class VNBlock;
class VNRootBD;

class VN_EXPORT VnFcnCallMgr::ExpFcnMdlRootLvlSigMgr {
public:
    // What one key block's observers need: the blocks that produce the signals they observe, the
    // target they move into (null until the insertion stage), the Function Callers inserted into
    // the sources, and the observers in the order found.
    struct ExpFcnMdlRootLvlSigInfo {
        VNBlock* mTarget = nullptr;
        std::vector<VNBlock*> mSources;
        std::vector<VNBlock*> mInsertedCallers;
        std::vector<VNBlock*> mObservers;
    };
    using SigObserverInfoMap = std::vector<std::pair<VNBlock*, ExpFcnMdlRootLvlSigInfo>>;

    // Synthesized-block reasons: a block inserted to log or view a root-level signal, and a subsystem
    // the engine synthesized around observer blocks.
    static constexpr int kInsertedForRootLvlSigReason = 44;
    static constexpr int kSynthesizedObserverSubsystemReason = 1;

    explicit ExpFcnMdlRootLvlSigMgr(VNRootBD* owner) noexcept : mOwner(owner) {}
    ExpFcnMdlRootLvlSigMgr(const ExpFcnMdlRootLvlSigMgr&) = delete;
    ExpFcnMdlRootLvlSigMgr& operator=(const ExpFcnMdlRootLvlSigMgr&) = delete;

    VNRootBD* getOwner() const noexcept { return mOwner; }

    // Finds the observers and their sources, picks each record's target and inserts the callable
    // functions and Function Callers that a record of several sources needs. The evaluation
    // diagnostic of an inserted Function Caller is thrown at once (blocks inserted before it stay).
    void insertVantricFunctionsForRootLvlSig();
    // Gives the observers the root port groups of their sources and has the engine move them into
    // their targets.
    void postBlockSortingProcess();
    // The source walk from input `port` of `block`: the producing blocks go to the source scratch
    // set; the first Merge, or Mux of two inputs or more, met goes to `firstJoin` when it is null.
    void GraphicalWalkThroughToFindSignalSources(const VNBlock* block, int port, VNBlock*& firstJoin);
    // Appends `insertedBlock` to the observers of the first record that observes with `origBlock`.
    void addInsertedBlockToHashTable(const VNBlock* origBlock, VNBlock* insertedBlock);
    void clear();

    const SigObserverInfoMap& getSigObserverInfoMap() const noexcept { return mSigObserverInfo; }
    // The record of the key block (null when none).
    const ExpFcnMdlRootLvlSigInfo* findInfo(const VNBlock* key) const noexcept;
    const std::vector<VNBlock*>& getSourceScratchSet() const noexcept { return mSourceScratch; }

    // The block list order of a source subsystem's execution order: the larger second ordering
    // number first; on a tie a Function Caller inserted for root-level signals after any other
    // block; else the smaller first ordering number first.
    static bool ExecOrderLess(const VNBlock* a, const VNBlock* b);

    // "FcnInsertedToLogOrViewOutputSigOfSID" and the SID text with its first ':' spelt "Colon".
    static std::string InsertedFunctionNameForSID(const std::string& sid);

private:
    ExpFcnMdlRootLvlSigInfo& findOrInsert(VNBlock* key);
    void printTrace() const;

    VNRootBD* mOwner;
    SigObserverInfoMap mSigObserverInfo;
    std::vector<VNBlock*> mSourceScratch;
};
