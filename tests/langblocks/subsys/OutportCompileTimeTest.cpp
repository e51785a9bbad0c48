// The Outport's compile-time behaviour: the pre-compiled attributes of its input, the export-function
// rule, the data-type setter at the root and in owners of both kinds, the propagation hook's conflict
// table, the dimensions fixed before propagation and the post-propagation tasks.

#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/PropMgr.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using P = OutportBlockPrmDescs;
using TypesProp = vn_propagation::PropMgr::TypesProp;

// Takes root and nested Outports through the compile steps one call at a time: the attributes
// fixed before compilation, the setters and the propagation hook that carry values to the owner's
// output port, and the tasks after propagation. Tests that set compiled port values themselves
// call b.compile() first. Services the Outport asks are answered by scripted recorders. Failures
// arrive in two ways: raisedBy catches a thrown diagnostic and identifierOf consumes a returned
// one, and both give the first item's identifier, or an empty string when nothing went wrong.
template <class F>
std::string raisedBy(F&& f)
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.diagnostic().items.at(0).identifier();
    }
    return std::string();
}

// Takes over the diagnostic: the identifier is copied before the discard, and the caller must not
// use the pointer afterwards. Null, the answer for success, gives an empty string.
std::string identifierOf(vnsvDiagnosticImpl* diagnostic)
{
    const std::string id = diagnostic == nullptr ? std::string() : diagnostic->items.at(0).identifier();
    vnsvDiscardDiagnostic(diagnostic);
    return id;
}

using PropRun = proptest::ModeRun;

class OutportCompileTimeTest : public lbtest::LangBlocksTest {
protected:
    // The cast to a reference throws std::bad_cast for any other block type, so callers need no
    // null check, unlike the tests that cast a nested Outport to a pointer.
    OutportBlock& rootOutport(const std::u16string& name = u"Out1")
    {
        return dynamic_cast<OutportBlock&>(b.add(OUTPORT_BLOCK, name, 1, 0, &b.root()));
    }
    VNRootBD& diagram() { return b.diagram(); }
    vntest::ScopedEngineContexts contexts;
    lbtest::HookLog log;
};

TEST_F(OutportCompileTimeTest, PreCompiledInputFollowsTheDialogCache)
{
    OutportBlock& out = rootOutport();
    // Never evaluated: everything unset, dynamic dimensions.
    out.mDlgSettingsValid = false;
    // A type is cached on purpose while the settings count as invalid: the -1 read below shows
    // that the cache is ignored in that state.
    out.mDlgDataTypeId = VN_DTYPE_INT8;
    out.InitOrCheckPreCompileData();
    EXPECT_TRUE(out.getPreCompInputPortDims(0).isDynamic());
    EXPECT_EQ(out.getPreCompInputPortDataType(0), -1);
    EXPECT_EQ(out.getGrInputPort(0)->preComp().unit, -1);
    EXPECT_TRUE(out.getPreCompDirectFeedthrough());
    EXPECT_NE(out.getPreCompFlags() & 0x4000U, 0U);

    // Evaluated: the cache's values.
    out.mDlgSettingsValid = true;
    out.mDlgDims = VnDims(3);
    out.mDlgUnitId = 5;
    out.mDlgComplexity = 0;
    out.InitOrCheckPreCompileData();
    EXPECT_EQ(out.getPreCompInputPortDims(0).getWidth(), 3);
    EXPECT_EQ(out.getPreCompInputPortDataType(0), VN_DTYPE_INT8);
    EXPECT_EQ(out.getGrInputPort(0)->preComp().unit, 5);
    EXPECT_EQ(out.getGrInputPort(0)->preComp().complexity, 0);

    // A bus data type: type, symbolic dimensions and complexity left open, unit 0.
    const int bus = diagram().getDataTypeTable().registerDataType("BusT", 0);
    diagram().getDataTypeTable().getDataType(bus)->isBus = true;
    // Unit 5, complexity 0 and width 3 are still cached from the step before, so the unit 0 and
    // the -1 values below show that a bus type overrides the cache instead of reading it.
    out.mDlgDataTypeId = bus;
    out.InitOrCheckPreCompileData();
    EXPECT_EQ(out.getPreCompInputPortDataType(0), -1);
    EXPECT_EQ(out.getGrInputPort(0)->preComp().unit, 0);
    EXPECT_EQ(out.getGrInputPort(0)->preComp().complexity, -1);
    EXPECT_EQ(out.getGrInputPort(0)->preComp().symbolicDims, -1);

    // The reset-when-disabled bit disallows a constant sample time.
    out.mDlgDataTypeId = 0;
    out.mFlags = OutportBlock::FLAG_RESET_WHEN_DISABLED;
    out.InitOrCheckPreCompileData();
    EXPECT_EQ(out.getPrecompDisallowConstTs(), 1);
}

TEST_F(OutportCompileTimeTest, ARootOutputOfAnExportFunctionModelInheritsItsRate)
{
    OutportBlock& out = rootOutport();
    diagram().setIsExportFcnDiagram(true);
    out.mDlgSettingsValid = true;
    // A period of 0.1 set on the block is refused in an export-function diagram. The default-built
    // RateSpec further down is the inherited rate and passes.
    out.setEvaledRateSpec(vnexec::execspec::rate::RateSpec{0.1, 0.0, 4});
    EXPECT_EQ(raisedBy([&] { out.InitOrCheckPreCompileData(); }),
              "Vantric:FcnCall:InvalidSampleTimeSetOnRootDataOutportInExpFcnMdl");
    out.setEvaledRateSpec(vnexec::execspec::rate::RateSpec{});
    EXPECT_EQ(raisedBy([&] { out.InitOrCheckPreCompileData(); }), "");
    b.compile();
    out.initSampleTimes();
    // A block without sampling information counts as having no registrations. Either way the root
    // output must not have registered a rate of its own.
    EXPECT_EQ(out.getSamplingInfo() == nullptr ? 0 : out.getSamplingInfo()->numBlockRateRegistrations(), 0);
}

TEST_F(OutportCompileTimeTest, TheDataTypeSetterGuardsActionAndFunctionCallSignals)
{
    OutportBlock& root = rootOutport();
    auto nonVirtual = b.subsystem(u"N", 0, 1);
    // The last argument makes the owner virtual, which is the only difference from N and decides
    // whether the action type may pass.
    auto virtualSs = b.subsystem(u"V", 0, 1, nullptr, true);
    auto* inner = dynamic_cast<OutportBlock*>(nonVirtual.outport(0));
    auto* passing = dynamic_cast<OutportBlock*>(virtualSs.outport(0));
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(passing, nullptr);
    b.compile();
    struct Case {
        OutportBlock* block;
        int dataType;
        std::string expected;
    };
    // Type 12 is the action type and 9 the function-call type. The root accepts neither, an
    // Outport in a non-virtual owner refuses only the action type, and one in a virtual owner lets
    // it through. The plain type 0 at the root shows that the guard does not stop ordinary
    // signals.
    const Case cases[] = {
        {&root, 12, "Vantric:blocks:RootOutportBlkInvActionInput"},
        {&root, 9, "Vantric:FcnCall:RootOutportCannotAcceptFcnCall"},
        {inner, 12, "Vantric:blocks:InvInterSysActionConnection"},
        {inner, 9, ""},
        {passing, 12, ""},
        {&root, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " for " + std::to_string(c.dataType));
        // The cases run in order on shared blocks, and accepted values stay behind for the
        // assertions after the loop. For inner, the refused 12 comes before the accepted 9, so its
        // owner must end with 9.
        EXPECT_EQ(raisedBy([&] { c.block->setCompInputPortDataTypeFcn(0, c.dataType); }), c.expected);
    }
    // The virtual owner's output port takes the action type.
    EXPECT_EQ(virtualSs.block->getCompOutputPortDataType(0), 12);
    EXPECT_EQ(passing->getCompInputPortDataType(0), 12);
    EXPECT_EQ(nonVirtual.block->getCompOutputPortDataType(0), 9);
    // The unit goes to both sides; symbolic dimensions only to the owner.
    inner->setCompInputPortUnitFcn(0, 4);
    EXPECT_EQ(inner->getCompInputPortUnit(0), 4);
    EXPECT_EQ(nonVirtual.block->getCompOutputPortUnit(0), 4);
    inner->setCompInputPortSymbolicDimsFcn(0, 7);
    EXPECT_EQ(nonVirtual.block->getCompOutputPortSymbolicDims(0), 7);
    // Still -1, the unset value: the 7 went to the owner's port and was not kept on the Outport
    // itself.
    EXPECT_EQ(inner->getCompInputPortSymbolicDims(0), -1);
}

TEST_F(OutportCompileTimeTest, MixedValuesAtAnOutportThatKeepsItsOwnValueFail)
{
    OutportBlock& root = rootOutport();
    struct Case {
        TypesProp::vnPropSignal mode;
        bool virtualBus;
        std::string expected;
    };
    // A virtual bus at the input selects a different message for data type and for symbolic
    // dimensions. A mixed unit is no conflict and raises nothing.
    const Case cases[] = {
        {TypesProp::DATA_TYPE, false, "Vantric:DataType:InputPortCannotAcceptMixedDataType"},
        {TypesProp::DATA_TYPE, true, "Vantric:DataType:InputPortCannotAcceptMixedDataTypeVirtualBus"},
        {TypesProp::COMPLEXITY, false, "Vantric:DataType:InputPortCannotAcceptMixedSignal"},
        {TypesProp::SYMBOLIC_DIMS, false, "Vantric:SymbolicDims:PortCannotAcceptMixedSymbolicDims"},
        {TypesProp::SYMBOLIC_DIMS, true, "Vantric:SymbolicDims:PortCannotAcceptMixedSymbolicDimsVirtualBus"},
        {TypesProp::UNIT, true, ""},
    };
    // Only its address matters, as a handle that is not null; being static, it stays valid however
    // long the recorder keeps the answer.
    static int handle = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Scripted anew for each case. The handle is returned through the third argument, null
        // meaning that no virtual bus is there, while the null return value reports success.
        contexts.engine.rec.answerWith("getVirtualBusAtInput", [&](const vntest::RecordedCall& call) {
            *call.arg<void**>(2) = c.virtualBus ? &handle : nullptr;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        PropRun r(b, c.mode);
        // The two entries carry the values 0 and 2. They differ, so the input has no single value,
        // and the hook must either raise the conflict or settle on a common value.
        EXPECT_EQ(raisedBy([&] { root.SetCompInputPortTypePropInfoHelper(&root, 0, r.list({{1, 0}, {1, 2}}), c.mode,
                                                                        r.run.getBlocksQ(), r.run); }),
                  c.expected);
    }
    // The mixed unit became 0; every handle asked for was released.
    EXPECT_EQ(root.getCompInputPortUnit(0), 0);
    // The cases that throw are counted too, so a handle has to be released before the exception
    // leaves the hook.
    EXPECT_EQ(contexts.engine.rec.count("releaseVirtualBusAtInput"), contexts.engine.rec.count("getVirtualBusAtInput"));
}

TEST_F(OutportCompileTimeTest, AVirtualOutportHandsAMixedValueOnToItsOwner)
{
    auto virtualSs = b.subsystem(u"V", 0, 1, nullptr, true);
    auto* out = dynamic_cast<OutportBlock*>(virtualSs.outport(0));
    ASSERT_NE(out, nullptr);
    PropRun r(b, TypesProp::DATA_TYPE);
    EXPECT_EQ(raisedBy([&] { out->SetCompInputPortTypePropInfoHelper(out, 0, r.list({{1, 0}, {1, 2}}), TypesProp::DATA_TYPE,
                                                                      r.run.getBlocksQ(), r.run); }),
              "");
    // The list is the same mixed one as in the test above, so the virtual owner alone makes the
    // difference: the value is passed on and no virtual bus is looked up.
    EXPECT_EQ(contexts.engine.rec.count("getVirtualBusAtInput"), 0U);
}

TEST_F(OutportCompileTimeTest, DimensionsBeforePropagationComeFromTheDialogOrTheInitialOutput)
{
    // Has to be registered before addControlPort below, which needs a factory for the enable port.
    b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
    auto ss = b.subsystem(u"S", 0, 1);
    b.addControlPort(ss, CONTROLPORT_ENABLE);
    auto* out = dynamic_cast<OutportBlock*>(ss.outport(0));
    ASSERT_NE(out, nullptr);
    b.compile();
    out->getCompInputPortRecord(0).dimensionsMode = 0;
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleMatrix(1, 3));
    // The scripted dialog evaluation captures this variable by reference, so each later assignment
    // changes what the next call sees without scripting a new answer.
    VnDims dialog = VnDims::DYN_DIMS;
    b.blockContext().rec.answerWith("evalPortBlockDialog", [&](const vntest::RecordedCall& call) {
        *call.arg<const VnPortBlockDialogDestinations*>(1)->dims = dialog;
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    // Inherited dialog dimensions take the initial output's.
    EXPECT_EQ(identifierOf(OutportPreDimsPropFcn(out)), "");
    // The dialog gives dynamic dimensions, so the 1 by 3 initial output decides and the width
    // becomes 3.
    EXPECT_EQ(out->getPreCompInputPortDims(0).getWidth(), 3);
    EXPECT_EQ(out->getPreCompVectorMode(), 1);
    // Dialog dimensions that agree stand.
    dialog = VnDims(3);
    EXPECT_EQ(identifierOf(OutportPreDimsPropFcn(out)), "");
    EXPECT_EQ(out->getPreCompInputPortDims(0).getWidth(), 3);
    // Each compares as 1 against the other: inconsistent, nothing set.
    dialog = VnDims(2);
    // Clears the width of 3 left by the previous call. Otherwise the last assertion of this step
    // could not tell whether the failing call wrote dimensions.
    out->setPreCompInputPortDims(0, VnDims::DYN_DIMS);
    EXPECT_EQ(identifierOf(OutportPreDimsPropFcn(out)), "Vantric:blocks:OutportBlockInconsistentDims");
    EXPECT_TRUE(out->getPreCompInputPortDims(0).isDynamic());
    // A scalar initial output leaves the dialog dimensions.
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleScalar(1.0));
    EXPECT_EQ(identifierOf(OutportPreDimsPropFcn(out)), "");
    EXPECT_EQ(out->getPreCompInputPortDims(0).getWidth(), 2);
}

TEST_F(OutportCompileTimeTest, AFunctionCallInputRegistersItsInitialOutputAsDouble)
{
    auto ss = b.subsystem(u"S", 0, 1);
    auto* out = dynamic_cast<OutportBlock*>(ss.outport(0));
    ASSERT_NE(out, nullptr);
    BDConfigSetInfo::getDebugComponent(diagram()).simplifiedInitMode = false;
    b.compile();
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleScalar(0.0));
    // Type 9 is the function-call type, which is not used for the stored initial output: the
    // parameter registered below gets type 0, double.
    out->setCompInputPortDataType(0, 9);
    out->setCompInputPortComplexSignal(0, 0);
    out->DoPostPropagationTasks();
    ASSERT_EQ(out->getCompNumRTPs(), 1);
    EXPECT_EQ(out->getCompRTP(0).dataType, 0);
    EXPECT_FALSE(out->getCompRTP(0).untyped);
    EXPECT_EQ(out->getCompRTP(0).codeIdentifier, "Y0");
    // Only the registered parameter is switched to double; the element size still follows the
    // input's own type 9.
    EXPECT_EQ(out->mOutputElementSize, static_cast<int>(vnuDataTypeElementSize(9)));

    // An int8 input: registered with the input's type; a latch-driven Outport registers none.
    out->setCompInputPortDataType(0, VN_DTYPE_INT8);
    // Run again on the same block: entry 0 now carries the int8 type, so the registration is made
    // afresh and not added behind the old one.
    out->DoPostPropagationTasks();
    EXPECT_EQ(out->getCompRTP(0).dataType, VN_DTYPE_INT8);
    EXPECT_EQ(out->mOutputElementSize, 1);
    contexts.engine.rec.answer("isDrivenThroughFcnCallLatch", true);
    out->DoPostPropagationTasks();
    // The run before left one parameter registered. Zero therefore means that the old entry is
    // dropped, not merely that no new one is added.
    EXPECT_EQ(out->getCompNumRTPs(), 0);
}

TEST_F(OutportCompileTimeTest, PostPropagationSetsTheElementSizeAndTheCompiledFlags)
{
    OutportBlock& out = rootOutport();
    b.compile();
    // The size moves through three stages: -1 before the tasks have run, 0 when the type is known
    // but the complexity is not, and 8 for a real double.
    EXPECT_EQ(out.mOutputElementSize, -1);
    // Unset complexity: nothing to copy.
    out.setCompInputPortDataType(0, VN_DTYPE_DOUBLE);
    out.DoPostPropagationTasks();
    EXPECT_EQ(out.mOutputElementSize, 0);
    out.setCompInputPortComplexSignal(0, 0);
    out.DoPostPropagationTasks();
    EXPECT_EQ(out.mOutputElementSize, 8);
    EXPECT_EQ(out.getCompNumRTPs(), 0) << "a root Outport has no owner to hold an initial output";
    EXPECT_TRUE(out.testCompFlag(std::uint64_t{1} << 21));
    EXPECT_TRUE(out.testCompFlag(std::uint64_t{1} << 9));
    EXPECT_TRUE(out.getCompInputPortAcceptExprInXCG(0));
    EXPECT_EQ(out.getCompForceEmitLevel(), 2);
    EXPECT_NE(out.getCompFlags2() & 0x8U, 0U);
    // A bus object is checked against the signal.
    out.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: BusT");
    out.DoPostPropagationTasks();
    // The tasks ran twice before without a bus object, so a count of one shows that those runs
    // made no such check.
    ASSERT_EQ(contexts.engine.rec.count("checkSignalAgainstBusObject"), 1U);
    // The service receives the bare name: the "Bus: " in front of it is cut off the parameter
    // text.
    EXPECT_EQ(contexts.engine.rec.last("checkSignalAgainstBusObject")->arg<std::string>(2), "BusT");
}

TEST_F(OutportCompileTimeTest, BusTypingFollowsConnectionAndBusObject)
{
    OutportBlock& root = rootOutport();
    auto ss = b.subsystem(u"S", 0, 1);
    auto* inner = dynamic_cast<OutportBlock*>(ss.outport(0));
    ASSERT_NE(inner, nullptr);
    // Unconnected, no bus object: not a bus, a transition.
    root.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(root.getPreCompInputPortBusType(0), 1);
    EXPECT_EQ(root.getGrInputPort(0)->preComp().busTypeTransition, 1);
    // Unconnected naming a bus object while the settings are kept: the signal must be a bus.
    root.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: BusT");
    // From here on the settings count as kept, which turns the unconnected input with a bus object
    // name from a tolerated state into an error.
    b.blockContext().rec.answer("querySimStatusSetting", true);
    EXPECT_EQ(raisedBy([&] { root.InitGrSigHierAndBusTypePropInfo(); }), "Vantric:blocks:IncomingSignalIsNotABus");
    // Connected: a root Outport naming a bus object takes a non-virtual bus, one inside takes any.
    auto& src = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    // With a source connected, the same call that raised the error above now goes through,
    // although the bus object name has not changed.
    b.connect(src, 0, root, 0);
    root.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(root.getPreCompInputPortBusType(0), 3);
    EXPECT_EQ(root.getGrInputPort(0)->preComp().busTypeTransition, 0);
    BusTypeRelationDataBase database;
    root.initBlockBusTypeFcn(&database);
    ASSERT_EQ(database.getEntries().size(), 1U);
    EXPECT_EQ(database.getEntries()[0].kind, BusTypeRelationDataBase::INPUT_NON_VIRTUAL_BUS);
    // Nothing is connected to this Outport and it names no bus object, so it is entered as a
    // non-bus signal. The call appends to the database: the root's entry stays at index 0 and this
    // one follows at 1.
    inner->initBlockBusTypeFcn(&database);
    ASSERT_EQ(database.getEntries().size(), 2U);
    EXPECT_EQ(database.getEntries()[1].kind, BusTypeRelationDataBase::NON_BUS_SIGNAL);
}

TEST_F(OutportCompileTimeTest, TheWalkContinuesAtTheOwnersOutputPort)
{
    auto ss = b.subsystem(u"S", 0, 2);
    // The second Outport is used so that a walk that always continued at output port 0 would be
    // found out: the token must name port 1.
    auto* second = dynamic_cast<OutportBlock*>(ss.outport(1));
    OutportBlock& root = rootOutport();
    ASSERT_NE(second, nullptr);
    VNConnectionInfoToken token;
    second->walkThroughToOutputFcn(0, &token, false);
    ASSERT_EQ(token.GetNumberOfBlocks(), 1);
    EXPECT_EQ(token.GetBlock(0), ss.block);
    EXPECT_EQ(token.GetPort(0), 1);
    VNConnectionInfoToken none;
    // A root Outport has no owner to continue at, so the walk ends and the token stays empty.
    root.walkThroughToOutputFcn(0, &none, false);
    EXPECT_EQ(none.GetNumberOfBlocks(), 0);
}

} // namespace

namespace {

// A root Outport that names a bus object takes its input's attributes from the bus object: its
// sample time (a clash names the BusObject parameter's text), scalar [1 1] dimensions with a warning
// for an array of buses while strict bus mode is off, the dialog dimensions when it is on.
TEST_F(OutportCompileTimeTest, ARootBusObjectOutportTakesTheBusObjectsAttributes)
{
    OutportBlock& out = rootOutport();
    const int bus = diagram().getDataTypeTable().registerDataType("BusT", 0);
    diagram().getDataTypeTable().getDataType(bus)->isBus = true;
    out.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: BusT");
    out.setGrParamValue(P::BUS_OBJECT, u"BusT");
    out.mDlgSettingsValid = true;
    out.mDlgDataTypeId = bus;
    // A width of 3 with a bus type makes this an array of buses, the case that the strict bus
    // setting treats in two ways.
    out.mDlgDims = VnDims(3);
    // The scripted service writes the bus object's rate, with a period of 0.2, through its fifth
    // argument; the null return value means that it found no error of its own.
    contexts.engine.rec.answerWith("checkBusObjectSampleTime", [](const vntest::RecordedCall& call) {
        *call.arg<vnexec::execspec::rate::RateSpec*>(4) = vnexec::execspec::rate::RateSpec{0.2, 0.0, 4};
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    // An inherited dialog rate takes the bus object's.
    vnsv::clearRecordedWarnings();
    // Strict bus mode off: the array is reduced to [1 1], in spite of the cached width of 3, and
    // one warning is recorded. The list was emptied just before, so the count below belongs to
    // this call.
    diagram().setStrictBusMsg(0);
    out.InitOrCheckPreCompileData();
    EXPECT_EQ(out.getPreCompBlockRateSpec().period, 0.2);
    EXPECT_TRUE(out.getPreCompReqInputSampleTimeMatch());
    EXPECT_EQ(out.getPreCompInputPortDims(0).getNumDims(), 2);
    EXPECT_EQ(out.getPreCompInputPortDims(0).getWidth(), 1);
    EXPECT_EQ(out.getGrInputPort(0)->preComp().complexity, 0);
    ASSERT_EQ(vnsv::recordedWarnings().size(), 1U);
    EXPECT_EQ(vnsv::recordedWarnings()[0].items.at(0).identifier(), "Vantric:Bus:StrictBusRequiredForAOBWarn");
    // Strict: an array of buses needs a non-virtual bus output; with it, the dialog dimensions.
    diagram().setStrictBusMsg(2);
    EXPECT_EQ(raisedBy([&] { out.InitOrCheckPreCompileData(); }), "Vantric:blocks:OutportRequiresNVBusForAOB");
    // The only change since the refusal above. With a non-virtual bus output the array is allowed,
    // and the width of 3 comes through.
    out.setGrParamValue(P::BUS_OUTPUT_AS_STRUCT, u"on");
    out.InitOrCheckPreCompileData();
    EXPECT_EQ(out.getPreCompInputPortDims(0).getWidth(), 3);
    // A dialog rate of its own that differs from the bus object's clashes.
    out.setEvaledRateSpec(vnexec::execspec::rate::RateSpec{0.1, 0.0, 4});
    // Declared outside the try block and left empty if nothing is thrown, so the search for "BusT"
    // below fails the test in that case as well.
    std::u16string text;
    try {
        out.InitOrCheckPreCompileData();
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.at(0).identifier(), "Vantric:Engine:BlockBusObjectTsClash");
        text = e.diagnostic().items.at(0).text();
    }
    EXPECT_NE(text.find(u"BusT"), std::u16string::npos);
    // The recorded warnings live outside the fixture, so they are emptied again and later tests do
    // not count them.
    vnsv::clearRecordedWarnings();
}

} // namespace
