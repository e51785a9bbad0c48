// The Inport's compile-time behaviour: the rate step over export-function models, root function
// calls and bus objects, the bus-object attributes with strict bus mode off and on, the propagation
// callback's conflict table and the post-propagation checks.

#include "langblocks/bus/BusSourceHelpers.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/blockdiagram/sampletime/GenericAsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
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
#include "tests/propagation/support/PropTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <boost/any.hpp>
#include <boost/uuid/random_generator.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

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
    // Nothing but DiagnosticException is turned into an identifier; another exception type escapes
    // and fails the test. The text is written just when something was thrown, so a string reused
    // between calls keeps its old content after a call that passes.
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

// Engine and graphical answers are scripted through contexts, which lives as long as the test.
// Tests that build a separate host per case still share these contexts, so recorded calls and
// scripts carry over from case to case unless cleared.
class InportCompileTimeTest : public lbtest::LangBlocksTest {
protected:
    // Placing the block directly in the root graph is what makes it a root inport; many checks
    // below give another result for the same block inside a subsystem.
    InportBlock& rootInport()
    {
        return dynamic_cast<InportBlock&>(b.add(INPORT_BLOCK, u"In1", 0, 1, &b.root()));
    }
    InportBlock& innerInport(const vntest::DiagramBuilder::Subsystem& ss)
    {
        return dynamic_cast<InportBlock&>(*ss.inport(0));
    }
    // A failing ASSERT leaves this helper but not the test that called it, so the caller carries
    // on after a failed evaluation.
    void evaluate(InportBlock& inport) { ASSERT_EQ(contexts.engine.evalBlockParams(&inport, true), nullptr); }

    vntest::ScopedEngineContexts contexts;
};

TEST_F(InportCompileTimeTest, RootFunctionCallRateTypesDependOnTheExportFunctionModel)
{
    // The dialog rate is what the user specified, and expected is the identifier of the error,
    // empty if the rate is accepted. A period of 1 passes in an export-function model and fails
    // otherwise, while -1 passes in both.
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
        // A host per case gives every row a new diagram, so pre-compiled values written by one row
        // cannot satisfy the checks of the next.
        lbtest::LangBlocksHost host;
        vntest::DiagramBuilder& d = host.builder();
        auto& in = dynamic_cast<InportBlock&>(d.add(INPORT_BLOCK, u"In1", 0, 1, &d.root()));
        in.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
        in.setGrParamEnabled(P::SAMPLE_TIME, true);
        in.setEvaledRateSpec(c.dialog);
        d.diagram().setIsExportFcnDiagram(c.exportFcn);
        // This precondition keeps the table honest: for an inport that is not a root function
        // call, the empty expectations could pass for another reason.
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
    // The unconnected subsystem input and the bus object together make the inport a bus source.
    // Without that the bus object's rate would not be consulted, and the checks below would
    // exercise another path.
    ASSERT_TRUE(InportIsABusSource(&in));
    contexts.engine.rec.answerWith("checkBusObjectSampleTime", [](const vntest::RecordedCall& call) {
        *call.arg<RateSpec*>(4) = RateSpec(2, 0);
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });

    // An inherited dialog rate takes the bus object's.
    in.setEvaledRateSpec(RateSpec(-1, 0));
    in.checkAndUpdatePreCompRateSpec();
    EXPECT_EQ(in.getPreCompBlockRatePeriod(), 2.0);
    // Taking over the bus object's rate also demands that the input's sample time matches it.
    EXPECT_TRUE(in.getPreCompReqInputSampleTimeMatch());

    // A specified one unlike the bus object's clashes: path, bus-object text, both times.
    in.setEvaledRateSpec(RateSpec(1, 0));
    // Dialog period 1 meets bus-object period 2. The message is searched for the inport's path and
    // both periods, so dropping or swapping an argument of the message shows up here.
    std::u16string text;
    EXPECT_EQ(raisedBy([&] { in.checkAndUpdatePreCompRateSpec(); }, &text), "Vantric:Engine:BlockBusObjectTsClash");
    EXPECT_NE(text.find(in.getFullPath(false)), std::u16string::npos);
    EXPECT_NE(text.find(u"(1)"), std::u16string::npos);
    EXPECT_NE(text.find(u"sample time 2"), std::u16string::npos);

    // Skipping the check keeps the dialog rate and does not ask the bus object.
    in.setGrBooleanParamValue(P::SKIP_BUS_OBJECT_TS_CHECK_FOR_BUS_SRC, true);
    // The earlier steps did ask the bus object, so their records are cleared before counting that
    // this step asks zero times.
    contexts.engine.rec.clearCalls();
    in.checkAndUpdatePreCompRateSpec();
    EXPECT_EQ(in.getPreCompBlockRatePeriod(), 1.0);
    EXPECT_EQ(contexts.engine.rec.count("checkBusObjectSampleTime"), 0u);
}

TEST_F(InportCompileTimeTest, BusObjectDimensionsWithStrictBusModeOffAndOn)
{
    // Off: dimensions [2] warn once and give [1].
    {
        // The block scope keeps this subsystem and its inport apart from the root inport used for
        // the strict part below.
        auto ss = b.subsystem(u"S", 1, 0);
        InportBlock& in = innerInport(ss);
        in.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: B");
        b.diagram().setStrictBusMsg(0);
        // Recorded warnings are kept outside the fixture, so they are cleared before the call to
        // make the count of one exact, and again afterwards so that none reach later checks.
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
    // A width of 3 asks for an array of buses, which the virtual output of this inport cannot
    // carry. Setting BusOutputAsStruct on the same block lifts the refusal, and the width of 3 is
    // kept.
    EXPECT_EQ(raisedBy([&] { root.setFuncAttributesFromBusObject(VnDims(3), true); }),
              "Vantric:blocks:InportRequiresNVBusForAOB");
    root.setGrBooleanParamValue(P::BUS_OUTPUT_AS_STRUCT, true);
    root.setFuncAttributesFromBusObject(VnDims(3), true);
    EXPECT_EQ(root.getPreCompOutputPortDims(0).getWidth(), 3);
    EXPECT_EQ(root.getPreCompOutputPortUnit(0), 0);
}

using PropRun = proptest::ModeRun;

// The conflict table of the propagation callback.
TEST_F(InportCompileTimeTest, MixedValuesAtTheOutputFollowTheConflictTable)
{
    using TypesProp = vn_propagation::PropMgr::TypesProp;
    InportBlock& root = rootInport();
    auto ss = b.subsystem(u"S", 1, 0);
    InportBlock& inner = innerInport(ss);
    {
        // Conflicting units are tolerated, unlike the other modes below: the call must not throw,
        // and the output ends up with unit 0.
        PropRun r(b, TypesProp::UNIT);
        EXPECT_NO_THROW(inner.SetCompOutputPortTypePropInfoHelper(&inner, 0, r.list({{1, 0}, {1, 2}}), TypesProp::UNIT,
                                                                  r.run.getBlocksQ(), r.run));
        EXPECT_EQ(inner.getCompOutputPortUnit(0), 0);
    }
    // One row of the conflict table. The kind of block matters as well as the mode: for data type
    // and complexity an inner inport gets the variant of the message with a hint, a root inport
    // the one without.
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
        // Each run is set up for the mode under test, and the same mode is passed to the callback.
        // The two list entries differ in their second number, 0 against 2, which is the conflict.
        PropRun r(b, c.mode);
        std::u16string text;
        EXPECT_EQ(raisedBy([&] { c.block->SetCompOutputPortTypePropInfoHelper(c.block, 0, r.list({{1, 0}, {1, 2}}), c.mode,
                                                                             r.run.getBlocksQ(), r.run); },
                           &text),
                  c.expected);
        // Whichever message is chosen, it has to name the block, so the path is checked for every
        // row.
        EXPECT_NE(text.find(c.block->getFullPath(false)), std::u16string::npos);
    }
}

TEST_F(InportCompileTimeTest, RootInportReceivingABusTypeNeedsABusObject)
{
    InportBlock& root = rootInport();
    b.compile();
    const int bus = b.diagram().getDataTypeTable().registerDataType("BusT", 0);
    // Registering the type is not enough; this flag is what makes the inport treat it as a bus.
    b.diagram().getDataTypeTable().getDataType(bus)->isBus = true;
    EXPECT_EQ(raisedBy([&] { root.setCompOutputPortDataTypeFcn(0, bus); }),
              "Vantric:blocks:InportHasPropedBusTypeButNoBusObj");
    root.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: BusT");
    // The same call with the same type passes once the block names a bus object, so the refusal
    // depended on that parameter alone.
    EXPECT_EQ(raisedBy([&] { root.setCompOutputPortDataTypeFcn(0, bus); }), "");
}

TEST_F(InportCompileTimeTest, SettersMirrorOntoTheSubsystemInput)
{
    auto& src = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    b.connect(src, 0, *ss.block, 0);
    InportBlock& in = innerInport(ss);
    b.compile();
    // The four setters are called on the inner inport and nothing is set on the subsystem
    // directly, so the values read from ss.block can have come there through the inport alone.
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
    // Both conditions are needed for the error: a dimensions mode of 1 on the output and
    // interpolation switched on. The part below keeps the mode and switches interpolation off, and
    // the same call passes.
    EXPECT_EQ(raisedBy([&] { root.DoPostPropagationTasks(); }), "Vantric:blocks:InportVarDimsCannotInterp");
    // Without interpolation the output's dimensions follow the input; IR is always emitted.
    root.setGrBooleanParamValue(P::INTERPOLATE, false);
    root.DoPostPropagationTasks();
    const VnDimsRules* rules = root.getCompOutputPortDefinedDimsDependRules(0);
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->getTerms().size(), 1u);
    // The rule has one term whose index set is {0}, which ties the output's dimensions to index 0
    // and nothing else.
    EXPECT_EQ(rules->getTerms().front()->getIndices(), std::set<int>{0});
    EXPECT_EQ(root.getCompForceEmitLevel(), 2);
    // The mask 0x200340 covers bits 6, 8, 9 and 21. Masking first and comparing with the whole
    // mask requires all four while leaving the other bits free; a plain test against zero would
    // accept a single one.
    EXPECT_EQ(root.getCompInfoFlags() & 0x200340u, 0x200340u);
}

TEST_F(InportCompileTimeTest, RootFunctionCallOutputsFunctionCallsAfterPropagation)
{
    InportBlock& root = rootInport();
    root.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
    b.compile();
    // The function-call marking and data type 9 are written by the post-propagation step, so they
    // are read after it and not straight after compiling.
    root.DoPostPropagationTasks();
    EXPECT_TRUE(root.getCompAllElsFcnCalls(0));
    EXPECT_EQ(root.getCompOutputPortDataType(0), 9);
}

TEST_F(InportCompileTimeTest, WalkThroughToInputReachesTheSubsystemPort)
{
    auto ss = b.subsystem(u"S", 2, 0);
    auto& in2 = dynamic_cast<InportBlock&>(*ss.inport(1));
    VNConnectionInfoToken token;
    // The walk leaves the inner graph through the parent: the token receives the subsystem block
    // and the zero-based input index, so the second Inport, with port number 2, gives port 1.
    in2.walkThroughToInputFcn(0, &token, false);
    ASSERT_EQ(token.GetNumberOfBlocks(), 1);
    EXPECT_EQ(token.GetBlock(0), ss.block);
    EXPECT_EQ(token.GetPort(0), 1);
    EXPECT_FALSE(token.HasBusSelection());
    InportBlock& root = rootInport();
    VNConnectionInfoToken none;
    // A root inport has no enclosing subsystem to step out to, so the token stays empty and no
    // error is raised.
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
    // This step fills the pre-compiled bus type, the transition and the cached hierarchy together,
    // and the three checks after it read those results.
    root.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(root.getPreCompOutputPortBusType(0), 3);
    EXPECT_EQ(root.getBusTypeTransition(), 2);
    const VnSigHierInfo* hierarchy = VnSigHierPropAPI::GetCompiledSigHierInfo(root.getGrOutputPort(0));
    ASSERT_NE(hierarchy, nullptr);
    EXPECT_TRUE(hierarchy->isBusSignal());
    // The compiled bus type is written by hand in place of a propagation run, because the database
    // entry is built from the compiled record and not from the pre-compiled value 3 checked above.
    root.getCompOutputPortRecord(0).busType = VNCompPortRecord::NONVIRTUAL_BUS;
    BusTypeRelationDataBase database;
    root.initBlockBusTypeFcn(&database);
    ASSERT_EQ(database.getEntries().size(), 1u);
    EXPECT_TRUE(database.getEntries()[0].nonVirtualBus);
    EXPECT_TRUE(database.getEntries()[0].flag);

    // An inner inport of a connected subsystem without a bus object: bus type 0, a non-bus signal.
    auto& src = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    // The connection means that the signal comes from the Constant, so this inport originates
    // nothing and keeps bus type 0 and transition 1.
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
    // A new database is used because the earlier one already holds an entry; an empty list here
    // shows that the counterpart stopped the inport from adding one.
    BusTypeRelationDataBase none;
    inner.initBlockBusTypeFcn(&none);
    EXPECT_TRUE(none.getEntries().empty());
}

// A root function-call inport under rapid acceleration: refused in a top model with concurrent
// tasks and edit flag 4; a referenced model asks the engine's check of reason 21 instead.
TEST_F(InportCompileTimeTest, RootFunctionCallInRapidAccelerationAndInReferencedModels)
{
    // Status, concurrency, edit flags and target type decide together. Status 1 or 2 with
    // concurrent tasks and bit value 4 set is refused in a top model, target type 0. 4 | 1 still
    // contains the bit, while 1 alone does not. Each accepted row changes one input of the first
    // row, which isolates that input's effect.
    struct Case {
        int status;
        bool concurrent;
        std::uint8_t editFlags;
        int targetType;
        std::string expected;
    };
    const std::string refused = "Vantric:tools:NoRapidAccelSimModeForRootFcnCall";
    const Case cases[] = {
        {1, true, 4, 0, refused},
        {2, true, 4 | 1, 0, refused},
        {0, true, 4, 0, ""},
        {1, false, 4, 0, ""},
        {1, true, 1, 0, ""},
        {1, true, 4, 1, ""}, // a referenced model: the engine's check answers nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.concurrent) + " " +
                     std::to_string(c.editFlags) + " " + std::to_string(c.targetType));
        lbtest::LangBlocksHost host;
        vntest::DiagramBuilder& d = host.builder();
        auto& in = dynamic_cast<InportBlock&>(d.add(INPORT_BLOCK, u"In1", 0, 1, &d.root()));
        in.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
        // The status is stored as the engine's own type, not as an int, because it is read back
        // with an exact type match; the last check of this test shows what an int does.
        vnBlockDiagramSimParams::of(d.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{c.status});
        BDConfigSetInfo::getSolverComponent(d.diagram()).concurrentTasks = c.concurrent;
        vnBlockDiagramEditParams::get(&d.diagram())->flagByte = c.editFlags;
        d.diagram().setModelRefTargetType(c.targetType);
        // The engine context is shared by all rows although the host is not, so the records are
        // cleared to make the count at the end of the loop a count for this row.
        contexts.engine.rec.clearCalls();
        std::u16string text;
        EXPECT_EQ(raisedBy([&] { in.InitOrCheckPreCompileData(); }, &text), c.expected);
        if (!c.expected.empty()) {
            EXPECT_NE(text.find(d.diagram().getDisplayName()), std::u16string::npos);
            EXPECT_NE(text.find(in.getFullPath(false)), std::u16string::npos);
        } else {
            // Reaching the scalar dimensions shows that the check let the inport through and that
            // the rest of the pre-compile step ran.
            EXPECT_EQ(in.getPreCompOutputPortDims(0), VnDims(1));
        }
        // The two checks exclude each other: a top model leaves the engine's restriction check
        // alone, and a referenced model asks it exactly once.
        EXPECT_EQ(contexts.engine.rec.count("checkModelRefRestriction"), c.targetType == 0 ? 0u : 1u);
    }

    // The engine's answer in a referenced model is thrown as it is; it is asked about this inport
    // with reason 21.
    InportBlock& in = rootInport();
    in.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
    b.diagram().setModelRefTargetType(2);
    contexts.engine.rec.failWith("checkModelRefRestriction", Vantric::BusElPorts::RootNotSupported());
    // Clearing calls drops the records but keeps the scripted failure, which the next line still
    // depends on.
    contexts.engine.rec.clearCalls();
    EXPECT_EQ(raisedBy([&] { in.InitOrCheckPreCompileData(); }), "Vantric:BusElPorts:RootNotSupported");
    ASSERT_EQ(contexts.engine.rec.count("checkModelRefRestriction"), 1u);
    // The restriction check must be the last recorded call, as its arguments are read from the end
    // of the list. They are the reason, the diagram and the inport.
    const vntest::RecordedCall& call = contexts.engine.rec.calls().back();
    EXPECT_EQ(call.arg<int>(0), 21);
    EXPECT_EQ(call.arg<const VNRootBD*>(1), &b.diagram());
    EXPECT_EQ(call.arg<const VNBlock*>(2), &in);

    // The status must be the engine's simulation-status value.
    b.diagram().setModelRefTargetType(0);
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", 1);
    // The stored int 1 has the same number as a valid status but the wrong type, so
    // boost::any_cast throws. This error is not a diagnostic, which is why raisedBy is not used.
    EXPECT_THROW(in.InitOrCheckPreCompileData(), boost::bad_any_cast);
}

// The function-call generator inserted for a root function-call inport takes type 9 only when one
// of the two simulation-status queries or platform flag bit 25 asks for it, and only outside an
// export-function model.
TEST_F(InportCompileTimeTest, TheGeneratorOfARootFunctionCallFollowsTheStatusQueriesAndPlatformFlag)
{
    InportBlock& root = rootInport();
    root.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
    auto& generator = b.block(CONSTANT_BLOCK, u"Gen", 0, 1);
    // The generator is an ordinary block registered as the one that serves this inport. The
    // post-propagation step finds it through this entry, so the entry has to exist before the loop
    // runs.
    GetRootIOFcnCallInfo(&b.diagram()).setRootInportFcnCallGenBlock(&root, &generator);
    b.compile();
    struct Case {
        int status;        // the setting the block context answers true for (-1: none)
        std::uint32_t platformFlags;
        bool exportFcn;
        int expected;
    };
    // Settings 7 and 5 turn the generator's type to 9 and setting 1 does not. Bit 25 has the same
    // effect by itself, while its neighbour bit 24 has none. The last row has both reasons to
    // switch and still expects 0, because the export-function model overrides them.
    const Case cases[] = {
        {-1, 0, false, 0},
        {7, 0, false, 9},
        {5, 0, false, 9},
        {1, 0, false, 0},
        {-1, 1U << 25, false, 9},
        {-1, 1U << 24, false, 0},
        {7, 1U << 25, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.platformFlags) + " " + std::to_string(c.exportFcn));
        // All rows share one compiled diagram, so the type is reset to 0 each time; otherwise a 9
        // from an earlier row would still be there when 0 is expected.
        generator.setCompOutputPortDataType(0, 0);
        root.setPlatformFlagWord(c.platformFlags);
        b.diagram().setIsExportFcnDiagram(c.exportFcn);
        // The status is copied into the callback, which answers true for the one setting that
        // equals it. For -1 the queries for 7 and 5 both get false.
        b.blockContext().rec.answerWith("querySimStatusSetting", [status = c.status](const vntest::RecordedCall& call) {
            return call.arg<int>(1) == status;
        });
        root.DoPostPropagationTasks();
        // The inport itself has type 9 in every row; the status, the flag and the export-function
        // setting affect the generator alone.
        EXPECT_EQ(root.getCompOutputPortDataType(0), 9);
        EXPECT_EQ(generator.getCompOutputPortDataType(0), c.expected);
    }
}

// With label mismatches as errors, an inport that does not originate its signal still caches its
// bus object's hierarchy; its bus type stays 0.
TEST_F(InportCompileTimeTest, LabelMismatchErrorsGiveEveryBusObjectInportItsHierarchy)
{
    auto& src = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    b.connect(src, 0, *ss.block, 0);
    InportBlock& inner = innerInport(ss);
    inner.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: B");
    // The default setting, 1, is pinned first, so that the null hierarchy below is known to belong
    // to a setting other than errors.
    ASSERT_EQ(get_configset_debug_BusObjectLabelMismatch(&b.diagram()), 1);
    inner.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(inner.getGrOutputPort(0)), nullptr);

    // Setting 2 makes mismatches errors. The same inport is then initialised again, so the setting
    // is the sole difference between the null and the cached hierarchy.
    BDConfigSetInfo::getDebugComponent(b.diagram()).busObjectLabelMismatch = 2;
    inner.InitGrSigHierAndBusTypePropInfo();
    const VnSigHierInfo* hierarchy = VnSigHierPropAPI::GetCompiledSigHierInfo(inner.getGrOutputPort(0));
    ASSERT_NE(hierarchy, nullptr);
    EXPECT_TRUE(hierarchy->isBusSignal());
    EXPECT_EQ(hierarchy->name, u"B");
    EXPECT_EQ(inner.getPreCompOutputPortBusType(0), 0);
    EXPECT_EQ(inner.getBusTypeTransition(), 1);
}

namespace im = vn::mdfcore::interfaceModel;

// A composite input port of the first Inport's graph's interface: the subsystem's Inport and further
// member Inports (outside any graph), each modelling one element of the port in the interface model,
// in the port's block map order.
struct CompositeInput {
    // Elements are matched to inports by position, with first at index 0 and more after it. The
    // list therefore needs at least more.size() + 1 entries, since elements[i] is not
    // range-checked.
    CompositeInput(InportBlock& first, const std::vector<InportBlock*>& more, const std::vector<std::u16string>& elements)
        : model(first.getGraph()->getComponent()->getModel()),
          definition(im::CompositeInportDefinition::create(model, boost::uuids::random_generator()()))
    {
        // The port's index equals the first inport's port number, which ties the composite
        // definition to the right input of the subsystem.
        definition->setIndex(first.getPortNumber());
        definition->setName(u"bus");
        first.getGraph()->getComponent()->getOwnedInputPorts().insert(im::InputPortDefinition::cast(definition));
        std::vector<InportBlock*> all{&first};
        all.insert(all.end(), more.begin(), more.end());
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Block indices start at 1, so four inports get 1 to 4 in argument order. That order
            // decides the order of the merged elements, which the tests compare exactly.
            auto modeled = im::PortBlock::create(model, boost::uuids::random_generator()());
            modeled->setIndex(static_cast<int>(i) + 1);
            modeled->setVNBlock(all[i]);
            // The relation is set up from both sides: the modelled block knows its port and its
            // inport, and the inport is given the modelled block, the composite mark and its
            // element path.
            modeled->setPort(definition);
            all[i]->setModeledBlock(modeled);
            all[i]->setIsComposite(true);
            all[i]->setElement(elements[i]);
        }
    }
    // The model is declared before the definition because members are initialised in declaration
    // order, and the definition is created from the model.
    mdf::core::Model model;
    im::PortDefinition definition;
};

// The names are those of the direct children, in stored order. Deeper levels need a call on the
// child, as is done for the node a below.
std::vector<std::u16string> namesOf(const VnSigHierInfo& node)
{
    std::vector<std::u16string> names;
    for (const VnSigHierInfo& e : node.elements) {
        names.push_back(e.name);
    }
    return names;
}

TEST_F(InportCompileTimeTest, ACompositeInputMergesItsElementsOntoTheSubsystemInput)
{
    // Composite ports depend on this feature value, which is held for the scope of the test, so it
    // has to be set before the composite is built and initialised.
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    auto ss = b.subsystem(u"S", 1, 0); // unconnected: the subsystem's input sources the elements
    auto& first = dynamic_cast<InportBlock&>(*ss.inport(0));
    InportBlock second(&b.blockContext());
    InportBlock third(&b.blockContext());
    InportBlock unnamed(&b.blockContext());
    // The paths are merged in this order. "a.y" creates a with child y, "b" adds a second top
    // node, "a.x" joins the existing a as its second child, and the empty path adds nothing. The
    // result is a, b on top and y, x below a.
    const CompositeInput port(first, {&second, &third, &unnamed}, {u"a.y", u"b", u"a.x", u""});
    vnPort* input = ss.block->getGrInputPort(0);

    first.InitGrSigHierAndBusTypePropInfo();
    const VnSigHierInfo* merged = VnSigHierPropAPI::GetCompiledSigHierInfo(input);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->name, u"");
    EXPECT_EQ(namesOf(*merged), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(namesOf(merged->elements[0]), (std::vector<std::u16string>{u"y", u"x"}));
    // Leaves are grounded at the port where the hierarchy is merged, here the subsystem's
    // unconnected input. This index picks x, the child added by the third inport.
    EXPECT_EQ(merged->elements[0].elements[1].groundSource, input);
    EXPECT_EQ(merged->elements[1].groundSource, input);
    // The inport's own element "a.y" takes its part: the leaf y, grounded at the subsystem input.
    const VnSigHierInfo* own = VnSigHierPropAPI::GetCompiledSigHierInfo(first.getGrOutputPort(0));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name, u"y");
    EXPECT_FALSE(own->isBusSignal());
    EXPECT_EQ(own->groundSource, input);

    // An inport of the empty element takes the whole merged hierarchy.
    first.setElement(u"");
    // Moving "a.y" from the first inport to the last changes the merge order to "", "b", "a.x",
    // "a.y". Node b is now created before a, so the expected top names are b, a, the reverse of
    // before.
    unnamed.setElement(u"a.y");
    first.InitGrSigHierAndBusTypePropInfo();
    own = VnSigHierPropAPI::GetCompiledSigHierInfo(first.getGrOutputPort(0));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(namesOf(*own), (std::vector<std::u16string>{u"b", u"a"}));

    // Once the diagram is compiled, nothing is merged any more.
    VnSigHierPropAPI::CacheCompiledSigHierInfo(input, nullptr);
    // The cached hierarchy was reset to null just above, so a null after the next initialisation
    // means that it wrote nothing, not that an old result was left alone.
    b.compile();
    first.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(input), nullptr);
}

TEST_F(InportCompileTimeTest, ACompositeInputDrivenByAGroundMergesOntoTheGroundOnly)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    auto& ground = b.block(GROUND_BLOCK, u"G", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    b.connect(ground, 0, *ss.block, 0);
    auto& first = dynamic_cast<InportBlock&>(*ss.inport(0));
    InportBlock second(&b.blockContext());
    const CompositeInput port(first, {&second}, {u"a", u"b"});
    // The inport learns its driver from this graphical query, so the Ground has to be scripted as
    // the answer besides being connected in the diagram.
    contexts.graphical.rec.answer<VNBlock*>("getSubsystemInputDriver", &ground);

    first.InitGrSigHierAndBusTypePropInfo();
    const VnSigHierInfo* merged = VnSigHierPropAPI::GetCompiledSigHierInfo(ground.getGrOutputPort(0));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(namesOf(*merged), (std::vector<std::u16string>{u"a", u"b"}));
    // With a Ground as driver the merged hierarchy and its ground sources move to the Ground's
    // output port. The subsystem input and the inport's own output get nothing, unlike in the
    // unconnected case.
    EXPECT_EQ(merged->elements[0].groundSource, ground.getGrOutputPort(0));
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(ss.block->getGrInputPort(0)), nullptr);
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(first.getGrOutputPort(0)), nullptr);

    // A commented Ground drives nothing, and a connected input without one merges nothing.
    ground.setCommentedStatus(2);
    VnSigHierPropAPI::CacheCompiledSigHierInfo(ground.getGrOutputPort(0), nullptr);
    // The script still names the Ground as the driver and its cached hierarchy was reset before
    // this call, so the null results come from the commented status alone.
    first.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(ground.getGrOutputPort(0)), nullptr);
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(ss.block->getGrInputPort(0)), nullptr);
}

// After propagation, an inport fed by a function-call source must run at the source's rate, unless
// its compiled sample time is asynchronous (7) or inherited (12).
TEST_F(InportCompileTimeTest, AFunctionCallSourceOfAnotherRateFailsUnlessTheInportIsAsyncOrInherited)
{
    namespace st = vnexec::execspec::sampletime;
    using Handle = VnGrClasses::VNContext::SampleTimeHandle;
    const std::string fails = "Vantric:blocks:InportCannotSpecifyTSForFcnCallSignal";
    // The inport's pre-compiled period is compared with the caller's 0.1. The first row fails
    // because 0.2 differs. The next two keep 0.2 and pass through their compiled sample time, the
    // fourth passes because the periods agree, and the last because the signal is no function
    // call.
    struct Case {
        double inportPeriod;
        bool allFcnCalls;
        Handle compiled;
        std::string expected;
    };
    const Case cases[] = {
        {0.2, true, st::SampleTime::create(0.2, 0.0), fails},
        {0.2, true, st::InheritedSampleTime::getInstance(), ""},
        {0.2, true, st::GenericAsyncSampleTime::getInstance(), ""},
        {0.1, true, st::SampleTime::create(0.1, 0.0), ""},  // the caller's own rate
        {0.2, false, st::SampleTime::create(0.2, 0.0), ""}, // not a function-call signal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inportPeriod) + " " + std::to_string(c.allFcnCalls) + " " +
                     std::to_string(c.compiled->getKind()));
        lbtest::LangBlocksHost host;
        vntest::DiagramBuilder& d = host.builder();
        auto& caller = d.block(CONSTANT_BLOCK, u"F", 0, 1);
        auto ss = d.subsystem(u"S", 1, 0);
        d.connect(caller, 0, *ss.block, 0);
        auto& in = dynamic_cast<InportBlock&>(*ss.inport(0));
        caller.setPreCompBlockRateSpec(0.1, 0.0);
        // The third value is rate type 4, periodic, so the period counts as a specified rate and
        // not as an inherited one.
        in.setPreCompRate({c.inportPeriod, 0.0, 4});
        d.compile();
        // The function-call marking is compiled data of the caller's output, so it is set after
        // compiling; it decides whether the rates are compared.
        caller.setCompAllElsFcnCalls(0, c.allFcnCalls);
        // The exemption for asynchronous and inherited inports looks at this compiled sample time,
        // not at the pre-compiled rate, so the two can be varied separately in the table.
        contexts.engine.rec.answer<Handle>("getCompiledBlockSampleTime", c.compiled);
        std::u16string text;
        EXPECT_EQ(raisedBy([&] { in.DoPostPropagationTasks(); }, &text), c.expected);
        if (!c.expected.empty()) {
            EXPECT_NE(text.find(in.getFullPath(false)), std::u16string::npos);
        }
    }
}

// The unit, bus-object and message queries, the unit interface, and naming a bus object.
TEST_F(InportCompileTimeTest, UnitsBusObjectsAndMessagesOfAnInport)
{
    InportBlock& root = rootInport();
    root.setGrParamValue(P::UNIT, u"m/s");
    // The second argument decides whether a bus object is taken into account. With none set yet,
    // the unit parameter is returned even for true.
    EXPECT_EQ(InportGetUnits(&root, true), u"m/s");
    EXPECT_FALSE(InportOutputBusAsStruct(&root));

    ASSERT_EQ(InportSetBusObject(&root, "Sensors"), nullptr);
    // Setting the bus object writes the output data type with the prefix "Bus: ", and reading the
    // name takes the prefix off again, so callers pass and receive the bare name "Sensors".
    EXPECT_EQ(root.getGrParamUValue(P::OUT_DATA_TYPE_STR, false), u"Bus: Sensors");
    EXPECT_EQ(InportGetBusObjectName(&root).ustring(), u"Sensors");
    EXPECT_EQ(InportGetUnits(&root, true), u"") << "the bus object's units take precedence";
    EXPECT_EQ(InportGetUnits(&root, false), u"m/s");
    EXPECT_FALSE(InportOutputBusAsStruct(&root));
    root.setGrBooleanParamValue(P::BUS_OUTPUT_AS_STRUCT, true);
    // Two things are needed here, a bus object and the parameter. The checks before this one show
    // false with neither, and false with the bus object alone.
    EXPECT_TRUE(InportOutputBusAsStruct(&root));
    EXPECT_EQ(GetInputPortNumber(&root), 1);
    // A parameter that holds no text is refused.
    vnsvDiagnosticImpl* refused = vnlb::BlockSetBusObjectName(&root, P::OUTPUT_FUNCTION_CALL, "Sensors");
    // A parameter of the wrong kind gives a diagnostic that the caller owns, not an exception, so
    // it has to be discarded after reading.
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->items.front().identifier(), "Vantric:General:InternalError");
    VNBlock::DiscardDiagnostic(refused);

    // The unit interface reads and resets the cached unit.
    vn_propagation::UnitEngInterface& units = root;
    units.setUnitId(7);
    EXPECT_EQ(units.getUnitId(), 7);

    // A root message inport; an inner one never is.
    EXPECT_FALSE(root.isRootMessageInport());
    root.setGrBooleanParamValue(P::OUTPUT_MESSAGE, true);
    EXPECT_TRUE(root.isRootMessageInport());
    auto ss = b.subsystem(u"S", 1, 0);
    InportBlock& inner = innerInport(ss);
    inner.setGrBooleanParamValue(P::OUTPUT_MESSAGE, true);
    // The same parameter is set as on the root inport, so the difference in the answer comes from
    // the block's place in the diagram.
    EXPECT_FALSE(inner.isRootMessageInport());
    b.compile();
    inner.setCompMessageMode(2);
    EXPECT_EQ(inner.getCompOutputPortRecord(0).messageMode, 2);

    // The bus-source walk is the block context's.
    const std::vector<vnPort*> onward{ss.block->getGrInputPort(0)};
    b.blockContext().rec.answer("busSourcePropWalkThru", onward);
    // The context's answer has to come back unchanged, and the count of one shows that it was
    // asked and that the inport did no walk of its own.
    EXPECT_EQ(inner.busSourcePropWalkThru(inner.getGrOutputPort(0), nullptr, 0), onward);
    EXPECT_EQ(b.blockContext().rec.count("busSourcePropWalkThru"), 1u);
}

// Vector mode 0 on every pre-compile path that is not a bus source: a root function-call inport,
// a connected subsystem inport with a bus object, and one without, before and after its dialog
// has been evaluated.
TEST_F(InportCompileTimeTest, EveryPreCompilePathWritesVectorMode0)
{
    InportBlock& call = rootInport();
    call.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
    auto& src = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    auto bus = b.subsystem(u"B", 1, 0);
    b.connect(src, 0, *bus.block, 0);
    InportBlock& withBus = innerInport(bus);
    withBus.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: B");
    auto plain = b.subsystem(u"P", 1, 0);
    InportBlock& without = innerInport(plain);
    // These three conditions pin the path that each inport takes, so a change in how an inport is
    // classified fails here instead of quietly testing one path twice.
    ASSERT_TRUE(IsRootInportFcnCall(&call));
    ASSERT_FALSE(InportIsABusSource(&withBus));
    ASSERT_FALSE(InportGetBusObjectName(&withBus).empty());
    // The mode is set to 1 first, so reading 0 afterwards proves that the pre-compile step wrote
    // it. Without that, a step that skipped the write could pass on a value that was 0 already.
    const auto vectorMode = [](InportBlock& in) {
        in.setPreCompVectorMode(1);
        in.InitOrCheckPreCompileData();
        return in.getPreCompVectorMode();
    };
    EXPECT_EQ(vectorMode(call), 0);
    EXPECT_EQ(vectorMode(withBus), 0);
    EXPECT_EQ(vectorMode(without), 0);
    // Evaluating the dialog can send the step down a different branch, so the inport without a bus
    // object is checked again on the same diagram.
    evaluate(without);
    EXPECT_EQ(vectorMode(without), 0);
}

// Without a bus object and without dialog attributes the output is left to propagation; in a
// callable-function subsystem its dimensions mode is 0 all the same; latching forbids constant
// sample times.
TEST_F(InportCompileTimeTest, PreCompiledAttributesWithoutABusObject)
{
    auto plain = b.subsystem(u"P", 1, 0);
    InportBlock& in = innerInport(plain);
    in.InitOrCheckPreCompileData();
    const VNPreCompPortRecord& record = in.getGrOutputPort(0)->preComp();
    // DYN_DIMS and the -1 values below mean "not decided here", which lets propagation fill them
    // in. A fixed value at this point would count as specified by the block.
    EXPECT_EQ(record.dims, VnDims::DYN_DIMS);
    EXPECT_EQ(record.dimensionsMode, -1);
    EXPECT_EQ(record.dataType, -1);
    EXPECT_EQ(record.frameData, -1);
    EXPECT_TRUE(in.getPreCompNDSignalCompliant());
    EXPECT_EQ(in.getPrecompDisallowConstTs(), 0);
    EXPECT_NE(in.getPreCompFlags() & 0x4000u, 0u);
    in.setLatchInput(VN_INPORT_LATCH_OUTSIDE_DELAY);
    // The step is run again because the ban on constant sample times is worked out there; changing
    // the latch setting alone does not update it.
    in.InitOrCheckPreCompileData();
    EXPECT_EQ(in.getPrecompDisallowConstTs(), 1);

    auto callable = b.subsystem(u"F", 1, 0);
    auto& trigger = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"f", callable.graph);
    trigger.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    trigger.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
    // Registering the trigger as the graph's control port completes the setup: together with the
    // function-call trigger type and the function parameter it makes the subsystem a callable
    // function.
    callable.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &trigger);
    InportBlock& argument = innerInport(callable);
    argument.InitOrCheckPreCompileData();
    EXPECT_EQ(argument.getGrOutputPort(0)->preComp().dimensionsMode, 0);
    // The dimensions mode alone is fixed to 0 for a function argument; the data type is still left
    // to propagation, as for the plain subsystem.
    EXPECT_EQ(argument.getGrOutputPort(0)->preComp().dataType, -1);
}

} // namespace
