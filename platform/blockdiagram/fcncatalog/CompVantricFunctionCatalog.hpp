#pragma once
// The compiled diagram's catalogue of callable functions: the compiled function record of each
// function registered while the diagram was compiled, found by name and defining block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/fcncatalog/IRTUtils.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class VNBlock;

namespace vn::fcncall {

// A state block and its full path, as function records and state-access records list them.
using BlockPathPair = std::pair<const VNBlock*, std::u16string>;

// State accesses on one side of a call: the state owner blocks, then the state accessor blocks.
struct VN_EXPORT StateAccessInfo {
    std::vector<BlockPathPair> mStateOwners;
    std::vector<BlockPathPair> mStateAccessors;
};

// An argument-index map of a function (argument index -> argument index).
using ArgIndexMap = std::unordered_map<std::uint64_t, std::uint64_t>;

class VN_EXPORT CompVantricFunction {
public:
    CompVantricFunction(std::string name, const VNBlock* definingBlock)
        : mName(std::move(name)), mDefiningBlock(definingBlock)
    {}

    const std::string& getName() const noexcept { return mName; }
    // The engine renames a function that a model block brings in from its referenced model.
    void setName(std::string name) { mName = std::move(name); }
    const VNBlock* getDefiningBlock() const noexcept { return mDefiningBlock; }
    bool isMultiInstance() const noexcept { return mMultiInstance; }
    void setMultiInstance(bool on) noexcept { mMultiInstance = on; }
    // The index of the argument the function returns (-1: none).
    int getReturnArgIdx() const noexcept { return mReturnArgIdx; }
    void setReturnArgIdx(int index) noexcept { mReturnArgIdx = index; }

    // The engine's two flag bytes: whether the function is built for testing, and whether its code
    // is generated for several instances.
    bool getTestedFlag() const noexcept { return mTestedFlag != 0; }
    void setTestedFlag(bool on) noexcept { mTestedFlag = on ? 1 : 0; }
    bool getInstanceFlag() const noexcept { return mInstanceFlag != 0; }
    void setInstanceFlag(bool on) noexcept { mInstanceFlag = on ? 1 : 0; }
    // Whether the definition may be invoked concurrently (as registered).
    bool getCanBeInvokedConcurrently() const noexcept { return mConcurrent; }
    void setCanBeInvokedConcurrently(bool on) noexcept { mConcurrent = on; }
    // The two argument maps of the compiled function: the in-out map it was registered with and the
    // map the engine fills while it compiles the callers.
    ArgIndexMap& getArgMap(int which) noexcept { return mArgMaps[which == 0 ? 0 : 1]; }
    const ArgIndexMap& getArgMap(int which) const noexcept { return mArgMaps[which == 0 ? 0 : 1]; }

    // Whether the function is defined in the model being compiled (not in a referenced model).
    bool isDefinedInThisModel() const noexcept { return mDefinedHere; }
    void setDefinedInThisModel(bool on) noexcept { mDefinedHere = on; }
    // The scope name the function was registered under (empty: global).
    const std::string& getScopeName() const noexcept { return mScope; }
    void setScopeName(std::string scope) { mScope = std::move(scope); }

    // The functions this one calls, each by its two names (scope, function name), in call order.
    using CalleeNames = std::pair<std::string, std::string>;
    const std::vector<CalleeNames>& getCallees() const noexcept { return mCallees; }
    void addCallee(std::string scope, std::string name) { mCallees.emplace_back(std::move(scope), std::move(name)); }

    // The initialize, terminate and reset subsystems that call the function, with their kind, in
    // the order they were found (a caller met twice is listed twice).
    using IRTCaller = std::pair<const VNBlock*, IRTUtils::IRTFunctionType>;
    const std::vector<IRTCaller>& getIRTCallers() const noexcept { return mIRTCallers; }
    void addIRTCaller(const VNBlock* subsystem, IRTUtils::IRTFunctionType type) { mIRTCallers.emplace_back(subsystem, type); }

    // The full path of the function's defining scope, as the catalogue finds the function by it.
    const std::u16string& getScopePath() const noexcept { return mScopePath; }
    void setScopePath(std::u16string path) { mScopePath = std::move(path); }
    // The blocks that call the function, in the order the engine found them.
    const std::vector<const VNBlock*>& getCallerBlocks() const noexcept { return mCallerBlocks; }
    void addCallerBlock(const VNBlock* caller) { mCallerBlocks.push_back(caller); }
    // The calls the function makes: the called function's name and scope path, and the path of the
    // block inside this function that makes the call; in call order.
    struct CallRecord {
        std::string name;
        std::u16string scopePath;
        std::u16string callerBlockPath;
    };
    const std::vector<CallRecord>& getCalls() const noexcept { return mCalls; }
    void addCall(std::string name, std::u16string scopePath, std::u16string callerBlockPath)
    {
        mCalls.push_back({std::move(name), std::move(scopePath), std::move(callerBlockPath)});
    }
    // The state owner and state accessor blocks inside the function.
    std::vector<BlockPathPair>& getStateOwners() noexcept { return mStateOwners; }
    const std::vector<BlockPathPair>& getStateOwners() const noexcept { return mStateOwners; }
    std::vector<BlockPathPair>& getStateAccessors() noexcept { return mStateAccessors; }
    const std::vector<BlockPathPair>& getStateAccessors() const noexcept { return mStateAccessors; }
    // The paths under which the catalogue is asked about the function's model-block callers.
    std::vector<std::u16string>& getModelCallerPaths() noexcept { return mModelCallerPaths; }
    const std::vector<std::u16string>& getModelCallerPaths() const noexcept { return mModelCallerPaths; }
    // The call-graph search's visit index (-1: not visited) and low link.
    int getVisitIndex() const noexcept { return mVisitIndex; }
    void setVisitIndex(int index) noexcept { mVisitIndex = index; }
    int getLowLink() const noexcept { return mLowLink; }
    void setLowLink(int link) noexcept { mLowLink = link; }

    // Why the function may not be called from such a subsystem: inserts every pair of the set.
    void addToIRTBlockErrorReasonSet(IRTUtils::IRTBlockErrorReasonSet reasons);
    // A copy of the set.
    IRTUtils::IRTBlockErrorReasonSet getIRTBlockErrorReasonSet() const { return mIRTErrorReasons; }

    // Who may call the function (the engine's codes; 1: only from inside the scope that defines it;
    // 0 until set).
    int getFunctionVisibility() const noexcept { return mVisibility; }
    void setFunctionVisibility(int visibility) noexcept { mVisibility = visibility; }

private:
    std::string mName;
    const VNBlock* mDefiningBlock;
    bool mMultiInstance = false;
    int mReturnArgIdx = -1;
    std::uint8_t mTestedFlag = 0;
    std::uint8_t mInstanceFlag = 0;
    bool mConcurrent = false;
    ArgIndexMap mArgMaps[2];
    bool mDefinedHere = true;
    std::string mScope;
    std::vector<CalleeNames> mCallees;
    std::vector<IRTCaller> mIRTCallers;
    IRTUtils::IRTBlockErrorReasonSet mIRTErrorReasons;
    std::u16string mScopePath;
    std::vector<const VNBlock*> mCallerBlocks;
    std::vector<CallRecord> mCalls;
    std::vector<BlockPathPair> mStateOwners;
    std::vector<BlockPathPair> mStateAccessors;
    std::vector<std::u16string> mModelCallerPaths;
    int mVisitIndex = -1;
    int mLowLink = -1;
    int mVisibility = 0;
};

class VN_EXPORT CompVantricFunctionCatalog {
public:
    // Registers a function (the catalogue keeps it) and answers it.
    CompVantricFunction* RegisterFunctionDefinition(const std::string& name, const VNBlock* definingBlock);
    // The engine's registration of a definition: name, defining block, whether it may be invoked
    // concurrently, the in-out argument map of its arguments, a scope text and a kind (the subsystem
    // passes an empty text and 0). Registering a (name, block) pair again updates its record.
    CompVantricFunction* RegisterFunctionDefinition(const std::string& name, const VNBlock* definingBlock,
                                                    bool canBeInvokedConcurrently, const ArgIndexMap& argMap,
                                                    const std::u16string& scope, int kind);
    // The function of that name defined by the block, or null.
    CompVantricFunction* getCompFcnFromDefiningBlock(const std::string& name,
                                                     const VNBlock* definingBlock) const noexcept;

    // The records in registration order.
    const std::vector<std::unique_ptr<CompVantricFunction>>& getFunctions() const noexcept { return mFunctions; }
    // The function with the two names (scope, function name), or null.
    CompVantricFunction* getCompFcn(const std::string& scope, const std::string& name) const noexcept;

    // The engine's record of which functions a function-caller block calls: each reference is the
    // name the caller uses and the record it resolves to.
    void addCallerReference(const VNBlock* caller, const std::string& name, CompVantricFunction* function);
    // The names the caller refers to, in the order they were recorded (empty for an unknown caller).
    std::vector<std::string> reverseLookup(const VNBlock* caller) const;
    // The record the caller's reference of that name resolves to, or null.
    CompVantricFunction* reverseLookupCompFunction(const VNBlock* caller, const std::string& name) const noexcept;

    // The caller blocks of a function known by its name and the full path of its defining scope, in
    // the order they were registered; null when the catalogue does not know the function.
    void registerCaller(const std::string& name, const std::u16string& scopePath, const VNBlock* caller);
    const std::vector<const VNBlock*>* findCallers(const std::string& name, const std::u16string& scopePath) const;
    // The full path of the scope that defines the function of the block: the scope path registered
    // for the block and name, else the path of the graph that holds the block. The third text is
    // the engine's (callers pass it empty).
    void setFullPathToVantricFunction(const VNBlock* block, const std::string& name, std::u16string path);
    std::u16string GetFullPathToVantricFunction(const VNBlock* block, const std::string& name,
                                                const std::u16string& third) const;
    // The full path, seen from the diagram, of a scope inside the model that the block references:
    // the block's own path, then "/" and the scope path when that is not empty.
    std::u16string GetFullPathToVantricFunction(const VNBlock* block, const std::u16string& scopePath) const;

    // The function of that name whose defining scope has that full path, or null.
    CompVantricFunction* getCompFcn(const std::string& name, const std::u16string& scopePath) const noexcept;
    // The state accesses that are not sequenced with a call by the caller block, asked under a path
    // (the caller's own, or one of a function's model-caller paths); null when none is recorded.
    const StateAccessInfo* getStateAccessInfoNotSequencedWithCaller(const VNBlock* caller,
                                                                    const std::u16string& path) const;
    void setStateAccessInfoNotSequencedWithCaller(const VNBlock* caller, std::u16string path, StateAccessInfo info);
    // The state accesses of model-block callers, each under a name (the caller path reported).
    struct CallerStateAccessRecord {
        std::u16string name;
        std::vector<BlockPathPair> owners;
        std::vector<BlockPathPair> accessors;
    };
    std::vector<CallerStateAccessRecord>& getCallerStateAccessRecords() noexcept { return mCallerStateAccess; }
    const std::vector<CallerStateAccessRecord>& getCallerStateAccessRecords() const noexcept
    {
        return mCallerStateAccess;
    }

    // --- decoding of a function's full path
    // A full path of a function's defining scope (as GetFullPathToVantricFunction gives it: the
    // model, then the subsystems inside it, separated by "/", a "/" inside a name doubled), split
    // for the function of that name: the model's name (bytes), and the scope inside the model (empty
    // for a function at the model's root).
    std::pair<std::string, std::u16string> DecodeFullPathToFunction(const std::string& name,
                                                                    const std::u16string& fullPath) const;

    // Whether the diagram's functions follow the improved component model.
    bool GetIsImprovedComponentModel() const noexcept { return mImprovedComponentModel; }
    void setIsImprovedComponentModel(bool on) noexcept { mImprovedComponentModel = on; }

private:
    std::vector<std::unique_ptr<CompVantricFunction>> mFunctions;
    std::map<const VNBlock*, std::vector<std::pair<std::string, CompVantricFunction*>>> mCallerReferences;
    bool mImprovedComponentModel = false;
    std::map<std::pair<std::string, std::u16string>, std::vector<const VNBlock*>> mCallers;
    std::map<std::pair<const VNBlock*, std::string>, std::u16string> mScopePaths;
    std::map<std::pair<const VNBlock*, std::u16string>, StateAccessInfo> mUnsequencedAccess;
    std::vector<CallerStateAccessRecord> mCallerStateAccess;
};

} // namespace vn::fcncall
