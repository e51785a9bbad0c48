// What the block base, the compiled diagram and the recording contexts keep for the synchronous
// state-semantics checks: the hardware-environment answer, the control parameter ports, the link
// state and the compiled diagram's attribute bits.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Any non-null object stands for a manager: the graph only keeps the pointer.
ConfiguratorBlockMgr* someManager()
{
    // The storage is static so that the address stays valid and is the same on each call. It is
    // not a real manager, so nothing may read through the pointer.
    static int storage = 0;
    return reinterpret_cast<ConfiguratorBlockMgr*>(&storage);
}

} // namespace

// The answer is yes if the block carries the mark or its graph has a manager in slot 0. Each
// source is tried with the other one absent.
TEST(HardwareEnvironmentQueries, TheMarkOrAStateControlManagerInTheHoldingGraph)
{
    vntest::DiagramBuilder b;
    auto& block = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    EXPECT_FALSE(block.getIsInHardwareEnvironment());
    EXPECT_FALSE(block.isHardwareUnsupportedBlock());
    b.root().setConfiguratorBlockMgr(1, someManager()); // another kind does not count
    EXPECT_FALSE(block.getIsInHardwareEnvironment());
    // The block was created before the manager was set and is not touched in between, so the graph
    // is consulted at the time of the question.
    b.root().setConfiguratorBlockMgr(0, someManager());
    EXPECT_TRUE(block.getIsInHardwareEnvironment());
    // Both slots are emptied so that the next yes can come from the mark alone.
    b.root().setConfiguratorBlockMgr(0, nullptr);
    b.root().setConfiguratorBlockMgr(1, nullptr);
    block.setIsInHardwareEnvironment(true);
    EXPECT_TRUE(block.getIsInHardwareEnvironment());
    // A copy is outside any graph and carries no mark.
    std::unique_ptr<VNBlock> copy(block.Clone());
    copy->setIsInHardwareEnvironment(false);
    EXPECT_FALSE(copy->getIsInHardwareEnvironment());
}

TEST(HardwareEnvironmentQueries, ControlParameterPortsAndLinkStateTravelWithACopy)
{
    vntest::DiagramBuilder b;
    auto& block = b.block(CONSTANT_BLOCK, u"A", 2, 1);
    EXPECT_EQ(block.getGrResetPrmDesc(), nullptr);
    // -1 stands for no port, because 0 is a valid port index and is used as one below.
    EXPECT_EQ(block.getGrInpPortIdxFromResetPrmIdx(), -1);
    EXPECT_EQ(block.getGrEnablePortPrmDesc(), nullptr);
    EXPECT_EQ(block.getGrInpPortIdxFromEnablePortPrmIdx(), -1);
    EXPECT_EQ(block.getGrResetPrmEnumValue(), 0);
    EXPECT_EQ(block.getGrLinkState(), 0);

    VNPrmDesc desc("ExternalReset", VN_PRM_ENUM_MSGIDS);
    // The ID is the index under which the parameter's value is stored, so it is set before the
    // value is.
    desc.setID(0);
    block.setGrEnumParamValue(desc.getID(), 4);
    // One descriptor serves both roles with different ports, 1 for reset and 0 for enable, so
    // mixing the two up would show.
    block.setGrResetPrmPort(&desc, 1);
    block.setGrEnablePortPrm(&desc, 0);
    block.setGrLinkState(2);
    // The value is found through the descriptor: its ID 0 leads to the 4 stored above.
    EXPECT_EQ(block.getGrResetPrmEnumValue(), 4);
    std::unique_ptr<VNBlock> copy(block.Clone());
    // The copy refers to the same descriptor object and not to a duplicate of it.
    EXPECT_EQ(copy->getGrResetPrmDesc(), &desc);
    EXPECT_EQ(copy->getGrInpPortIdxFromResetPrmIdx(), 1);
    EXPECT_EQ(copy->getGrInpPortIdxFromEnablePortPrmIdx(), 0);
    EXPECT_EQ(copy->getGrLinkState(), 2);
}

TEST(HardwareEnvironmentQueries, CompiledDiagramBitsOnlyAccumulate)
{
    vntest::DiagramBuilder b;
    VNCompBD& compiled = b.compile();
    EXPECT_EQ(compiled.getAttribWord(), 0U);
    compiled.setAttribBits(0x20000);
    compiled.setAttribBits(0x10000);
    compiled.setAttribBits(0x20000);
    // The bits are combined with or: 0x20000 and 0x10000 give 0x30000, and setting 0x20000 again
    // changes nothing, whereas adding would give 0x50000.
    EXPECT_EQ(compiled.getAttribWord(), 0x30000U);
    // A new compilation starts clean.
    EXPECT_EQ(b.compile().getAttribWord(), 0U);
}

TEST(HardwareEnvironmentQueries, TheRecordingContextsAnswerNoUnlessScripted)
{
    vntest::DiagramBuilder b;
    auto& block = b.block(CONSTANT_BLOCK, u"A", 1, 1);
    // The questions go through the general interface, while the script below is set on the
    // recording object behind it.
    VnBlockContext& context = b.blockContext();
    EXPECT_FALSE(context.isInputPortVariableSize(&block, 0));
    EXPECT_FALSE(context.isInputPortFrameBased(&block, 0));
    EXPECT_FALSE(context.isOutputPortVariableSize(&block, 0));
    EXPECT_FALSE(context.isOutputPortFrameBased(&block, 0));
    // An answer is scripted under the method's name, so the text must match that name exactly.
    b.blockContext().rec.answer<bool>("isOutputPortFrameBased", true);
    EXPECT_TRUE(context.isOutputPortFrameBased(&block, 0));

    vntest::ScopedEngineContexts contexts;
    EXPECT_FALSE(contexts.engine.refModelUsesSynchronousSemantics(&block));
    EXPECT_TRUE(contexts.engine.getActionSubsystemsOfActionBlock(&block).empty());
    contexts.engine.rec.answer<std::vector<VNBlock*>>("getActionSubsystemsOfActionBlock", {&block});
    EXPECT_EQ(contexts.engine.getActionSubsystemsOfActionBlock(&block), std::vector<VNBlock*>{&block});
    // Calls are counted whether or not an answer was scripted: one came before the script and one
    // after it.
    EXPECT_EQ(contexts.engine.rec.count("getActionSubsystemsOfActionBlock"), 2U);
}
