/*
 * Exercises the port-interface helper on a bare model and component, without a subsystem or a
 * compiled diagram. The fixture files ports through the helper where it can, and the tests then
 * look ports up, shift their numbers, bind and detach port blocks, and read the component back in
 * its walking order. Ports and port blocks are filed by number, so a port is taken out before its
 * siblings move onto its number. Dead or null ports and port blocks are ignored, whereas a null or
 * destroyed component makes the metamodel throw.
 */
#include "langblocks/interface/PortInterfaceDataModelHelper.hpp"
#include "langblocks/interface/PortSubref.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace im = vn::mdfcore::interfaceModel;
using vn::interfaceModel::PortInterfaceDataModelHelper;
using vn::interfaceModel::PortTraits;

namespace {

using InHelper = PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_INPORT>>;
using BusInHelper = PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;

// A subsystem-reference inport as far as the port interface sees one.
class TestSubref final : public PortSubref {
public:
    explicit TestSubref(VnBlockContext* context) : PortSubref(INPORTSUBREF_BLOCK, context) {}
    TestSubref(const TestSubref& other) : PortSubref(other) {}
    // The caller owns the returned copy.
    VNBlock* Clone() const override { return new TestSubref(*this); }
};

// The component starts empty for each test. Tests with several cases replace it with a new one
// from the same model.
class PortInterfaceDataModelHelperTest : public lbtest::LangBlocksTest {
protected:
    mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    // Members are initialized in the order they are declared, so model has to stay above
    // component.
    im::Component component = im::Component::create(model, boost::uuids::nil_uuid());
    InHelper in;
    vntest::ScopedEngineContexts ctx;
    // Being last, these blocks are destroyed first, while the component and model that their port
    // blocks belong to still exist.
    std::vector<std::unique_ptr<lbtest::TestNumberedPort>> blocks;

    // Files a new port of kind D under the given number. The helper in inserts only primitive
    // inports, so any other kind is put into the component directly.
    template <class D = im::PrimitiveInportDefinition>
    D inport(int number, const std::u16string& name = u"")
    {
        D d = D::create(model, boost::uuids::nil_uuid());
        // The default name has room for one digit: 3 gives In3, but 10 would give a colon after
        // In.
        d->setName(name.empty() ? u"In" + std::u16string(1, static_cast<char16_t>(u'0' + number)) : name);
        // For a composite port the cast yields a null handle, and the helper does nothing with
        // that.
        in.renumberAndInsertPort(component, im::PrimitiveInportDefinition::cast(d), number);
        if (!im::PrimitiveInportDefinition::cast(d)) {
            auto inputs = component->getOwnedInputPorts();
            // The number is set before the insert, because the container files the port by it.
            d->setIndex(number);
            inputs.insert(d);
        }
        return d;
    }
    // The fixture keeps the block. The pointer stays good when the vector grows, since only the
    // owning pointers move and not the blocks.
    lbtest::TestNumberedPort* diagramBlock()
    {
        blocks.push_back(std::make_unique<lbtest::TestNumberedPort>(INPORT_BLOCK, &b.blockContext()));
        return blocks.back().get();
    }
    // Lists the numbers in the order the component walks its ports, so a port filed in the wrong
    // place shows up as well as a wrong number.
    std::vector<int> numbers() const
    {
        std::vector<int> out;
        for (const auto& p : component->getOwnedInputPorts()) {
            out.push_back(p->getIndex());
        }
        return out;
    }
    std::vector<std::u16string> names() const
    {
        std::vector<std::u16string> out;
        for (const auto& p : component->getOwnedInputPorts()) {
            out.push_back(p->getName());
        }
        return out;
    }
};

TEST_F(PortInterfaceDataModelHelperTest, FirstUnusedPortNumberIsTheFirstGapAndZeroWithoutOne)
{
    struct Case {
        std::vector<int> numbers;
        int expected;
    };
    // Zero means that there is no gap and is not a usable port number. Ports 1, 2, 3 give 0 rather
    // than 4, and no ports at all give 0 rather than 1.
    const Case cases[] = {
        {{1, 2, 4}, 3},
        {{1, 2, 3}, 0},
        {{2, 3}, 1},
        {{}, 0},
    };
    for (const Case& c : cases) {
        component = im::Component::create(model, boost::uuids::nil_uuid());
        for (int n : c.numbers) {
            inport(n);
        }
        EXPECT_EQ(in.firstUnusedPortNumber(component), c.expected) << c.numbers.size() << " ports";
    }
}

TEST_F(PortInterfaceDataModelHelperTest, LookUpsAnswerTheFamilysElementTypeAndNullWhenAbsent)
{
    const auto primitive = inport(1, u"Speed");
    const auto composite = inport<im::CompositeInportDefinition>(2, u"Bus");
    EXPECT_EQ(in.findPortWithIndex(component, 2), composite) << "one numbering for both inport kinds";
    EXPECT_EQ(in.findPortWithName(component, u"Speed"), primitive);
    EXPECT_FALSE(in.findPortWithName(component, u"speed")) << "letter case matters";
    EXPECT_FALSE(in.findPortWithIndex(component, 3));
    EXPECT_EQ(in.getNumPorts(component), 2);
    EXPECT_TRUE(in.hasPorts(component));

    // Lookups of this helper find both kinds of inport, but removal takes only its own kind.
    // Number 2 is a composite port, so the answer is null.
    EXPECT_FALSE(in.removePortFromContainer(component, 2)) << "the composite is not a kind-1 port";
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2})) << "the container is unchanged";
    EXPECT_FALSE(in.removePortFromContainer(component, 7));

    const BusInHelper bus;
    const im::CompositeInportDefinition taken = bus.removePortFromContainer(component, 2);
    EXPECT_EQ(taken, composite);
    // Removal only takes the port out of the component. The handle stays alive, and the port can
    // be inserted again.
    EXPECT_TRUE(taken.isValid());
    EXPECT_EQ(taken->getName(), u"Bus") << "it keeps its name and number";
    EXPECT_EQ(taken->getIndex(), 2);
    EXPECT_EQ(numbers(), (std::vector<int>{1}));
}

TEST_F(PortInterfaceDataModelHelperTest, ShiftingSiblingPortsKeepsTheirOrderAndAnEmptyRangeChangesNothing)
{
    for (int n = 1; n <= 5; ++n) {
        inport(n);
    }
    // Port 2 has to leave first. Its number is then free when 3, 4 and 5 move down to 2, 3 and 4.
    const im::PrimitiveInportDefinition second = in.removePortFromContainer(component, 2);
    in.renumberSiblingPorts(component, 3, 5, -1);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"In1", u"In3", u"In4", u"In5"}));
    EXPECT_EQ(in.findPortWithIndex(component, 2)->getName(), u"In3") << "found under the new number";
    EXPECT_TRUE(in.isSorted(component));

    // The lower bound 3 is above the upper bound 2, so the range is empty and the shift of 5
    // reaches no port.
    in.renumberSiblingPorts(component, 3, 2, 5);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));

    // The port taken out still has its name, so In2 now comes last, under number 5.
    in.renumberAndInsertPort(component, second, 5);
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"In1", u"In3", u"In4", u"In5", u"In2"}));
    in.renumberAndInsertPort(component, second, 6); // already contained: only the number changes
    EXPECT_EQ(component->getOwnedInputPorts().count(), 5U);

    // Both bounds count: 2 to 3 covers two ports, now In3 and In4. The pair of iterators itself is
    // half open, as in the standard library.
    const auto range = in.getPortRange(component, 2, 3);
    std::vector<std::u16string> inRange;
    for (auto it = range.first; it != range.second; ++it) {
        inRange.push_back((*it)->getName());
    }
    EXPECT_EQ(inRange, (std::vector<std::u16string>{u"In3", u"In4"}));
}

TEST_F(PortInterfaceDataModelHelperTest, ShiftedPortBlocksKeepTheirElementsAndDiagramBlocksUnderShiftedIndices)
{
    const auto port = inport(1);
    lbtest::TestNumberedPort* d1 = diagramBlock();
    lbtest::TestNumberedPort* d2 = diagramBlock();
    lbtest::TestNumberedPort* d3 = diagramBlock();
    const im::PortBlock p1 = in.createPortBlock(port, d1, u"a", 1);
    const im::PortBlock p2 = in.createPortBlock(port, d2, u"b", 2);
    const im::PortBlock p3 = in.createPortBlock(port, d3, u"c", 3);
    EXPECT_EQ(d2->getModeledBlock(), p2);
    EXPECT_EQ(p2->getVNBlock(), d2) << "the block's modeled block refers back";
    EXPECT_EQ(p2->getPort(), port);

    // The map is fetched anew on each call, and the indices are read from the port blocks
    // themselves, in walking order.
    const auto indices = [&] {
        std::vector<int> out;
        for (const im::PortBlock& pb : port->getPortBlocks()) {
            out.push_back(pb->getIndex());
        }
        return out;
    };
    // The old and new indices overlap, as 2 goes to 3 while 3 goes to 4. Both port blocks must
    // come through, neither taking the place of the other.
    in.renumberSiblingPortBlocks(port, 2, 3, 1);
    const im::PortBlockMap blocks = port->getPortBlocks();
    EXPECT_EQ(indices(), (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(blocks.findByKey1(2)) << "index 2 is free for the block being added";
    EXPECT_EQ(blocks.findByKey1(1), p1) << "block 1 untouched";
    // The same port blocks, filed under their new indices: each diagram block keeps the one it holds.
    EXPECT_EQ(blocks.findByKey1(3), p2);
    EXPECT_EQ(blocks.findByKey1(4), p3);
    EXPECT_EQ(p2->getIndex(), 3);
    EXPECT_EQ(p3->getIndex(), 4);
    EXPECT_EQ(p2->getElement(), u"b");
    EXPECT_EQ(p3->getElement(), u"c");
    EXPECT_EQ(d2->getModeledBlock(), p2);
    EXPECT_EQ(d3->getModeledBlock(), p3);
    EXPECT_EQ(p2->getPort(), port);

    // Down past the gap and back to where they were; the empty range moves nothing.
    in.renumberSiblingPortBlocks(port, 3, 4, -1);
    // Indices 3 and 4 went down to 2 and 3, filling the gap that the first shift had opened.
    EXPECT_EQ(indices(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(port->getPortBlocks().findByKey1(2), p2);
    in.renumberSiblingPortBlocks(port, 5, 4, 1);
    EXPECT_EQ(indices(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(in.isSorted(component));
}

TEST_F(PortInterfaceDataModelHelperTest, DissociateDetachesAliveOrDestroysAndIgnoresDeadHandles)
{
    const auto port = inport(1);
    const im::PortBlock kept = in.createPortBlock(port, nullptr, u"x.y", 1);
    const im::PortBlock gone = in.createPortBlock(port, nullptr, u"z", 2);

    // With true the port block only leaves its port and can still be read, keeping its index and
    // element. With false it is destroyed, and each handle to it goes dead.
    in.dissociate(kept, true);
    EXPECT_FALSE(port->getPortBlocks().findByKey1(1));
    EXPECT_TRUE(kept.isValid());
    EXPECT_EQ(kept->getElement(), u"x.y") << "a held handle still reads it";
    EXPECT_EQ(kept->getIndex(), 1);
    in.dissociate(kept, true); // not contained: nothing

    in.dissociate(gone, false);
    EXPECT_FALSE(gone.isValid()) << "destroyed: no longer present";
    EXPECT_TRUE(port->getPortBlocks().empty());
    // The handle is dead by now. Both forms of the call accept it, and the next line passes a
    // handle that never referred to anything.
    in.dissociate(gone, false);
    in.dissociate(gone, true);
    in.dissociate(im::PortBlock(), true);

    // A port is handled like a port block: it leaves its component but stays alive, without an
    // owner.
    in.dissociate(port, true);
    EXPECT_TRUE(port.isValid());
    EXPECT_FALSE(port->getOwningComponent());
    EXPECT_FALSE(in.hasPorts(component));
}

TEST_F(PortInterfaceDataModelHelperTest, OperationsOnDeadHandlesDoNothing)
{
    const auto port = inport(1);
    auto dead = im::PrimitiveInportDefinition::create(model, boost::uuids::nil_uuid());
    // Destroying the port leaves the handle in place but no longer valid, which is a different
    // case from the null handle used below.
    dead->destroyRecursively(true);
    in.renumberAndInsertPort(component, dead, 2);
    in.renumberAndInsertPort(component, im::PrimitiveInportDefinition(), 2);
    EXPECT_EQ(numbers(), (std::vector<int>{1}));
    EXPECT_FALSE(in.createPortBlock(dead, nullptr, u"", 1));
    in.renumberSiblingPortBlocks(dead, 1, 3, 1);
    const auto range = in.getPortBlockRange(dead, 1, 2);
    // Two equal iterators form an empty range, so a loop over it ends at once and needs no check
    // for a dead port.
    EXPECT_EQ(range.first, range.second);

    auto deadBlock = im::PortBlock::create(model, boost::uuids::nil_uuid());
    deadBlock->destroyRecursively(true);
    lbtest::TestNumberedPort* d = diagramBlock();
    in.setPortBlockAttrs(deadBlock, port, d, u"e", 1);
    // The port and the diagram block are both alive, yet neither is touched, so no half-made
    // binding is left behind.
    EXPECT_FALSE(d->getModeledBlock()) << "nothing bound";
    EXPECT_TRUE(port->getPortBlocks().empty());
    EXPECT_TRUE(in.printPort(im::InputPortDefinition()).empty());

    // The metamodel's own exceptions pass through unchanged.
    EXPECT_THROW(in.findPortWithIndex(im::Component(), 1), std::logic_error) << "no component";
    // This comes last because it destroys the component that the checks above use. A live port is
    // passed in, so the exception comes from the component alone.
    component->destroyRecursively(true);
    EXPECT_THROW(in.renumberAndInsertPort(component, im::PrimitiveInportDefinition::create(model, {}), 1),
                 std::logic_error)
        << "a destroyed component cannot take a port";
}

TEST_F(PortInterfaceDataModelHelperTest, ASubsystemReferenceBlockIsBoundToItsPortBlock)
{
    const auto port = inport(1);
    TestSubref subref(&b.blockContext());
    const auto pb = im::PortBlock::create(model, boost::uuids::nil_uuid());
    // One call sets both directions, the block's modeled block and the port block's diagram block,
    // and it passes the element on to the reference block as well.
    in.setPortBlockAttrs(pb, port, &subref, u"a", 1);
    EXPECT_EQ(subref.getModeledBlock(), pb);
    EXPECT_EQ(pb->getVNBlock(), &subref) << "the port block stands for the block";
    EXPECT_EQ(subref.getDataElementExpr(), u"a");
}

TEST_F(PortInterfaceDataModelHelperTest, IsSortedChecksNumbersAndPortBlockIndicesInFilingOrder)
{
    struct Case {
        const char* what;
        std::vector<int> blockIndices; // of port 1, filed in this order
        bool lowerSecond;              // the block filed second later reads index 0 in place
        bool expected;
    };
    const Case cases[] = {
        {"blocks 1 to 3", {1, 2, 3}, false, true},
        {"blocks 2 and 3 without 1", {2, 3}, false, false},
        {"a lower index met walking the map", {1, 2, 3}, true, false},
        {"no port blocks", {}, false, true},
    };
    EXPECT_TRUE(in.isSorted(component)) << "no ports";
    for (const Case& c : cases) {
        component = im::Component::create(model, boost::uuids::nil_uuid());
        const auto port = inport(1);
        inport(2);
        // The handles are kept so that a case can change a port block after it has been filed.
        std::vector<im::PortBlock> made;
        for (int index : c.blockIndices) {
            made.push_back(in.createPortBlock(port, nullptr, u"", index));
        }
        if (c.lowerSecond) {
            // Setting the index does not file the port block again, so the walk meets 1, 0, 3 and
            // the order is broken.
            made.at(1)->setIndex(0); // walked in key order, block 2 now reads 0 after block 1
        }
        EXPECT_EQ(in.isSorted(component), c.expected) << c.what;
    }
    component = im::Component::create(model, boost::uuids::nil_uuid());
    // The numbers 0 and 1 do ascend, so only the rule that numbering starts at 1 or above can fail
    // here.
    inport(0);
    inport(1);
    EXPECT_FALSE(in.isSorted(component)) << "the first port is numbered below 1";
}

TEST_F(PortInterfaceDataModelHelperTest, PrintPortGivesOneLineForThePortAndOnePerPortBlock)
{
    const auto port = inport(3, u"Speed");
    in.createPortBlock(port, nullptr, u"a.b", 1);
    // The port line shows the stored number 3, but port block lines are counted from 0, so the
    // block with index 1 is printed as PortBlock 0.
    EXPECT_EQ(in.printPort(port), u"Index: 3, Name: Speed, Type: In, Port Block Cnt: 1\nPortBlock 0 - Element: a.b\n");
    const BusInHelper bus;
    // The type text comes from the helper's family and not from the port: the same primitive port
    // reads In above and BusIn here. The 36 characters end just before the count.
    EXPECT_EQ(bus.printPort(port).substr(0, 36), u"Index: 3, Name: Speed, Type: BusIn, ");
    // No result is compared here; the call only has to run through without throwing.
    in.printPorts(component);
}

} // namespace
