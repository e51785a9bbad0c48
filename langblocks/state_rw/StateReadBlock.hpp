#pragma once
// The State Reader block (type 125, "State Reader"): no input and one output, which gives the
// current value of its owner's state.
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

class VN_EXPORT StateReadAccessStateInterface : public BlockAccess::AccessStateInterface {
public:
    using BlockAccess::AccessStateInterface::AccessStateInterface;
    ~StateReadAccessStateInterface() override;

    VnDims getAccessorDims() const override;
    int getAccessorDataType() const override;
    int getAccessorComplexSignal() const override;
    int getAccessorSymbolicDims() const override;
    void setAccessorDims(const VnDims& dims) override;
    void setAccessorDataType(int dataType) override;
    void setAccessorComplexSignal(int complexity) override;
    void setAccessorSymbolicDims(int id) override;
};

class StateReadBlock;

class VN_EXPORT StateReadExecBlock : public StateAccessorExecBlock {
public:
    explicit StateReadExecBlock(StateReadBlock* block);
    ~StateReadExecBlock() override;
    void Output(int tid) override;

private:
    // The block's access interface, which lives as long as the block: the step reaches the access
    // object through it without asking the block again (the step's hot path).
    BlockAccess::AccessStateInterface* mAccess;
};

class VN_EXPORT XCGCGStateRead : public XCG::Block {
public:
    explicit XCGCGStateRead(SFun_Block_Impl* impl);
    ~XCGCGStateRead() override;
    void cgOutput() override;

private:
    XCG::OwnedBlockImpl mImpl;
};

class VN_EXPORT StateReadBlkPrmDescs : public StateAccessorBlkPrmDescs {
public:
    static StateReadBlkPrmDescs* mpStateReadBlkPrmDescs;
    // The kind's list, made on first use and kept for the process.
    static StateReadBlkPrmDescs* getInstance();

    vnsvStringOrID getBlockDescription() const override;
};

class VN_EXPORT StateReadBlock final : public StateAccessorBlock {
public:
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    explicit StateReadBlock(VnBlockContext* context);
    explicit StateReadBlock(const StateReadBlock* other);
    ~StateReadBlock() override;

    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    BlockAccess::AccessStateInterface* getAccessStateInterface(const std::u16string& stateName) override;
    void XCGCG(void* context) override;
    void InitOrCheckPreCompileData() override;
    void setDefaultCompPortDimsFcn() override;
    // The reader's output is entered as a non-virtual bus output.
    void initBlockBusTypeFcn(BusTypeRelationDataBase* database) override;
    StateAccessorBlkPrmDescs* getPrmDescs() const override;

private:
    std::unique_ptr<StateReadAccessStateInterface> mInterface;
};
