/*
 * Exercises the free functions that answer questions about a diagram's graphs: which ports a
 * subsystem has, what kind of system the root is, which graph or block a path names, and whether a
 * name is taken. Each test builds a small diagram, calls the functions directly and compares the
 * results; path lookups are compared by pointer, so they must return the very object that was
 * built. Null arguments are tried beside the ordinary ones and have a defined answer. The renaming
 * test works through a recorded engine, which lets it count requests and make one fail.
 */
#include "langblocks/subsys/GraphUtilities.hpp"

#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GraphUtilitiesTest : public lbtest::LangBlocksTest {};

// Flattens the counts in the order inports, enable, trigger, action, reset, so one comparison
// covers all five and a mismatch prints them together. For example {2, 0, 1, 0, 0} reads as two
// inports and one trigger port.
std::vector<int> countsOf(const vnGraph* graph)
{
    const InputPortCounts c = vnGetInputPortCountsUsingGraph(graph);
    return {c.numInports, c.hasEnable, c.hasTrigger, c.hasAction, c.hasReset};
}

} // namespace

TEST_F(GraphUtilitiesTest, InputPortCountsAndStateSemantics)
{
    auto ss = b.subsystem(u"S", 2, 1);
    EXPECT_EQ(countsOf(ss.graph), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_FALSE(DoCondSubsysSupportDiffStateSemantics(ss.graph));
    // The trigger port is counted in its own slot, so the inport count stays 2. It also makes the
    // subsystem conditional, which flips the answer on state semantics from false to true.
    b.addControlPort(ss, CONTROLPORT_TRIGGER);
    EXPECT_EQ(countsOf(ss.graph), (std::vector<int>{2, 0, 1, 0, 0}));
    EXPECT_TRUE(DoCondSubsysSupportDiffStateSemantics(ss.graph));

    // An action port makes a subsystem conditional too, yet the answer stays false here, so having
    // some control port is not enough.
    auto action = b.subsystem(u"A", 0, 0);
    b.addControlPort(action, CONTROLPORT_ACTION);
    EXPECT_EQ(countsOf(action.graph), (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_FALSE(DoCondSubsysSupportDiffStateSemantics(action.graph));

    EXPECT_EQ(countsOf(nullptr), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(IsCondExecSystem(nullptr));
}

TEST_F(GraphUtilitiesTest, TheRootSystemsKind)
{
    EXPECT_EQ(GetRootSystemType(&b.diagram()), SUBSYSTEM_ROOT);
    VNBlock& trigger = b.block(TRIGGERPORT_BLOCK, u"Trigger", 0, 0);
    // The root's kind comes from the control port registered with its graph, so this call is what
    // turns the plain root into a triggered one.
    b.root().setControlPortBlock(CONTROLPORT_TRIGGER, &trigger);
    EXPECT_EQ(GetRootSystemType(&b.diagram()), SUBSYSTEM_TRIGGERED);
    // Only the parameter changes here. The different answer that follows shows the trigger type is
    // read from the block at the time of the call.
    trigger.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    EXPECT_EQ(GetRootSystemType(&b.diagram()), SUBSYSTEM_FUNCTION_CALL);
    EXPECT_EQ(GetRootSystemType(nullptr), SUBSYSTEM_ROOT);
}

TEST_F(GraphUtilitiesTest, GraphsByPath)
{
    auto ss = b.subsystem(u"S", 1, 1);
    // The space in the name matters: the lookup of "Inner" further down must miss this subsystem,
    // although graphHasName would treat the two names as equal.
    auto inner = b.subsystem(u"In ner", 0, 0, ss.graph);
    b.block(REFERENCE_BLOCK, u"Link", 0, 0);

    EXPECT_EQ(path_to_graph(VNBlockPath(u"model")), &b.root());
    EXPECT_EQ(path_to_graph(VNBlockPath(u"model/S")), ss.graph);
    EXPECT_EQ(full_path_name_to_graph(vnsvString(u"model/S/In ner")), inner.graph);
    EXPECT_EQ(full_path_name_to_graph("model/S/In ner"), inner.graph);
    EXPECT_EQ(path_to_graph(VNBlockPath(u"model/S/In1")), nullptr);   // an Inport is no subsystem
    EXPECT_EQ(path_to_graph(VNBlockPath(u"model/S/Inner")), nullptr); // names compare exactly
    EXPECT_EQ(path_to_graph(VNBlockPath(u"model/X")), nullptr);
    EXPECT_EQ(path_to_graph(VNBlockPath(u"other/S")), nullptr);
    EXPECT_EQ(path_to_graph(VNBlockPath(u"model/Link")), nullptr); // a link that does not resolve
    EXPECT_EQ(full_path_name_to_graph(static_cast<const char*>(nullptr)), nullptr);
}

TEST_F(GraphUtilitiesTest, BlocksByPath)
{
    auto ss = b.subsystem(u"S", 1, 1);
    VNBlock& top = b.block(CONSTANT_BLOCK, u"A", 0, 1);

    // With a null diagram the first part of the path selects the model; with a diagram given, that
    // part must match its name.
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"model/A", nullptr), &top);
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"model/S/In1", &b.diagram()), ss.inport(0));
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"model/A/In1", nullptr), nullptr); // A is no subsystem
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"model", nullptr), nullptr);
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"/A", nullptr), nullptr); // no model name
    EXPECT_EQ(vnFindBlockInBlockDiagram(static_cast<const char16_t*>(nullptr), &b.diagram()), nullptr);

    // The second model also has a block called A, so the returned pointer tells which diagram was
    // searched. Passing the first diagram confines the search to it, and other/A is then not
    // found.
    vntest::DiagramBuilder other(u"other");
    VNBlock& elsewhere = other.block(CONSTANT_BLOCK, u"A", 0, 1);
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"other/A", &b.diagram()), nullptr);
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"other/A", &other.diagram()), &elsewhere);
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"other/A", nullptr), &elsewhere);
}

TEST_F(GraphUtilitiesTest, NamesTakenAndUniqueNames)
{
    VNBlock& gain = b.block(CONSTANT_BLOCK, u"Gain", 0, 1);
    b.block(CONSTANT_BLOCK, u"Gain1", 0, 1);
    b.block(CONSTANT_BLOCK, u"Sub system", 0, 1);

    EXPECT_TRUE(graphHasName(&b.root(), u"Gain", nullptr));
    // The third argument is left out of the search, so a block does not collide with its own name.
    EXPECT_FALSE(graphHasName(&b.root(), u"Gain", &gain));
    EXPECT_TRUE(graphHasName(&b.root(), u"Subsystem", nullptr)); // white space is ignored
    EXPECT_EQ(GetUniqueName(vnsvString(u"Free"), &b.root()).ustring(), u"Free");
    // Gain and Gain1 are both taken, so the first free number is 2. Passing the block itself, as
    // below, lets it keep its name.
    EXPECT_EQ(GetUniqueName(vnsvString(u"Gain"), &b.root()).ustring(), u"Gain2");
    EXPECT_EQ(GetUniqueName(vnsvString(u"Gain"), &b.root(), &gain).ustring(), u"Gain");

    // Composite ports are asked about only for a name no block has.
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    // Clearing the counter leaves only the reads made by the next two calls: none after a hit, one
    // after a miss.
    VNFEAT_CompositePorts->resetUses();
    EXPECT_TRUE(graphHasName(&b.root(), u"Gain", nullptr));
    EXPECT_EQ(VNFEAT_CompositePorts->uses(), 0);
    EXPECT_FALSE(graphHasName(&b.root(), u"Other", nullptr));
    EXPECT_EQ(VNFEAT_CompositePorts->uses(), 1);
}

TEST_F(GraphUtilitiesTest, MakingANameUniqueRenamesThroughTheEngineOnlyWhenNeeded)
{
    vntest::ScopedEngineContexts ctx;
    VNBlock& first = b.block(CONSTANT_BLOCK, u"G", 0, 1);
    // The duplicate name is deliberate: the second G is the block that has to be renamed.
    VNBlock& second = b.block(CONSTANT_BLOCK, u"G", 0, 1);
    VNBlock& free = b.block(CONSTANT_BLOCK, u"H", 0, 1);
    (void)first;

    EXPECT_EQ(MakeBlockNameUnique(&free, &b.root()), nullptr);
    EXPECT_EQ(ctx.engine.rec.count("renameBlock"), 0U);

    // The engine is told to refuse the rename, so the test can see that its diagnostic comes back
    // to the caller.
    ctx.engine.rec.failWith("renameBlock", Vantric::General::InvalidBlockName(u"G"));
    vnsvDiagnosticImpl* result = MakeBlockNameUnique(&second, &b.root());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->items.at(0).identifier(), "Vantric:General:InvalidBlockName");
    // The returned diagnostic belongs to the caller, so it is discarded once its identifier has
    // been read.
    vnsvDiscardDiagnostic(result);
    // The recorder holds a single request, from G to the first free name G1; the call for the free
    // name H added none.
    EXPECT_EQ(ctx.engine.rec.texts(), (std::vector<std::string>{"renameBlock(G, G1)"}));
    EXPECT_EQ(MakeBlockNameUnique(nullptr, &b.root()), nullptr);
}

TEST_F(GraphUtilitiesTest, PortIndexTypesKeepThePortsOtherFlags)
{
    VNBlock& many = b.block(CONSTANT_BLOCK, u"M", 1, 3);
    VNBlock& one = b.block(CONSTANT_BLOCK, u"O", 1, 1);
    // The kind is set beforehand so that the last check on this port can show that writing the
    // index type leaves it alone.
    one.getGrInputPort(0)->setKind(INPUT_PORT_TRIGGER);

    vnuIdxSetPortIndexType(&many, 1, PORT_TYPE_OUTPUT, vnIdxPortType{2});
    EXPECT_EQ(many.getGrOutputPort(1)->getIndexType(), 2);
    EXPECT_EQ(many.getGrOutputPort(0)->getIndexType(), 0);

    // Index 4 is out of range, but a block with a single port uses that port whatever the index.
    // Of the value 7, binary 111, two bits are kept, which gives 3.
    vnuIdxSetPortIndexType(&one, 4, PORT_TYPE_INPUT, vnIdxPortType{7}); // the only port; two bits
    EXPECT_EQ(one.getGrInputPort(0)->getIndexType(), 3);
    EXPECT_EQ(one.getGrInputPort(0)->getKind(), INPUT_PORT_TRIGGER);

    VNBlock& none = b.block(CONSTANT_BLOCK, u"N", 0, 0);
    // Neither this call nor the next has a result to compare; the test passes if both return
    // without touching a port.
    vnuIdxSetPortIndexType(&none, 0, PORT_TYPE_INPUT, vnIdxPortType{1}); // nothing to set
    vnuIdxSetPortIndexType(nullptr, 0, PORT_TYPE_INPUT, vnIdxPortType{1});
}
