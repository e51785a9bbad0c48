#pragma once
// The State Writer block (type 127, "State Writer"): one input and no output; its input overwrites
// its owner's state.
// Its state-access interface serves its port 1, its execution block and code constructor move the
// state through the owner's access objects, and its parameter list is the accessors' with its own
// description.

#include "buildinfo/vn_export.hpp"
#include "langblocks/state_rw/StateAccessorBlkPrmDescs.hpp"
#include "langblocks/state_rw/StateAccessorBlock.hpp"
#include "langblocks/state_rw/StateAccessorExecBlock.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/XCGBlock.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"

#include <memory>

class VN_EXPORT StateWriteAccessStateInterface : public BlockAccess::AccessStateInterface {
public:
    using BlockAccess::AccessStateInterface::AccessStateInterface;
    ~StateWriteAccessStateInterface() override;

    VnDims getAccessorDims() const override;
    int getAccessorDataType() const override;
    int getAccessorComplexSignal() const override;
    int getAccessorSymbolicDims() const override;
    void setAccessorDims(const VnDims& dims) override;
    void setAccessorDataType(int dataType) override;
    void setAccessorComplexSignal(int complexity) override;
    void setAccessorSymbolicDims(int id) override;
};

class StateWriteBlock;

class VN_EXPORT StateWriteExecBlock : public StateAccessorExecBlock {
public:
    explicit StateWriteExecBlock(StateWriteBlock* block);
    ~StateWriteExecBlock() override;
    void Output(int tid) override;

private:
    // The block's access interface, which lives as long as the block: the step reaches the access
    // object through it without asking the block again (the step's hot path).
    BlockAccess::AccessStateInterface* mAccess;
};

class VN_EXPORT XCGCGStateWrite : public XCG::Block {
public:
    explicit XCGCGStateWrite(SFun_Block_Impl* impl);
    ~XCGCGStateWrite() override;
    void cgOutput() override;

private:
    XCG::OwnedBlockImpl mImpl;
};

class VN_EXPORT StateWriteBlkPrmDescs : public StateAccessorBlkPrmDescs {
public:
    static StateWriteBlkPrmDescs* mpStateWriteBlkPrmDescs;
    // The kind's list, made on first use and kept for the process.
    static StateWriteBlkPrmDescs* getInstance();

    vnsvStringOrID getBlockDescription() const override;
};

class VN_EXPORT StateWriteBlock final : public StateAccessorBlock {
public:
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    explicit StateWriteBlock(VnBlockContext* context);
    explicit StateWriteBlock(const StateWriteBlock* other);
    ~StateWriteBlock() override;

    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    BlockAccess::AccessStateInterface* getAccessStateInterface(const std::u16string& stateName) override;
    void XCGCG(void* context) override;
    void InitOrCheckPreCompileData() override;
    StateAccessorBlkPrmDescs* getPrmDescs() const override;

private:
    std::unique_ptr<StateWriteAccessStateInterface> mInterface;
};
