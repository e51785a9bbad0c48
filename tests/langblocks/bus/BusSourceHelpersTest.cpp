// The bus-source helpers: which blocks are bus sources, the bus-selection check through arrays of
// buses, the bus record of bus creators and muxes with its back-propagation and reset, the signal
// conversion's choice, the trivial bus, and naming a bus object.

#include "langblocks/bus/BusSourceHelpers.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/buses/VNbus_tag.hpp"
#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Block kinds are handled by their numeric code. The codes are cast to the enum here so that the
// tests can create blocks of kinds that have no enumerator in use below.
constexpr auto kBusCreator = static_cast<InternalBlockTypeEnum>(11);
constexpr auto kKind10 = static_cast<InternalBlockTypeEnum>(10);
constexpr auto kKind12 = static_cast<InternalBlockTypeEnum>(12);
constexpr auto kKind23 = static_cast<InternalBlockTypeEnum>(23);
constexpr auto kSignalConversion = static_cast<InternalBlockTypeEnum>(59);
constexpr auto kMux = static_cast<InternalBlockTypeEnum>(86);
// A bit of the diagram's flag word. A compiling diagram counts as type-ready only when this bit is
// set. It is or-ed into the existing word so that the other flags keep their values.
constexpr std::uint64_t kTypesKnownDuringCompile = 0x400000;

// A block whose own bus-source answer is scripted, and may fail with a diagnostic.
class OwnQueryBlock : public vntest::TestBlock {
public:
    using vntest::TestBlock::TestBlock;
    // Read afresh at each query, so a test can change the answer after the block has been adopted
    // and already queried once.
    bool answer = true;
    // Takes precedence over answer: while it is set, the query throws and never reaches the
    // return.
    bool fail = false;
    bool unnamed74a(int /*port*/) const override
    {
        // The exception leaves the virtual call and enters BlockIsABusSource. What happens next
        // depends on the block's kind: it becomes a diagnostic together with a result, or it
        // passes on to the caller.
        if (fail) {
            vnsvThrowIExceptionFromDiagnostic(
                vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("own query failed")));
        }
        return answer;
    }
};

class BusSourceHelpersTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
    // The table belongs to the diagram under test, so the ids that busType returns can be used as
    // port types of the blocks built in that diagram.
    VNTypeSys::DataTypeTable& table() { return b.diagram().getDataTypeTable(); }

    // A bus type with the elements (name, type, width).
    int busType(const std::string& name, std::vector<VNTypeSys::DataType::BusElement> elements)
    {
        // An element of another bus may carry this id as its type, so an inner bus has to be
        // registered before the bus that contains it.
        const int id = table().registerDataType(name, 0);
        VNTypeSys::DataType* type = table().getDataType(id);
        // The registered entry becomes a bus through these edits, made in place through the
        // table's pointer. The id alone would name a type without elements.
        type->isBus = true;
        type->category = VNTypeSys::DT_CATEGORY_STRUCT;
        type->busElements = std::move(elements);
        return id;
    }

    // Gives output port 0 a compiled data type without compiling the diagram. The compiled data is
    // allocated first, because the port type is part of it.
    void outputType(VNBlock& block, int dataType)
    {
        block.AllocateCompiledData();
        block.setCompOutputPortDataType(0, dataType);
    }

    // Scripts one of the two ways to be type-ready: a diagram that is executing. The other way
    // needs an active compile together with the flag word bit. The answer stays in force for the
    // rest of the test.
    void typeReady() { b.blockContext().rec.answer<bool>("isBdExecuting", true); }
};

TEST_F(BusSourceHelpersTest, ABusCreatorIsAlwaysASourceAndKind10OnlyOnceTypeReadyWithABusOutput)
{
    // The kind alone decides here: the block has no output type and the diagram is neither
    // compiling nor executing. The null last argument means that the caller wants no diagnostic.
    EXPECT_TRUE(vnlb::BlockIsABusSource(&b.block(kBusCreator, u"BC", 2, 1), 0, nullptr));

    auto& k10 = b.block(kKind10, u"K", 1, 1);
    const int bus = busType("B", {{"a", 0, 1}});
    outputType(k10, bus);
    EXPECT_FALSE(vnlb::BlockIsABusSource(&k10, 0, nullptr)) << "not compiling, not executing";

    // Compiling while the diagram's types are not known yet is not enough.
    b.blockContext().rec.answer<bool>("isCompileActive", true);
    EXPECT_FALSE(vnlb::BlockIsABusSource(&k10, 0, nullptr));
    // This is the last missing condition. Block, output type and compile answer are unchanged from
    // the check before, so the change from false to true comes from this bit.
    b.diagram().setFlagWord(b.diagram().getFlagWord() | kTypesKnownDuringCompile);
    EXPECT_TRUE(vnlb::BlockIsABusSource(&k10, 0, nullptr));

    // The diagram stays type-ready and only the output type changes, to id 0, which proves that
    // readiness does not make kind 10 a source by itself.
    k10.setCompOutputPortDataType(0, 0);
    EXPECT_FALSE(vnlb::BlockIsABusSource(&k10, 0, nullptr)) << "a double output is no bus";
}

TEST_F(BusSourceHelpersTest, TaskTransitionBlocksWithABusOutputAreSourcesWhateverTheirCode)
{
    auto& block = b.block(kKind23, u"TT", 1, 1);
    // The block keeps code 23 but gets a type record with another type name. The block is thus
    // recognised by the name in its record and not by its code.
    block.setTypeRecord(VNBlockTypeRecord::get(kKind23, vnsvString(u"TaskTransBlk")));
    outputType(block, busType("B", {{"a", 0, 1}}));
    EXPECT_FALSE(vnlb::BlockIsABusSource(&block, 0, nullptr)) << "not type-ready: the own query (false) stands";
    typeReady();
    EXPECT_TRUE(vnlb::BlockIsABusSource(&block, 0, nullptr));
    // So does an engine discrete delay.
    auto& delay = b.block(static_cast<InternalBlockTypeEnum>(7), u"D", 1, 1);
    // Type-readiness from above still holds, so the false that follows has one cause: the engine
    // has not yet called this block a discrete delay.
    outputType(delay, busType("C", {{"a", 0, 1}}));
    EXPECT_FALSE(vnlb::BlockIsABusSource(&delay, 0, nullptr));
    // The scripted answer looks at the first recorded argument, the block's name, so it is true
    // for D and false for any other block the engine is asked about.
    b.blockContext().rec.answerWith("isDiscreteDelayBlock",
                                    [&](const vntest::RecordedCall& call) { return call.args.front() == "D"; });
    EXPECT_TRUE(vnlb::BlockIsABusSource(&delay, 0, nullptr));
}

TEST_F(BusSourceHelpersTest, AFailingOwnQueryGivesFalseAndADiagnosticOnlyTheFunctionCallerLetsItThrough)
{
    auto& own = b.adopt(std::make_unique<OwnQueryBlock>(kKind23, &b.blockContext()), u"Q");
    // Starts as null and has to be null still after a successful query, so a caller can tell
    // success from failure by this pointer even when the result is false.
    vnsvDiagnosticImpl* out = nullptr;
    EXPECT_TRUE(vnlb::BlockIsABusSource(&own, 0, &out));
    EXPECT_EQ(out, nullptr);

    own.fail = true;
    // answer is still true, so this false comes from the failure. The diagnostic is handed over
    // through out, and the receiver has to discard it.
    EXPECT_FALSE(vnlb::BlockIsABusSource(&own, 0, &out));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->items.front().identifier(), "Vantric:General:InternalError");
    VNBlock::DiscardDiagnostic(out);
    EXPECT_FALSE(vnlb::BlockIsABusSource(&own, 0, nullptr)) << "without an output the diagnostic is dropped";

    // The same scripted block under code 45. For this kind the failure is not turned into a
    // result: the exception reaches the caller even though an output pointer is given.
    auto& caller = b.adopt(std::make_unique<OwnQueryBlock>(static_cast<InternalBlockTypeEnum>(45), &b.blockContext()),
                           u"F");
    caller.fail = true;
    EXPECT_THROW(vnlb::BlockIsABusSource(&caller, 0, &out), vnsv::except::DiagnosticException);

    // A system block's own answer replaces the one by code; when it fails, the answer by code stands.
    auto& system = b.adopt(std::make_unique<OwnQueryBlock>(kBusCreator, &b.blockContext()), u"S");
    // The bus creator code would answer true. The type name in this record lets the block's own
    // answer count instead.
    system.setTypeRecord(VNBlockTypeRecord::get(kBusCreator, vnsvString(u"DravexSystem")));
    // Set to the opposite of the answer by code, so that the result shows which of the two was
    // used.
    system.answer = false;
    EXPECT_FALSE(vnlb::BlockIsABusSource(&system, 0, nullptr));
    system.fail = true;
    // Emptied again so that the check below proves that this query filled it.
    out = nullptr;
    // The result falls back to true by code, yet the failure is still reported. A true result and
    // a diagnostic can therefore come from one call.
    EXPECT_TRUE(vnlb::BlockIsABusSource(&system, 0, &out));
    ASSERT_NE(out, nullptr);
    VNBlock::DiscardDiagnostic(out);
}

TEST_F(BusSourceHelpersTest, KindTwentyOneAsksItselfOnlyWithSynthesizedBuses)
{
    // The scripted answer is true from the start, so the first false shows that the block's own
    // query did not decide while the feature was off.
    auto& constant = b.adopt(std::make_unique<OwnQueryBlock>(static_cast<InternalBlockTypeEnum>(21), &b.blockContext()),
                             u"C");
    EXPECT_FALSE(vnlb::BlockIsABusSource(&constant, 0, nullptr)) << "no bus object named in its dialog";
    // The feature value is held at 1 by a scoped object, so the change ends with this test and
    // does not leak into others.
    vnfeature::ScopedValue synthesized(*VNFEAT_SupportSynthesizedBus, 1);
    EXPECT_TRUE(vnlb::BlockIsABusSource(&constant, 0, nullptr));
}

// The signal conversion's choice and what it makes of the block.
class ConversionDesc : public VNPrmDesc {
public:
    ConversionDesc() : VNPrmDesc("ConversionOutput", VN_PRM_STRING) {}
};

TEST_F(BusSourceHelpersTest, ContiguousCopyReadsAsSignalCopy)
{
    // The dialog info gets a pointer to this local object, which is destroyed before the fixture's
    // block. The list is therefore emptied at the end of the test.
    ConversionDesc desc;
    auto& conversion = b.block(kSignalConversion, u"SC", 1, 1);
    conversion.getDialogInfo()->prmDescs = {&desc};
    // Provides the storage for parameter values. It is needed before the loop writes the choice at
    // index 0, the position of the single descriptor.
    conversion.setGrDynamicInfo(VNRootBlock::CreateAndInitDynamicInfo(1));
    outputType(conversion, busType("B", {{"a", 0, 1}}));
    typeReady();
    struct Case {
        const char16_t* choice;
        const char16_t* read;
        bool source;
    };
    // The match ignores case. Two choices are mapped to the text Signal copy, and the other two
    // read as they are. Each choice that reads as Signal copy makes the block a source, while
    // Virtual bus does not.
    const Case cases[] = {
        {u"Contiguous copy", u"Signal copy", true},
        {u"contiguous COPY", u"Signal copy", true},
        {u"Bus copy", u"Signal copy", true},
        {u"Signal copy", u"Signal copy", true},
        {u"Virtual bus", u"Virtual bus", false},
    };
    for (const Case& c : cases) {
        conversion.setGrParamValue(0, std::u16string(c.choice));
        // The raw reader returns the text exactly as stored. For contiguous COPY it keeps the odd
        // capitals, where the mapped reader below gives Signal copy.
        EXPECT_EQ(vnlb::vnbGetStringRawSigConvertConversion(&conversion), c.choice);
        EXPECT_EQ(vnlb::vnbGetStringSigConvertConversion(&conversion), c.read);
        // The output is a bus and the diagram is type-ready in each round, so the choice alone
        // decides.
        EXPECT_EQ(vnlb::BlockIsABusSource(&conversion, 0, nullptr), c.source);
    }
    conversion.getDialogInfo()->prmDescs.clear();
}

TEST_F(BusSourceHelpersTest, ASelectionThroughAnArrayOfBusesIsRefusedUnderStrictBusModeOnly)
{
    const int inner = busType("Inner", {{"b", 0, 1}});
    // Elements a and c share the type Inner and differ in width only: 3 makes a an array of buses,
    // 1 makes c a single bus.
    const int top = busType("Top", {{"a", inner, 3}, {"c", inner, 1}});
    auto& selector = b.block(static_cast<InternalBlockTypeEnum>(16), u"Sel", 1, 1);
    VnSigHierInfo hierarchy;
    hierarchy.name = u"top";
    VnSigHierInfo a;
    a.name = u"a";
    a.elements.push_back(VnSigHierInfo{u"b", {}, nullptr});
    // Copied before it is renamed, so c has the same child b and both paths, a.b and c.b, name
    // existing elements.
    VnSigHierInfo c = a;
    c.name = u"c";
    hierarchy.elements = {a, c};
    // The check receives the bus type as an argument but not the hierarchy, so the hierarchy is
    // cached on the selector's input port before the first call.
    VnSigHierPropAPI::CacheCompiledSigHierInfo(selector.getGrInputPort(0), &hierarchy);

    EXPECT_EQ(vnlb::ErrorIfBusSelectionInsideArraysOfBuses(&selector, u"a.b", top), nullptr) << "strict bus mode off";
    b.diagram().setStrictBusMsg(2);
    // The path steps through a, whose width is 3, on its way to b, so it is refused. A null return
    // means accepted; a returned diagnostic has to be discarded by the caller.
    vnsvDiagnosticImpl* error = vnlb::ErrorIfBusSelectionInsideArraysOfBuses(&selector, u"a.b", top);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->items.front().identifier(), "Vantric:blocks:BusSelectorSelectionInsideAoB");
    EXPECT_EQ(error->items.front().text(),
              u"The selection 'a.b' of '" + selector.getFullPath(false) +
                  u"' reaches inside the array of buses 'a'; select the whole array instead.");
    VNBlock::DiscardDiagnostic(error);
    // Components before the last one are the ones entered. The path a enters nothing, so choosing
    // the whole array is allowed although a is an array of buses.
    EXPECT_EQ(vnlb::ErrorIfBusSelectionInsideArraysOfBuses(&selector, u"a", top), nullptr) << "the last is not tested";
    // The path enters c, whose width is 1, so the depth is the same as in the refused path but no
    // array is crossed.
    EXPECT_EQ(vnlb::ErrorIfBusSelectionInsideArraysOfBuses(&selector, u"c.b", top), nullptr);
    EXPECT_EQ(vnlb::ErrorIfBusSelectionInsideArraysOfBuses(&selector, u"x.b", top), nullptr)
        << "a component that names no element stops the check";
    EXPECT_EQ(vnlb::ErrorIfBusSelectionInsideArraysOfBuses(&selector, u"a.b", 0), nullptr) << "no bus type";
}

TEST_F(BusSourceHelpersTest, TheDataTypeMapIsSetOnceAfterEachReset)
{
    // Both blocks sit one level down, while the reset is called on the root, so the reset has to
    // descend into subsystems to reach them.
    auto ss = b.subsystem(u"S", 1, 1);
    auto& creator = b.block(kBusCreator, u"BC", 2, 1, ss.graph);
    auto& mux = b.block(kMux, u"M", 2, 1, ss.graph);
    creator.allocMuxBusCreatorRecord();
    mux.allocMuxBusCreatorRecord();

    // The value -10 means that no type has been set.
    EXPECT_EQ(vnlb::MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(&creator), -10);
    vnlb::MuxBusCreatorRec::vnBusCreatorSetDatatypeMap(&creator, 14);
    vnlb::MuxBusCreatorRec::vnBusCreatorSetDatatypeMap(&creator, 15);
    EXPECT_EQ(vnlb::MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(&creator), 14) << "the first value stays";

    // Both fields of the mux record are moved away from their reset values first, so the checks
    // after the reset cannot pass by default.
    vnlb::MuxBusCreatorRec::MuxSetOutputBusType(&mux, static_cast<vnMuxBusType>(2));
    vnlb::MuxBusCreatorRec::MuxSetOutputUsedAsBusByBusSelect(&mux, &creator);
    vnlb::vnResetMuxBlkBusTypeFlags(&b.root());
    EXPECT_EQ(vnlb::MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(&creator), -10) << "reset through the subsystem";
    EXPECT_EQ(mux.getMuxBusCreatorRecord()->outputBusType, VN_MUX_BUS_TYPE_NONE);
    EXPECT_EQ(mux.getMuxBusCreatorRecord()->busSelectUser, nullptr);
    // The same value was ignored before the reset. It is stored now because the map is unset
    // again.
    vnlb::MuxBusCreatorRec::vnBusCreatorSetDatatypeMap(&creator, 15);
    EXPECT_EQ(vnlb::MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(&creator), 15);

    // Blocks without the record read as unset and are left alone; the direct readers refuse them.
    auto& plain = b.block(kBusCreator, u"P", 1, 1);
    // This block never had its record allocated. The setter ignores it without an error, whereas
    // GetBusCreatorDataTypeID throws for the same block.
    vnlb::MuxBusCreatorRec::vnBusCreatorSetDatatypeMap(&plain, 3);
    EXPECT_EQ(vnlb::MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(&plain), -10);
    EXPECT_THROW(vnlb::MuxBusCreatorRec::GetBusCreatorDataTypeID(&plain), vnsv::except::DiagnosticException);
    vnlb::MuxBusCreatorRec::SetConversionBlockAutoInsertedAtInput(&creator, true);
    EXPECT_TRUE(vnlb::MuxBusCreatorRec::GetConversionBlockAutoInsertedAtInput(&creator));
}

TEST_F(BusSourceHelpersTest, BackPropagationStopsAtABusCreatorThatAlreadyHasAMap)
{
    const int leafBus = busType("Leaf", {{"x", 0, 1}});
    // The elements pair with the children of the tree by position: l, of type Leaf, goes with the
    // inner creator, and d, a plain value, goes with the constant.
    const int top = busType("Top", {{"l", leafBus, 1}, {"d", 0, 1}});
    auto& outer = b.block(kBusCreator, u"Outer", 2, 1);
    auto& inner = b.block(kBusCreator, u"Inner", 1, 1);
    outer.allocMuxBusCreatorRecord();
    inner.allocMuxBusCreatorRecord();
    VNbus_tag tree;
    tree.block = &outer;
    // This node gets no children of its own although Leaf has one element. Its creator still
    // receives the map further down, so a node without children can be mapped.
    VNbus_tag innerNode;
    innerNode.block = &inner;
    VNbus_tag leaf;
    leaf.block = &b.block(CONSTANT_BLOCK, u"K", 0, 1);
    // The nodes are copied into the vector, so they have to be filled in before this line. Later
    // changes to innerNode or leaf would not show up in the tree.
    tree.children = {innerNode, leaf};

    vnlb::MuxBusCreatorRec::vnBusCreatorSetDatatypeMap(&outer, top);
    // The outer creator already holds the very type being propagated, and the walk still stops
    // there, so the inner creator stays unset.
    vnlb::vnBackPropBusObject(&tree, &table(), top);
    EXPECT_EQ(vnlb::MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(&inner), -10) << "no descent below a mapped creator";

    // Writing -10 clears the map even though a value is stored, unlike writing a second type.
    // Without this step the next propagation would stop at the outer creator again.
    vnlb::MuxBusCreatorRec::vnBusCreatorSetDatatypeMap(&outer, -10);
    vnlb::vnBackPropBusObject(&tree, &table(), top);
    EXPECT_EQ(vnlb::MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(&outer), top);
    EXPECT_EQ(vnlb::MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(&inner), leafBus);

    // The element count must match the node's children.
    vnlb::vnResetMuxBlkBusTypeFlags(&b.root());
    // The reset has just cleared both maps, so an existing map cannot be what stops the walk. One
    // child now faces the two elements of Top, and the inner creator is not reached.
    tree.children.pop_back();
    vnlb::vnBackPropBusObject(&tree, &table(), top);
    EXPECT_EQ(vnlb::MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(&inner), -10);
}

TEST_F(BusSourceHelpersTest, ATrivialBusIsKind12WithOneEmptyEntry)
{
    auto& block = b.block(kKind12, u"T", 1, 1);
    VNbus_tag node;
    node.block = &block;
    VNbus_tag empty;
    // An entry without a node counts as empty, which is what separates the first case from the
    // second.
    empty.hasNode = false;
    node.children = {empty};
    EXPECT_TRUE(vnlb::TrivialBus(&node));
    // Changes the copy held in children. The local variable keeps hasNode false and can be used
    // again below.
    node.children.front().hasNode = true;
    EXPECT_FALSE(vnlb::TrivialBus(&node));
    // Both entries are empty here, so the result is false because of their number.
    node.children = {empty, empty};
    EXPECT_FALSE(vnlb::TrivialBus(&node));
}

TEST_F(BusSourceHelpersTest, ABusObjectNameMustBeAValidIdentifier)
{
    auto& inport = b.add(INPORT_BLOCK, u"In1", 0, 1, &b.root());
    // The parameter's position serves for writing the name and for reading the stored text back,
    // whereas the name getter takes a port number.
    const int position = InportBlockPrmDescs::OUT_DATA_TYPE_STR;
    ASSERT_EQ(vnlb::BlockSetBusObjectName(&inport, position, "Sensors"), nullptr);
    // The parameter stores the name behind the prefix Bus: and the getter returns it without the
    // prefix, so both forms are checked.
    EXPECT_EQ(inport.getGrParamUValue(position, false), u"Bus: Sensors");
    EXPECT_EQ(vnlb::BlockGetBusObjectNameIfNoBusObjectNameCached(&inport, 0), "Sensors");
    // These names cover text after a valid beginning, the empty name, a leading digit and a blank
    // inside. The whole name has to be valid, not just its start.
    for (const char* name : {"Sensors; system('x')", "", "1abc", "a b"}) {
        vnsvDiagnosticImpl* refused = vnlb::BlockSetBusObjectName(&inport, position, name);
        ASSERT_NE(refused, nullptr) << name;
        EXPECT_EQ(refused->items.front().identifier(), "Vantric:blocks:BusObjectNameNotValidIdentifier");
        VNBlock::DiscardDiagnostic(refused);
        // The value from the successful call is still there, so the name is validated before
        // anything is written.
        EXPECT_EQ(inport.getGrParamUValue(position, false), u"Bus: Sensors") << "nothing stored";
    }
}

TEST_F(BusSourceHelpersTest, NonVirtualStatusBySourceKind)
{
    auto& creator = b.block(kBusCreator, u"BC", 2, 1);
    EXPECT_FALSE(vnlb::SrcGetNonVirtualStatus(&creator));
    // For a bus creator the engine's answer decides. The check above ran without this script and
    // gave false.
    b.blockContext().rec.answer<bool>("isBusCreatorNonVirtualBus", true);
    EXPECT_TRUE(vnlb::SrcGetNonVirtualStatus(&creator));
    EXPECT_TRUE(vnlb::SrcGetNonVirtualStatus(&b.block(kKind23, u"DS", 0, 1)));
    // The scripted true answer is still in force, so a mux gives false independently of it. A null
    // source is accepted as well and counts as virtual.
    EXPECT_FALSE(vnlb::SrcGetNonVirtualStatus(&b.block(kMux, u"M", 2, 1)));
    EXPECT_FALSE(vnlb::SrcGetNonVirtualStatus(nullptr));
}

} // namespace
