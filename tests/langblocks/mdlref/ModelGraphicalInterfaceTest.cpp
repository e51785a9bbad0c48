// The view over a referenced model's graphical interface record: its scalar and array queries, the
// argument names and table, the field names and the record written for a package.

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GI = mdlref::ModelGraphicalInterface;
using Latch = GraphicalInterface::Inport::LatchType;

struct ArrayDeleter {
    void operator()(dxArray_tag* a) const noexcept { dxDestroyArray(a); }
};
using Owned = std::unique_ptr<dxArray_tag, ArrayDeleter>;

GraphicalInterface::Inport inport(const std::u16string& name, Latch latch = GraphicalInterface::Inport::NO_LATCH,
                                  bool fcnCall = false)
{
    std::u16string display = u"<";
    display += name;
    display += u">";
    std::u16string signal = u"s_";
    signal += name;
    std::u16string bus = u"B_";
    bus += name;
    return GraphicalInterface::Inport(vnsvString(name), vnsvString(signal), vnsvString(u"m"), vnsvString(display),
                                      vnsvString(bus), latch, fcnCall);
}

// The field names of a 1x1 structure and the text of each field, in order.
std::vector<std::pair<std::string, std::u16string>> fieldsOf(const dxArray_tag* s)
{
    EXPECT_TRUE(dxIsStruct(s));
    EXPECT_EQ(dxGetM(s), 1U);
    EXPECT_EQ(dxGetN(s), 1U);
    std::vector<std::pair<std::string, std::u16string>> out;
    for (int f = 0; f < dxGetNumberOfFields(s); ++f) {
        const dxArray_tag* value = dxGetFieldByNumber(s, 0, f);
        EXPECT_TRUE(dxIsChar(value));
        out.emplace_back(dxGetFieldNameByNumber(s, f), dxArrayToUString(value));
    }
    return out;
}

std::u16string textField(const dxArray_tag* s, std::size_t row, const char* name)
{
    const dxArray_tag* value = dxGetField(s, row, name);
    EXPECT_NE(value, nullptr) << name;
    EXPECT_TRUE(value != nullptr && dxIsChar(value)) << name;
    return value == nullptr ? u"<none>" : dxArrayToUString(value);
}

bool logicalField(const dxArray_tag* s, std::size_t row, const char* name)
{
    const dxArray_tag* value = dxGetField(s, row, name);
    EXPECT_TRUE(value != nullptr && dxIsLogical(value) && dxIsScalar(value)) << name;
    return value != nullptr && dxIsLogicalScalarTrue(value);
}

std::shared_ptr<GI> over(std::shared_ptr<vnsGraphicalInterface> record)
{
    return std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(u"child"), std::move(record));
}

} // namespace

TEST(ModelGraphicalInterface, ThreeInportsGiveThreePortFieldsAndNoneAStructWithoutFields)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    for (const char16_t* name : {u"a", u"b", u"c"}) {
        record->inports.push_back(inport(name));
    }
    const auto intrf = over(record);
    const Owned names(intrf->getInportNames());
    EXPECT_EQ(fieldsOf(names.get()), (std::vector<std::pair<std::string, std::u16string>>{
                                         {"port0", u"<a>"}, {"port1", u"<b>"}, {"port2", u"<c>"}}));

    const auto empty = over(std::make_shared<vnsGraphicalInterface>());
    for (const Owned& a : {Owned(empty->getInportNames()), Owned(empty->getOutportNames()),
                           Owned(empty->getModelReferenceNames()), Owned(empty->getLeftConnportNames())}) {
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(dxIsStruct(a.get()));
        EXPECT_EQ(dxGetNumberOfElements(a.get()), 1U);
        EXPECT_EQ(dxGetNumberOfFields(a.get()), 0);
    }
}

TEST(ModelGraphicalInterface, EachArrayColumnTakesItsFieldUnderItsPrefix)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    record->inports.push_back(inport(u"a", GraphicalInterface::Inport::LATCH_INPUT, true));
    record->inports.push_back(inport(u"b", GraphicalInterface::Inport::LATCH_OUTSIDE));
    record->outports.emplace_back(vnsvString(u"y"), vnsvString(u"sy"), vnsvString(u"V"), vnsvString(u"Y"),
                                  vnsvString(u"BusY"), true);
    record->outports.emplace_back(vnsvString(u"z"), vnsvString(), vnsvString(u"inherit"), vnsvString(u"z"),
                                  vnsvString(), false);
    record->modelReferenceNames = {vnsvString(u"top/M|leaf")};
    GraphicalInterface::ExternalFileReference model;
    model.path = u"top/M";
    model.reference = u"leaf";
    model.type = GraphicalInterface::ExternalFileReference::MODEL_BLOCK;
    model.sid = u"4";
    GraphicalInterface::ExternalFileReference library = model;
    library.path = u"top/L";
    library.reference = u"lib/Gain";
    library.type = GraphicalInterface::ExternalFileReference::LIBRARY_BLOCK;
    record->externalFileReferences = {model, library};
    const auto intrf = over(record);

    using Fields = std::vector<std::pair<std::string, std::u16string>>;
    const struct {
        const char* what;
        dxArray_tag* (GI::*query)() const;
        Fields expected;
    } cases[] = {
        {"inport names", &GI::getInportNames, {{"port0", u"<a>"}, {"port1", u"<b>"}}},
        {"input signals", &GI::getInputSignalNames, {{"port0", u"s_a"}, {"port1", u"s_b"}}},
        {"input units", &GI::getInputUnitExprs, {{"port0", u"m"}, {"port1", u"m"}}},
        {"latch input", &GI::getInputLatchParams, {{"port0", u"on"}, {"port1", u"off"}}},
        {"latch outside", &GI::getInputLatchOutsideParams, {{"port0", u"off"}, {"port1", u"on"}}},
        {"function call", &GI::getInputWithFcnCallOutputParams, {{"port0", u"on"}, {"port1", u"off"}}},
        {"inport buses", &GI::getInportBusNames, {{"port0", u"B_a"}, {"port1", u"B_b"}}},
        {"outport names", &GI::getOutportNames, {{"port0", u"Y"}, {"port1", u"z"}}},
        {"output signals", &GI::getOutputSignalNames, {{"port0", u"sy"}, {"port1", u""}}},
        {"output units", &GI::getOutputUnitExprs, {{"port0", u"V"}, {"port1", u"inherit"}}},
        {"outport buses", &GI::getOutportBusNames, {{"port0", u"BusY"}, {"port1", u""}}},
        {"bus as struct", &GI::getOutputBusAsStructs, {{"port0", u"on"}, {"port1", u"off"}}},
        {"model references", &GI::getModelReferenceNames, {{"ModelRefName0", u"top/M|leaf"}}},
        {"references", &GI::getExternalFileReference, {{"Reference0", u"leaf"}, {"Reference1", u"lib/Gain"}}},
        {"reference paths", &GI::getExternalFileReferencePath, {{"Path0", u"top/M"}, {"Path1", u"top/L"}}},
        {"reference types", &GI::getExternalFileReferenceType, {{"Type0", u"MODEL_BLOCK"}, {"Type1", u"LIBRARY_BLOCK"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Owned a(((*intrf).*c.query)());
        EXPECT_EQ(fieldsOf(a.get()), c.expected);
    }
    // The scalar forms agree.
    EXPECT_EQ(intrf->getInputLatchParam(0), "on");
    EXPECT_EQ(intrf->getInputLatchOutsideParam(1), "on");
    EXPECT_EQ(intrf->getInputWithFcnCallOutputParam(1), "off");
    EXPECT_EQ(intrf->getOutputBusAsStruct(0), "on");
    EXPECT_EQ(intrf->getExternalFileReferenceType(1), "LIBRARY_BLOCK");
    EXPECT_EQ(intrf->getExternalFileReferenceSID(0), u"4");
    EXPECT_THROW(intrf->getInportDisplayName(2), std::out_of_range);
}

TEST(ModelGraphicalInterface, LatchInputAndLatchOutsideAreNeverBothOn)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    for (const Latch latch : {GraphicalInterface::Inport::NO_LATCH, GraphicalInterface::Inport::LATCH_OUTSIDE,
                              GraphicalInterface::Inport::LATCH_INPUT}) {
        record->inports.push_back(inport(u"u", latch));
    }
    const auto intrf = over(record);
    const std::vector<std::pair<std::string, std::string>> expected{{"off", "off"}, {"off", "on"}, {"on", "off"}};
    for (std::size_t i = 0; i < intrf->getNInports(); ++i) {
        EXPECT_EQ(std::make_pair(intrf->getInputLatchParam(i), intrf->getInputLatchOutsideParam(i)), expected[i]);
    }
}

TEST(ModelGraphicalInterface, ConnectionPortsAreTakenBySideInListOrder)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    record->connports.emplace_back(vnsvString(u"l1"), vnsvString(u"LEFT_SIDE"), vnsvString(u"elec"));
    record->connports.emplace_back(vnsvString(u"r1"), vnsvString(u"RIGHT_SIDE"), vnsvString(u"elec"));
    record->connports.emplace_back(vnsvString(u"l2"), vnsvString(u"LEFT_SIDE"), vnsvString(u"mech"));
    record->connports.emplace_back(vnsvString(u"n1"), vnsvString(u"UNKNOWN_SIDE"), vnsvString());
    const auto intrf = over(record);
    using Fields = std::vector<std::pair<std::string, std::u16string>>;
    EXPECT_EQ(fieldsOf(Owned(intrf->getLeftConnportNames()).get()), (Fields{{"port0", u"l1"}, {"port1", u"l2"}}));
    EXPECT_EQ(fieldsOf(Owned(intrf->getRightConnportNames()).get()), (Fields{{"port0", u"r1"}}));
    EXPECT_EQ(fieldsOf(Owned(intrf->getConnportNamesForSide(GI::UNKNOWN_SIDE)).get()), (Fields{{"port0", u"n1"}}));
    // A side of no known value matches no port.
    EXPECT_EQ(fieldsOf(Owned(intrf->getConnportNamesForSide(static_cast<GI::BlockSide>(7))).get()), Fields{});
    EXPECT_EQ(intrf->getConnportDomain(2).ustring(), u"mech");
}

TEST(ModelGraphicalInterface, EventsBecomeStructureArraysWithARowEach)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    record->resetEvents.push_back({vnsvString(u"r1"), true});
    record->resetEvents.push_back({vnsvString(u"r2"), false});
    record->periodicEvents.push_back({vnsvString(u"0.1"), vnsvString(), vnsvString(u"1")});
    const auto intrf = over(record);

    const Owned resets(intrf->getResetEvents());
    ASSERT_TRUE(dxIsStruct(resets.get()));
    ASSERT_EQ(dxGetM(resets.get()), 2U);
    EXPECT_EQ(dxGetN(resets.get()), 1U);
    EXPECT_EQ(textField(resets.get(), 1, "EventName"), u"r2");
    EXPECT_TRUE(logicalField(resets.get(), 0, "IncludeImplicitInitialize"));
    EXPECT_FALSE(logicalField(resets.get(), 1, "IncludeImplicitInitialize"));

    const Owned periodic(intrf->getPeriodicEvents());
    ASSERT_EQ(dxGetM(periodic.get()), 1U);
    EXPECT_EQ(textField(periodic.get(), 0, "Period"), u"0.1");
    EXPECT_EQ(textField(periodic.get(), 0, "Offset"), u"");
    EXPECT_EQ(textField(periodic.get(), 0, "Index"), u"1");
    EXPECT_TRUE(intrf->getResetIncludeImplicitInitialize(0));
    EXPECT_EQ(intrf->getPeriodicEventPeriod(0).ustring(), u"0.1");

    // No events: structure arrays without rows, with their fields.
    const auto none = over(nullptr);
    const Owned noResets(none->getResetEvents());
    ASSERT_TRUE(dxIsStruct(noResets.get()));
    EXPECT_EQ(dxGetNumberOfElements(noResets.get()), 0U);
    EXPECT_EQ(dxGetNumberOfFields(noResets.get()), 2);
    const Owned noPeriodic(none->getPeriodicEvents());
    EXPECT_EQ(dxGetNumberOfElements(noPeriodic.get()), 0U);
    EXPECT_EQ(dxGetNumberOfFields(noPeriodic.get()), 3);
}

TEST(ModelGraphicalInterface, ControlPortFieldsAreThoseOfTheFirstPortOrEmpty)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    const auto intrf = over(record);
    EXPECT_FALSE(intrf->hasTriggerPort());
    EXPECT_TRUE(intrf->getTriggerPortName().empty());
    EXPECT_TRUE(intrf->getTriggerPortTriggerType().empty());
    EXPECT_TRUE(intrf->getEnablePortEnableStates().empty());
    GraphicalInterface::Trigport trigger;
    trigger.name = u"t";
    trigger.triggerType = "function-call";
    trigger.statesWhenEnabling = "held";
    record->addTrigport(trigger);
    GraphicalInterface::Trigport second = trigger;
    second.name = u"t2";
    record->addTrigport(second);
    record->addEnableport(GraphicalInterface::Enableport(u"e", "reset"));
    EXPECT_TRUE(intrf->hasTriggerPort());
    EXPECT_EQ(intrf->getTriggerPortName(), u"t");
    EXPECT_EQ(intrf->getTriggerPortTriggerType(), "function-call");
    EXPECT_EQ(intrf->getTriggerPortEnableStates(), "held");
    EXPECT_EQ(intrf->getEnablePortName(), u"e");
    EXPECT_EQ(intrf->getEnablePortEnableStates(), "reset");
}

TEST(ModelGraphicalInterface, ArgumentNamesAreSortedUnlessAskedAsStored)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    const auto intrf = over(record);
    const struct {
        int feature;
        const char16_t* stored;
        const char16_t* sorted;
    } cases[] = {
        {1, u"y,x", u"x,y"},
        {1, u"b,a,,c", u"a,b,c"},
        {1, u",B,a,", u"B,a"}, // by code units: capitals first
        {1, u"", u""},
        {0, u"y,x", u"y,x"}, // with the feature off the stored text stands
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored, c.stored + std::char_traits<char16_t>::length(c.stored)));
        vnfeature::ScopedValue feature(*VNFEAT_ParameterTestPoint, c.feature);
        record->paramArgNames = c.stored;
        EXPECT_EQ(intrf->getParamArgNames(false), c.sorted);
        EXPECT_EQ(intrf->getParamArgNames(true), c.stored);
    }
}

TEST(ModelGraphicalInterface, TheArgumentTableHasARowPerElement)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    record->paramArgNames = u"k,g";
    record->parameterArguments.emplace_back(vnsvString(u"Gain"), vnsvString(u"g"), vnsvString(u"m/G"),
                                            vnsvString(u"2"), true);
    record->parameterArguments.emplace_back(vnsvString(u"k"), vnsvString(u"k"), vnsvString(u"<Model Workspace>"),
                                            vnsvString(), false);
    const auto intrf = over(record);
    const Owned table(intrf->getParameterArguments());
    ASSERT_TRUE(dxIsStruct(table.get()));
    ASSERT_EQ(dxGetM(table.get()), 2U);
    ASSERT_EQ(dxGetNumberOfFields(table.get()), 5);
    const char* const order[] = {"DisplayName", "ArgName", "FullPath", "DefaultValue", "PromoteToAllAncestors"};
    for (int f = 0; f < 5; ++f) {
        EXPECT_STREQ(dxGetFieldNameByNumber(table.get(), f), order[f]);
    }
    EXPECT_EQ(textField(table.get(), 0, "DisplayName"), u"Gain");
    EXPECT_EQ(textField(table.get(), 0, "FullPath"), u"m/G");
    EXPECT_EQ(textField(table.get(), 0, "DefaultValue"), u"2");
    EXPECT_TRUE(logicalField(table.get(), 0, "PromoteToAllAncestors"));
    EXPECT_EQ(textField(table.get(), 1, "ArgName"), u"k");
    EXPECT_FALSE(logicalField(table.get(), 1, "PromoteToAllAncestors"));
}

TEST(ModelGraphicalInterface, WithoutElementsTheTableHasARowPerNonEmptyName)
{
    vnfeature::ScopedValue feature(*VNFEAT_ParameterTestPoint, 1);
    auto record = std::make_shared<vnsGraphicalInterface>();
    const auto intrf = over(record);
    const struct {
        const char16_t* names;
        std::vector<std::u16string> rows;
    } cases[] = {
        {u"q,p", {u"p", u"q"}},
        // An empty piece makes no row: every row has all its fields.
        {u"a,,b", {u"a", u"b"}},
        {u",c,", {u"c"}},
    };
    for (const auto& c : cases) {
        record->paramArgNames = c.names;
        const Owned table(intrf->getParameterArguments());
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(dxGetM(table.get()), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(textField(table.get(), i, "DisplayName"), c.rows[i]);
            EXPECT_EQ(textField(table.get(), i, "ArgName"), c.rows[i]);
            EXPECT_EQ(textField(table.get(), i, "FullPath"), u"");
            EXPECT_EQ(textField(table.get(), i, "DefaultValue"), u"");
            EXPECT_FALSE(logicalField(table.get(), i, "PromoteToAllAncestors"));
        }
    }
    // No names at all: no table.
    record->paramArgNames = vnsvString();
    EXPECT_EQ(intrf->getParameterArguments(), nullptr);
}

TEST(ModelGraphicalInterface, FieldNamesCountFromZeroAndFreeWhatTheyMadeWhenMemoryRunsOut)
{
    {
        const mdlref::FieldNames names("port", 3);
        ASSERT_EQ(names.size(), 3U);
        EXPECT_STREQ(names.names()[0], "port0");
        EXPECT_STREQ(names.names()[2], "port2");
    }
    const mdlref::FieldNames none("port", 0);
    EXPECT_EQ(none.size(), 0U);
    // The array and two names are made, the third fails: all three blocks go back.
    const long before = uttesting::numReleased();
    uttesting::failAllocationsAfter(3);
    try {
        mdlref::FieldNames names("port", 5);
        uttesting::failAllocationsAfter(-1);
        FAIL() << "no out-of-memory diagnostic";
    } catch (const vnsv::except::DiagnosticException& e) {
        uttesting::failAllocationsAfter(-1);
        EXPECT_NE(e.get_message_id().getName().find("OutOfMemory"), std::string::npos) << e.get_message_id().getName();
    }
    EXPECT_EQ(uttesting::numReleased() - before, 3);
}

TEST(ModelGraphicalInterface, TheWrittenRecordReadsBackUnchanged)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    record->inports.push_back(inport(u"u", GraphicalInterface::Inport::LATCH_OUTSIDE));
    record->paramArgNames = u"b,a";
    record->modelVersion = u"1.7";
    GraphicalInterface::TestPointedSignal signal(vnsvString(u"s"), vnsvString(u"child/G"), 1, true, false,
                                                 vnsvString(), false, 0, false, 0, false);
    record->addTestPointedSignal(&signal);
    const auto intrf = over(record);
    for (const bool withTestPoints : {true, false}) {
        std::ostringstream out;
        vns::writer::blockDiagramXML writer(out);
        intrf->writeGraphicalInterface(writer, withTestPoints);
        writer.finish();
        vnsGraphicalInterface back;
        back.read(out.str(), vnsvString(u"child"));
        EXPECT_EQ(back.testPointedSignals.size(), withTestPoints ? 1U : 0U);
        back.testPointedSignals = record->testPointedSignals;
        EXPECT_TRUE(back == *record);
    }
}

namespace {

// Reaches the column fill of the view.
class ColumnView : public mdlref::RecordGraphicalInterface {
public:
    using mdlref::RecordGraphicalInterface::RecordGraphicalInterface;
    dxArray_tag* column(const char* prefix, int type, std::size_t count) const
    {
        return fillDxArrayWithGraphicalInterfaceInMdlFile(prefix, static_cast<GraphIntrNameTypes>(type), count);
    }
};

} // namespace

TEST(ModelGraphicalInterface, AColumnOfNoKnownTypeHasEmptyTexts)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    record->inports.push_back(inport(u"a"));
    const ColumnView view(vnsvString(u"child"), record);
    EXPECT_EQ(fieldsOf(Owned(view.column("x", 16, 2)).get()),
              (std::vector<std::pair<std::string, std::u16string>>{{"x0", u""}, {"x1", u""}}));
    EXPECT_EQ(fieldsOf(Owned(view.column("p", 0, 1)).get()),
              (std::vector<std::pair<std::string, std::u16string>>{{"p0", u"<a>"}}));
}
