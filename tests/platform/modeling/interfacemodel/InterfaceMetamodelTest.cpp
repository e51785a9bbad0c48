/*
 * Tests how a component keeps its port definitions and a port its blocks. The collections file an
 * entry under the number it has when it is put in, with equal numbers in the order of filing, and
 * a later change of number does not move it until it is filed anew or shifted. Containment governs
 * lifetime: a detached block lives on its handles, a contained one on its container. An open
 * transaction records edits and can undo them newest first, filing places included. The fixture
 * supplies a model with one component and helpers to make ports and blocks.
 */
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/modeling/mdf/ElementStore.hpp"
#include "platform/modeling/mdf/MetaProperty.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/Transaction.hpp"
#include "platform/modeling/mdf/Value.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace im = vn::mdfcore::interfaceModel;
using mdf::core::Model;

namespace {

class InterfaceMetamodel : public ::testing::Test {
protected:
    // Declared before the component, which is created in it.
    Model model = Model::create(boost::uuids::nil_uuid());
    im::Component component = im::Component::create(model, boost::uuids::nil_uuid());

    // Only creates and numbers the definition; the caller has to insert it. The number must be set
    // first, because inserting files the entry under the number it has at that moment.
    template <class D>
    D definition(const std::u16string& name, int number)
    {
        D d = D::create(model, boost::uuids::nil_uuid());
        d->setName(name);
        d->setIndex(number);
        return d;
    }
    im::PrimitiveInportDefinition inport(const std::u16string& name, int number)
    {
        auto d = definition<im::PrimitiveInportDefinition>(name, number);
        // This is a view of the component's collection and not a copy of it, so inserting through
        // the local variable changes the component.
        auto inputs = component->getOwnedInputPorts();
        EXPECT_TRUE(inputs.insert(d));
        return d;
    }
    // The block belongs to no port yet; setPort files it later under the index given here.
    im::PortBlock portBlock(int index, const std::u16string& element = u"")
    {
        im::PortBlock pb = im::PortBlock::create(model, boost::uuids::nil_uuid());
        pb->setIndex(index);
        pb->setElement(element);
        return pb;
    }
    // Lists the names in filing order, so comparing the result checks places as well as contents.
    template <class Map>
    static std::vector<std::u16string> names(const Map& map)
    {
        std::vector<std::u16string> out;
        for (const auto& e : map) {
            out.push_back(e->getName());
        }
        return out;
    }
};

TEST_F(InterfaceMetamodel, TheCollectionsFileByNumberAtInsertionAndFindByNumberAndExactName)
{
    inport(u"c", 3);
    inport(u"a", 1);
    const auto b = inport(u"b", 2);
    const auto inputs = component->getOwnedInputPorts();
    EXPECT_EQ(names(inputs), (std::vector<std::u16string>{u"a", u"b", u"c"})) << "ascending by number";
    EXPECT_EQ(inputs.count(), 3U);
    EXPECT_EQ(inputs.findByKey1(2), b);
    // A miss gives an empty handle, not an exception.
    EXPECT_FALSE(inputs.findByKey1(4));
    EXPECT_EQ(inputs.findByKey2(u"b"), b);
    EXPECT_FALSE(inputs.findByKey2(u"B")) << "letter case matters";
    EXPECT_FALSE(inputs.findByKey2(u" b")) << "no white space is trimmed";

    // A number changed in place leaves the entry where it was filed until it is filed anew.
    b->setIndex(7);
    EXPECT_EQ(inputs.findByKey1(2), b);
    EXPECT_FALSE(inputs.findByKey1(7));
    b->setName(u"renamed");
    EXPECT_EQ(inputs.findByKey2(u"renamed"), b) << "the name key reads the name as it is now";
    // The view above is const and cannot edit. A copy of it works on the same collection, so the
    // changes show through "inputs" as well.
    auto editable = inputs;
    editable.erase(editable.find(b));
    EXPECT_TRUE(b.isValid()) << "erasing lets the definition go, alive";
    EXPECT_FALSE(b->getOwningComponent());
    EXPECT_TRUE(editable.insert(b));
    // The entry re-inserted with number 7 now comes after "c" with 3, where it used to stand
    // before it.
    EXPECT_EQ(names(inputs), (std::vector<std::u16string>{u"a", u"c", u"renamed"}));
    EXPECT_EQ(inputs.findByKey1(7), b);
}

TEST_F(InterfaceMetamodel, InsertIgnoresNullDeadAndHeldDefinitions)
{
    auto inputs = component->getOwnedInputPorts();
    const auto a = inport(u"a", 1);
    EXPECT_FALSE(inputs.insert(a)) << "already held";
    EXPECT_FALSE(inputs.insert(im::InputPortDefinition()));
    // After being destroyed, this handle is still non-null, so the insertion has to test for a
    // living element and not just for null.
    auto dead = definition<im::CompositeInportDefinition>(u"d", 2);
    dead->destroyRecursively(true);
    EXPECT_FALSE(inputs.insert(dead));
    EXPECT_EQ(inputs.count(), 1U);
    // Unlike with standard containers, erasing the end position is allowed and does nothing.
    inputs.erase(inputs.end()); // nothing
    EXPECT_EQ(inputs.count(), 1U);
}

TEST_F(InterfaceMetamodel, TheComponentAnswersItsFamiliesPortCountsAndPositions)
{
    EXPECT_FALSE(component->hasOwnedInputPorts());
    EXPECT_EQ(component->getNumPorts(1), 0);
    inport(u"a", 1);
    // Number 4 next to number 1 leaves a gap at 2 and 3, which separates the highest number from
    // the count of entries.
    auto composite = definition<im::CompositeInportDefinition>(u"bus", 4);
    auto inputs = component->getOwnedInputPorts();
    inputs.insert(composite);
    auto out = definition<im::PrimitiveOutportDefinition>(u"o", 2);
    auto outputs = component->getOwnedOutputPorts();
    outputs.insert(out);
    auto arg = definition<im::FcnArgOutDefinition>(u"y", 1);
    auto args = component->getOwnedFcnArgOuts();
    args.insert(arg);

    EXPECT_TRUE(component->hasOwnedInputPorts());
    EXPECT_TRUE(component->hasOwnedOutputPorts());
    EXPECT_FALSE(component->hasOwnedFcnArgIns());
    EXPECT_TRUE(component->hasOwnedFcnArgOuts());
    // Kinds 1 and 3 count one family, taken as its highest number.
    EXPECT_EQ(component->getNumPorts(1), 4);
    EXPECT_EQ(component->getNumPorts(3), 4);
    // Kinds 2 and 4 share the outputs, where a single port numbered 2 gives 2. Kind 5 is the
    // argument inputs, which are empty, and kind 6 the argument outputs; 0 names no family and
    // counts nothing.
    EXPECT_EQ(component->getNumPorts(2), 2);
    EXPECT_EQ(component->getNumPorts(4), 2);
    EXPECT_EQ(component->getNumPorts(5), 0);
    EXPECT_EQ(component->getNumPorts(6), 1);
    EXPECT_EQ(component->getNumPorts(0), 0);
    EXPECT_EQ(component->getInputPort(3), composite) << "position = number - 1";
    // Position 1 means number 2, which falls into the gap, so the handle is empty.
    EXPECT_FALSE(component->getInputPort(1));
    EXPECT_EQ(component->getOutputPort(1), out);
    EXPECT_FALSE(component->getFcnArginPort(0));
    EXPECT_EQ(component->getFcnArgoutPort(0), arg);
    EXPECT_EQ(composite->getOwningComponent(), component);
    EXPECT_EQ(composite->getUuid().size(), 16U);
    // The definition was created with the nil id, so the model must have given it one of its own.
    EXPECT_FALSE(composite->getUuid().is_nil());
}

TEST_F(InterfaceMetamodel, AddInterfacePortFilesTheBlockUnderTheNamedPortMakingItWhenNeeded)
{
    const auto pb1 = portBlock(1);
    // Kind 1, number 2: no input is called "x" yet, so a primitive inport is made, filed under 2,
    // and takes the block.
    const im::PortDefinition made = component->addInterfacePort(1, pb1, 2, u"x");
    ASSERT_TRUE(im::PrimitiveInportDefinition::cast(made));
    EXPECT_EQ(made->getIndex(), 2);
    EXPECT_EQ(made->getName(), u"x");
    EXPECT_EQ(component->getOwnedInputPorts().findByKey1(2), made);
    EXPECT_EQ(pb1->getPort(), made);

    const auto pb2 = portBlock(2, u"a.b");
    // The name decides before the number does: "x" exists, so the 9 is not used to make another
    // port.
    EXPECT_EQ(component->addInterfacePort(1, pb2, 9, u"x"), made) << "the port of that name takes the block";
    EXPECT_EQ(made->getPortBlocks().count(), 2U);
    EXPECT_EQ(component->getOwnedInputPorts().count(), 1U);

    EXPECT_THROW(component->addInterfacePort(3, portBlock(1), 3, u"x"), std::invalid_argument)
        << "an inport of that name is not a composite one";
    // Kind 0 is no family, so there is nowhere to make the port.
    EXPECT_THROW(component->addInterfacePort(0, portBlock(1), 1, u"z"), std::invalid_argument);
    // The two refused calls left nothing behind: the count is taken again after both.
    EXPECT_EQ(component->getOwnedInputPorts().count(), 1U);

    const auto arg = component->addInterfacePort(5, portBlock(1), 1, u"u");
    EXPECT_TRUE(im::FcnArgInDefinition::cast(arg));
    // Made with number 1, hence found at position 0.
    EXPECT_EQ(component->getFcnArginPort(0), arg);
}

TEST_F(InterfaceMetamodel, PortBlocksAreFiledByTheirIndexAsItWasWhenTheyWereSet)
{
    const auto port = inport(u"p", 1);
    const auto b2 = portBlock(2, u"two");
    const auto b1 = portBlock(1, u"one");
    // The higher index is attached first, so the ascending keys below cannot come from the order
    // of attachment.
    b2->setPort(port);
    b1->setPort(port);
    const im::PortBlockMap blocks = port->getPortBlocks();
    std::vector<int> keys;
    for (auto it = blocks.begin(); it != blocks.end(); ++it) {
        // key() is the number the entry is filed under, which may differ from the element's
        // present index.
        keys.push_back(static_cast<int>(it.key()));
    }
    EXPECT_EQ(keys, (std::vector<int>{1, 2}));
    EXPECT_EQ(blocks.findByKey1(2), b2);
    EXPECT_EQ(b2->getPort(), port);
    b2->setIndex(5);
    EXPECT_EQ(blocks.findByKey1(2), b2) << "a block is replaced, not re-indexed in place";
    b2->setVNBlock(nullptr);
    EXPECT_EQ(b2->getVNBlock(), nullptr);
}

TEST_F(InterfaceMetamodel, SettingTheContainerPropertyToAnEmptyValueDetachesAlive)
{
    const auto port = inport(u"p", 1);
    const auto pb = portBlock(1, u"e");
    pb->setPort(port);
    // The property through which the block is held by its container; it is null while nothing
    // contains the block, so check it before dereferencing.
    const mdf::core::meta::Property* through = pb->containerProperty();
    ASSERT_NE(through, nullptr);
    // A Value built from the property alone is empty. Setting it takes the block out of its port
    // without destroying it.
    pb->setValue(*through, mdf::core::Value(*through), mdf::core::PUBLIC_ACCESS);
    EXPECT_TRUE(pb.isValid());
    EXPECT_FALSE(pb->getPort());
    EXPECT_TRUE(port->getPortBlocks().empty());
    EXPECT_EQ(pb->getElement(), u"e");
    EXPECT_EQ(pb->containerProperty(), nullptr) << "no longer contained";

    const mdf::core::meta::Property* portThrough = port->containerProperty();
    ASSERT_NE(portThrough, nullptr);
    // The same route works one level up: the port leaves the component and stays alive through its
    // handle.
    port->setValue(*portThrough, mdf::core::Value(*portThrough), mdf::core::PUBLIC_ACCESS);
    EXPECT_TRUE(port.isValid());
    EXPECT_FALSE(component->hasOwnedInputPorts());
}

TEST_F(InterfaceMetamodel, ADetachedPortBlockLivesWhileHandlesHoldItAndGoesWithTheLast)
{
    const auto port = inport(u"p", 1);
    im::PortBlock pb = portBlock(1);
    pb->setPort(port);
    // Taken while the block is still contained; detaching must not change this count, only the end
    // of the last handle may.
    const std::size_t before = model->getNumElements();
    const mdf::core::meta::Property* through = pb->containerProperty();
    pb->setValue(*through, mdf::core::Value(*through), mdf::core::PUBLIC_ACCESS);
    // From here two handles share the detached block, so resetting one must not release it.
    im::PortBlock second = pb;
    pb.reset();
    EXPECT_TRUE(second.isValid()) << "still held";
    EXPECT_EQ(model->getNumElements(), before);
    second.reset();
    EXPECT_EQ(model->getNumElements(), before - 1) << "released with its last handle";

    im::PortBlock again = portBlock(2);
    again->setPort(port);
    // Both calls to containerProperty() are evaluated before setValue runs; once the block is
    // detached they would return null.
    again->setValue(*again->containerProperty(), mdf::core::Value(*again->containerProperty()),
                    mdf::core::PUBLIC_ACCESS);
    again->setPort(port); // contained again: it stays with its new container
    again.reset();
    // Had the block still been treated as detached, the reset would have released it and emptied
    // the port.
    EXPECT_EQ(port->getPortBlocks().count(), 1U);
}

TEST_F(InterfaceMetamodel, DestroyingADefinitionRecursivelyTakesItsPortBlocksAlong)
{
    const auto port = inport(u"p", 1);
    const auto pb = portBlock(1);
    pb->setPort(port);
    port->destroyRecursively(true);
    EXPECT_FALSE(port.isValid());
    // The block was held by the port and goes with it, although this test still has a handle to
    // it.
    EXPECT_FALSE(pb.isValid()) << "a present handle is non-null and not destroyed";
    EXPECT_FALSE(component->hasOwnedInputPorts());
    EXPECT_TRUE(static_cast<bool>(pb)) << "the handle itself stays";
}

TEST_F(InterfaceMetamodel, ATransactionRecordsTheEditsMadeWhileItIsOpenAndCommitKeepsThem)
{
    // Opened before the port is made, so that its creation and first attributes are part of the
    // record.
    std::unique_ptr<mdf::core::Transaction> t = model->beginTransaction(false);
    EXPECT_EQ(model->getCurrentTransaction(), t.get());
    const auto port = inport(u"p", 1);
    port->setName(u"q");
    port->destroyRecursively(true);
    using Kind = mdf::core::Transaction::EditKind;
    std::vector<Kind> kinds;
    for (const auto& e : t->getEdits()) {
        kinds.push_back(e.kind);
    }
    // The helper accounts for the first four: creation, name, number, and the link made by the
    // insertion. Then comes the renaming to "q", and the destruction is recorded ahead of the
    // unlinking it causes.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Create, Kind::SetAttribute, Kind::SetAttribute, Kind::Link,
                                        Kind::SetAttribute, Kind::Destroy, Kind::Unlink}));
    // Edit 4 is the renaming from "p" to "q".
    EXPECT_EQ(t->getEdits()[4].before.asString(), u"p") << "an attribute edit keeps the value before";

    // Begun while the outer one is open, so it nests inside it.
    std::unique_ptr<mdf::core::Transaction> inner = model->beginTransaction(false);
    component->setName(u"c");
    inner->commit(std::nullopt);
    EXPECT_FALSE(inner->isOpen());
    // The change was made under the inner transaction; finding it last in the outer record means
    // that the outer one can still undo it.
    EXPECT_EQ(t->getEdits().back().kind, Kind::SetAttribute) << "an inner commit hands its record out";
    t->commit(std::optional<mdf::core::Value>());
    EXPECT_FALSE(t->isOpen());
    EXPECT_EQ(model->getCurrentTransaction(), nullptr);
    EXPECT_EQ(component->getName(), u"c") << "the edits stay";
    t->commit(); // a closed transaction ignores it
}

TEST_F(InterfaceMetamodel, ARollBackUndoesTheRecordNewestFirstAndFilesEntriesUnderTheirOldKeys)
{
    const auto a = inport(u"a", 1);
    const auto b = inport(u"b", 2);
    const auto c = inport(u"c", 3);
    auto first = portBlock(1, u"x");
    first->setPort(c);
    const auto second = portBlock(2, u"y");
    second->setPort(c);
    b->setIndex(7); // filed under 2, numbered 7: the entry stays where it was filed
    // Counted after the setup; the roll-back has to bring the model back to this number.
    const std::size_t elements = model->getNumElements();
    // Pairs the filed key with the name, which shows an entry standing under a number it no longer
    // has: "b" gives 2 here, though its index is 7.
    const auto keys = [this] {
        std::vector<std::pair<std::int64_t, std::u16string>> out;
        const auto inputs = component->getOwnedInputPorts();
        for (auto it = inputs.begin(); it != inputs.end(); ++it) {
            out.emplace_back(it.key(), (*it)->getName());
        }
        return out;
    };
    const auto before = keys();

    std::unique_ptr<mdf::core::Transaction> t = model->beginTransaction(false);
    component->setName(u"kept");
    // The renaming to "kept" lies before the mark, so rolling back to it leaves that change in
    // place.
    const std::size_t mark = t->getEdits().size();
    auto inputs = component->getOwnedInputPorts();
    inputs.erase(inputs.find(b));
    inputs.insert(b); // filed anew under 7
    a->setName(u"renamed");
    first->setValue(*first->containerProperty(), mdf::core::Value(*first->containerProperty()),
                    mdf::core::PUBLIC_ACCESS); // detached, alive
    // Takes "second" along, which is still contained. "first" was detached just before and
    // survives on its handle, so the roll-back meets one block of each sort.
    c->destroyRecursively(true);
    const auto made = inport(u"d", 4);
    {
        // An inner transaction that goes without a commit still hands its record out.
        std::unique_ptr<mdf::core::Transaction> inner = model->beginTransaction(false);
        // Must be undone together with the rest, although its own transaction was never committed.
        a->setIndex(9);
    }
    ASSERT_FALSE(c.isValid());
    // The order matters: "c" has to live again before "first", which was detached earlier, can be
    // put back into it.
    t->rollBackTo(mark);

    EXPECT_TRUE(t->isOpen());
    EXPECT_EQ(t->getEdits().size(), mark) << "what was undone is forgotten";
    // "b" stands under 2 again, not under its index 7: undoing restores the old key instead of
    // filing by the present number.
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(b->getIndex(), 7);
    EXPECT_EQ(a->getName(), u"a");
    EXPECT_EQ(a->getIndex(), 1);
    EXPECT_TRUE(c.isValid()) << "a destroyed element lives again";
    EXPECT_EQ(c->getOwningComponent(), component);
    EXPECT_FALSE(made.isValid()) << "a made element is destroyed";
    ASSERT_TRUE(first.isValid() && second.isValid());
    EXPECT_EQ(first->getPort(), c);
    EXPECT_EQ(second->getPort(), c);
    const auto blocks = c->getPortBlocks();
    ASSERT_EQ(blocks.count(), 2U);
    EXPECT_EQ(*blocks.begin(), first);
    EXPECT_EQ(blocks.findByKey1(2), second);
    // The counts agree because "d" is gone again while "c" and its block have returned.
    EXPECT_EQ(model->getNumElements(), elements);
    EXPECT_EQ(component->getName(), u"kept") << "changes before the mark stay";
    t->commit();
    first.reset();
    EXPECT_EQ(c->getPortBlocks().count(), 2U) << "contained again, a detached block no longer goes with its handles";
}

TEST_F(InterfaceMetamodel, ALookupByNameFollowsRenamesRemovalsAndRepeatedNames)
{
    const auto a = inport(u"a", 1);
    const auto b = inport(u"b", 2);
    auto inputs = component->getOwnedInputPorts();
    EXPECT_EQ(inputs.findByKey2(u"a"), a);
    b->setName(u"x");
    // The name was found before the change, so an answer remembered from then would show up here.
    EXPECT_FALSE(inputs.findByKey2(u"b")) << "the old name is gone";
    EXPECT_EQ(inputs.findByKey2(u"x"), b);
    const auto c = inport(u"x", 3);
    EXPECT_EQ(inputs.findByKey2(u"x"), b) << "of two with the name, the first in number order";
    inputs.erase(inputs.find(b));
    // With "b" taken out, the later entry of the same name has to come forward.
    EXPECT_EQ(inputs.findByKey2(u"x"), c);
    c->destroyRecursively(true);
    EXPECT_FALSE(inputs.findByKey2(u"x"));
    inputs.insert(b);
    EXPECT_EQ(inputs.findByKey2(u"x"), b);
    // No port here has an empty name, so the empty string is an ordinary miss.
    EXPECT_FALSE(inputs.findByKey2(u""));
}

TEST_F(InterfaceMetamodel, RefilingMovesEntriesToTheirNewNumbersAndRollsBack)
{
    const auto a = inport(u"a", 1);
    const auto b = inport(u"b", 2);
    const auto c = inport(u"c", 3);
    auto inputs = component->getOwnedInputPorts();
    std::unique_ptr<mdf::core::Transaction> t = model->beginTransaction(false);
    // The two swap numbers. Until the refiling both still stand under their old ones, so the pair
    // has to be refiled together.
    b->setIndex(3);
    c->setIndex(2);
    inputs.refile({b, c});
    EXPECT_EQ(names(inputs), (std::vector<std::u16string>{u"a", u"c", u"b"}));
    EXPECT_EQ(inputs.findByKey1(3), b);
    EXPECT_EQ(b->getOwningComponent(), component) << "no entry left the collection";
    EXPECT_EQ(inputs.findByKey2(u"b"), b);
    // Position 0 is the start of the record, so this undoes everything done since the transaction
    // began.
    t->rollBackTo(0);
    EXPECT_EQ(names(inputs), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(inputs.findByKey1(2), b);
    EXPECT_EQ(b->getIndex(), 2);
    EXPECT_EQ(inputs.findByKey1(1), a);
}

// The numbers and places each entry should have after a refiling, as erasing every target and
// inserting it again would give them.
TEST_F(InterfaceMetamodel, RefilingTargetsOutOfOrderOrNamedTwiceFilesEachOnceAfterEqualNumbers)
{
    const auto a = inport(u"a", 1);
    const auto b = inport(u"b", 2);
    const auto c = inport(u"c", 3);
    const auto d = inport(u"d", 4);
    auto inputs = component->getOwnedInputPorts();
    std::unique_ptr<mdf::core::Transaction> t = model->beginTransaction(false);
    // The numbers are now a 4, b 2, c 0, d 4. Refiling gives c, b, d, a.
    a->setIndex(4);
    c->setIndex(0);
    // Neither in number order nor free of repeats: "c" is named twice and must still end up filed
    // once.
    inputs.refile({c, a, c});
    EXPECT_EQ(names(inputs), (std::vector<std::u16string>{u"c", u"b", u"d", u"a"}))
        << "a after d, which kept number 4; c filed once";
    EXPECT_EQ(inputs.findByKey1(4), d) << "the first of two under 4";
    EXPECT_EQ(inputs.findByKey1(0), c);
    EXPECT_EQ(inputs.count(), 4U);
    t->rollBackTo(0);
    EXPECT_EQ(names(inputs), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(inputs.findByKey1(1), a);
    EXPECT_EQ(inputs.findByKey1(3), c);
    // "d" was no target, but "a" had come to share its number, so its place is checked as well.
    EXPECT_EQ(inputs.findByKey1(4), d);
    EXPECT_EQ(a->getIndex(), 1);
    EXPECT_EQ(c->getIndex(), 3);
}

TEST_F(InterfaceMetamodel, ShiftingFiledNumbersRenumbersAndRefilesInOneStepAndRollsBack)
{
    using mdf::core::ElementImpl;
    // Port i is at ports[i - 1]; the checks below depend on this offset.
    std::vector<im::PrimitiveInportDefinition> ports;
    for (int i = 1; i <= 5; ++i) {
        // Builds the name from a single digit, so the scheme holds for numbers up to 9.
        ports.push_back(inport(u"p" + std::u16string(1, static_cast<char16_t>(u'0' + i)), i));
    }
    auto inputs = component->getOwnedInputPorts();
    // The shift takes plain element pointers; the handles in "ports" keep the elements alive
    // meanwhile.
    const auto shift = [&](std::vector<ElementImpl*> targets, int by) {
        mdf::core::ElementStore::shiftFiled(*component.get(), inputs.getProperty(), targets, by);
    };
    std::unique_ptr<mdf::core::Transaction> t = model->beginTransaction(false);
    // Port 2 leaves; 3..5 close the gap (where they stand), then port 1 moves past all of them.
    inputs.erase(inputs.find(ports[1]));
    // The numbers 3, 4 and 5 become 2, 3 and 4, so from here on number n belongs to ports[n].
    shift({ports[2].get(), ports[3].get(), ports[4].get()}, -1);
    EXPECT_EQ(names(inputs), (std::vector<std::u16string>{u"p1", u"p3", u"p4", u"p5"}));
    for (int n = 2; n <= 4; ++n) {
        EXPECT_EQ(inputs.findByKey1(n), ports[static_cast<std::size_t>(n)]) << n;
        EXPECT_EQ(ports[static_cast<std::size_t>(n)]->getIndex(), n);
    }
    shift({ports[0].get(), ports[1].get()}, 3); // port 2 is not held: left as it is
    EXPECT_EQ(names(inputs), (std::vector<std::u16string>{u"p3", u"p4", u"p5", u"p1"}))
        << "1 + 3 files after the 4 already there";
    EXPECT_EQ(ports[0]->getIndex(), 4);
    EXPECT_EQ(ports[1]->getIndex(), 2);
    // Both p5 and p1 have 4 now, and the lookup gives the one that was filed there first.
    EXPECT_EQ(inputs.findByKey1(4), ports[4]);
    t->rollBackTo(0);
    EXPECT_EQ(names(inputs), (std::vector<std::u16string>{u"p1", u"p2", u"p3", u"p4", u"p5"}));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(inputs.findByKey1(n), ports[static_cast<std::size_t>(n - 1)]) << n;
        EXPECT_EQ(ports[static_cast<std::size_t>(n - 1)]->getIndex(), n);
    }
    // The port erased at the start of the transaction is back and can be found by name again.
    EXPECT_EQ(inputs.findByKey2(u"p2"), ports[1]);
}

// A range of a port's blocks shifted as the interface edits shift them: in place, onto a number
// another block holds, with a block whose index changed without being filed anew and one that has
// no index; a roll-back gives every block its index and its place back.
TEST_F(InterfaceMetamodel, ShiftingARangeOfFiledNumbersKeepsOneRecordAndRollsBackWhole)
{
    const auto port = inport(u"p", 1);
    constexpr int kBlocks = 300;
    std::vector<im::PortBlock> blocks;
    for (int i = 1; i <= kBlocks; ++i) {
        // Block i is kept at blocks[i - 1], so blocks[149] is the one filed under 150.
        blocks.push_back(portBlock(i));
        blocks.back()->setPort(port);
    }
    // A live view: it is taken once and shows each later shift and roll-back.
    const auto filed = port->getPortBlocks();
    // The property the collection is filed by, kept to look at the raw value at the end.
    const mdf::core::meta::Property& index = *filed.getProperty().getKey();
    const im::PortBlock renumbered = blocks[149]; // filed under 150, numbered 400
    renumbered->setIndex(400);
    const im::PortBlock unnumbered = im::PortBlock::create(model, boost::uuids::nil_uuid());
    unnumbered->setPort(port); // filed under 0
    // Takes each entry with its filed number, so two pictures are equal only if places, keys and
    // order all agree.
    const auto picture = [&] {
        std::vector<std::pair<std::int64_t, im::PortBlock>> out;
        for (auto it = filed.begin(); it != filed.end(); ++it) {
            out.emplace_back(it.key(), *it);
        }
        return out;
    };
    const auto before = picture();
    // Both ends belong to the range, and they select by the number an entry is filed under, not by
    // its present index.
    const auto shift = [&](std::int64_t first, std::int64_t last, std::int64_t by) {
        mdf::core::ElementStore::shiftFiledRange(*port.get(), filed.getProperty(), first, last, by);
    };

    std::unique_ptr<mdf::core::Transaction> t = model->beginTransaction(false);
    const std::size_t mark = t->getEdits().size();
    // Up by one from 2: block 1 and the one without an index stay, the renumbered block goes to its
    // own number plus one, after all the others.
    shift(2, kBlocks, 1);
    // 299 blocks are moved, yet the record grows by one, however long the range is.
    EXPECT_EQ(t->getEdits().size(), mark + 1) << "one record for the range";
    EXPECT_FALSE(filed.findByKey1(2));
    // Block 2 went from 2 to 3; nothing moved up into 2, because block 1 lies outside the range.
    EXPECT_EQ(filed.findByKey1(3), blocks[1]);
    EXPECT_EQ(filed.findByKey1(150), blocks[148]);
    EXPECT_FALSE(filed.findByKey1(151)) << "the renumbered block follows its index, not its old place";
    EXPECT_EQ(filed.findByKey1(kBlocks + 1), blocks[kBlocks - 1]);
    EXPECT_EQ(blocks[kBlocks - 1]->getIndex(), kBlocks + 1);
    // It was selected by its filed number 150 but moved by its index: 400 + 1.
    EXPECT_EQ(renumbered->getIndex(), 401);
    EXPECT_EQ(*std::prev(filed.end()), renumbered);
    EXPECT_EQ(blocks[0]->getIndex(), 1);

    // Block 1 onto 4, which block 3 holds now: filed after it.
    shift(1, 1, 3);
    EXPECT_EQ(blocks[0]->getIndex(), 4);
    EXPECT_EQ(filed.findByKey1(4), blocks[2]) << "the first of two under 4";
    const auto moved = picture();
    // Makes sure that the five entries looked at next are there.
    ASSERT_GE(moved.size(), 5U);
    EXPECT_EQ(moved[0], std::make_pair(std::int64_t{0}, unnumbered));
    EXPECT_EQ(moved[1], std::make_pair(std::int64_t{3}, blocks[1]));
    EXPECT_EQ(moved[2], std::make_pair(std::int64_t{4}, blocks[2]));
    EXPECT_EQ(moved[3], std::make_pair(std::int64_t{4}, blocks[0]));
    EXPECT_EQ(moved[4], std::make_pair(std::int64_t{5}, blocks[3]));
    // No index reads as 0: shifted by 5 it has 5, after block 4's.
    shift(0, 0, 5);
    EXPECT_EQ(unnumbered->getIndex(), 5);
    EXPECT_EQ(filed.findByKey1(5), blocks[3]);
    // The order is now 3 (block 2), 4 (block 3), 4 (block 1), 5 (block 4), 5 (this one); the entry
    // under 0 has gone, so it stands at position 4.
    EXPECT_EQ(picture()[4], std::make_pair(std::int64_t{5}, unnumbered));
    // A range nothing is filed in, and one given backwards, change nothing and keep no record.
    const std::size_t kept = t->getEdits().size();
    shift(1000, 2000, 1);
    shift(10, 5, 1);
    EXPECT_EQ(t->getEdits().size(), kept);

    t->rollBackTo(mark);
    EXPECT_EQ(t->getEdits().size(), mark);
    EXPECT_EQ(picture(), before);
    for (int i = 1; i <= kBlocks; ++i) {
        // Block 150 had index 400 before the transaction and is checked on its own below.
        if (i != 150) {
            EXPECT_EQ(blocks[static_cast<std::size_t>(i - 1)]->getIndex(), i) << i;
        }
    }
    EXPECT_EQ(renumbered->getIndex(), 400);
    // getIndex() would read 0 either way, so the stored value itself has to be looked at.
    EXPECT_TRUE(unnumbered->getValue(index).isEmpty()) << "no index again, not 0";
    EXPECT_EQ(filed.findByKey1(150), renumbered);
    t->commit();
}

TEST(InterfaceComponentOfGraph, EveryGraphHasOneComponentThatKnowsItsGraph)
{
    VNRootBD diagram(u"m");
    // Held by pointer so that the test can end the graph early; the diagram it refers to is
    // declared first and outlives it.
    auto graph = std::make_unique<vnGraph>(&diagram);
    const im::Component c = graph->getComponent();
    ASSERT_TRUE(c.isValid());
    EXPECT_EQ(graph->getComponent(), c) << "made once";
    EXPECT_EQ(c->getVnGraph(), graph.get());
    EXPECT_FALSE(c->isScratch());
    // An empty block handle is accepted: the port is made all the same. Kind 2 with number 1 is
    // the output at position 0.
    const im::PortDefinition port = c->addInterfacePort(2, im::PortBlock(), 1, u"Out1");
    EXPECT_EQ(c->getOutputPort(0), port);
    graph.reset();
    // The component has gone with its graph by now, and the call through the old handle answers
    // null.
    EXPECT_EQ(c->getVnGraph(), nullptr) << "a handle that outlives the graph sees no graph";
    EXPECT_FALSE(c.isValid());
}

} // namespace
