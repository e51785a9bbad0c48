/*
 * Exercises the State Reader and State Writer blocks from creation through propagation to
 * simulation steps and code construction. Both are driven through their access interface, whose
 * attributes live on the reader's output port 0 or the writer's input port 0. Tests that move data
 * or build code first set the owner's handle and then call connectToOwnerBlock(), since the
 * connection is a separate step. The evidence comes from two logs: the owner records each access
 * with the accessor's name, and the shared code layer records its calls in order.
 */
#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/StateWriteBlock.hpp"

#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"
#include "platform/testing/StateOwnerTestBlock.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class StateReadWriteBlockTest : public lbtest::LangBlocksTest {
protected:
    // The layer's log is reached through static functions and so outlives a test. Resetting it on
    // both sides keeps calls from leaking in from an earlier test or out to a later one.
    void SetUp() override { XCG::SFunLayer::reset(); }
    void TearDown() override { XCG::SFunLayer::reset(); }

    // The default names matter beyond the diagram: they appear in the owner's log, as in read(R)
    // and write(W).
    StateReadBlock& reader(const char16_t* name = u"R")
    {
        return dynamic_cast<StateReadBlock&>(b.add(STATEREADER_BLOCK, name, 0, 1));
    }
    StateWriteBlock& writer(const char16_t* name = u"W")
    {
        return dynamic_cast<StateWriteBlock&>(b.add(STATEWRITER_BLOCK, name, 1, 0));
    }
    // The name O is fixed, so a test that needs a second owner adopts one itself under another
    // name. Width 3 is what the three-element buffers in the step tests rely on.
    vntest::StateOwnerTestBlock& owner()
    {
        auto& o = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O");
        o.setState(VnDims(3), 0);
        return o;
    }
    // The pointer is dereferenced unchecked, so the block passed in must be a reader or a writer.
    static BlockAccess::AccessStateInterface& state(VNBlock& accessor) { return *accessor.getAccessStateInterface(u""); }
};

TEST_F(StateReadWriteBlockTest, FactoriesMakeTheTwoKindsWithTheirPortsNamesFlagsAndOneIconKey)
{
    // Other tests in the same process may have registered this icon too, so the count is compared
    // with its value before the two creations and not with a fixed number.
    const int before = VNBlockIcon::getBlockIconRegistrationCount("BlockIcon.StateAccessDiamond");
    std::unique_ptr<VNBlock> r(StateReadBlock::CreateDefaultBlock(&b.blockContext()));
    std::unique_ptr<VNBlock> w(StateWriteBlock::CreateDefaultBlock(&b.blockContext()));

    EXPECT_EQ(r->getBlockType(), STATEREADER_BLOCK);
    EXPECT_EQ(r->getName(), u"State Reader");
    EXPECT_EQ(r->getGrNumInputPorts(), 0);
    EXPECT_EQ(r->getGrNumOutputPorts(), 1);
    EXPECT_EQ(w->getBlockType(), STATEWRITER_BLOCK);
    EXPECT_EQ(w->getName(), u"State Writer");
    EXPECT_EQ(w->getGrNumInputPorts(), 1);
    EXPECT_EQ(w->getGrNumOutputPorts(), 0);

    // The reader carries one more bit than the writer: 0x10002 for the writer and 0x100010002 for
    // the reader. The 64-bit operands are needed because bit 32 lies outside a 32-bit integer.
    const std::uint64_t bits16and1 = (std::uint64_t{1} << 16) | 0x2;
    EXPECT_EQ(r->getAttribWord(), bits16and1 | (std::uint64_t{1} << 32));
    EXPECT_EQ(w->getAttribWord(), bits16and1);
    EXPECT_EQ(r->getBlockTypeFlags(), 0x4000U);
    EXPECT_EQ(w->getBlockTypeFlags(), 0x4002U);

    EXPECT_EQ(r->getBlockIconKey(), "BlockIcon.StateAccessDiamond");
    EXPECT_EQ(w->getBlockIconKey(), r->getBlockIconKey());
    EXPECT_EQ(VNBlockIcon::getBlockIconRegistrationCount("BlockIcon.StateAccessDiamond"), before + 2);
    const auto* icon = VNBlockIcon::findBlockIcon("BlockIcon.StateAccessDiamond");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->path.ends_with(u"/toolbox/vantric/vantric/resources/StateAccessDiamond.svg"));

    // Each kind's one list, with the two parameters in order and the default owner text.
    EXPECT_EQ(StateReadBlkPrmDescs::getInstance(), StateReadBlkPrmDescs::mpStateReadBlkPrmDescs);
    // The two lists are of different classes, so their addresses are compared as void pointers.
    EXPECT_NE(static_cast<void*>(StateReadBlkPrmDescs::getInstance()),
              static_cast<void*>(StateWriteBlkPrmDescs::getInstance()));
    const StateAccessorBlkPrmDescs* list = StateWriteBlkPrmDescs::getInstance();
    ASSERT_EQ(list->getNumPrmDescs(), 2);
    EXPECT_EQ(list->getPrmDescs()[0]->getName(), "ComputedStateAccessorInfo");
    EXPECT_EQ(list->getPrmDescs()[1]->getName(), "StateOwnerBlock");
    EXPECT_EQ(list->getPrmDescs()[1]->getID(), 1);
    EXPECT_NE(w->getGrParamStoredText(1), nullptr);
    EXPECT_STREQ(w->getGrParamStoredText(1), "");
}

TEST_F(StateReadWriteBlockTest, ACloneKeepsBothHandlesWithoutALookup)
{
    auto& o = owner();
    for (VNBlock* accessor : {static_cast<VNBlock*>(&reader()), static_cast<VNBlock*>(&writer())}) {
        state(*accessor).setStateOwnerBlockHandle(o.getHandle());
        // The value 42.0 is not taken from any block, so it can reach the copy only by being
        // carried over as it stands.
        state(*accessor).setPreviousStateOwnerBlockHandle(42.0);
        std::unique_ptr<VNBlock> copy(accessor->Clone());
        EXPECT_EQ(copy->getBlockType(), accessor->getBlockType());
        EXPECT_NE(&state(*copy), &state(*accessor));
        // The copy's interface has to point at the copy. Had it kept the source's pointer,
        // attributes set through the copy would land on the source's port.
        EXPECT_EQ(state(*copy).getAccessorBlock(), copy.get());
        EXPECT_EQ(state(*copy).getStateOwnerBlockHandle(), o.getHandle());
        EXPECT_EQ(state(*copy).getPreviousStateOwnerBlockHandle(), 42.0);
    }
}

TEST_F(StateReadWriteBlockTest, TheWriterReportsDynamicDimensionsForAScalarAndNeverTakesDimensions)
{
    StateWriteBlock& w = writer();
    w.setCompInputPortDimsFcn(0, VnDims(1));
    // A port of width 1 comes back as dynamic dimensions, while 2 by 3 is passed on unchanged.
    EXPECT_TRUE(state(w).getAccessorDims().isDynamic());
    w.setCompInputPortDimsFcn(0, VnDims(std::vector<int>{2, 3}));
    EXPECT_EQ(state(w).getAccessorDims(), VnDims(std::vector<int>{2, 3}));
    // On the writer this call has no effect: the input port stays 2 by 3. The same call on the
    // reader below does reach its output port.
    state(w).setAccessorDims(VnDims(7));
    EXPECT_EQ(w.getCompInputPortDims(0), VnDims(std::vector<int>{2, 3}));

    StateReadBlock& r = reader();
    state(r).setAccessorDims(VnDims(4));
    EXPECT_EQ(r.getCompOutputPortDims(0), VnDims(4));
    EXPECT_EQ(state(r).getAccessorDims(), VnDims(4));
}

TEST_F(StateReadWriteBlockTest, ComplexityFieldAndTypesWorkOnTheirPort)
{
    StateReadBlock& r = reader();
    StateWriteBlock& w = writer();
    // The lowest two bits of the port's flags hold the complexity. The value 2 means not yet known
    // and reads as -1; otherwise bit 0 decides, so both 1 and 3 read as 1.
    const struct {
        std::uint32_t field;
        int expected;
    } cases[] = {{2, -1}, {0, 0}, {1, 1}, {3, 1}};
    for (const auto& c : cases) {
        auto& out = r.getCompOutputPortRecord(0);
        auto& in = w.getCompInputPortRecord(0);
        // Only the two low bits are replaced, so the port's other flags stay as they were.
        out.flags = (out.flags & ~3U) | c.field;
        in.flags = (in.flags & ~3U) | c.field;
        EXPECT_EQ(state(r).getAccessorComplexSignal(), c.expected) << c.field;
        EXPECT_EQ(state(w).getAccessorComplexSignal(), c.expected) << c.field;
    }
    // Reader and writer get different types, so a value that landed on the other block's port
    // would show. The loop left both ports at field 3, so the writer's 0 has to be a real change.
    state(r).setAccessorDataType(1);
    state(w).setAccessorDataType(3);
    state(r).setAccessorComplexSignal(1);
    state(w).setAccessorComplexSignal(0);
    EXPECT_EQ(r.getCompOutputPortDataType(0), 1);
    EXPECT_EQ(state(r).getAccessorDataType(), 1);
    EXPECT_EQ(w.getCompInputPortDataType(0), 3);
    EXPECT_EQ(state(w).getAccessorDataType(), 3);
    EXPECT_EQ(r.getCompOutputPortComplexSignal(0), 1);
    EXPECT_EQ(w.getCompInputPortComplexSignal(0), 0);
}

TEST_F(StateReadWriteBlockTest, ReplacingAKnownSymbolicDimensionsIdMarksThePortChanged)
{
    StateReadBlock& r = reader();
    StateWriteBlock& w = writer();
    // The port counts as changed only when a known id gives way to a different one. Going from -1
    // to 5 is a first assignment, 5 to 5 changes nothing, and 5 to 7 marks the port.
    const struct {
        int old;
        int id;
        bool changed;
    } cases[] = {{-1, 5, false}, {5, 5, false}, {5, 7, true}};
    for (const auto& c : cases) {
        for (VNCompPortRecord* port : {&r.getCompOutputPortRecord(0), &w.getCompInputPortRecord(0)}) {
            // Written straight into the record, past the setter being tested. The mark is cleared
            // in each round so that one case cannot pass its result on to the next.
            port->symbolicDims = c.old;
            port->setAttribChanged(false);
        }
        state(r).setAccessorSymbolicDims(c.id);
        state(w).setAccessorSymbolicDims(c.id);
        EXPECT_EQ(state(r).getAccessorSymbolicDims(), c.id);
        EXPECT_EQ(state(w).getAccessorSymbolicDims(), c.id);
        EXPECT_EQ(r.getCompOutputPortRecord(0).getAttribChanged(), c.changed) << c.old << " -> " << c.id;
        EXPECT_EQ(w.getCompInputPortRecord(0).getAttribChanged(), c.changed) << c.old << " -> " << c.id;
    }
}

TEST_F(StateReadWriteBlockTest, TheReaderTakesOnlyFullyKnownOwnerDimensions)
{
    auto& o = owner();
    StateReadBlock& r = reader();
    state(r).setStateOwnerBlockHandle(o.getHandle());
    const int twoByUnknown[] = {2, -1};
    VnDims noDims;
    // The three odd records each hide the gap in a different place: this one has width 3 but no
    // dimensions, the next has width 6 with one size of -1, and the last has a known width of 2
    // followed by a dynamic record. A check of the first width alone would accept all three.
    noDims.initialize(3, 0, nullptr);
    VnDims unknownSize;
    unknownSize.initialize(6, 2, twoByUnknown);
    VnDims chainedUnknown(2);
    chainedUnknown.setNext(VnDims());
    const struct {
        const char* what;
        VnDims owner;
        VnDims expected;
    } cases[] = {
        {"width 3", VnDims(3), VnDims(3)},
        {"width -1", VnDims(), VnDims(1)},
        {"no dimensions", noDims, VnDims(1)},
        {"a size -1", unknownSize, VnDims(1)},
        {"a dynamic record in the chain", chainedUnknown, VnDims(1)},
    };
    for (const auto& c : cases) {
        o.getCompDWork(0).dims = c.owner;
        // The output goes back to unknown before each case; otherwise the result of the previous
        // case would still be there when the default is worked out. An owner that is not fully
        // known leaves the reader with width 1.
        r.setCompOutputPortDimsFcn(0, VnDims());
        r.setDefaultCompPortDimsFcn();
        EXPECT_EQ(r.getCompOutputPortDims(0), c.expected) << c.what;
    }
}

TEST_F(StateReadWriteBlockTest, PreCompileSettingsMarkTheAccessedPort)
{
    StateReadBlock& r = reader();
    StateWriteBlock& w = writer();
    r.InitOrCheckPreCompileData();
    w.InitOrCheckPreCompileData();
    // Dimensions, type and complexity start as unknown, which leaves them for propagation to fill
    // in. Direct feedthrough differs between the two, as only the writer has an input.
    EXPECT_TRUE(r.getPreCompOutputPortDims(0).isDynamic());
    EXPECT_EQ(r.getPreCompOutputPortDataType(0), -1);
    EXPECT_EQ(r.getPreCompOutputPortComplexSignal(0), -1);
    EXPECT_EQ(r.getPreCompOutputPortSymbolicDims(0), -1);
    EXPECT_FALSE(r.getPreCompDirectFeedthrough());
    EXPECT_TRUE(w.getPreCompInputPortDims(0).isDynamic());
    EXPECT_EQ(w.getPreCompInputPortDataType(0), -1);
    EXPECT_TRUE(w.getPreCompDirectFeedthrough());
    EXPECT_TRUE(w.getPreCompDisableInputScalarExpansion());
    for (const VNBlock* accessor : {static_cast<const VNBlock*>(&r), static_cast<const VNBlock*>(&w)}) {
        EXPECT_EQ(accessor->getPrecompDisallowConstTs(), 1);
        EXPECT_TRUE(accessor->getPreCompNDSignalCompliant());
        // Masked because the other bits of the word are not part of this check.
        EXPECT_EQ(accessor->getPreCompFlags() & 0x4000U, 0x4000U);
    }
    r.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(r.getSigHierPropAttrib(), 4);
    EXPECT_EQ(r.getPreCompOutputPortBusType(0), 0);
}

TEST_F(StateReadWriteBlockTest, OutputMovesTheStateThroughTheRunTimeAccessObject)
{
    auto& o = owner();
    o.state = {1.0, 2.0, 3.0};
    StateReadBlock& r = reader();
    StateWriteBlock& w = writer();
    for (VNBlock* accessor : {static_cast<VNBlock*>(&r), static_cast<VNBlock*>(&w)}) {
        state(*accessor).setStateOwnerBlockHandle(o.getHandle());
        // The handle must be set first, as it tells the connection which owner to look for. A
        // failure ends the test here, before the execution blocks use the connection.
        ASSERT_TRUE(state(*accessor).connectToOwnerBlock());
        EXPECT_TRUE(state(*accessor).isConnected());
    }
    std::unique_ptr<VNExecBlock> readExec(r.CreateExecutionBlock());
    std::unique_ptr<VNExecBlock> writeExec(w.CreateExecutionBlock());
    ASSERT_NE(dynamic_cast<StateReadExecBlock*>(readExec.get()), nullptr);
    ASSERT_NE(dynamic_cast<StateWriteExecBlock*>(writeExec.get()), nullptr);
    double out[3] = {};
    double in[3] = {7.0, 8.0, 9.0};
    readExec->dwork = out;
    writeExec->dwork = in;

    // The order decides the expected values: the read takes 1, 2, 3 before the write replaces them
    // with 7, 8, 9. The other way round, the reader would deliver the new values.
    readExec->Output(0);
    writeExec->Output(0);
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(o.state, (std::vector<double>{7.0, 8.0, 9.0}));
    EXPECT_EQ(o.calls, (std::vector<std::string>{"read(R)", "write(W)"}));

    state(r).reset();
    EXPECT_FALSE(state(r).isConnected());
    EXPECT_EQ(state(r).getStateAccessExecInfo(), nullptr);
}

TEST_F(StateReadWriteBlockTest, TheStepFollowsTheConnectionOfTheMomentNotTheOneAtCreation)
{
    auto& first = owner();
    first.state = {1.0, 2.0, 3.0};
    auto& second = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O2");
    // Same width as the first owner, so only the contents tell which of the two a step has read.
    second.setState(VnDims(3), 0);
    second.state = {4.0, 5.0, 6.0};
    StateReadBlock& r = reader();
    // The execution block is made before the reader is connected at all.
    std::unique_ptr<VNExecBlock> exec(r.CreateExecutionBlock());
    double out[3] = {};
    exec->dwork = out;

    state(r).setStateOwnerBlockHandle(first.getHandle());
    ASSERT_TRUE(state(r).connectToOwnerBlock());
    exec->Output(0);
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{1.0, 2.0, 3.0}));

    // Connected anew to another owner between two steps: the next step reads that one.
    state(r).reset();
    state(r).setStateOwnerBlockHandle(second.getHandle());
    ASSERT_TRUE(state(r).connectToOwnerBlock());
    exec->Output(0);
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{4.0, 5.0, 6.0}));
    // One read in each log shows that the second step went to the new owner alone and did not
    // touch the first one again.
    EXPECT_EQ(first.calls, std::vector<std::string>{"read(R)"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"read(R)"});
}

TEST_F(StateReadWriteBlockTest, CodeConstructionRecordsTheReadAndWriteConstructsAndReleasesTheImplementation)
{
    auto& o = owner();
    StateReadBlock& r = reader();
    StateWriteBlock& w = writer();
    // Only the address is used, as the context's current block. It has to be non-null, since a
    // context made with nullptr makes XCGCG() throw.
    int current = 0;
    for (VNBlock* accessor : {static_cast<VNBlock*>(&r), static_cast<VNBlock*>(&w)}) {
        state(*accessor).setStateOwnerBlockHandle(o.getHandle());
        ASSERT_TRUE(state(*accessor).connectToOwnerBlock());
        XCGCG::XCGCGCtx cg(&current);
        XCG::BuilderContext context{accessor, &cg};
        accessor->XCGCG(&context);
    }
    EXPECT_EQ(o.calls, (std::vector<std::string>{"cgRead(R)", "cgWrite(W)"}));
    const std::vector<std::string> once = {"create(builtin, 1, 2)", "setOuter", "constructCode", "getBlock", "dtor"};
    // The log is not reset between the two blocks, so the same five calls are expected twice in a
    // row. Each run ends with its own dtor, before the next create.
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(XCG::SFunLayer::calls(), twice);
}

TEST_F(StateReadWriteBlockTest, LayerFailuresBecomeRuntimeErrorsAndTheImplementationIsAlwaysReleased)
{
    auto& o = owner();
    StateReadBlock& r = reader();
    state(r).setStateOwnerBlockHandle(o.getHandle());
    ASSERT_TRUE(state(r).connectToOwnerBlock());
    int current = 0;
    XCGCG::XCGCGCtx cg(&current);
    XCG::BuilderContext context{&r, &cg};
    // Each list ends with the call that fails, followed by dtor once there is something to
    // release. When create itself fails no implementation exists, so no dtor is expected.
    const struct {
        XCG::SFunLayer::Op op;
        std::vector<std::string> calls;
    } cases[] = {
        {XCG::SFunLayer::Op::Create, {"create(builtin, 1, 2)"}},
        {XCG::SFunLayer::Op::SetOuter, {"create(builtin, 1, 2)", "setOuter", "dtor"}},
        {XCG::SFunLayer::Op::ConstructCode, {"create(builtin, 1, 2)", "setOuter", "constructCode", "dtor"}},
        {XCG::SFunLayer::Op::GetBlock, {"create(builtin, 1, 2)", "setOuter", "constructCode", "getBlock", "dtor"}},
    };
    for (const auto& c : cases) {
        // Clearing the log first lets each case be compared with a list of its own; the failure is
        // armed after that, for the next run only.
        XCG::SFunLayer::reset();
        XCG::SFunLayer::failNext(c.op);
        EXPECT_THROW(r.XCGCG(&context), std::runtime_error);
        EXPECT_EQ(XCG::SFunLayer::calls(), c.calls);
    }
    // In all four cases the owner is never asked for its read construct, so a failure in the layer
    // leaves no partial code from the owner.
    EXPECT_TRUE(o.calls.empty());

    // No current code-generation block: the context's assertion, and still released.
    XCG::SFunLayer::reset();
    XCGCG::XCGCGCtx empty(nullptr);
    XCG::BuilderContext noBlock{&r, &empty};
    // The exception type is left open because this one comes from the context's assertion and not
    // from the layer. The last log entry shows that the implementation is released on this path as
    // well.
    EXPECT_ANY_THROW(r.XCGCG(&noBlock));
    EXPECT_EQ(XCG::SFunLayer::calls().back(), "dtor");
    EXPECT_TRUE(o.calls.empty());
}

} // namespace
