#pragma once
// The State Writer block (type 127, "State Writer"): one input and no output; its input overwrites
// its owner's state.
// Its state-access interface serves its port 1, its execution block and code constructor move the
// state through the owner's access objects, and its parameter list is the accessors' with its own
// description.

#include "buildinfo/vn_export.hpp"
#include "langblocks/state_rw/StateAccessorKind.hpp"

using StateWriteAccessStateInterface = StateAccessorPortInterface<false>;
using StateWriteExecBlock = StateAccessorStepBlock<&StateAccessExecInfo::write>;
using XCGCGStateWrite = XCGCGStateAccessor<&StateAccessCompInfo::cgWriteToState>;

class VN_EXPORT StateWriteBlkPrmDescs : public StateAccessorBlkPrmDescs {
public:
    static StateWriteBlkPrmDescs* mpStateWriteBlkPrmDescs;
    // The kind's list, made on first use and kept for the process.
    static StateWriteBlkPrmDescs* getInstance();

    vnsvStringOrID getBlockDescription() const override;
};

class VN_EXPORT StateWriteBlock final
    : public StateAccessorKind<StateWriteBlock, StateWriteAccessStateInterface, StateWriteExecBlock, XCGCGStateWrite,
                               StateWriteBlkPrmDescs> {
public:
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    explicit StateWriteBlock(VnBlockContext* context);
    explicit StateWriteBlock(const StateWriteBlock* other);
    ~StateWriteBlock() override;

    void InitOrCheckPreCompileData() override;
};
