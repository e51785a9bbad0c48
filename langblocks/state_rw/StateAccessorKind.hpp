#pragma once
// What a State Reader and a State Writer share, told apart only by the way their state moves: the
// execution block (a step reads or writes through the owner's access object), the code constructor
// (it reads from or writes to the state), and the block's kind-bound operations over its own access
// interface, execution block, code constructor and parameter list.

#include "langblocks/state_rw/StateAccessorBlkPrmDescs.hpp"
#include "langblocks/state_rw/StateAccessorBlock.hpp"
#include "langblocks/state_rw/StateAccessorExecBlock.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockaccess/StateAccessCompInfo.hpp"
#include "platform/blockdiagram/blockaccess/StateAccessExecInfo.hpp"
#include "platform/blockdiagram/blockcore/XCGBlock.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"

#include <cstdint>
#include <memory>
#include <string>

struct VNCompPortRecord;

// The state name every access passes: one static, so that a simulation step allocates nothing.
VN_EXPORT const std::u16string& stateAccessorNoStateName();

// The state-access interface of an accessor's one port, port 0: a State Reader's output (Output), a
// State Writer's input. A writer's dimensions are its input line's, told only by a non-scalar line;
// it never takes the owner's.
template <bool Output>
class VN_EXPORT StateAccessorPortInterface final : public BlockAccess::AccessStateInterface {
public:
    using BlockAccess::AccessStateInterface::AccessStateInterface;
    ~StateAccessorPortInterface() override;

    VnDims getAccessorDims() const override;
    int getAccessorDataType() const override;
    int getAccessorComplexSignal() const override;
    int getAccessorSymbolicDims() const override;
    void setAccessorDims(const VnDims& dims) override;
    void setAccessorDataType(int dataType) override;
    void setAccessorComplexSignal(int complexity) override;
    void setAccessorSymbolicDims(int id) override;

private:
    VNCompPortRecord& port() const;
};

extern template class StateAccessorPortInterface<true>;
extern template class StateAccessorPortInterface<false>;

// The attribute bits, type flags and icon of a new accessor (see StateAccessorKind::createDefault).
VN_EXPORT void finishStateAccessorDefaultBlock(StateAccessorBlock* block, std::uint64_t attribs,
                                               std::uint32_t typeFlags);

template <void (StateAccessExecInfo::*Step)(VNExecBlock*)>
class VN_EXPORT StateAccessorStepBlock final : public StateAccessorExecBlock {
public:
    explicit StateAccessorStepBlock(StateAccessorBlock* block)
        : StateAccessorExecBlock(block), mAccess(block->getAccessStateInterface(stateAccessorNoStateName()))
    {
    }

    void Output(int) override { (mAccess->getStateAccessExecInfo()->*Step)(this); }

private:
    // The block's access interface, which lives as long as the block: the step reaches the access
    // object through it without asking the block again (the step's hot path).
    BlockAccess::AccessStateInterface* mAccess;
};

// Moves the state of the code-generation block `impl` stands for through its owner's access object
// (emit: read from or write to the state) into the current code-generation block.
VN_EXPORT void constructStateAccessCode(SFun_Block_Impl* impl,
                                        void (StateAccessCompInfo::*emit)(void* currentBlock, VNBlock* accessor));

template <void (StateAccessCompInfo::*Emit)(void*, VNBlock*)>
class VN_EXPORT XCGCGStateAccessor final : public XCG::Block {
public:
    explicit XCGCGStateAccessor(SFun_Block_Impl* impl) : mImpl(impl, this) {}

    void cgOutput() override { constructStateAccessCode(mImpl.get(), Emit); }

private:
    XCG::OwnedBlockImpl mImpl;
};

// Block: the final kind; Interface serves its port; Exec and Code are its execution block and code
// constructor; List has its parameter list (List::getInstance()).
template <class Block, class Interface, class Exec, class Code, class List>
class VN_EXPORT StateAccessorKind : public StateAccessorBlock {
public:
    VNExecBlock* CreateExecutionBlock() override { return new Exec(static_cast<Block*>(this)); }
    VNBlock* Clone() const override { return new Block(static_cast<const Block*>(this)); }
    BlockAccess::AccessStateInterface* getAccessStateInterface(const std::u16string&) override
    {
        return mInterface.get();
    }
    void XCGCG(void* context) override
    {
        checkParentXCGSystemCodeInReusableFcnInterfaceMdl();
        XCG::construct_code_for_builtin_block<Code>(nullptr, static_cast<XCG::BuilderContext*>(context));
    }
    StateAccessorBlkPrmDescs* getPrmDescs() const override { return List::getInstance(); }

protected:
    StateAccessorKind(InternalBlockTypeEnum type, VnBlockContext* context)
        : StateAccessorBlock(type, context), mInterface(std::make_unique<Interface>(this))
    {
    }

    // A new block of the kind as the library has it: named, with its ports, its parameter list, the
    // attribute bits `attribs` set (and bit 17 cleared), the type flags and the accessors' icon.
    static VNBlock* createDefault(VnBlockContext* context, const std::u16string& name, int inputs, int outputs,
                                  std::uint64_t attribs, std::uint32_t typeFlags)
    {
        auto block = std::make_unique<Block>(context);
        block->setGrName(name);
        block->setGrNumInputPorts(inputs, nullptr, 1);
        block->setGrNumOutputPorts(outputs, nullptr);
        List::getInstance()->regBlockDialog(block.get());
        finishStateAccessorDefaultBlock(block.get(), attribs, typeFlags);
        return block.release();
    }

    // A copy is bound to the original's owner, and remembers the owner it had before.
    explicit StateAccessorKind(const Block& other)
        : StateAccessorBlock(other), mInterface(std::make_unique<Interface>(this))
    {
        mInterface->setStateOwnerBlockHandle(other.mInterface->getStateOwnerBlockHandle());
        mInterface->setPreviousStateOwnerBlockHandle(other.mInterface->getPreviousStateOwnerBlockHandle());
    }

    std::unique_ptr<Interface> mInterface;
};
