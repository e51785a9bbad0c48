// The Inport's compile-time behaviour: the rate step over export-function models, root function
// calls and bus objects, the bus-object attributes with strict bus mode off and on, the propagation
// callback's conflict table and the post-propagation checks.

#include "langblocks/subsys/InportBlock.hpp"
#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDimsRules.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/PropMgr.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <string>

namespace {

using P = InportBlockPrmDescs;
using vnexec::execspec::rate::RateSpec;

// The identifier of the first item of what the call throws (empty: nothing thrown).
template <class F>
std::string raisedBy(F&& f, std::u16string* text = nullptr)
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        if (text != nullptr) {
            *text = e.diagnostic().items.front().text();
        }
        return e.diagnostic().items.front().identifier();
    }
    return {};
}

class InportCompileTimeTest : public lbtest::LangBlocksTest {
protected:
    InportBlock& rootInport()
    {
        return dynamic_cast<InportBlock&>(b.add(INPORT_BLOCK, u"In1", 0, 1, &b.root()));
    }
    InportBlock& innerInport(const vntest::DiagramBuilder::Subsystem& ss)
    {
        return dynamic_cast<InportBlock&>(*ss.inport(0));
    }
    void evaluate(InportBlock& inport) { ASSERT_EQ(contexts.engine.evalBlockParams(&inport, true), nullptr); }

    vntest::ScopedEngineContexts contexts;
};

TEST_F(InportCompileTimeTest, RootFunctionCallRateTypesDependOnTheExportFunctionModel)
{
    struct Case {
        bool exportFcn;
        RateSpec dialog;
        std::string expected;
    };
    const Case cases[] = {
        {true, RateSpec(-1, 0), ""},
        {true, RateSpec(1, 0), ""}, // periodic, type 4
        {true, RateSpec(0, 0), "Vantric:FcnCall:InvalidSampleTimeSetOnRootFcnCallInportInExpFcnMdl"},
        {false, RateSpec(-1, 0), ""},
        {false, RateSpec(1, 0), "Vantric:FcnCall:InvalidSampleTimeSetOnRootFcnCallInportInAsyncFcnCallMdl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.exportFcn) + " " + std::to_string(c.dialog.rateType));
        lbtest::LangBlocksHost host;
        vntest::DiagramBuilder& d = host.builder();
        auto& in = dynamic_cast<InportBlock&>(d.add(INPORT_BLOCK, u"In1", 0, 1, &d.root()));
        in.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
        in.setGrParamEnabled(P::SAMPLE_TIME, true);
        in.setEvaledRateSpec(c.dialog);
        d.diagram().setIsExportFcnDiagram(c.exportFcn);
        ASSERT_TRUE(IsRootInportFcnCall(&in));
        EXPECT_EQ(raisedBy([&] { in.InitOrCheckPreCompileData(); }), c.expected);
        if (c.expected.empty()) {
            // Always pre-compiled inherited.
            EXPECT_EQ(in.getPreCompBlockRateSpec().rateType, 12);
            EXPECT_EQ(in.getPreCompBlockRatePeriod(), -1.0);
            EXPECT_EQ(in.getPreCompOutputPortDims(0), VnDims(1));
        }
    }
}

TEST_F(InportCompileTimeTest, BusSourceRateComesFromTheBusObjectOrClashes)
{
    auto ss = b.subsystem(u"S", 1, 0); // the subsystem's input stays unconnected
    InportBlock& in = innerInport(ss);
    in.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: B");
    in.setGrParamValue(P::BUS_OBJECT, "B");
    ASSERT_TRUE(InportIsABusSource(&in));
    contexts.engine.rec.answerWith("checkBusObjectSampleTime", [](const vntest::RecordedCall& call) {
        *call.arg<RateSpec*>(4) = RateSpec(2, 0);
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });

    // An inherited dialog rate takes the bus object's.
    in.setEvaledRateSpec(RateSpec(-1, 0));
    in.checkAndUpdatePreCompRateSpec();
    EXPECT_EQ(in.getPreCompBlockRatePeriod(), 2.0);
    EXPECT_TRUE(in.getPreCompReqInputSampleTimeMatch());

    // A specified one unlike the bus object's clashes: path, bus-object text, both times.
    in.setEvaledRateSpec(RateSpec(1, 0));
    std::u16string text;
    EXPECT_EQ(raisedBy([&] { in.checkAndUpdatePreCompRateSpec(); }, &text), "Vantric:Engine:BlockBusObjectTsClash");
    EXPECT_NE(text.find(in.getFullPath(false)), std::u16string::npos);
    EXPECT_NE(text.find(u"(1)"), std::u16string::npos);
    EXPECT_NE(text.find(u"sample time 2"), std::u16string::npos);

    // Skipping the check keeps the dialog rate and does not ask the bus object.
    in.setGrBooleanParamValue(P::SKIP_BUS_OBJECT_TS_CHECK_FOR_BUS_SRC, true);
    contexts.engine.rec.clearCalls();
    in.checkAndUpdatePreCompRateSpec();
    EXPECT_EQ(in.getPreCompBlockRatePeriod(), 1.0);
    EXPECT_EQ(contexts.engine.rec.count("checkBusObjectSampleTime"), 0u);
}

TEST_F(InportCompileTimeTest, BusObjectDimensionsWithStrictBusModeOffAndOn)
{
    // Off: dimensions [2] warn once and give [1].
    {
        auto ss = b.subsystem(u"S", 1, 0);
        InportBlock& in = innerInport(ss);
        in.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: B");
        b.diagram().setStrictBusMsg(0);
        vnsv::clearRecordedWarnings();
        in.setFuncAttributesFromBusObject(VnDims(2), true);
        const auto warnings = vnsv::recordedWarnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings.front().items.front().identifier(), "Vantric:Bus:StrictBusRequiredForAOBWarn");
        EXPECT_EQ(in.getPreCompOutputPortDims(0), VnDims(1));
        vnsv::clearRecordedWarnings();
    }
    // On: a root inport with BusOutputAsStruct off and [3] needs a non-virtual bus; on, it outputs
    // the array.
    InportBlock& root = rootInport();
    root.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: B");
    b.diagram().setStrictBusMsg(2);
    EXPECT_EQ(raisedBy([&] { root.setFuncAttributesFromBusObject(VnDims(3), true); }),
              "Vantric:blocks:InportRequiresNVBusForAOB");
    root.setGrBooleanParamValue(P::BUS_OUTPUT_AS_STRUCT, true);
    root.setFuncAttributesFromBusObject(VnDims(3), true);
    EXPECT_EQ(root.getPreCompOutputPortDims(0).getWidth(), 3);
    EXPECT_EQ(root.getPreCompOutputPortUnit(0), 0);
}

// A propagation run of one attribute over the compiled diagram.
struct PropRun {
    using PropMgr = vn_propagation::PropMgr;
    using TypesProp = PropMgr::TypesProp;
    PropRun(vntest::DiagramBuilder& b, TypesProp::vnPropSignal mode) : run(b.diagram())
    {
        b.compile();
        blocks = b.diagram().getCompBD()->getCompilerDataMem().blocks();
        run.setBlocksQ(new PropMgr::BlocksQ);
        run.setTypesProp(new TypesProp);
        TypesProp::AllocReqdMemory(blocks.data(), static_cast<int>(blocks.size()), run);
        run.getTypesProp()->setMode(mode);
        TypesProp::InitCompTypesAndTypeInfos(blocks.data(), static_cast<int>(blocks.size()), mode, run);
    }
    // A list of two records of different values: mixed.
    vnTypeInfo* mixed()
    {
        vnTypeInfo* head = run.getTypesProp()->Loan();
        vnTypeInfo* second = run.getTypesProp()->Loan();
        head->count = 1;
        head->value = 0;
        second->count = 1;
        second->value = 2;
        head->next = second;
        return head;
    }
    std::vector<VNBlock*> blocks;
    PropMgr run;
};

// The conflict table of the propagation callback.
TEST_F(InportCompileTimeTest, MixedValuesAtTheOutputFollowTheConflictTable)
{
    using TypesProp = vn_propagation::PropMgr::TypesProp;
    InportBlock& root = rootInport();
    auto ss = b.subsystem(u"S", 1, 0);
    InportBlock& inner = innerInport(ss);
    {
        PropRun r(b, TypesProp::UNIT);
        EXPECT_NO_THROW(inner.SetCompOutputPortTypePropInfoHelper(&inner, 0, r.mixed(), TypesProp::UNIT,
                                                                  r.run.getBlocksQ(), r.run));
        EXPECT_EQ(inner.getCompOutputPortUnit(0), 0);
    }
    struct Case {
        InportBlock* block;
        TypesProp::vnPropSignal mode;
        std::string expected;
    };
    const Case cases[] = {
        {&root, TypesProp::DATA_TYPE, "Vantric:DataType:OutputPortCannotAcceptMixedDataType"},
        {&inner, TypesProp::DATA_TYPE, "Vantric:DataType:OutputPortCannotAcceptMixedDataTypeWithHint"},
        {&root, TypesProp::COMPLEXITY, "Vantric:DataType:OutputPortCannotAcceptMixedSignal"},
        {&inner, TypesProp::COMPLEXITY, "Vantric:DataType:OutputPortCannotAcceptMixedSignalWithHint"},
        {&inner, TypesProp::SYMBOLIC_DIMS, "Vantric:SymbolicDims:PortCannotAcceptMixedSymbolicDims"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        PropRun r(b, c.mode);
        std::u16string text;
        EXPECT_EQ(raisedBy([&] { c.block->SetCompOutputPortTypePropInfoHelper(c.block, 0, r.mixed(), c.mode,
                                                                             r.run.getBlocksQ(), r.run); },
                           &text),
                  c.expected);
        EXPECT_NE(text.find(c.block->getFullPath(false)), std::u16string::npos);
    }
}

TEST_F(InportCompileTimeTest, RootInportReceivingABusTypeNeedsABusObject)
{
    InportBlock& root = rootInport();
    b.compile();
    const int bus = b.diagram().getDataTypeTable().registerDataType("BusT", 0);
    b.diagram().getDataTypeTable().getDataType(bus)->isBus = true;
    EXPECT_EQ(raisedBy([&] { root.setCompOutputPortDataTypeFcn(0, bus); }),
              "Vantric:blocks:InportHasPropedBusTypeButNoBusObj");
    root.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: BusT");
    EXPECT_EQ(raisedBy([&] { root.setCompOutputPortDataTypeFcn(0, bus); }), "");
}

TEST_F(InportCompileTimeTest, SettersMirrorOntoTheSubsystemInput)
{
    auto& src = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    b.connect(src, 0, *ss.block, 0);
    InportBlock& in = innerInport(ss);
    b.compile();
    in.setCompOutputPortDataTypeFcn(0, VN_DTYPE_INT8);
    in.setCompOutputPortDimsFcn(0, VnDims(4));
    in.setCompOutputPortComplexSignalFcn(0, -1);
    in.setCompOutputPortSymbolicDimsFcn(0, 7);
    EXPECT_EQ(in.getCompOutputPortDataType(0), VN_DTYPE_INT8);
    EXPECT_EQ(ss.block->getCompInputPortDataType(0), VN_DTYPE_INT8);
    EXPECT_EQ(ss.block->getCompInputPortDims(0), VnDims(4));
    EXPECT_EQ(ss.block->getCompInputPortComplexSignal(0), -1);
    EXPECT_EQ(ss.block->getCompInputPortSymbolicDims(0), 7);
    EXPECT_EQ(in.getCompOutputPortSymbolicDims(0), -1); // the subsystem's input only
}

TEST_F(InportCompileTimeTest, PostPropagationChecksAndRules)
{
    InportBlock& root = rootInport();
    b.compile();
    // A variable-size root inport cannot interpolate.
    root.getCompOutputPortRecord(0).dimensionsMode = 1;
    root.setGrBooleanParamValue(P::INTERPOLATE, true);
    EXPECT_EQ(raisedBy([&] { root.DoPostPropagationTasks(); }), "Vantric:blocks:InportVarDimsCannotInterp");
    // Without interpolation the output's dimensions follow the input; IR is always emitted.
    root.setGrBooleanParamValue(P::INTERPOLATE, false);
    root.DoPostPropagationTasks();
    const VnDimsRules* rules = root.getCompOutputPortDefinedDimsDependRules(0);
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->getTerms().size(), 1u);
    EXPECT_EQ(rules->getTerms().front()->getIndices(), std::set<int>{0});
    EXPECT_EQ(root.getCompForceEmitLevel(), 2);
    EXPECT_EQ(root.getCompInfoFlags() & 0x200340u, 0x200340u);
}

TEST_F(InportCompileTimeTest, RootFunctionCallOutputsFunctionCallsAfterPropagation)
{
    InportBlock& root = rootInport();
    root.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
    b.compile();
    root.DoPostPropagationTasks();
    EXPECT_TRUE(root.getCompAllElsFcnCalls(0));
    EXPECT_EQ(root.getCompOutputPortDataType(0), 9);
}

TEST_F(InportCompileTimeTest, WalkThroughToInputReachesTheSubsystemPort)
{
    auto ss = b.subsystem(u"S", 2, 0);
    auto& in2 = dynamic_cast<InportBlock&>(*ss.inport(1));
    VNConnectionInfoToken token;
    in2.walkThroughToInputFcn(0, &token, false);
    ASSERT_EQ(token.GetNumberOfBlocks(), 1);
    EXPECT_EQ(token.GetBlock(0), ss.block);
    EXPECT_EQ(token.GetPort(0), 1);
    EXPECT_FALSE(token.HasBusSelection());
    InportBlock& root = rootInport();
    VNConnectionInfoToken none;
    root.walkThroughToInputFcn(0, &none, false);
    EXPECT_EQ(none.GetNumberOfBlocks(), 0);
}

TEST_F(InportCompileTimeTest, BusTypesBeforePropagationAndTheBusTypeDatabase)
{
    // A root inport with a bus object originates a non-virtual bus; BusOutputAsStruct off gives
    // transition 2.
    InportBlock& root = rootInport();
    root.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: B");
    b.compile();
    root.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(root.getPreCompOutputPortBusType(0), 3);
    EXPECT_EQ(root.getBusTypeTransition(), 2);
    const VnSigHierInfo* hierarchy = VnSigHierPropAPI::GetCompiledSigHierInfo(root.getGrOutputPort(0));
    ASSERT_NE(hierarchy, nullptr);
    EXPECT_TRUE(hierarchy->isBusSignal());
    root.getCompOutputPortRecord(0).busType = VNCompPortRecord::NONVIRTUAL_BUS;
    BusTypeRelationDataBase database;
    root.initBlockBusTypeFcn(&database);
    ASSERT_EQ(database.getEntries().size(), 1u);
    EXPECT_TRUE(database.getEntries()[0].nonVirtualBus);
    EXPECT_TRUE(database.getEntries()[0].flag);

    // An inner inport of a connected subsystem without a bus object: bus type 0, a non-bus signal.
    auto& src = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    b.connect(src, 0, *ss.block, 0);
    InportBlock& inner = innerInport(ss);
    b.compile();
    inner.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(inner.getPreCompOutputPortBusType(0), 0);
    EXPECT_EQ(inner.getBusTypeTransition(), 1);
    BusTypeRelationDataBase plain;
    inner.initBlockBusTypeFcn(&plain);
    ASSERT_EQ(plain.getEntries().size(), 1u);
    EXPECT_FALSE(plain.getEntries()[0].nonVirtualBus);

    // A block with a counterpart enters nothing.
    contexts.graphical.rec.answer<VNBlock*>("getBlockCounterpart", &src);
    BusTypeRelationDataBase none;
    inner.initBlockBusTypeFcn(&none);
    EXPECT_TRUE(none.getEntries().empty());
}

} // namespace
