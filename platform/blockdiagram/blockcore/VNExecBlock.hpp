#pragma once
// The base of a block's simulation-time object. Its virtual operations come in a fixed slot order;
// operations the outside base declares without a name carry placeholder names after their place
// (unnamedNN). Every default does nothing unless its comment says otherwise.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"

#include <cstdint>

class VNBlock;
class vnModel;

class VN_EXPORT VNExecBlock : public vnSimBlock_tag {
public:
    static constexpr std::uint32_t DEFAULT_FLAGS = 0x20000;

    explicit VNExecBlock(VNBlock* owner);
    VNExecBlock(const VNExecBlock&) = delete;
    VNExecBlock& operator=(const VNExecBlock&) = delete;

    virtual ~VNExecBlock();
    virtual void Output(int tid) = 0;
    virtual void SetupRuntimeResources();
    virtual void CleanupRuntimeResources();
    virtual void unnamed05();
    virtual void Initialize();
    virtual void SystemInitialize();
    virtual void unnamed08();
    virtual void Update(int tid);
    virtual int unnamed10(int tid); // the operation unnamed14 forwards to
    virtual void unnamed11();
    virtual void ExtModeExec();
    virtual void unnamed13();
    virtual int unnamed14(int tid); // forwards to unnamed10
    // The default Jacobian pattern: the n-by-n identity in compressed-column form (row indices,
    // column starts with n + 1 entries, values), n the owning block's Jacobian input count.
    virtual void unnamedJacobianPattern(int* rowIndices, int* columnStarts, double* values);
    virtual void unnamed16a();
    virtual void unnamed16b();
    virtual void unnamed16c();
    virtual void unnamed16d();
    virtual void Jacobian();
    virtual void JacobianIrJc();
    virtual void unnamed19a();
    virtual void unnamed19b();
    virtual void Enable();
    virtual void Disable();
    virtual void unnamed22a();
    virtual void unnamed22b();
    virtual void DisableStateInitializationInOutput();
    virtual void UpdateRTPData(const void* data, int index);
    virtual void UpdateRTPData(int index, const void* runTimeAttribs, bool flag, const void* editTimeAttribs, const void* data);
    virtual void UpdateRTPrmData();
    virtual int unnamed27() const; // zero
    virtual const void* getSimState() const;
    virtual void setSimState(const void* state);
    virtual std::uint64_t unnamed30() const; // a one-word result of zero
    virtual bool isUsingDefaultSimStateFcns() const;
    virtual bool isUsingDXOSimStateFcns() const;
    virtual bool isBlockSimStateVisible() const;

    VNBlock* getOwningBlock() const noexcept { return block; }
    // The run-time record of the model being simulated (null until the engine gives it; not owned).
    vnModel* getModel() const noexcept { return mModel; }
    void setModel(vnModel* model) noexcept { mModel = model; }
    std::uint32_t getExecFlags() const noexcept { return mFlags; }
    void setExecFlags(std::uint32_t flags) noexcept { mFlags = flags; }

    // The sparse Jacobian arrays the engine gives the execution block (compressed-column form: row
    // indices, column starts, values; null until given, not owned).
    int* getJacobianIr() const noexcept { return mJacobianIr; }
    int* getJacobianJc() const noexcept { return mJacobianJc; }
    double* getJacobianPr() const noexcept { return mJacobianPr; }
    void setJacobianArrays(int* ir, int* jc, double* pr) noexcept
    {
        mJacobianIr = ir;
        mJacobianJc = jc;
        mJacobianPr = pr;
    }

    // The run-time handle the engine gives the execution block (what the engine's services are
    // handed when they run one of the block's functions; null until given).
    void* getRunTimeHandle() const noexcept { return mRunTimeHandle; }
    void setRunTimeHandle(void* handle) noexcept { mRunTimeHandle = handle; }

private:
    std::uint32_t mFlags = DEFAULT_FLAGS;
    std::int32_t mField1 = -1;
    std::int32_t mField2 = -1;
    int* mJacobianIr = nullptr;
    int* mJacobianJc = nullptr;
    double* mJacobianPr = nullptr;
    void* mRunTimeHandle = nullptr;
    vnModel* mModel = nullptr;
};

// The engine's execution block in its default state: Output does nothing. For a block whose output
// something else writes (another block's task, the engine), where copying would overwrite it.
class VN_EXPORT VNDefaultExecBlock final : public VNExecBlock {
public:
    using VNExecBlock::VNExecBlock;
    void Output(int) override {}
};
