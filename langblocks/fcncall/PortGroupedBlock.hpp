#pragma once
// The base of blocks that stand for a whole model one level up: their ports are partitioned into
// function-call port groups (one per function the block offers; each driven by a function-call input
// port or, for a served callable function, by none) and one data port group for the rest. The
// derived block fills the groups; this base derives the per-port group indices and latch bits the
// engine queries, and prints the partition for debugging.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/QualifiedFunctionName.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class GraphPortMap;
class IvSrcMgr;
class vnsvDiagnosticImpl;

// Prints the port groups of every port-grouped block when it sets them up (above 0).
VN_DECLARE_TESTING_HOOK(PrintPortGroups);

class VN_EXPORT PortGroupedBlock : public VNBlock {
public:
    using IdxVect = std::vector<int>;
    using GlobalDSMRateHash =
        std::unordered_map<std::string, std::vector<std::pair<vnexec::execspec::rate::RateSpec, std::u16string>>>;
    using SameRateHash = std::unordered_map<std::string, std::vector<int>>;

    class VN_EXPORT DataPortGroup {
    public:
        DataPortGroup() = default;
        DataPortGroup(const DataPortGroup&) = default;
        DataPortGroup(DataPortGroup&&) noexcept = default;
        DataPortGroup& operator=(const DataPortGroup&) = default;
        DataPortGroup& operator=(DataPortGroup&&) noexcept = default;
        virtual ~DataPortGroup() = default;

        // No data ports.
        virtual bool isEmpty() const;

        void print() const;
        static void printIntVector(const char* label, const std::vector<int>& values);
        static void printBlkVector(const char* label, const std::vector<const VNBlock*>& blocks);
        static void printStringSet(const char* label, const std::vector<vn::fcncall::QualifiedFunctionName>& names);

        std::vector<int> mDataInputPorts;
        std::vector<int> mDataOutputPorts;
        std::vector<int> mSrcPortGroups;
    };

    class VN_EXPORT FcnCallPortGroup : public DataPortGroup {
    public:
        explicit FcnCallPortGroup(int fcnCallInputPort);
        // A copy takes every field but the initial-value source manager: one manager, one owner. A
        // move hands the manager over.
        FcnCallPortGroup(const FcnCallPortGroup& other);
        FcnCallPortGroup(FcnCallPortGroup&& other) noexcept;
        FcnCallPortGroup& operator=(const FcnCallPortGroup& other);
        FcnCallPortGroup& operator=(FcnCallPortGroup&& other) noexcept;
        ~FcnCallPortGroup() override;

        // No data ports, not a served function, and no port drives it.
        bool isEmpty() const override;

        // Frees the manager and its contextual sources.
        void clearIvSrcMgr() noexcept;
        // Marks the data inputs whose port block feeds more than one destination, or feeds a nested
        // port-grouped block's input that is so marked.
        void cacheDataInputPortWithMultiDsts(const GraphPortMap& portMap);
        void print() const;

        int mFcnCallInputPort;
        vn::fcncall::QualifiedFunctionName mServerFcnName;
        std::vector<vn::fcncall::QualifiedFunctionName> mFcnCallersInside;
        std::vector<int> mLatchedDataInputPorts;
        std::vector<int> mMultiDstDataInputPorts;
        std::vector<int> mDataTransferPortGroups;
        std::vector<int> mMuxedFcnCallPortGroups;
        std::int32_t mAsyncTaskPriority = -1;
        std::int32_t mPortGroupTid = -1;
        std::int32_t mPeriodicEventTid = -1;
        std::int32_t mSchedulingPriority = 2147483647;
        double mPreCompPeriod = -1.0;
        double mPreCompOffset = 0.0;
        std::uint8_t mPreCompRateType;
        SampleTimeHandle mCompiledTs;
        IvSrcMgr* mIvSrcMgr = nullptr;
        std::vector<const VNBlock*> mSrcAsyncRtbBlocks;
        std::vector<const VNBlock*> mDstAsyncRtbBlocks;
        std::vector<const VNBlock*> mAccessFcnLatchBuffers;
        bool mFlag1 : 1;
        bool mIsPeriodicFcnCall : 1;
        bool mIsServerFcnCall : 1;
        bool mIsGlobalChartLvlFcn : 1;
        bool mIsAsync : 1;
        bool mHasEnableMethod : 1;
        bool mHasDisableMethod : 1;
        bool mHasStartMethod : 1;
        bool mHasSetupRuntimeResourcesMethod : 1;
        bool mHasCleanupRuntimeResourcesMethod : 1;
        bool mHasTerminateMethod : 1;
        bool mHasInitializeMethod : 1;
        bool mFlag13 : 1;
        bool mFlag14 : 1;
        bool mNeedAbsoluteTime : 1;
        bool mHasAsyncTaskPriority : 1;
        bool mFlag17 : 1;
        bool mFlag18 : 1;
        std::int32_t mBranchFcnCallOrder = -1;

    private:
        void copyFlags(const FcnCallPortGroup& other) noexcept;
    };

    // Groups that must run at one rate: by root Merge block, by data store, by global data store.
    class VN_EXPORT PortGroupsRequireSameRate {
    public:
        void clear();
        void print() const;
        static void printHashTable(const SameRateHash& table, const char* label);

        SameRateHash mMergedFcnCallPortGroups;
        SameRateHash mPortGroupsAccessingDSM;
        SameRateHash mPortGroupsAccessingGlobalDSM;
    };

    // The index list of a port of the data port group: {-1}.
    static const std::vector<int> mDataPortGroupIdxVect;

    PortGroupedBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    ~PortGroupedBlock() override;

    // Rebuilds the groups; the default puts every port in the data port group.
    virtual void resetFcnCallPortGroupInfo();
    // A diagnostic about the sample times of the function-call ports, or null (the default).
    virtual vnsvDiagnosticImpl* checkFcnCallPortSampleTime();

    // Rebuilds the groups, prints them when asked to, and derives the index lists and latch bits.
    void setUpPortGroupInfo();
    // Back to the state after construction (the event group count stays).
    void cleanUpPortGroupInfo();

    static void validateDataPortGroup() {}
    static void SetDefaultFcnCallAndDataPortGroups(int numInputs, int numOutputs, std::vector<FcnCallPortGroup>& groups,
                                                   DataPortGroup& dataGroup, PortGroupsRequireSameRate& sameRate,
                                                   int& numFcnCallGroups);
    static void DerivePortGroupIndexAndLatchInfoFromFcnCallPortGroups(const std::vector<FcnCallPortGroup>& groups,
                                                                      std::uint64_t numInputs, std::uint64_t numOutputs,
                                                                      std::vector<IdxVect>& inputGroupIdx,
                                                                      std::vector<bool>& inputLatched,
                                                                      std::vector<IdxVect>& outputGroupIdx);
    static void DeriveDataPortGroupFromPortGroupIndexInfo(const std::vector<IdxVect>& inputGroupIdx,
                                                          const std::vector<IdxVect>& outputGroupIdx,
                                                          DataPortGroup& dataGroup);
    // Appends the text form of a port's group list ("F0,F2"); nothing for {} or {-1}.
    static void WriteFcnCallInfoStr(const IdxVect& groupIdx, std::string& out);
    static void AddRateSpecOfGlobalDSMToHash(GlobalDSMRateHash& hash, const std::string& name,
                                             const vnexec::execspec::rate::RateSpec& rate, const std::u16string& path);
    static bool IsGlobalDSMInHash(const GlobalDSMRateHash& hash, const std::string& name);

    // The process-wide record of a block kind marked port-grouped (the kind's default record with
    // the flag set).
    static const VNBlockTypeRecord* portGroupedTypeRecord(InternalBlockTypeEnum type);

    std::vector<IdxVect> mInputPortGroupIdx;
    std::vector<IdxVect> mOutputPortGroupIdx;
    std::vector<bool> mInputPortLatched;
    std::vector<FcnCallPortGroup> mFcnCallPortGroups;
    DataPortGroup mDataPortGroup;
    PortGroupsRequireSameRate mPortGroupsRequireSameRate;
    std::int32_t mNumFcnCallPortGroups = 0;
    std::int32_t mNumEventPortGroups = 0;
    std::int32_t mUnreadValue = -1;
    bool mUnreadBool = true;

protected:
    PortGroupedBlock(const PortGroupedBlock& other);

private:
    void printPortGroups() const;
};
