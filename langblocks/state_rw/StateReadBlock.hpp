#pragma once
// The State Reader block (type 125, "State Reader"): no input and one output, which gives the
// current value of its owner's state.
// Its state-access interface serves its port 1, its execution block and code constructor move the
// state through the owner's access objects, and its parameter list is the accessors' with its own
// description.

#include "buildinfo/vn_export.hpp"
#include "langblocks/state_rw/StateAccessorKind.hpp"

using StateReadAccessStateInterface = StateAccessorPortInterface<true>;
using StateReadExecBlock = StateAccessorStepBlock<&StateAccessExecInfo::read>;
using XCGCGStateRead = XCGCGStateAccessor<&StateAccessCompInfo::cgReadFromState>;

class VN_EXPORT StateReadBlkPrmDescs : public StateAccessorBlkPrmDescs {
public:
    static StateReadBlkPrmDescs* mpStateReadBlkPrmDescs;
    // The kind's list, made on first use and kept for the process.
    static StateReadBlkPrmDescs* getInstance();

    vnsvStringOrID getBlockDescription() const override;
};

class VN_EXPORT StateReadBlock final
    : public StateAccessorKind<StateReadBlock, StateReadAccessStateInterface, StateReadExecBlock, XCGCGStateRead,
                               StateReadBlkPrmDescs> {
public:
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    explicit StateReadBlock(VnBlockContext* context);
    explicit StateReadBlock(const StateReadBlock* other);
    ~StateReadBlock() override;

    void InitOrCheckPreCompileData() override;
    void setDefaultCompPortDimsFcn() override;
    // The reader's output is entered as a non-virtual bus output.
    void initBlockBusTypeFcn(BusTypeRelationDataBase* database) override;
};
