// The data type and complexity handlers.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockDisplayRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/ComplexityAttributeHandler.hpp"
#include "propagation/DataTypeAttributeHandler.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace proptest;
using vntest::DiagramBuilder;
using Args = std::vector<resource_core::MsgArgument>;

namespace {

// The items of a diagnostic as "identifier @ block" with their arguments.
struct Item {
    std::string id;
    double handle;
    Args args;
    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* os)
{
    *os << item.id << "(" << item.args.size() << " args)";
}

std::vector<Item> itemsOf(const vnsvDiagnosticImpl* d)
{
    std::vector<Item> out;
    if (d != nullptr) {
        for (const auto& item : d->items) {
            out.push_back({item.identifier(), item.handles.empty() ? 0.0 : item.handles[0], item.message->getArguments()});
        }
    }
    return out;
}

struct HandlerRun {
    DiagramBuilder b;
    std::unique_ptr<PropMgr> run;

    explicit HandlerRun(Mode mode = TypesProp::DATA_TYPE)
    {
        run = std::make_unique<PropMgr>(b.diagram());
        run->setTypesProp(new TypesProp);
        run->getTypesProp()->setMode(mode);
    }
    TypesProp::AttributeHandler& handler() { return *run->getTypesProp()->getHandler(); }
    VNTypeSys::DataTypeTable& types() { return b.diagram().getDataTypeTable(); }
};

} // namespace

TEST(AttributeHandlers, MismatchesNameTheInputSideFirstForwardAndTheOutputSideFirstBackward)
{
    for (const Mode mode : {TypesProp::DATA_TYPE, TypesProp::COMPLEXITY}) {
        const bool dt = mode == TypesProp::DATA_TYPE;
        const std::string in = dt ? "Vantric:DataType:InputPortDataTypeMismatch"
                                  : "Vantric:DataType:InputPortComplexSignalMismatch";
        const std::string out = dt ? "Vantric:DataType:OutputPortDataTypeMismatch"
                                   : "Vantric:DataType:OutputPortComplexSignalMismatch";
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(in + (forward ? " forward" : " backward"));
            ScopedPropCtx ctx;
            DiagramBuilder b;
            // The run reaches the mismatch from the block it visits first: A forward, B backward.
            VNBlock* first = nullptr;
            VNBlock* A = nullptr;
            VNBlock* B = nullptr;
            for (int k = 0; k < 2; ++k) {
                if ((k == 0) == forward) {
                    A = first = &b.block(CONSTANT_BLOCK, u"A", 0, 1);
                } else {
                    B = &b.block(TOWORKSPACE_BLOCK, u"B", 3, 0);
                    first = first == nullptr ? B : first;
                }
            }
            b.connect(*A, 0, *B, 2);
            if (dt) {
                A->setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
                B->setPreCompInputPortDataType(2, VN_DTYPE_DOUBLE);
            } else {
                A->setPreCompOutputPortComplexSignal(0, 1);
                B->setPreCompInputPortComplexSignal(2, 0);
            }
            const std::u16string aText = dt ? u"data type 'int8'" : u"numeric type complex";
            const std::u16string bText = dt ? u"data type 'double'" : u"numeric type real";
            const Item inItem{in, B->getHandle(), Args{std::int64_t{3}, std::u16string(u"model/B"), bText, aText}};
            const Item outItem{out, A->getHandle(), Args{std::int64_t{1}, std::u16string(u"model/A"), aText, bText}};
            try {
                execute(b);
                ADD_FAILURE() << "no mismatch";
            } catch (const vnsv::except::DiagnosticException& e) {
                EXPECT_EQ(itemsOf(&e.diagnostic()),
                          forward ? (std::vector<Item>{inItem, outItem}) : (std::vector<Item>{outItem, inItem}));
            }
        }
    }
}

TEST(AttributeHandlers, DataTypeComparisonResolvesAliases)
{
    HandlerRun h;
    const int alias = h.types().registerDataType("myDouble", 0);
    h.types().setDataTypeIdAliasedTo(alias, VN_DTYPE_DOUBLE);
    struct Case {
        int a;
        int b;
        int soFar;
        bool flag;
        int result;
    };
    for (const Case c : {Case{alias, VN_DTYPE_DOUBLE, 0, true, -3}, Case{alias, VN_DTYPE_DOUBLE, 0, false, 0},
                         Case{alias, VN_DTYPE_DOUBLE, -1, true, -4}, Case{alias, VN_DTYPE_DOUBLE, -2, true, -4},
                         Case{alias, VN_DTYPE_DOUBLE, -4, true, -4}, Case{VN_DTYPE_INT8, VN_DTYPE_DOUBLE, 0, true, 1},
                         Case{VN_DTYPE_NONE, VN_DTYPE_DOUBLE, 0, true, 1}, Case{VN_DTYPE_NONE, VN_DTYPE_NONE, 0, true, -3}}) {
        vnTypeInfo a;
        vnTypeInfo b;
        a.value = c.a;
        b.value = c.b;
        EXPECT_EQ(h.handler().compare(&a, &b, *h.run, c.soFar, c.flag), c.result) << c.a << " " << c.b << " " << c.soFar;
    }
}

TEST(AttributeHandlers, ComplexValuesOnTypesWithoutAComplexForm)
{
    HandlerRun h(TypesProp::COMPLEXITY);
    VNTypeSys::DataTypeTable& t = h.types();
    const int color = t.registerDataType("Color", 0);
    t.getDataType(color)->isEnum = true;
    const int point = t.registerDataType("Point", 0);
    t.getDataType(point)->category = VNTypeSys::DT_CATEGORY_STRUCT;
    const int plainFix = t.registerDataType("fixPlain", 0);
    t.getDataType(plainFix)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    const int scaledFix = t.registerDataType("fixScaled", 0);
    t.getDataType(scaledFix)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    t.getDataType(scaledFix)->fixptSlope = 0.5;
    const int biasedFix = t.registerDataType("fixBiased", 0);
    t.getDataType(biasedFix)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    t.getDataType(biasedFix)->fixptBias = 1.0;
    auto& B = h.b.block(GROUND_BLOCK, u"B", 1, 1);
    h.b.compile();
    struct Case {
        int dataType;
        int value;
        bool input;
        const char* id; // null: accepted
        Args args;
    };
    const std::u16string path = u"model/B";
    const Case cases[] = {
        {VN_DTYPE_BOOLEAN, 0, true, nullptr, {}},
        {VN_DTYPE_BOOLEAN, 1, true, "Vantric:DataType:InvInputBooleanComplexSignal", {std::int64_t{1}, path}},
        {VN_DTYPE_BOOLEAN, 1, false, "Vantric:DataType:InvOutputBooleanComplexSignal", {std::int64_t{1}, path}},
        {color, 1, true, "Vantric:DataType:InvInputEnumTypeComplexSignal", {std::int64_t{1}, path, std::string("Color")}},
        {point, 1, false, "Vantric:DataType:InvOutputStructComplexSignal", {std::int64_t{1}, path, std::string("Point")}},
        {plainFix, 1, true, nullptr, {}},
        {scaledFix, 1, true, "Vantric:DataType:InvInputFixptComplexSignal", {std::int64_t{1}, path, std::string("fixScaled")}},
        {biasedFix, 1, false, "Vantric:DataType:InvOutputFixptComplexSignal",
         {std::int64_t{1}, path, std::string("fixBiased")}},
        {VN_DTYPE_INT8, 1, true, nullptr, {}},
        {-1, 1, true, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dataType) + (c.input ? " in" : " out"));
        B.setCompInputPortDataType(0, c.dataType);
        B.setCompOutputPortDataType(0, c.dataType);
        vnsvDiagnosticImpl* d = h.handler().TypesHaveInvalidAttributesError(&B, 0, c.value, *h.run, c.input);
        if (c.id == nullptr) {
            EXPECT_EQ(d, nullptr);
        } else {
            EXPECT_EQ(itemsOf(d), (std::vector<Item>{{c.id, B.getHandle(), c.args}}));
        }
        vnsvDiscardDiagnostic(d);
    }
    // A boolean that the table also calls enumerated still gets the boolean message.
    t.getDataType(VN_DTYPE_BOOLEAN)->isEnum = true;
    B.setCompInputPortDataType(0, VN_DTYPE_BOOLEAN);
    vnsvDiagnosticImpl* d = h.handler().TypesHaveInvalidAttributesError(&B, 0, 1, *h.run, true);
    EXPECT_EQ(itemsOf(d).at(0).id, "Vantric:DataType:InvInputBooleanComplexSignal");
    vnsvDiscardDiagnostic(d);
}

TEST(AttributeHandlers, AComplexValueReachingABooleanPortIsRefused)
{
    const Item refused{"Vantric:DataType:InvInputBooleanComplexSignal", 0, Args{std::int64_t{1}, std::u16string(u"model/B")}};
    {
        // A list handed to the port.
        HandlerRun h(TypesProp::COMPLEXITY);
        auto& B = h.b.block(TOWORKSPACE_BLOCK, u"B", 1, 0);
        ManualRun m(h.b, TypesProp::COMPLEXITY);
        B.setCompInputPortDataType(0, VN_DTYPE_BOOLEAN);
        TypesProp::InitCompTypesAndTypeInfos(m.blocks.data(), 1, TypesProp::COMPLEXITY, m.run);
        vnTypeInfo* list = B.getCompInputPortTypeInfo(0);
        list->value = 1;
        try {
            TypesProp::SetCompInputPortTypePropInfo(&B, 0, list, TypesProp::COMPLEXITY, nullptr, m.run);
            ADD_FAILURE() << "accepted";
        } catch (const vnsv::except::DiagnosticException& e) {
            Item expected = refused;
            expected.handle = B.getHandle();
            EXPECT_EQ(itemsOf(&e.diagnostic()), (std::vector<Item>{expected}));
        }
        EXPECT_EQ(B.getCompInputPortComplexSignal(0), 0); // preset real, as ports of this type start
    }
    {
        // A boolean input that asks to be complex: the run fails when it starts the mode.
        ScopedPropCtx ctx;
        DiagramBuilder b;
        auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
        auto& B = b.block(TOWORKSPACE_BLOCK, u"B", 1, 0);
        b.connect(A, 0, B, 0);
        B.setPreCompInputPortDataType(0, VN_DTYPE_BOOLEAN);
        B.setPreCompInputPortComplexSignal(0, 1);
        try {
            execute(b);
            ADD_FAILURE() << "no exception";
        } catch (const vnsv::except::DiagnosticException& e) {
            Item expected = refused;
            expected.handle = B.getHandle();
            EXPECT_EQ(itemsOf(&e.diagnostic()),
                      (std::vector<Item>{expected, {"Vantric:DataType:InitComplexSignalError", 0, Args{}}}));
        }
    }
}

TEST(AttributeHandlers, PortsOfTypesWithoutAComplexFormStartReal)
{
    HandlerRun h(TypesProp::COMPLEXITY);
    const int color = h.types().registerDataType("Color", 0);
    h.types().getDataType(color)->isEnum = true;
    auto& B = h.b.block(GROUND_BLOCK, u"B", 4, 1);
    ManualRun m(h.b, TypesProp::COMPLEXITY);
    TypesProp::InitCompTypesAndTypeInfos(m.blocks.data(), 1, TypesProp::COMPLEXITY, m.run);
    struct Case {
        int dataType;
        int complexity;
        int after;
    };
    const Case cases[] = {{VN_DTYPE_BOOLEAN, 1, 0}, {color, -1, 0}, {-1, 1, 1}, {VN_DTYPE_INT8, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        B.setCompInputPortDataType(i, cases[i].dataType);
        B.setCompInputPortComplexSignal(i, cases[i].complexity);
        B.getCompInputPortTypeInfo(i)->value = cases[i].complexity;
    }
    TypesProp::SetComplexityOfBoolOpaqueStructTypesToReal(m.blocks.data(), 1, m.run);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(B.getCompInputPortComplexSignal(i), cases[i].after) << i;
    }
}

TEST(AttributeHandlers, FunctionCallOutputsGetTheFunctionCallType)
{
    HandlerRun h;
    auto& B = h.b.block(GROUND_BLOCK, u"B", 0, 4);
    h.b.compile();
    const int before[] = {-1, VN_DTYPE_FCN_CALL, VN_DTYPE_INT8, VN_DTYPE_INT8};
    const bool fcnCalls[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        B.getCompOutputPortRecord(i).dataType = before[i];
        B.setCompAllElsFcnCalls(i, fcnCalls[i]);
    }
    VNBlock* blocks[] = {&B};
    h.handler().InitFcnCallPortCompTypeValues(blocks, 1);
    const int after[] = {VN_DTYPE_FCN_CALL, VN_DTYPE_FCN_CALL, VN_DTYPE_FCN_CALL, VN_DTYPE_INT8};
    const bool changed[] = {false, false, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(B.getCompOutputPortDataType(i), after[i]) << i;
        EXPECT_EQ(B.getCompOutputPortRecord(i).getAttribChanged(), changed[i]) << i;
    }
}

namespace {

// A block of a type with parameter ports that records what the handlers hand it.
class ParamPortBlock : public vntest::TestBlock {
public:
    ParamPortBlock() : vntest::TestBlock(GROUND_BLOCK) {}
    std::vector<std::string> calls;
    void PropagateOrSetPrmPortDataType(const VNPrmDesc* desc, int dataType) override
    {
        calls.push_back(desc->getName() + " dt " + std::to_string(dataType));
    }
    void PropagateOrSetPrmPortComplexity(const VNPrmDesc* desc, int complexity) override
    {
        calls.push_back(desc->getName() + " cx " + std::to_string(complexity));
    }
};

} // namespace

TEST(AttributeHandlers, OpenParameterPortsTakeTheEvaluatedValuesAttributes)
{
    HandlerRun h;
    auto& B = h.b.adopt(std::make_unique<ParamPortBlock>(), u"B");
    B.setGrNumInputPorts(3);
    VNBlockTypeRecord type = *B.getTypeRecord();
    type.flagByte |= VNBlockTypeRecord::HAS_PARAM_PORTS;
    // Parameters P0 .. P5 with IDs 1 .. 6; P0 to P4 feed parameter ports, P5 does not.
    type.paramPorts = {{1, 1, 0}, {1, 2, 0}, {1, 3, 1}, {1, 4, 2}, {2, 5, 2}, {1, 6, -1}};
    B.setTypeRecord(&type);
    std::vector<std::unique_ptr<VNPrmDesc>> descs;
    for (int i = 0; i < 6; ++i) {
        descs.push_back(std::make_unique<VNPrmDesc>("P" + std::to_string(i), VN_PRM_DXARRAY));
        descs.back()->setID(i + 1);
        B.getDialogInfo()->prmDescs.push_back(descs.back().get());
    }
    for (int i = 0; i < 6; ++i) {
        B.setGrEvaluatedPrmAttribs(i, i == 1 ? -1 : VN_DTYPE_INT16, i == 3);
    }
    B.setGrPrmPortSource(2, 1); // P2 (ID 3) already has a source
    B.setGrParamVisible(4, false);

    h.handler().PropagateOrSetPrmPortAttribute(&B);
    h.run->getTypesProp()->setMode(TypesProp::COMPLEXITY);
    h.handler().PropagateOrSetPrmPortAttribute(&B);
    // P0 is never a parameter port; P4 is hidden; P5's kind and index rule it out.
    EXPECT_EQ(B.calls, (std::vector<std::string>{"P1 dt 0", "P3 dt 4", "P1 cx 0", "P3 cx 1"}));

    ParamPortBlock single;
    single.setTypeRecord(&type);
    single.getDialogInfo()->prmDescs.push_back(descs[1].get());
    h.handler().PropagateOrSetPrmPortAttribute(&single);
    EXPECT_TRUE(single.calls.empty());
    B.setTypeRecord(nullptr);
}

TEST(AttributeHandlers, ConstantOutputsOfNonBuiltInTypesAreReportedWhenTheDiagramAsks)
{
    vntest::ScopedEngineContexts contexts;
    HandlerRun h;
    VNTypeSys::DataTypeTable& t = h.types();
    const int custom = t.registerDataType("custom", 0);
    const int aliasOfInt = t.registerDataType("myInt", 0);
    t.setDataTypeIdAliasedTo(aliasOfInt, VN_DTYPE_INT8);
    const int fix = t.registerDataType("fix", 0);
    t.getDataType(fix)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    const int bus = t.registerDataType("bus", 0);
    t.getDataType(bus)->isBus = true;
    auto& B = h.b.block(CONSTANT_BLOCK, u"B", 1, 1);
    h.b.compile();
    B.registerOutputPortRate(0, VNBlock::createRate(std::numeric_limits<double>::infinity(), 0.0));
    auto check = [&](int value, bool input) {
        vnsvDiagnosticImpl* d = h.handler().TypesHaveInvalidAttributesError(&B, 0, value, *h.run, input);
        const std::vector<Item> items = itemsOf(d);
        vnsvDiscardDiagnostic(d);
        return items;
    };
    EXPECT_TRUE(check(custom, false).empty()); // the diagram does not ask
    h.b.diagram().getCompInfo().setCheckConstantOutputDataTypes(true);
    EXPECT_EQ(check(custom, false), (std::vector<Item>{{"Vantric:DataType:ConstantNonBuiltinOutportDtype", B.getHandle(),
                                                        Args{std::int64_t{1}, std::u16string(u"model/B"),
                                                             std::string("custom")}}}));
    for (const int accepted : {int{VN_DTYPE_INT8}, aliasOfInt, fix, bus, -1}) {
        EXPECT_TRUE(check(accepted, false).empty()) << accepted;
    }
    EXPECT_TRUE(check(custom, true).empty()); // inputs are not checked
    B.registerOutputPortRate(0, VNBlock::createRate(0.1, 0.0));
    EXPECT_TRUE(check(custom, false).empty()); // not a constant rate
}

TEST(AttributeHandlers, PortDataTypesAreShownAfterAFailedRunWhenTheEditorAsks)
{
    struct Case {
        bool option;
        int compileMode;
        int display; // -1 no record, 0 quiet, 1 shown
        int requests;
    };
    for (const Case c : {Case{true, 0, -1, 1}, Case{true, 0, 1, 1}, Case{true, 0, 0, 0}, Case{true, 2, -1, 0},
                         Case{false, 0, -1, 0}}) {
        for (const Mode mode : {TypesProp::DATA_TYPE, TypesProp::COMPLEXITY}) {
            HandlerRun h(mode);
            auto& B = h.b.block(GROUND_BLOCK, u"B", 0, 0);
            vnBlockDiagramEditParams::get(&h.b.diagram())->showPortDataTypesOnError = c.option;
            h.b.diagram().getCompInfo().setCompileMode(c.compileMode);
            if (c.display >= 0) {
                B.setGrDisplayRecord(VNBlockDisplayRecord{c.display == 1});
            }
            h.handler().SetShowAttributeForUserOnError(&B, *h.run, true);
            EXPECT_EQ(h.b.diagram().getPortAttributeDisplayRequests(VNRootBD::PORT_DISPLAY_DATA_TYPES), c.requests);
            EXPECT_EQ(h.b.diagram().getPortAttributesShown(VNRootBD::PORT_DISPLAY_DATA_TYPES), c.requests > 0);
        }
    }
}

TEST(AttributeHandlers, AFailedRunShowsThePortDataTypes)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& B = b.block(TOWORKSPACE_BLOCK, u"B", 1, 0);
    b.connect(A, 0, B, 0);
    A.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    B.setPreCompInputPortDataType(0, VN_DTYPE_DOUBLE);
    vnBlockDiagramEditParams::get(&b.diagram())->showPortDataTypesOnError = true;
    EXPECT_THROW(execute(b), vnsv::except::DiagnosticException);
    EXPECT_EQ(b.diagram().getPortAttributeDisplayRequests(VNRootBD::PORT_DISPLAY_DATA_TYPES), 1);
}

TEST(AttributeHandlers, AMixedValueAtTheEndOfAModeMarksTheBusFlags)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& bus = b.adopt(std::make_unique<BusCreatorTestBlock>(), u"Bus");
    bus.setGrNumInputPorts(2);
    bus.setGrNumOutputPorts(1);
    auto& R = b.adopt(std::make_unique<RoutingTestBlock>(GOTO_BLOCK), u"R");
    R.setGrNumInputPorts(1);
    for (int i = 0; i < 2; ++i) {
        auto& c = b.block(CONSTANT_BLOCK, u"C", 0, 1);
        c.setPreCompOutputPortDataType(0, i == 0 ? VN_DTYPE_INT8 : VN_DTYPE_UINT8);
        c.setPreCompOutputPortComplexSignal(0, i);
        b.setWidth(c, false, 0, 3);
        b.setWidth(bus, true, i, 3);
        b.connect(c, 0, bus, i);
    }
    b.setWidth(bus, false, 0, 6);
    b.setWidth(R, true, 0, 6);
    b.connect(bus, 0, R, 0);
    execute(b);
    for (const VNCompPortRecord* port : {&bus.getCompOutputPortRecord(0), &R.getCompInputPortRecord(0)}) {
        EXPECT_TRUE(port->testFlag(VNCompPortRecord::MIXED_DATA_TYPE));
        EXPECT_TRUE(port->testFlag(VNCompPortRecord::MIXED_COMPLEXITY));
        EXPECT_EQ(port->typeInfoLength, 2);
    }
    EXPECT_FALSE(bus.getCompInputPortRecord(0).testFlag(VNCompPortRecord::MIXED_DATA_TYPE));
    EXPECT_EQ(R.getCompInputPortDataType(0), -1); // a mixed list gives the port no one value
}

TEST(AttributeHandlers, BuiltInTypesAreRemappedToTheirAliasesUnderTheAliasSetting)
{
    for (const bool setting : {false, true}) {
        SCOPED_TRACE(setting);
        HandlerRun h;
        h.b.diagram().setSettingWord(setting ? VNRootBD::SETTING_DEFINE_ALIAS_TYPES : 0);
        TypesProp::DefineAliasTypes(h.b.diagram());
        const int adtInt8 = h.types().getDataTypeId("adt_2");
        auto& B = h.b.block(GROUND_BLOCK, u"B", 2, 1);
        auto& Base = h.b.block(GROUND_BLOCK, u"Base", 1, 0);
        h.b.compile();
        B.setCompOutputPortDataType(0, VN_DTYPE_INT8);
        B.setCompInputPortDataType(0, VN_DTYPE_NONE);
        B.setCompInputPortDataType(1, -1);
        Base.setCompInputPortDataType(0, VN_DTYPE_INT8);
        Base.setCompBaseTypesOnly(true);
        h.handler().RemapCompPortBuiltInDataTypeValuesToAliases(&B, *h.run);
        h.handler().RemapCompPortBuiltInDataTypeValuesToAliases(&Base, *h.run);
        EXPECT_EQ(B.getCompOutputPortDataType(0), setting ? adtInt8 : int{VN_DTYPE_INT8});
        EXPECT_EQ(B.getCompOutputPortRecord(0).getAttribChanged(), setting);
        EXPECT_EQ(B.getCompInputPortDataType(0), VN_DTYPE_NONE);
        EXPECT_EQ(B.getCompInputPortDataType(1), -1);
        EXPECT_FALSE(B.getCompInputPortRecord(1).getAttribChanged());
        EXPECT_EQ(Base.getCompInputPortDataType(0), VN_DTYPE_INT8); // works on base types only
    }
}
