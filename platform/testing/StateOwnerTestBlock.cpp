/*
 * Gives tests a block whose state is a plain vector, plus access objects that move values between
 * that vector and an accessor's work vector. setState sizes the vector, so it has to run before a
 * read or write that should move data. Both kinds of access object hold a reference to the owner
 * and append to its one call log, so the owner must outlive them.
 */
#include "platform/testing/StateOwnerTestBlock.hpp"

#include "platform/blockdiagram/blockaccess/StateAccessCompInfo.hpp"
#include "platform/blockdiagram/blockaccess/StateAccessExecInfo.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>

namespace vntest {

namespace {

std::string nameOf(const VNBlock* block)
{
    // A null block is logged as "?", so the entry still appears.
    return block == nullptr ? std::string("?") : fl::i18n::to_string(block->getName());
}

class ExecInfo final : public StateAccessExecInfo {
public:
    explicit ExecInfo(StateOwnerTestBlock& owner) : mOwner(owner) {}

    void read(VNExecBlock* accessor) override
    {
        mOwner.calls.push_back("read(" + nameOf(accessor->getOwningBlock()) + ")");
        auto* out = static_cast<double*>(accessor->getDWork(0));
        // The state's size sets the count: {1.5, 2.5} overwrites the accessor's first two doubles,
        // and an empty state copies nothing though the call is logged.
        std::copy(mOwner.state.begin(), mOwner.state.end(), out);
    }

    void write(VNExecBlock* accessor) override
    {
        mOwner.calls.push_back("write(" + nameOf(accessor->getOwningBlock()) + ")");
        const auto* in = static_cast<const double*>(accessor->getDWork(0));
        // The count again comes from the state, so a write never changes its length.
        std::copy(in, in + mOwner.state.size(), mOwner.state.begin());
    }

private:
    StateOwnerTestBlock& mOwner;
};

class CompInfo final : public StateAccessCompInfo {
public:
    explicit CompInfo(StateOwnerTestBlock& owner) : mOwner(owner) {}

    void cgReadFromState(void*, VNBlock* accessor) override { mOwner.calls.push_back("cgRead(" + nameOf(accessor) + ")"); }
    void cgWriteToState(void*, VNBlock* accessor) override { mOwner.calls.push_back("cgWrite(" + nameOf(accessor) + ")"); }

private:
    StateOwnerTestBlock& mOwner;
};

} // namespace

StateOwnerTestBlock::StateOwnerTestBlock(InternalBlockTypeEnum type) : TestBlock(type)
{
    answers.isStateOwner = true;
}

StateAccessCompInfo* StateOwnerTestBlock::createStateAccessCompInfo()
{
    return new CompInfo(*this);
}

StateAccessExecInfo* StateOwnerTestBlock::createStateAccessExecInfo()
{
    return new ExecInfo(*this);
}

void StateOwnerTestBlock::setState(const VnDims& dims, int dataType, int complexity)
{
    // Work vectors that already exist are kept; a repeated call just describes entry 0 anew.
    if (getCompNumDWork() < 1) {
        setCompNumDWork(1);
    }
    DWork& work = getCompDWork(0);
    work.name = "state";
    work.dims = dims;
    work.dataType = dataType;
    work.complexity = complexity;
    setCompStateDWorkIdx(0);
    // Width 3 gives three zeros and drops earlier values. A negative width counts as 0, since the
    // cast would otherwise turn it into a huge size.
    state.assign(static_cast<std::size_t>(std::max(dims.getWidth(), 0)), 0.0);
}

} // namespace vntest
