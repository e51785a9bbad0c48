// The port interface operation validators: the load-order check of port blocks added from saved
// data, the rename rules, the element rules (containment of composite outports, then syntax), the
// legacy no-op validator and the factory's two maps.

#include "langblocks/interface/PortInterfaceOpValidator.hpp"

#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/ScopedCounter.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/testing/RecordingObjectFactory.hpp"
#include "tests/langblocks/interface/InterfaceTestSupport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

namespace utils = vn::interfaceModel::utils;
using vn::interfaceModel::NoopPortInterfaceOpValidatorImpl;
using vn::interfaceModel::PortInterfaceOpValidatorBase;
using vn::interfaceModel::PortInterfaceOpValidatorFactory;
using vn::interfaceModel::PortInterfaceOpValidatorImpl;
using vn::interfaceModel::PortTraits;
using iftest::Message;
using iftest::raised;

const std::string UNUSABLE = "Vantric:Commands:UnusableModelFile";

class PortInterfaceOpValidatorTest : public iftest::InterfaceFixture {
protected:
    // The validator of the kind as the front end gets it while the data model is on.
    static std::unique_ptr<PortInterfaceOpValidatorBase> validator(int kind)
    {
        const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
        return PortInterfaceOpValidatorFactory::getInstance().createOpValidator(
            static_cast<BlockInterfaceElementType>(kind));
    }

    // The saved interface data of a new block of the type: read from the model file (the six fields)
    // or, without fields, the block's own (its port number and name).
    struct Saved {
        std::unique_ptr<lbtest::TestNumberedPort> block;
        std::unique_ptr<SavedInterfaceData> data;
    };
    Saved saved(InternalBlockTypeEnum type, const std::array<std::u16string, 6>* fields, int ownNumber = 1)
    {
        Saved s;
        // Numbered before it has a context, as the test kinds' factory does.
        s.block = std::make_unique<lbtest::TestNumberedPort>(type, nullptr);
        s.block->setPortNumber(ownNumber);
        s.block->setGrParamValue(NumberedPortBlock::PRM_PORT, std::to_string(ownNumber).c_str());
        s.block->setBlockContext(&b.blockContext());
        s.block->setGrName(u"Loaded");
        if (fields != nullptr) {
            const auto& names = SavedInterfaceData::Impl::V0_FieldNames;
            matrix::unique_dxarray_ptr value =
                matrix::detail::create_struct(1, 1, std::vector<const char*>(names.begin(), names.end()));
            for (std::size_t i = 0; i < fields->size(); ++i) {
                SavedInterfaceData::Impl::setField(value.get(), static_cast<int>(i), names, (*fields)[i]);
            }
            s.block->setLoadedInterfaceData(std::move(value));
        }
        s.data = std::make_unique<SavedInterfaceData>(s.block.get());
        return s;
    }

    std::string graphPath() const { return fl::i18n::to_string(ss.graph->getFullPath(false)); }
    static std::string path(const VNBlock& block) { return fl::i18n::to_string(utils::getBlockPath(&block)); }

    vntest::RecordingObjectFactory objects; // the registry's block finder
};

// Three composite inports p1, p2, p3; port 3 has two port blocks.
class LoadOrderTest : public PortInterfaceOpValidatorTest {
protected:
    LoadOrderTest()
    {
        portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"p1", u"a");
        portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 2, u"p2", u"a");
        portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 3, u"p3", u"a");
        portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 3, u"p3", u"b");
    }
    vnfeature::ScopedValue loadOrder{*VNFEAT_LoadOrderCheck, 1};
};

} // namespace

TEST_F(LoadOrderTest, CompositeBlocksArriveInPortOrderAndIndexOrderFromTheFile)
{
    struct Case {
        const char* what;
        std::array<std::u16string, 6> fields; // Version, PortNumber, PortName, Element, PortBlockIndex, IsComposite
        bool accepted;
    };
    const Case cases[] = {
        {"a further block of the last port", {u"0", u"3", u"p3", u"c", u"3", u"1"}, true},
        {"the last port under another port's name", {u"0", u"3", u"p2", u"c", u"3", u"1"}, false},
        {"an index the last port already has", {u"0", u"3", u"p3", u"c", u"2", u"1"}, false},
        {"an index past the next one", {u"0", u"3", u"p3", u"c", u"4", u"1"}, false},
        {"a port before the last", {u"0", u"2", u"p2", u"c", u"2", u"1"}, false},
        {"a new port whose first block is not index 1", {u"0", u"4", u"p4", u"c", u"2", u"1"}, false},
        {"a new port under an existing name", {u"0", u"4", u"p1", u"c", u"1", u"1"}, false},
        {"a new port after the last", {u"0", u"4", u"p4", u"c", u"1", u"1"}, true},
        {"a new port past the next number", {u"0", u"5", u"p5", u"c", u"1", u"1"}, true},
        {"not composite", {u"0", u"4", u"p4", u"c", u"1", u"0"}, false},
    };
    for (const Case& c : cases) {
        const Saved s = saved(INPORT_BLOCK, &c.fields);
        const Message expected = c.accepted ? Message{} : Message{UNUSABLE, {}};
        EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_INPORT)->validateAddPart(ss.graph, *s.data); }),
                  expected)
            << c.what;
    }
    const Saved notFromFile = saved(INPORT_BLOCK, nullptr, 4);
    EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_INPORT)->validateAddPart(ss.graph, *notFromFile.data); }),
              (Message{UNUSABLE, {}}))
        << "a composite block needs its saved record";
}

TEST_F(LoadOrderTest, ACompositeOutportCountsTheOutputPortsOnly)
{
    const std::array<std::u16string, 6> first{u"0", u"1", u"q1", u"", u"1", u"1"};
    const Saved s = saved(OUTPORT_BLOCK, &first);
    EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_OUTPORT)->validateAddPart(ss.graph, *s.data); }),
              Message{});
}

TEST_F(LoadOrderTest, ASimpleBlockComesFromNoRecordAndAppendsAPort)
{
    struct Case {
        const char* what;
        int ownNumber;
        bool fromFile;
        bool accepted;
    };
    const std::array<std::u16string, 6> inOrder{u"0", u"4", u"x", u"", u"1", u"0"};
    const Case cases[] = {
        {"after the three ports", 4, false, true},
        {"past the next number", 6, false, true},
        {"onto the third port", 3, false, false},
        {"read from the model file, else in order", 4, true, false},
    };
    for (const Case& c : cases) {
        const Saved s = saved(INPORT_BLOCK, c.fromFile ? &inOrder : nullptr, c.ownNumber);
        const Message expected = c.accepted ? Message{} : Message{UNUSABLE, {}};
        EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_INPORT)->validateAddPart(ss.graph, *s.data); }), expected)
            << c.what;
    }
}

TEST_F(LoadOrderTest, AnythingIsAcceptedWithoutTheCheckOrWhileLinksUpdateOrAModelLoadsIncrementally)
{
    const std::array<std::u16string, 6> disorder{u"0", u"2", u"p3", u"c", u"7", u"1"};
    const Saved s = saved(INPORT_BLOCK, &disorder);
    const auto check = [&](int kind) {
        return raised([&] { validator(kind)->validateAddPart(ss.graph, *s.data); });
    };
    ASSERT_EQ(check(INTERFACE_ELEMENT_COMPOSITE_INPORT), (Message{UNUSABLE, {}}));
    {
        const utils::ScopedCounter::Token updating = utils::ScopedCounter::activateUpdateReference();
        EXPECT_EQ(check(INTERFACE_ELEMENT_COMPOSITE_INPORT), Message{});
        EXPECT_EQ(check(INTERFACE_ELEMENT_INPORT), Message{});
    }
    {
        const utils::ScopedCounter::Token loading = utils::ScopedCounter::activateIncrementalLoad();
        EXPECT_EQ(check(INTERFACE_ELEMENT_COMPOSITE_INPORT), Message{});
    }
    {
        const utils::ScopedCounter::Token other = utils::ScopedCounter::activateCopyFromScratch();
        EXPECT_EQ(check(INTERFACE_ELEMENT_COMPOSITE_INPORT), (Message{UNUSABLE, {}})) << "other activities do not count";
    }
    const vnfeature::ScopedValue off(*VNFEAT_LoadOrderCheck, 0);
    EXPECT_EQ(check(INTERFACE_ELEMENT_COMPOSITE_INPORT), Message{});
    EXPECT_EQ(check(INTERFACE_ELEMENT_OUTPORT), Message{});
}

TEST_F(PortInterfaceOpValidatorTest, RenamingACompositePortChecksEmptinessSlashesAndNamesInUse)
{
    portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn", u"a", u"BusBlock");
    portBlock(INTERFACE_ELEMENT_INPORT, 2, u"u", u"", u"uBlock");
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"busOut", u"c", u"OutBlock");
    b.block(CONSTANT_BLOCK, u"Gain1", 1, 1, ss.graph);
    const std::string dup = "Vantric:blocks:DupBlockName";
    const std::string invalid = "Vantric:BusElPorts:InvalidName";
    struct Case {
        std::u16string name;
        Message expected;
    };
    const Case cases[] = {
        {u"busIn", {}},
        {u"bus In", {}}, // the same name without its white space: no further checks
        {u"Free", {}},
        {u"u", {}}, // a primitive port's name is no composite port's
        {u"", {"Vantric:blocks:EmptyName", {"busIn"}}},
        {u"/x", {invalid, {"/x"}}},
        {u"x/", {invalid, {"x/"}}},
        {u"a\tb/", {invalid, {"a b/"}}}, // white space shown as blanks
        {u"x/y", {}},
        {u"Gain1", {dup, {"Gain1", graphPath()}}},
        {u"OutBlock", {dup, {"OutBlock", graphPath()}}},
        {u"busOut", {dup, {"busOut", graphPath()}}},
        {u"bus\nOut", {dup, {"bus Out", graphPath()}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_INPORT)->validateRenamePort(ss.graph, 1, c.name); }),
                  c.expected)
            << "'" << fl::i18n::to_string(c.name) << "'";
    }
    const Message invalidPort{"Vantric:BusElPorts:InvalidPort", {}};
    EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_INPORT)->validateRenamePort(ss.graph, 2, u"x"); }),
              invalidPort)
        << "port 2 is primitive";
    EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_INPORT)->validateRenamePort(ss.graph, 9, u"x"); }),
              invalidPort);
    EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_OUTPORT)->validateRenamePort(ss.graph, 1, u"Gain1"); }),
              (Message{dup, {"Gain1", graphPath()}}));
}

TEST_F(PortInterfaceOpValidatorTest, ASimplePortFollowsTheNameOfItsBlock)
{
    portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn", u"a");
    lbtest::TestNumberedPort& block = portBlock(INTERFACE_ELEMENT_INPORT, 2, u"u", u"", u"uBlock");
    portBlock(INTERFACE_ELEMENT_OUTPORT, 1, u"y", u"", u"yBlock");
    const Message notAllowed{"Vantric:BusElPorts:NotAllowed", {}};
    const Message invalidPort{"Vantric:BusElPorts:InvalidPort", {}};
    const auto rename = [&](int kind, int number, const std::u16string& name) {
        return raised([&] { validator(kind)->validateRenamePort(ss.graph, number, name); });
    };
    EXPECT_EQ(rename(INTERFACE_ELEMENT_INPORT, 2, u"uBlock"), Message{});
    EXPECT_EQ(rename(INTERFACE_ELEMENT_INPORT, 2, u"other"), notAllowed);
    EXPECT_EQ(rename(INTERFACE_ELEMENT_INPORT, 2, u"u BLock"), notAllowed) << "compared character for character";
    block.setGrName(u"renamed");
    EXPECT_EQ(rename(INTERFACE_ELEMENT_INPORT, 2, u"renamed"), Message{}) << "the block's current name";
    EXPECT_EQ(rename(INTERFACE_ELEMENT_OUTPORT, 1, u"yBlock"), Message{});
    EXPECT_EQ(rename(INTERFACE_ELEMENT_INPORT, 1, u"busIn"), invalidPort) << "port 1 is composite";
    EXPECT_EQ(rename(INTERFACE_ELEMENT_INPORT, 3, u"x"), invalidPort);
    EXPECT_EQ(rename(INTERFACE_ELEMENT_ARG_IN, 1, u"x"), invalidPort) << "no function arguments";
    EXPECT_EQ(rename(INTERFACE_ELEMENT_ARG_OUT, 1, u"x"), invalidPort);
}

TEST_F(PortInterfaceOpValidatorTest, AnElementIsNonEmptyComponentsJoinedBySingleFullStopsWithoutCommas)
{
    // An Inport block: no containment check, only the syntax.
    lbtest::TestNumberedPort& in = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn", u"a.b");
    struct Case {
        std::u16string element;
        bool valid;
        std::string shown;
    };
    const Case cases[] = {
        {u"", true, ""},           {u"a", true, ""},          {u"a.b.c", true, ""},
        {u"a b.c", true, ""},      {u"x\U0001F600.y", true, ""}, {u"a..b", false, "a..b"},
        {u".a", false, ".a"},      {u"a.", false, "a."},      {u".", false, "."},
        {u"a,b", false, "a,b"},    {u",", false, ","},        {u"a.b,c", false, "a.b,c"},
        {u"a\t..b", false, "a ..b"},
    };
    for (const Case& c : cases) {
        const Message expected = c.valid ? Message{} : Message{"Vantric:BusElPorts:InvalidElement", {c.shown}};
        EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_INPORT)->validateChangeElementTo(&in, c.element); }),
                  expected)
            << "'" << fl::i18n::to_string(c.element) << "'";
    }
    // Another Inport of the port may overlap: inputs only read their elements.
    EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_INPORT)->validateChangeElementTo(&in, u"a"); }),
              Message{});
}

TEST_F(PortInterfaceOpValidatorTest, AnOutportCannotSelectAnElementThatContainsOrLiesInsideAnother)
{
    lbtest::TestNumberedPort& other = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"a.b", u"Other");
    lbtest::TestNumberedPort& changed = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"x", u"Changed");
    const std::string edit = "Vantric:BusElPorts:OutportContainmentErrorEditTime";
    struct Case {
        std::u16string element;
        Message expected;
    };
    const Case cases[] = {
        {u"a", {edit, {"a", path(other), "a.b"}}},
        {u"a.b.c", {edit, {"a.b.c", path(other), "a.b"}}},
        {u"a.b", {edit, {"a.b", path(other), "a.b"}}},
        {u"", {"Vantric:BusElPorts:OutportContainmentErrorForFullPortEditTime", {path(changed)}}},
        {u"a.c", {}},
        {u"x", {}}, // its own element: the block itself is not in the tree
        {u"a..c", {"Vantric:BusElPorts:InvalidElement", {"a..c"}}}, // containment first, then syntax
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_OUTPORT)->validateChangeElementTo(&changed, c.element); }),
            c.expected)
            << "'" << fl::i18n::to_string(c.element) << "'";
    }
    other.setElement(u"");
    EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_OUTPORT)->validateChangeElementTo(&changed, u"y"); }),
              (Message{"Vantric:BusElPorts:OutportContainmentErrorForOtherFullPortEditTime", {"y", path(other)}}));
    other.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    EXPECT_EQ(raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_OUTPORT)->validateChangeElementTo(&changed, u"y"); }),
              Message{})
        << "a synthesized block is left out";
}

TEST_F(PortInterfaceOpValidatorTest, ASimplePortHasNoElementsToSelect)
{
    lbtest::TestNumberedPort& in = portBlock(INTERFACE_ELEMENT_INPORT, 1, u"u");
    const Message notAllowed{"Vantric:BusElPorts:NotAllowed", {}};
    for (int kind : {INTERFACE_ELEMENT_INPORT, INTERFACE_ELEMENT_OUTPORT, INTERFACE_ELEMENT_ARG_IN,
                     INTERFACE_ELEMENT_ARG_OUT}) {
        for (const std::u16string element : {u"", u"a"}) {
            EXPECT_EQ(raised([&] { validator(kind)->validateChangeElementTo(&in, element); }), notAllowed)
                << "kind " << kind << " '" << fl::i18n::to_string(element) << "'";
        }
    }
}

TEST_F(PortInterfaceOpValidatorTest, AnElementStringIsCheckedTrimmedByTheValidatorOfTheBlocksKind)
{
    lbtest::TestNumberedPort& bus = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"a.b");
    lbtest::TestNumberedPort& next = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"c");
    lbtest::TestNumberedPort& plain = portBlock(INTERFACE_ELEMENT_INPORT, 1, u"u");
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    EXPECT_EQ(raised([&] { utils::isValidElementString(&next, u" d . e "); }), Message{});
    EXPECT_EQ(raised([&] { utils::isValidElementString(&next, u" a . b . c"); }),
              (Message{"Vantric:BusElPorts:OutportContainmentErrorEditTime", {"a.b.c", path(bus), "a.b"}}));
    EXPECT_EQ(raised([&] { utils::isValidElementString(&next, u"d,e"); }),
              (Message{"Vantric:BusElPorts:InvalidElement", {"d,e"}}));
    EXPECT_EQ(raised([&] { utils::isValidElementString(&plain, u"a"); }),
              (Message{"Vantric:BusElPorts:NotAllowed", {}}));
    const vnfeature::ScopedValue legacy(*VNFEAT_DataModel, 0);
    EXPECT_EQ(raised([&] { utils::isValidElementString(&plain, u"a"); }), Message{}) << "the legacy form checks nothing";
}

TEST_F(PortInterfaceOpValidatorTest, TheFactoryChoosesItsMapByTheDataModelSwitch)
{
    const auto dataModel = [](int kind) { return validator(kind); };
    const auto typeOf = [&](int kind) -> std::type_index {
        const std::unique_ptr<PortInterfaceOpValidatorBase> made = dataModel(kind);
        const PortInterfaceOpValidatorBase& object = *made;
        return typeid(object);
    };
    EXPECT_EQ(typeOf(1), typeid(PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_INPORT>>));
    EXPECT_EQ(typeOf(2), typeid(PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_OUTPORT>>));
    EXPECT_EQ(typeOf(3), typeid(PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>));
    EXPECT_EQ(typeOf(4), typeid(PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>));
    EXPECT_EQ(typeOf(5), typeid(PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_ARG_IN>>));
    EXPECT_EQ(typeOf(6), typeid(PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>));
    EXPECT_THROW(dataModel(0), std::bad_function_call);
    EXPECT_THROW(dataModel(7), std::bad_function_call);
    EXPECT_THROW(dataModel(7), std::bad_function_call) << "the empty entry left behind stays empty";

    const vnfeature::ScopedValue legacy(*VNFEAT_DataModel, 0);
    PortInterfaceOpValidatorFactory& factory = PortInterfaceOpValidatorFactory::getInstance();
    EXPECT_THROW(factory.createOpValidator(INTERFACE_ELEMENT_COMPOSITE_INPORT), std::bad_function_call);
    EXPECT_THROW(factory.createOpValidator(INTERFACE_ELEMENT_COMPOSITE_OUTPORT), std::bad_function_call);
}

TEST_F(PortInterfaceOpValidatorTest, TheLegacyValidatorAcceptsEverything)
{
    lbtest::TestNumberedPort& plain = portBlock(INTERFACE_ELEMENT_INPORT, 1, u"u");
    const vnfeature::ScopedValue loadOrder(*VNFEAT_LoadOrderCheck, 1);
    const std::array<std::u16string, 6> disorder{u"0", u"1", u"u", u"a..b", u"9", u"1"};
    const Saved s = saved(INPORT_BLOCK, &disorder);
    const vnfeature::ScopedValue legacy(*VNFEAT_DataModel, 0);
    for (auto kind : {INTERFACE_ELEMENT_INPORT, INTERFACE_ELEMENT_OUTPORT, INTERFACE_ELEMENT_ARG_IN,
                      INTERFACE_ELEMENT_ARG_OUT}) {
        const std::unique_ptr<PortInterfaceOpValidatorBase> v =
            PortInterfaceOpValidatorFactory::getInstance().createOpValidator(kind);
        const PortInterfaceOpValidatorBase& made = *v;
        EXPECT_EQ(typeid(made), typeid(NoopPortInterfaceOpValidatorImpl)) << kind;
        EXPECT_EQ(raised([&] { v->validateAddPart(ss.graph, *s.data); }), Message{}) << kind;
        EXPECT_EQ(raised([&] { v->validateRenamePort(ss.graph, 7, u""); }), Message{}) << kind;
        EXPECT_EQ(raised([&] { v->validateChangeElementTo(&plain, u",,"); }), Message{}) << kind;
    }
}

TEST(PortInterfaceOpValidatorFactory, RegisteringReplacesTheCreatorOfTheKind)
{
    PortInterfaceOpValidatorFactory::CreatorMap map;
    PortInterfaceOpValidatorFactory::registerOpValidator(map, INTERFACE_ELEMENT_INPORT,
                                                         &PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_INPORT>>::create);
    PortInterfaceOpValidatorFactory::registerOpValidator(map, INTERFACE_ELEMENT_INPORT,
                                                         &NoopPortInterfaceOpValidatorImpl::create);
    ASSERT_EQ(map.size(), 1U);
    const std::unique_ptr<PortInterfaceOpValidatorBase> made(map.at(INTERFACE_ELEMENT_INPORT)());
    const PortInterfaceOpValidatorBase& held = *made;
    EXPECT_EQ(typeid(held), typeid(NoopPortInterfaceOpValidatorImpl));
    EXPECT_EQ(vn::interfaceModel::EnumClassHash()(INTERFACE_ELEMENT_ARG_OUT), 6U);
}

TEST(PortInterfaceOpValidatorBase, ThrowingANullDiagnosticDoesNothing)
{
    EXPECT_NO_THROW(PortInterfaceOpValidatorBase::throwDiag(nullptr));
}
