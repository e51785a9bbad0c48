// The subsystem's connection walks across its boundary.

#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/buses/VNbus_tag.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnBusReaderHighlightIntf.hpp"
#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"
#include "platform/modeling/interfacemodel/OutputPortDefinition.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <boost/uuid/random_generator.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;
namespace im = vn::mdfcore::interfaceModel;

// Keeps the token's own order, so comparing the result checks order as well as membership. The
// expected port is 0 for each entry; a different port is reported as a non-fatal failure and the
// list is still returned in full.
std::vector<const VNBlock*> blocksOf(const VNConnectionInfoToken& token)
{
    std::vector<const VNBlock*> blocks;
    for (int i = 0; i < token.GetNumberOfBlocks(); ++i) {
        EXPECT_EQ(token.GetPort(i), 0);
        blocks.push_back(token.GetBlock(i));
    }
    return blocks;
}

class SubsystemWalksTest : public lbtest::LangBlocksTest {
protected:
    // The body runs once log has been constructed, so the factory can be handed it here, and it is
    // in place before a test body adds an enable port.
    SubsystemWalksTest() { b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log)); }
    lbtest::HookLog log;
};

TEST_F(SubsystemWalksTest, WithoutCompositePortsAnInputAnswersItsInportAndItsShadows)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 0);
    auto ss = b.subsystem(u"S", 1, 1);
    b.addControlPort(ss, CONTROLPORT_ENABLE, 1);
    auto& inport = dynamic_cast<InportBlock&>(*ss.inport(0));
    // Both shadows sit in the subsystem's graph from the start, yet the first walk below must not
    // answer them. Being in the graph is not enough; only addShadowInport ties a shadow to its
    // Inport.
    auto& shadowA = b.block(INPORTSHADOW_BLOCK, u"ShA", 0, 1, ss.graph);
    auto& shadowB = b.block(INPORTSHADOW_BLOCK, u"ShB", 0, 1, ss.graph);
    const SubsystemBlock& s = subsystemOf(ss);

    VNConnectionInfoToken token;
    s.walkThroughToOutputFcn(0, &token, false);
    EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{&inport}));

    inport.addShadowInport(&shadowA);
    inport.addShadowInport(&shadowB);
    // The token is reused and already holds the Inport from the walk before. Three blocks rather
    // than four are expected, so a walk replaces the token's content instead of appending to it.
    // The shadows follow the Inport in the order they were added.
    s.walkThroughToOutputFcn(0, &token, false);
    EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{&inport, &shadowA, &shadowB}));

    // With one data input at index 0, the control port takes index 1. The token still holds three
    // blocks here, so the count of 0 shows that a walk with nothing to answer empties it too.
    s.walkThroughToOutputFcn(1, &token, false); // the enable port
    EXPECT_EQ(token.GetNumberOfBlocks(), 0);

    s.walkThroughToInputFcn(0, &token, false);
    EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{ss.outport(0)}));
    // Index 1 is past the single Outport. The walk treats this as an empty answer, not as an
    // error.
    s.walkThroughToInputFcn(1, &token, false); // no such Outport
    EXPECT_EQ(token.GetNumberOfBlocks(), 0);
}

TEST_F(SubsystemWalksTest, TheWalkStopFlagEndsWalksAtAtomicSubsystemsOnly)
{
    auto atomic = b.subsystem(u"A", 1, 1);
    atomic.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    auto virt = b.subsystem(u"V", 1, 1, nullptr, true);
    // At status 0 both subsystems answer one block in each direction. At 0x1000 the atomic one
    // answers none, while the virtual one must still give exactly its Inport and its Outport.
    for (const std::uint32_t status : {0u, 0x1000u}) {
        SCOPED_TRACE(status);
        b.diagram().setStatusWord(status);
        VNConnectionInfoToken token;
        subsystemOf(atomic).walkThroughToOutputFcn(0, &token, false);
        EXPECT_EQ(token.GetNumberOfBlocks(), status == 0 ? 1 : 0);
        subsystemOf(atomic).walkThroughToInputFcn(0, &token, false);
        EXPECT_EQ(token.GetNumberOfBlocks(), status == 0 ? 1 : 0);
        subsystemOf(virt).walkThroughToOutputFcn(0, &token, false);
        EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{virt.inport(0)}));
        subsystemOf(virt).walkThroughToInputFcn(0, &token, false);
        EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{virt.outport(0)}));
    }
}

// A composite port: the graph's port block and further member port blocks (outside any graph), each
// modelling one element of the port in the interface model.
struct CompositePort {
    // The lists run in parallel: elements[0] belongs to first and elements[i] to more[i - 1]. The
    // index is not checked, so elements needs at least one more entry than more; four further
    // members need five names.
    CompositePort(NumberedPortBlock& first, const std::vector<NumberedPortBlock*>& more,
                  const std::vector<std::u16string>& elements)
        : model(mdf::core::Model::create(boost::uuids::random_generator()()))
    {
        // The port's kind follows its graph port block: a composite inport or outport.
        if (first.getBlockType() == INPORT_BLOCK) {
            definition = im::CompositeInportDefinition::create(model, boost::uuids::random_generator()());
        } else {
            definition = im::CompositeOutportDefinition::create(model, boost::uuids::random_generator()());
        }
        std::vector<NumberedPortBlock*> all{&first};
        all.insert(all.end(), more.begin(), more.end());
        for (std::size_t i = 0; i < all.size(); ++i) {
            auto modeled = im::PortBlock::create(model, boost::uuids::random_generator()());
            // Model indices count from 1, so the graph's port block gets 1 and the first further
            // member gets 2.
            modeled->setIndex(static_cast<int>(i) + 1);
            // The links run both ways: the modelled block points to the real one, and
            // setModeledBlock below points back. Through the shared definition the graph's port
            // block can lead to its sibling members, which no graph holds.
            modeled->setVNBlock(all[i]);
            modeled->setPort(definition);
            all[i]->setModeledBlock(modeled);
            all[i]->setIsComposite(true);
            all[i]->setElement(elements[i]);
        }
    }
    // Declared before definition, so it is destroyed after it and the definition handle never
    // outlives the model it was created in.
    mdf::core::Model model;
    im::PortDefinition definition;
};

TEST_F(SubsystemWalksTest, ACompositeInputAnswersTheMembersTheSelectionReaches)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    auto& first = dynamic_cast<InportBlock&>(*ss.inport(0));
    auto m2p = std::make_unique<InportBlock>(&b.blockContext());
    auto m3p = std::make_unique<InportBlock>(&b.blockContext());
    auto m4p = std::make_unique<InportBlock>(&b.blockContext());
    auto synthesizedp = std::make_unique<InportBlock>(&b.blockContext());
    InportBlock& m2 = *m2p;
    InportBlock& m3 = *m3p;
    InportBlock& m4 = *m4p;
    InportBlock& synthesized = *synthesizedp;
    // This member is given the element name "a", the same as first. Its flag is thus the only
    // thing that can keep it out of the answers, both without a selection and with one that
    // matches "a".
    synthesized.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    // The port is handed raw pointers to the members. Being declared after the unique_ptrs, it is
    // destroyed before them.
    const CompositePort port(first, {&m2, &m3, &m4, &synthesized}, {u"a", u"b", u"z", u"", u"a"});
    const SubsystemBlock& s = subsystemOf(ss);
    for (InportBlock* m : {&first, &m2, &m3, &m4}) {
        // Set in advance so that a false mark after the walk is the walk's doing and not just the
        // initial state.
        m->setBusTokenMark(true);
    }

    // No selection: every member that is not synthesized, marks cleared.
    VNConnectionInfoToken token;
    s.walkThroughToOutputFcn(0, &token, false);
    EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{&first, &m2, &m3, &m4}));
    EXPECT_FALSE(first.getBusTokenInfo(0));

    // The selection (X, 3): "a" is driven by it, "b" holds it below, "z" is not in the bus, the whole
    // port block always answers.
    auto& x = b.block(CONSTANT_BLOCK, u"X", 0, 4);
    auto& q = b.block(CONSTANT_BLOCK, u"Q", 0, 1);
    VNbus_tag bus;
    // Against the selection (X, 3), "a" is that very source, so first is answered. "b" comes from
    // (Q, 0) but has "b.c" from (X, 3) beneath it, so m2 is answered as well. No child is called
    // "z", so m3 drops out, and m4 stays because its element is empty.
    bus.children.push_back(VNbus_tag{&x, 3, u"a", {}});
    bus.children.push_back(VNbus_tag{&q, 0, u"b", {VNbus_tag{&x, 3, u"b.c", {}}}});
    // Hands the tree out through the third argument and returns no diagnostic. The tree remains a
    // local of the test, so the release is checked through the recorded calls only.
    b.blockContext().rec.answerWith("loadBusAtPort", [&bus](const vntest::RecordedCall& call) -> vnsvDiagnosticImpl* {
        *call.arg<VNbus_tag**>(2) = &bus;
        return nullptr;
    });
    token.SetBusSelection(&x, 3);
    s.walkThroughToOutputFcn(0, &token, false);
    EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{&first, &m2, &m4}));
    // The mark separates a direct hit from a looser one. Only first names the element that (X, 3)
    // drives itself; m2 merely contains it further down and m4 stands for the whole port, so both
    // end up unmarked.
    EXPECT_TRUE(first.getBusTokenInfo(0));
    EXPECT_FALSE(m2.getBusTokenInfo(0));
    EXPECT_FALSE(m4.getBusTokenInfo(0));
    // The tree the walk loaded at the subsystem's port is released once.
    EXPECT_EQ(b.blockContext().rec.count("loadBusAtPort"), 1u);
    // The release is also the last call recorded, so the walk asks nothing more of these services
    // after giving the tree back. The counts cover both walks, which means the one without a
    // selection loaded no bus.
    EXPECT_EQ(b.blockContext().rec.texts().back(), "freeBus(ptr)");
    EXPECT_EQ(b.blockContext().rec.count("freeBus"), 1u);
}

// A block that reads one bus element, with scripted answers.
class TestBusReader final : public vntest::TestBlock, public VnBusReaderHighlightIntf {
public:
    TestBusReader() : vntest::TestBlock(SELECTOR_BLOCK) {}
    // The copy starts with default fields; the scripted source, selection and bus are not carried
    // over.
    VNBlock* Clone() const override { return new TestBusReader; }
    void findSrcBusCreatorBlkAndPort(int, VNBlock** block, int* port, bool) const override
    {
        *block = source;
        *port = sourcePort;
    }
    bool getBusTokenInfo(int) const override { return false; }
    std::u16string getSelectionAtPort(int) const override { return selection; }
    // Derived from the selection text, so a test switches the reader between selecting and not
    // selecting by setting one field.
    bool isSelectingFromABus() const override { return !selection.empty(); }
    VNbus_tag* loadVNbusAtInput() const override
    {
        ++loads;
        return bus;
    }
    void freeVNbusAtInput(VNbus_tag* b) const override
    {
        // Counts a release only when the pointer is the tree handed out by loadVNbusAtInput. Equal
        // loads and frees therefore mean that the same tree came back, not just that some call was
        // made.
        if (b == bus) {
            ++frees;
        }
    }

    VNBlock* source = nullptr;
    int sourcePort = 0;
    std::u16string selection;
    VNbus_tag* bus = nullptr;
    // Mutable because the interface's load and free methods are const, yet have to count their
    // calls.
    mutable int loads = 0;
    mutable int frees = 0;
};

TEST_F(SubsystemWalksTest, ACompositeOutputFollowsTheSelectionToItsMembers)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    auto ss = b.subsystem(u"S", 0, 1);
    auto& first = dynamic_cast<OutportBlock&>(*ss.outport(0));
    auto m2p = std::make_unique<OutportBlock>(&b.blockContext());
    auto m3p = std::make_unique<OutportBlock>(&b.blockContext());
    OutportBlock& m2 = *m2p;
    OutportBlock& m3 = *m3p;
    const CompositePort port(first, {&m2, &m3}, {u"a", u"b", u"c"});
    const SubsystemBlock& s = subsystemOf(ss);
    auto& reader = b.adopt(std::make_unique<TestBusReader>(), u"R");
    auto& other = b.block(CONSTANT_BLOCK, u"Other", 0, 1);

    // No selection: the members whose bus-creator input the filter keeps.
    b.blockContext().rec.answerWith("isConnectionFiltered", [&](const vntest::RecordedCall& call) {
        return call.arg<const VNBlock*>(0) == &m2;
    });
    VNConnectionInfoToken token;
    s.walkThroughToInputFcn(0, &token, false);
    EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{&first, &m3}));

    // The selection's source is a member: the members met below the selected element, each once.
    VNbus_tag bus;
    // The four children name three members: m3 twice, first once and m2 once. The second m3 must
    // not produce a second entry and m2 falls to the filter, so two blocks remain.
    bus.children.push_back(VNbus_tag{&other, 0, u"sel",
                                     {VNbus_tag{&m3, 0, u"sel.x", {}}, VNbus_tag{&first, 0, u"sel.y", {}},
                                      VNbus_tag{&m3, 0, u"sel.z", {}}, VNbus_tag{&m2, 0, u"sel.w", {}}}});
    reader.source = &m3;
    reader.selection = u"sel";
    reader.bus = &bus;
    token.SetBusSelection(&reader, 2);
    s.walkThroughToInputFcn(0, &token, false);
    EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{&m3, &first})); // last pushed first; m2 filtered
    // The walk uses the selection up, so the token needs a new SetBusSelection before each of the
    // later walks.
    EXPECT_FALSE(token.HasBusSelection());
    // This tree comes from the reader and goes back through the reader, once each way.
    EXPECT_EQ(reader.loads, 1);
    EXPECT_EQ(reader.frees, 1);

    // The source is not a member: the members whose bus-creator tree holds it; every tree released.
    b.blockContext().rec.clearCalls();
    VNbus_tag withOther{&first, 0, u"", {VNbus_tag{&other, 0, u"o", {}}}};
    VNbus_tag without{&m2, 0, u"", {}};
    b.blockContext().rec.answerWith("loadBusAtPort", [&](const vntest::RecordedCall& call) -> vnsvDiagnosticImpl* {
        *call.arg<VNbus_tag**>(2) = call.arg<const VNBlock*>(0) == &m2 ? &without : &withOther;
        return nullptr;
    });
    reader.source = &other;
    token.SetBusSelection(&reader, 2);
    s.walkThroughToInputFcn(0, &token, false);
    EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{&first, &m3}));
    // Three loads for two answered blocks: m2's tree has to be loaded as well to find that the
    // source is not in it, and a member that is rejected still needs its tree released.
    EXPECT_EQ(b.blockContext().rec.count("loadBusAtPort"), 3u);
    EXPECT_EQ(b.blockContext().rec.count("freeBus"), 3u);

    // No source at all: nothing.
    reader.source = nullptr;
    token.SetBusSelection(&reader, 2);
    s.walkThroughToInputFcn(0, &token, false);
    // The token held first and m3 from the walk before, so a missing source clears it rather than
    // leaving the old answer.
    EXPECT_EQ(token.GetNumberOfBlocks(), 0);
}

TEST_F(SubsystemWalksTest, AnInportFindsItsElementInTheBusAtItsSubsystemsPort)
{
    auto ss = b.subsystem(u"S", 2, 0);
    auto& in2 = dynamic_cast<InportBlock&>(*ss.inport(1));
    in2.setElement(u"sig");
    auto& x = b.block(CONSTANT_BLOCK, u"X", 0, 3);
    // The root carries no source of its own, a null block and port -1. Only its child "sig" can
    // supply the answer (X, 2).
    VNbus_tag bus{nullptr, -1, u"", {VNbus_tag{&x, 2, u"sig", {}}}};
    b.blockContext().rec.answerWith("loadBusAtPort", [&](const vntest::RecordedCall& call) -> vnsvDiagnosticImpl* {
        // The bus is asked for at the subsystem block, not at the Inport. The port is 1 because
        // the zero-based number of the second Inport matches the subsystem's second input.
        EXPECT_EQ(call.arg<const VNBlock*>(0), ss.block);
        EXPECT_EQ(call.arg<int>(1), 1);
        *call.arg<VNbus_tag**>(2) = &bus;
        return nullptr;
    });
    VNBlock* source = nullptr;
    // Starts at -1, so the 2 expected below must have been written by the call.
    int sourcePort = -1;
    in2.findSrcBusCreatorBlkAndPort(0, &source, &sourcePort, true);
    EXPECT_EQ(source, &x);
    EXPECT_EQ(sourcePort, 2);
    EXPECT_EQ(in2.getSelectionAtPort(0), u"sig");
    EXPECT_EQ(b.blockContext().rec.count("freeBus"), 1u);
}

TEST_F(SubsystemWalksTest, DuringAHighlightASynthesizedBusCreatorsSourceIsTheBlockFeedingItsPort)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    auto ss = b.subsystem(u"S", 0, 1);
    auto& first = dynamic_cast<OutportBlock&>(*ss.outport(0));
    auto m2p = std::make_unique<OutportBlock>(&b.blockContext());
    OutportBlock& m2 = *m2p;
    const CompositePort port(first, {&m2}, {u"a", u"b"});
    // Y stands in for G, the bus creator of a composite output port; Y's input 1 comes from In2 of P.
    auto& g = b.block(BUSCREATOR_SYNTH_BLOCK, u"G", 2, 1);
    g.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    g.setGrSynthesizedInfo(40, nullptr, -1);
    auto p = b.subsystem(u"P", 2, 0);
    auto& q = b.block(DIFFERENCE_BLOCK, u"Q", 1, 1, p.graph);
    auto& y = b.block(DIFFERENCE_BLOCK, u"Y", 2, 1, p.graph);
    y.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    y.setGrSynthesizedInfo(1, &g, 0);
    // The feed passes through Q, so finding the Inport behind Y's input 1 takes more than one step
    // upstream: Y input 1, then Q, then In2 of P.
    b.connect(*p.inport(1), 0, q, 0);
    b.connect(q, 0, y, 1);
    b.compile();
    // Index 1 here matches the zero-based index of In2. During a highlight (Y, 1) leads back to
    // In2, from there to G's input 1, and so to m2, a member of the port being walked.
    g.getCompilerData()->setSrc(1, &m2, 0); // what feeds G's port 2
    auto& reader = b.adopt(std::make_unique<TestBusReader>(), u"R");
    VNbus_tag bus;
    // The selected element itself carries m2 and has no children, so the element's own source must
    // count, not only those beneath it.
    bus.children.push_back(VNbus_tag{&m2, 0, u"sel", {}});
    reader.source = &y;
    reader.sourcePort = 1;
    reader.selection = u"sel";
    reader.bus = &bus;
    const SubsystemBlock& s = subsystemOf(ss);

    for (const bool highlight : {true, false}) {
        SCOPED_TRACE(highlight);
        b.blockContext().rec.answer("isHighlightActive", highlight);
        // A new token for each pass, so its selection state afterwards reflects that one walk.
        VNConnectionInfoToken token;
        token.SetBusSelection(&reader, 0);
        s.walkThroughToInputFcn(0, &token, false);
        if (highlight) { // resolved to m2, a member: the members below the selected element
            EXPECT_EQ(blocksOf(token), (std::vector<const VNBlock*>{&m2}));
            EXPECT_FALSE(token.HasBusSelection());
        } else { // Y itself, in no member's tree
            EXPECT_EQ(token.GetNumberOfBlocks(), 0);
            // The selection is used up only in the pass where the source resolves to a member;
            // here it stays on the token.
            EXPECT_TRUE(token.HasBusSelection());
        }
    }
}

} // namespace
