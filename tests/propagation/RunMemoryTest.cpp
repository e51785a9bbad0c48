// What a run keeps for the next one: a warm run allocates a fixed small number of times, whatever
// the size of the diagram, and gives the same results.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/PortSweep.hpp"
#include "propagation/ResetBlockTypesPropStates.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace proptest;
using vntest::DiagramBuilder;

namespace {

// N blocks in a line, the first one's output of type int8.
struct Chain {
    DiagramBuilder b;
    std::vector<VNBlock*> blocks;
    std::vector<VNBlock*> scratch;

    explicit Chain(int n)
    {
        VNBlock* prev = &sameType(b, u"S", 0, 1);
        prev->setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
        for (int i = 1; i < n; ++i) {
            VNBlock* next = &sameType(b, u"B", 1, i + 1 < n ? 1 : 0);
            b.connect(*prev, 0, *next, 0);
            prev = next;
        }
        b.compile();
        blocks = compiledBlocks(b);
        scratch.resize(blocks.size());
    }
    // The heap allocations of one run.
    long run()
    {
        const long before = heapAllocations();
        TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(), b.diagram());
        return heapAllocations() - before;
    }
};

} // namespace

TEST(RunMemory, TheCounterSeesNewAndTheCAllocationFunctions)
{
    const long before = heapAllocations();
    int* volatile number = new int(1);
    delete number;
    void* volatile bytes = std::malloc(8);
    std::free(bytes);
    EXPECT_EQ(heapAllocations() - before, 2);
}

TEST(RunMemory, AWarmRunAllocatesAFewTimesWhateverTheSize)
{
    ScopedPropCtx ctx;
    std::vector<long> warm;
    for (const int n : {10000, 100000}) {
        SCOPED_TRACE(n);
        Chain chain(n);
        chain.run();
        ctx.hook.rec.clearCalls();
        warm.push_back(chain.run());
        ctx.hook.rec.clearCalls();
        EXPECT_EQ(chain.blocks.back()->getCompInputPortDataType(0), VN_DTYPE_INT8);
        EXPECT_EQ(chain.blocks.back()->getCompInputPortComplexSignal(0), 0);
    }
    EXPECT_EQ(warm[0], warm[1]);
    EXPECT_LE(warm[1], 32);
}

TEST(RunMemory, ReopeningAChangedPortQueuesWithoutAllocating)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    // One block more than three full queue chunks hold.
    for (int i = 0; i <= 3 * PropMgr::BlocksQ::CHUNK_SIZE; ++i) {
        sameType(b, u"B", 1, 1);
    }
    ManualRun m(b, TypesProp::DATA_TYPE);
    VNBlock* last = m.blocks.back();
    for (VNBlock* block : m.blocks) {
        if (block != last) {
            m.queue().push_back(block);
        }
    }
    const long before = heapAllocations();
    {
        PropMgr::ResetBlockTypesPropStates reopen(last, &m.queue(), m.run);
        last->getCompOutputPortRecord(0).setAttribChanged(true);
    }
    EXPECT_EQ(heapAllocations() - before, 0);
    EXPECT_TRUE(m.queue().isQueued(last));
    EXPECT_FALSE(last->getCompOutputPortRecord(0).getAttribChanged());
}

TEST(RunMemory, ABlockOfAnotherRunHasNoStateInThisOne)
{
    ScopedPropCtx ctx;
    DiagramBuilder first;
    VNBlock& X = sameType(first, u"X", 1, 1);
    ManualRun m1(first, TypesProp::DATA_TYPE);
    DiagramBuilder second;
    VNBlock& Y = sameType(second, u"Y", 1, 1);
    ManualRun m2(second, TypesProp::DATA_TYPE);
    // X holds the same place in the first run as Y in the second.
    EXPECT_EQ(m2.run.getPropState(&X), nullptr);
    EXPECT_EQ(m2.run.getInputPortStates(&X), nullptr);
    EXPECT_NE(m2.run.getPropState(&Y), nullptr);
    EXPECT_NE(m1.run.getPropState(&X), nullptr);
}

namespace {

// A boolean constant A into the hooked block H, whose hook takes X's second output away in the
// complexity mode (X: no inputs, two outputs), recording the modes it sees.
struct OutputDroppedMidRun {
    HookedTestBlock* H;
    VNBlock* X;
    std::vector<int> modesSeen;

    explicit OutputDroppedMidRun(DiagramBuilder& b)
    {
        auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
        A.setPreCompOutputPortDataType(0, VN_DTYPE_BOOLEAN);
        H = &b.adopt(std::make_unique<HookedTestBlock>(GROUND_BLOCK), u"H");
        H->setGrNumInputPorts(1);
        H->setGrNumOutputPorts(1);
        b.connect(A, 0, *H, 0);
        X = &sameType(b, u"X", 0, 2);
        H->onInput = [this](VNBlock* self, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                            PropMgr& run) {
            modesSeen.push_back(mode);
            // The complexity start hands the boolean input its real value: X loses its second output.
            if (mode == TypesProp::COMPLEXITY && X->getGrNumOutputPorts() == 2) {
                X->setGrNumOutputPorts(1);
            }
            storeListAndValue(self, port, true, list, queue, run);
        };
    }
    OutputDroppedMidRun(const OutputDroppedMidRun&) = delete;
    OutputDroppedMidRun& operator=(const OutputDroppedMidRun&) = delete;
};

} // namespace

// A block that sets another block's port counts in the middle of a run: the rest of the run visits
// the ports that block has from then on, never the one it dropped (which the sanitizer build would
// report as a use after free).
TEST(RunMemory, PortCountsSetDuringARunAreSeenByTheRestOfIt)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    OutputDroppedMidRun d(b);
    b.compile();
    const std::vector<VNBlock*> blocks = compiledBlocks(b);
    const auto at = [&](const VNBlock* x) { return std::find(blocks.begin(), blocks.end(), x) - blocks.begin(); };
    ASSERT_LT(at(d.H), at(d.X)); // the complexity start meets X after the hook ran
    execute(b);
    EXPECT_EQ(d.X->getGrNumOutputPorts(), 1);
    EXPECT_NE(std::find(d.modesSeen.begin(), d.modesSeen.end(), TypesProp::COMPLEXITY), d.modesSeen.end());
    EXPECT_EQ(d.H->getCompInputPortDataType(0), VN_DTYPE_BOOLEAN);
    EXPECT_EQ(d.H->getCompInputPortComplexSignal(0), 0); // a boolean is real
    EXPECT_EQ(d.X->getCompOutputPortTypeInfo(0), nullptr);
}

// The same for a block whose input ports are removed in the middle of a run: the ports after the
// removed one move down, and the rest of the run visits the ports the block has then.
TEST(RunMemory, InputPortsRemovedDuringARunAreSeenByTheRestOfIt)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    A.setPreCompOutputPortDataType(0, VN_DTYPE_BOOLEAN);
    auto& H = b.adopt(std::make_unique<HookedTestBlock>(GROUND_BLOCK), u"H");
    H.setGrNumInputPorts(1);
    H.setGrNumOutputPorts(1);
    b.connect(A, 0, H, 0);
    VNBlock& X = sameType(b, u"X", 2, 0);
    X.setPreCompInputPortDataType(1, VN_DTYPE_INT16);
    vnPort* second = X.getGrInputPort(1);
    std::vector<int> modesSeen;
    H.onInput = [&](VNBlock* self, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue, PropMgr& run) {
        modesSeen.push_back(mode);
        // The complexity start hands the boolean input its real value: X loses its first input.
        if (mode == TypesProp::COMPLEXITY && X.getGrNumInputPorts() == 2) {
            X.removeGrInputPorts(0, 1);
        }
        storeListAndValue(self, port, true, list, queue, run);
    };
    b.compile();
    const std::vector<VNBlock*> blocks = compiledBlocks(b);
    const auto at = [&](const VNBlock* x) { return std::find(blocks.begin(), blocks.end(), x) - blocks.begin(); };
    ASSERT_LT(at(&H), at(&X)); // the complexity start meets X after the hook ran
    execute(b);
    ASSERT_EQ(X.getGrNumInputPorts(), 1);
    EXPECT_EQ(X.getGrInputPort(0), second); // the port that was second is now the first
    EXPECT_NE(std::find(modesSeen.begin(), modesSeen.end(), TypesProp::COMPLEXITY), modesSeen.end());
    EXPECT_EQ(H.getCompInputPortComplexSignal(0), 0); // a boolean is real
    EXPECT_EQ(X.getCompInputPortDataType(0), VN_DTYPE_INT16);
}

// The same in a run large enough to fetch blocks and ports ahead: once X has dropped its port, the
// passes after it no longer take the ports the run entered, and the long chain still gets its type.
TEST(RunMemory, PortCountsSetDuringALargeRunAreSeenByTheRestOfIt)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    OutputDroppedMidRun d(b);
    VNBlock* prev = &sameType(b, u"S", 0, 1);
    prev->setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    prev->setPreCompOutputPortComplexSignal(0, 1);
    std::vector<VNBlock*> chain;
    for (int i = 0; i < vn_propagation::FETCH_AHEAD_FROM_BLOCKS; ++i) {
        chain.push_back(&sameType(b, u"B", 1, 1));
        b.connect(*prev, 0, *chain.back(), 0);
        prev = chain.back();
    }
    b.compile();
    std::vector<VNBlock*> blocks = compiledBlocks(b);
    std::vector<VNBlock*> scratch(blocks.size());
    TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(), b.diagram());
    EXPECT_EQ(d.X->getGrNumOutputPorts(), 1);
    EXPECT_EQ(d.X->getCompOutputPortTypeInfo(0), nullptr);
    EXPECT_EQ(d.H->getCompInputPortComplexSignal(0), 0); // a boolean is real
    for (const std::size_t i : {std::size_t{0}, chain.size() / 2, chain.size() - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i]->getCompInputPortDataType(0), VN_DTYPE_INT8);
        EXPECT_EQ(chain[i]->getCompOutputPortDataType(0), VN_DTYPE_INT8);
        EXPECT_EQ(chain[i]->getCompInputPortComplexSignal(0), 1);
    }
}
