// The subsystem-reference port blocks: bound to a port block of a composite port of their graph's
// interface (data model and composite ports on), they read port, element and position from it and
// rebind through their PortName and PortBlockKey parameters.

#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/interface/PortSubref.hpp"
#include "langblocks/interface/PortSubrefPrmDescs.hpp"
#include "langblocks/interface/SysarchInfo.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/archcore/Resolver.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace im = vn::mdfcore::interfaceModel;
using vn::interfaceModel::PortInterfaceModifier;

// S starts without ports, and each test binds the blocks it needs. The feature values are members,
// so they hold for the whole of each test.
class PortSubrefTest : public lbtest::LangBlocksTest {
protected:
    PortSubrefTest()
    {
        b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
        ss = b.subsystem(u"S", 0, 0);
    }

    // A new subsystem-reference inport of S bound to the port and element.
    PortSubref& inSubref(const std::u16string& blockName, const std::u16string& port, const std::u16string& element)
    {
        // The block must stand in the graph before addPart can bind it there. An unused port name
        // makes a new port, and a name in use adds a further block to that port.
        PortSubref& block = loose(blockName, true);
        PortInterfaceModifier::addPart(ss.graph, &block, port, element);
        return block;
    }

    // A new subsystem-reference block in S, not yet in the interface (no add template runs for it).
    PortSubref& loose(const std::u16string& blockName, bool input)
    {
        // Either factory returns a raw VNBlock pointer, which is cast to the common base and
        // handed to the builder. The reference returned to the test does not own the block.
        VNBlock* made = input ? InportSubref::CreateDefaultBlock(&b.blockContext())
                              : OutportSubref::CreateDefaultBlock(&b.blockContext());
        return b.adopt(std::unique_ptr<PortSubref>(static_cast<PortSubref*>(made)), blockName, ss.graph);
    }

    // The text is port name, dot and element, as in "Bus.a.b". The dot stays when the element is
    // empty, as in "In3.".
    std::u16string portName(PortSubref& block) { return PortSubrefGetPortNameCmd(&block); }
    // As the dialog sets it: what the set command raises comes back as the descriptor's diagnostic.
    void setPortName(PortSubref& block, const std::u16string& text)
    {
        // A null result means success. Otherwise the diagnostic is thrown, so that lbtest::raised
        // can read its id. The descriptor belongs to the inport class, so only blocks made as
        // inports should be passed.
        if (vnsvDiagnosticImpl* diagnostic =
                InportSubrefPrmDescs::getInstance()->getPortNamePrmDesc()->setUStringValue(&block, 0, text, false)) {
            vnsvThrowIExceptionFromDiagnostic(diagnostic);
        }
    }

    vnfeature::ScopedValue dataModel{*VNFEAT_DataModel, 1};
    vnfeature::ScopedValue composite{*VNFEAT_CompositePorts, 1};
    vntest::ScopedEngineContexts ctx;
    vntest::DiagramBuilder::Subsystem ss;
};

} // namespace

TEST_F(PortSubrefTest, TheFactoriesMakeVirtualBlocksWithOnePortAndTheirDialog)
{
    // The factories accept a null block context, so the defaults are checked on blocks that belong
    // to no diagram.
    std::unique_ptr<VNBlock> in(InportSubref::CreateDefaultBlock(nullptr));
    std::unique_ptr<VNBlock> out(OutportSubref::CreateDefaultBlock(nullptr));
    EXPECT_EQ(in->getBlockType(), INPORTSUBREF_BLOCK);
    EXPECT_EQ(out->getBlockType(), OUTPORTSUBREF_BLOCK);
    EXPECT_EQ(in->getName(), u"InportSubref");
    EXPECT_EQ(out->getName(), u"OutportSubref");
    // An inport feeds signals into the subsystem, so its one port is an output; for the outport it
    // is an input.
    EXPECT_EQ(in->getGrNumOutputPorts(), 1);
    EXPECT_EQ(out->getGrNumInputPorts(), 1);
    // Both classes report the composite kinds by themselves, without a setIsComposite call.
    EXPECT_EQ(in->getBlockInterfaceElementType(), INTERFACE_ELEMENT_COMPOSITE_INPORT);
    EXPECT_EQ(out->getBlockInterfaceElementType(), INTERFACE_ELEMENT_COMPOSITE_OUTPORT);
    EXPECT_NE(in->getBlockTypeFlags() & 0x4000U, 0U);
    for (VNBlock* block : {in.get(), out.get()}) {
        EXPECT_TRUE(PortSubref::IsPortSubref(block));
        EXPECT_TRUE(block->isVirtual());
        EXPECT_EQ(block->CreateExecutionBlock(), nullptr);
        EXPECT_EQ(block->getCGIRSupportLevel(), 3);
        EXPECT_STREQ(block->getDialogController(), "Vantric.UIFSource");
        EXPECT_STREQ(block->getGrParamStoredText(PortSubrefPrmDescsBase::PORT_NAME), "A");
        EXPECT_STREQ(block->getGrParamStoredText(PortSubrefPrmDescsBase::PORT_BLOCK_KEY), "A");
    }
    EXPECT_EQ(in->getPortBlockInfo().kind, -1);
    EXPECT_EQ(out->getPortBlockInfo().kind, 8);
    EXPECT_TRUE(PortSubref::IsInportSubref(in.get()));
    EXPECT_FALSE(PortSubref::IsInportSubref(out.get()));
    EXPECT_FALSE(PortSubref::IsPortSubref(nullptr));
}

TEST_F(PortSubrefTest, ABoundBlockReadsItsPortElementAndKeyFromItsPortBlock)
{
    PortSubref& block = inSubref(u"R", u"Bus", u"a.b");
    // The link runs both ways: the block leads to its entry in the interface, and that entry leads
    // back to the block.
    const im::PortBlock modeled = block.getModeledBlock();
    ASSERT_TRUE(modeled.isValid());
    EXPECT_EQ(modeled->getVNBlock(), &block);
    // The first dot divides port from element: "Bus" is the port and "a.b" the element, which has
    // a dot of its own.
    EXPECT_EQ(portName(block), u"Bus.a.b");
    EXPECT_EQ(block.getDataElementExpr(), u"a.b");
    EXPECT_EQ(block.getPortIndex(), 1);
    const std::u16string key = PortSubrefGetPortBlockKey(&block);
    // The key is the port block's UUID as text: 32 hexadecimal digits and 4 hyphens make 36
    // characters.
    EXPECT_EQ(key.size(), 36U);
    EXPECT_EQ(key, fl::i18n::to_ustring(boost::uuids::to_string(modeled->getUuid())));

    WinRec_tag window;
    const krrect rect{0, 0, 20, 40};
    block.Draw(&window, &rect);
    // The label on the block is the element alone, without the port name.
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "DrawString(a.b)"), window.calls.end());
    EXPECT_EQ(window.alignH, 1);
    EXPECT_EQ(window.alignV, 2);
}

TEST_F(PortSubrefTest, SettingThePortNameToItsValueChangesNothing)
{
    PortSubref& block = inSubref(u"R", u"Bus", u"a.b");
    const im::PortBlock before = block.getModeledBlock();
    setPortName(block, u"Bus.a.b");
    // The handle is compared as well as the name, because a block that was removed and bound anew
    // could show the same text.
    EXPECT_EQ(block.getModeledBlock(), before);
    EXPECT_EQ(portName(block), u"Bus.a.b");
}

TEST_F(PortSubrefTest, ATakenElementIsNumberedAndAPortNameWithoutElementGetsAPortOfItsOwn)
{
    // Bus holds the elements a and c, while the block under test starts in a different port.
    inSubref(u"A", u"Bus", u"a");
    inSubref(u"C", u"Bus", u"c");
    PortSubref& block = inSubref(u"R", u"Other", u"x");
    // Block C already has the element c in Bus, so the newcomer joins with 1 appended to it.
    setPortName(block, u"Bus.c");
    EXPECT_EQ(portName(block), u"Bus.c1");

    inSubref(u"I1", u"In1", u"");
    inSubref(u"I2", u"In2", u"");
    // Without a dot the text names a whole port, which block I2 already holds. The block therefore
    // gets a new port under the next free name, In3, and is alone in it.
    setPortName(block, u"In2");
    EXPECT_EQ(portName(block), u"In3.");
    EXPECT_EQ(PortSubref::getNumSiblingPortBlocks(&block), 0);
}

TEST_F(PortSubrefTest, ABadPortNameIsRefusedBeforeTheBlockLeavesItsPort)
{
    PortSubref& block = inSubref(u"R", u"Bus", u"a.b");
    const im::PortBlock before = block.getModeledBlock();
    // One text for each way to fail: no port name before the dot, a port name that starts with a
    // slash, and an element with an empty part.
    for (const std::u16string& text : {std::u16string(u".x"), std::u16string(u"/Bus.x"), std::u16string(u"Bus.x..y")}) {
        SCOPED_TRACE(fl::i18n::to_string(text));
        EXPECT_FALSE(lbtest::raised([&] { setPortName(block, text); }).id.empty());
        // The name must be checked before the block is taken out of its port. In the reverse order
        // a refused name would leave the block without a port.
        EXPECT_EQ(block.getModeledBlock(), before);
        EXPECT_EQ(portName(block), u"Bus.a.b") << "still bound";
    }
    // The loop only asks that something was raised; this fixes the id for the missing port name.
    EXPECT_EQ(lbtest::raised([&] { setPortName(block, u".x"); }).id, "Vantric:BusElPorts:InvalidName");
}

TEST_F(PortSubrefTest, TheSiblingsOfABlockSkipItsOwnIndex)
{
    // The test does not assume that blocks are indexed in the order they were added. It sorts them
    // by the index each reports.
    std::vector<PortSubref*> blocks;
    for (const char16_t* element : {u"a", u"b", u"c"}) {
        blocks.push_back(&inSubref(std::u16string(u"R") + element, u"Bus", element));
    }
    // By the indices the port's blocks have once all three are in.
    std::vector<PortSubref*> byIndex(3, nullptr);
    for (PortSubref* block : blocks) {
        // Indices count from 1, hence the subtraction. at() throws if an index falls outside 1 to
        // 3.
        byIndex.at(static_cast<std::size_t>(block->getModeledBlock()->getIndex() - 1)) = block;
    }
    // Three blocks fill three places, so an empty place would also reveal a duplicate index. The
    // check must come before byIndex[1] is dereferenced.
    ASSERT_TRUE(std::none_of(byIndex.begin(), byIndex.end(), [](const PortSubref* p) { return p == nullptr; }));
    PortSubref& two = *byIndex[1];
    // Siblings are counted from 0 and the block itself is left out. For the block with index 2,
    // sibling 0 has index 1, sibling 1 has index 3, and sibling 2 does not exist.
    EXPECT_EQ(PortSubref::getNthSiblingPortBlock(&two, 0), byIndex[0]);
    EXPECT_EQ(PortSubref::getNthSiblingPortBlock(&two, 1), byIndex[2]);
    EXPECT_EQ(PortSubref::getNthSiblingPortBlock(&two, 2), nullptr);
    EXPECT_EQ(PortSubref::getNumSiblingPortBlocks(&two), 2);
    // Unlike the sibling queries, this list includes the block itself.
    EXPECT_EQ(PortSubref::getAssociatedPortBlocksInOrder(&two),
              (std::vector<VNBlock*>{byIndex[0], byIndex[1], byIndex[2]}));
}

TEST_F(PortSubrefTest, ACloneIsUnboundUntilItsKeyResolves)
{
    PortSubref& block = inSubref(u"R", u"Bus", u"a.b");
    // Clone hands its result to the caller, who must own it; the copy joins no graph.
    std::unique_ptr<VNBlock> clone(block.Clone());
    auto& copy = dynamic_cast<PortSubref&>(*clone);
    // An unbound block answers each query with an empty value, 0, an empty key, null or an empty
    // list, and does not raise.
    EXPECT_EQ(copy.getPortIndex(), 0);
    EXPECT_EQ(PortSubrefGetPortBlockKey(&copy), u"");
    EXPECT_EQ(PortSubref::getNthSiblingPortBlock(&copy, 0), nullptr);
    EXPECT_TRUE(PortSubref::getAssociatedPortBlocksInOrder(&copy).empty());

    // Without a diagram nothing is registered.
    PortSubrefSetPortBlockKey(&copy, PortSubrefGetPortBlockKey(&block));
    vn::sysarch::Resolver& resolver = vn::interfaceModel::SysarchInfo::getResolver(b.diagram());
    EXPECT_EQ(resolver.numPendingEntries(), 0U);

    PortSubref& loaded = loose(u"L", true);
    // Setting the key of a block in a diagram does not bind it yet. The request waits in the
    // resolver until the port blocks are presented.
    PortSubrefSetPortBlockKey(&loaded, PortSubrefGetPortBlockKey(&block));
    EXPECT_EQ(resolver.numPendingEntries(), 1U);
    // The pending key is the UUID text of this port block, so it matches and the entry is used up.
    resolver.resolve({block.getModeledBlock()});
    EXPECT_EQ(resolver.numPendingEntries(), 0U);
    // Both blocks now refer to the same port block, which is why the loaded one reads the same
    // name.
    EXPECT_EQ(loaded.getModeledBlock(), block.getModeledBlock());
    EXPECT_EQ(portName(loaded), u"Bus.a.b");
}
