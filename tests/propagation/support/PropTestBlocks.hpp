#pragma once
// Test blocks that take part in propagation through PropMgr::EngInterface, standing in for the
// language blocks until those exist:
//   HookedTestBlock     runs the functions a test gives for each propagated list
//   InportTestBlock     Inport: a numbered port block with a unit id, handling output lists
//   OutportTestBlock    Outport: the same, handling input lists
//   ControlPortTestBlock control-port block handling output lists
//   GroundTestBlock     stores a fully known one-record output list as the output's value
//   RoutingTestBlock    Goto / From / inline variant: carries lists between input k and output k
//   BusCreatorTestBlock joins its inputs' lists, in order, into its one output's list
//   SameTypeTestBlock   a block without an override whose own setters give every unset port of the
//                       other side the value they store (as blocks with one type throughout do)
//
// The port and routing blocks do what a block with an override typically does: the list goes on
// the port (and, for routing, merged onto the port it reaches), and a fully known one-record list
// becomes the port's compiled value (direct store).

#include "platform/testing/TestBlock.hpp"
#include "propagation/EngInterface.hpp"
#include "propagation/UnitEngInterface.hpp"

#include <functional>

namespace proptest {

using vn_propagation::PropMgr;
using Mode = PropMgr::TypesProp::vnPropSignal;

class HookedTestBlock : public vntest::TestBlock, public PropMgr::EngInterface {
public:
    using Hook = std::function<void(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                    PropMgr& run)>;

    explicit HookedTestBlock(InternalBlockTypeEnum type) : vntest::TestBlock(type) {}

    Hook onInput;
    Hook onOutput;
    int inputCalls = 0;
    int outputCalls = 0;

    VNBlock* Clone() const override { return new HookedTestBlock(*this); }
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                      PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                       PropMgr& run) override;

protected:
    HookedTestBlock(const HookedTestBlock&) = default;
};

// Stores the list on the port and, when it is fully known and one record, its value (direct).
void storeListAndValue(VNBlock* block, int port, bool isInput, vnTypeInfo* list, PropMgr::BlocksQ* queue,
                       PropMgr& run);
// An input hook of a block whose output takes the type of its first input: the list is stored, and
// one reaching input 0 is merged into the output's list, which is stored too.
void passFirstInputOn(VNBlock* self, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue, PropMgr& run);

class NumberedPortTestBlock : public vntest::TestBlock, public PropMgr::EngInterface {
public:
    using vntest::TestBlock::TestBlock;

    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                      PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                       PropMgr& run) override;
    virtual void SetCompInputPortTypePropInfoHelper(VNBlock*, int, vnTypeInfo*, Mode, PropMgr::BlocksQ*, PropMgr&) {}
    virtual void SetCompOutputPortTypePropInfoHelper(VNBlock*, int, vnTypeInfo*, Mode, PropMgr::BlocksQ*, PropMgr&) {}
};

class InportTestBlock : public NumberedPortTestBlock, public vn_propagation::UnitEngInterface {
public:
    InportTestBlock() : NumberedPortTestBlock(INPORT_BLOCK) {}
    VNBlock* Clone() const override { return new InportTestBlock(*this); }
    void setUnitId(int unitId) override { mUnitId = unitId; }
    int getUnitId() override { return mUnitId; }
    void SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list, Mode mode,
                                             PropMgr::BlocksQ* queue, PropMgr& run) override;

private:
    int mUnitId = -1;
};

class OutportTestBlock : public NumberedPortTestBlock, public vn_propagation::UnitEngInterface {
public:
    OutportTestBlock() : NumberedPortTestBlock(OUTPORT_BLOCK) {}
    VNBlock* Clone() const override { return new OutportTestBlock(*this); }
    void setUnitId(int unitId) override { mUnitId = unitId; }
    int getUnitId() override { return mUnitId; }
    void SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list, Mode mode,
                                            PropMgr::BlocksQ* queue, PropMgr& run) override;

private:
    int mUnitId = -1;
};

class ControlPortTestBlock : public vntest::TestBlock, public PropMgr::EngInterface {
public:
    explicit ControlPortTestBlock(InternalBlockTypeEnum type) : vntest::TestBlock(type) {}
    VNBlock* Clone() const override { return new ControlPortTestBlock(*this); }
    void SetCompInputPortTypePropInfo(VNBlock*, int, vnTypeInfo*, Mode, PropMgr::BlocksQ*, PropMgr&) override {}
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                       PropMgr& run) override;
};

class GroundTestBlock : public vntest::TestBlock, public PropMgr::EngInterface {
public:
    GroundTestBlock() : vntest::TestBlock(GROUND_BLOCK) {}
    VNBlock* Clone() const override { return new GroundTestBlock(*this); }
    void SetCompInputPortTypePropInfo(VNBlock*, int, vnTypeInfo*, Mode, PropMgr::BlocksQ*, PropMgr&) override {}
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                       PropMgr& run) override;
};

class RoutingTestBlock : public vntest::TestBlock, public PropMgr::EngInterface {
public:
    explicit RoutingTestBlock(InternalBlockTypeEnum type) : vntest::TestBlock(type) {}
    VNBlock* Clone() const override { return new RoutingTestBlock(*this); }
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                      PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                       PropMgr& run) override;
};

class BusCreatorTestBlock : public vntest::TestBlock, public PropMgr::EngInterface {
public:
    BusCreatorTestBlock() : vntest::TestBlock(BUSCREATOR_SYNTH_BLOCK) {}
    VNBlock* Clone() const override { return new BusCreatorTestBlock(*this); }
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                      PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock*, int, vnTypeInfo*, Mode, PropMgr::BlocksQ*, PropMgr&) override {}
};

class SameTypeTestBlock : public vntest::TestBlock {
public:
    explicit SameTypeTestBlock(InternalBlockTypeEnum type = GROUND_BLOCK) : vntest::TestBlock(type) {}
    VNBlock* Clone() const override { return new SameTypeTestBlock(*this); }
    void setCompInputPortDataTypeFcn(int port, int dataType) override;
    void setCompOutputPortDataTypeFcn(int port, int dataType) override;
    void setCompInputPortComplexSignalFcn(int port, int complexity) override;
    void setCompOutputPortComplexSignalFcn(int port, int complexity) override;
    void setCompInputPortUnitFcn(int port, int unit) override;
    void setCompOutputPortUnitFcn(int port, int unit) override;
    void setCompInputPortSymbolicDimsFcn(int port, int id) override;
    void setCompOutputPortSymbolicDimsFcn(int port, int id) override;
};

} // namespace proptest
