// The forward and backward queue walk.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/StatData.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

using namespace proptest;
using vntest::DiagramBuilder;

namespace {

// ManualRun's constructor allocates the memory and sets the mode without initialising the types,
// so a test calls this before it walks. Types preset on ports must be in place by then.
void init(ManualRun& m)
{
    TypesProp::InitCompTypesAndTypeInfos(m.blocks.data(), static_cast<int>(m.blocks.size()), TypesProp::DATA_TYPE,
                                         m.run);
}

} // namespace

TEST(Walk, BlocksWithoutPortsOnASideAreCompleteThereAtOnce)
{
    DiagramBuilder b;
    auto& source = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& open = b.block(CONSTANT_BLOCK, u"Open", 0, 1);
    ManualRun m(b, TypesProp::DATA_TYPE);
    source.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    init(m);
    struct Case {
        VNBlock* block;
        bool fwdComplete;
        bool outputDone;
    };
    // A known output without destinations is served at once; an unknown one is neither.
    for (const Case c : {Case{&source, true, true}, Case{&open, false, false}}) {
        // Starting with true means that a false after the calls must come from the walk clearing
        // the flag.
        bool changed = false;
        bool fwd = true;
        bool bwd = true;
        TypesProp::FwdPropTypeInfo(c.block, changed, fwd, m.queue(), TypesProp::DATA_TYPE, m.run);
        TypesProp::BwdPropTypeInfo(c.block, changed, bwd, m.queue(), TypesProp::DATA_TYPE, m.run);
        EXPECT_EQ(fwd, c.fwdComplete);
        EXPECT_TRUE(bwd); // no inputs
        // Reads the state of output 0, the block's one output. Comparing the masked value with 1u
        // relies on PORT_STATE_DONE being the lowest bit; a flag of value 2 would give 2 against
        // 1.
        EXPECT_EQ(*m.run.getOutputPortStates(c.block) & PropMgr::PORT_STATE_DONE, c.outputDone ? 1u : 0u);
        EXPECT_FALSE(changed);
    }
}

// Neither end of the connection has a preset type, so there is nothing to hand over. The blocks
// count calls even though no hook is given, and both remain in the working list.
TEST(Walk, AnUnknownListIsNeverPropagated)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& A = b.adopt(std::make_unique<HookedTestBlock>(CONSTANT_BLOCK), u"A");
    A.setGrNumOutputPorts(1);
    auto& B = b.adopt(std::make_unique<HookedTestBlock>(TOWORKSPACE_BLOCK), u"B");
    B.setGrNumInputPorts(1);
    b.connect(A, 0, B, 0);
    ManualRun m(b, TypesProp::DATA_TYPE);
    init(m);
    m.queueAll();
    int n = static_cast<int>(m.blocks.size());
    TypesProp::PropKnownTypes(m.blocks.data(), n, m.queue(), TypesProp::DATA_TYPE, m.run, nullptr);
    EXPECT_EQ(A.outputCalls + B.inputCalls, 0);
    EXPECT_EQ(n, 2);
}

// A feeds D1 and then D2 with an alias of double. In the first round D1 is unknown, so its merge
// changes something and D2 is stored as well, though its own merge changes nothing. In the second
// round both already hold double, and neither block is called.
TEST(Walk, OnceAConnectionChangedLaterOnesOfThePassAreStoredToo)
{
    DiagramBuilder b;
    VNTypeSys::DataTypeTable& types = b.diagram().getDataTypeTable();
    const int myDouble = types.registerDataType("myDouble", 0);
    types.setDataTypeIdAliasedTo(myDouble, VN_DTYPE_DOUBLE);
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& D1 = b.adopt(std::make_unique<HookedTestBlock>(TOWORKSPACE_BLOCK), u"D1");
    D1.setGrNumInputPorts(1);
    auto& D2 = b.adopt(std::make_unique<HookedTestBlock>(TOWORKSPACE_BLOCK), u"D2");
    D2.setGrNumInputPorts(1);
    b.connect(A, 0, D1, 0);
    b.connect(A, 0, D2, 0);
    A.setPreCompOutputPortDataType(0, myDouble);
    for (const bool firstChanges : {true, false}) {
        SCOPED_TRACE(firstChanges);
        ManualRun m(b, TypesProp::DATA_TYPE);
        init(m);
        // Cleared after init, so that calls from the previous round or from the setup are not
        // counted with those of the walk below.
        D1.inputCalls = D2.inputCalls = 0;
        // D2 already holds double: merging myDouble into it changes nothing.
        D2.getCompInputPortTypeInfo(0)->value = VN_DTYPE_DOUBLE;
        if (!firstChanges) {
            D1.getCompInputPortTypeInfo(0)->value = VN_DTYPE_DOUBLE;
        }
        bool changed = false;
        bool complete = true;
        TypesProp::FwdPropTypeInfo(&A, changed, complete, m.queue(), TypesProp::DATA_TYPE, m.run);
        EXPECT_EQ(changed, firstChanges);
        EXPECT_EQ(D1.inputCalls, firstChanges ? 1 : 0);
        EXPECT_EQ(D2.inputCalls, firstChanges ? 1 : 0);
        // D2 has no input hook and its override merely counts, so its place in the queue comes
        // from the walk and not from the block.
        EXPECT_EQ(m.queue().isQueued(&D2), firstChanges);
        m.queue().clear();
    }
}

// The hook notes each offer with the number of blocks walked so far, which it reads from the stats
// the walk is updating. Plain has no ports either, but it is not a DYNAMIC_BLOCK and so is not
// offered.
TEST(Walk, BlocksOfType12AreOfferedWhenTheQueueRunsEmptyLastFirst)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    b.block(DYNAMIC_BLOCK, u"X", 0, 0);
    b.block(CONSTANT_BLOCK, u"Plain", 0, 0);
    auto& Y = b.block(DYNAMIC_BLOCK, u"Y", 0, 0);
    ManualRun m(b, TypesProp::DATA_TYPE);
    init(m);
    TypesProp::StatData stats;
    std::vector<std::string> offered;
    int requeues = 1;
    ctx.hook.rec.answerWith("reconsiderBlock", [&](const vntest::RecordedCall& c) {
        offered.push_back(c.args[0] + "@" + std::to_string(stats.numFwdPropBlocks));
        // The block is tested first, so an offer of X does not use up the request. For Y, requeues
        // goes from 1 to 0 and the flag is set; at Y's next offer 0 > 0 is false and the walk can
        // end.
        if (c.arg<VNBlock*>(0) == &Y && requeues-- > 0) {
            *c.arg<bool*>(3) = true;
        }
    });
    m.queueAll();
    int n = static_cast<int>(m.blocks.size());
    TypesProp::PropKnownTypes(m.blocks.data(), n, m.queue(), TypesProp::DATA_TYPE, m.run, &stats);
    // Offered only once the three queued blocks were walked; Y asked for one more visit.
    EXPECT_EQ(offered, (std::vector<std::string>{"Y@3", "X@3", "Y@4", "X@4"}));
    EXPECT_EQ(stats.numFwdPropBlocks, 4);
    EXPECT_EQ(stats.numBwdPropBlocks, 4);
    EXPECT_EQ(n, 0); // blocks without ports are complete
}

// The INT8 preset on A reaches B's input, B's setter copies it to its output, and D gets it from
// there. C has no type to give, so of five blocks C and E remain.
TEST(Walk, TheWorkingListKeepsTheBlocksThatAreNotCompleteInOrder)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& A = sameType(b, u"A", 0, 1);
    auto& B = sameType(b, u"B", 1, 1);
    auto& C = b.block(CONSTANT_BLOCK, u"C", 0, 1); // nothing known
    auto& D = sameType(b, u"D", 1, 0);
    auto& E = b.block(TOWORKSPACE_BLOCK, u"E", 1, 0);
    b.connect(A, 0, B, 0);
    b.connect(B, 0, D, 0);
    b.connect(C, 0, E, 0);
    A.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    ManualRun m(b, TypesProp::DATA_TYPE);
    init(m);
    m.queueAll();
    int n = static_cast<int>(m.blocks.size());
    EXPECT_EQ(TypesProp::PropKnownTypes(m.blocks.data(), n, m.queue(), TypesProp::DATA_TYPE, m.run, nullptr), 2);
    EXPECT_EQ(n, 2);
    // Kept blocks move to the front of the array. The vector still has five elements, so entries
    // from index n on do not belong to the working list.
    EXPECT_EQ(m.blocks[0], &C);
    EXPECT_EQ(m.blocks[1], &E);
}

// Both ends are preset, to INT8 and to double, so neither can take its type from the other.
TEST(Walk, AMismatchAcrossAConnectionEndsTheWalk)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& B = b.block(TOWORKSPACE_BLOCK, u"B", 1, 0);
    b.connect(A, 0, B, 0);
    A.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    B.setPreCompInputPortDataType(0, VN_DTYPE_DOUBLE);
    EXPECT_THROW(execute(b), vnsv::except::DiagnosticException);
}
