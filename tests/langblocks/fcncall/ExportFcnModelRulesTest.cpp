// Which diagrams are export-function models, which blocks may stand at their root level, and the
// union-rate errors of their blocks.

#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Subsystem = vntest::DiagramBuilder::Subsystem;

// The tests pick block types by number; the cast checks nothing, so a mistyped code still compiles
// and simply makes a block of another type.
InternalBlockTypeEnum typeCode(int n)
{
    return static_cast<InternalBlockTypeEnum>(n);
}

// Each test builds a small root diagram through the helpers below, then asks VnFcnCallUtil for a
// verdict. The helpers set only the parameters that the rules depend on, so a test that needs
// another block property sets it itself after the block is made.
class ExportFcnModelRules : public lbtest::LangBlocksTest {
protected:
    // Casting to a reference makes a wrong block kind throw std::bad_cast at once, where a pointer
    // cast would hand back null.
    SubsystemBlock& subsystemOf(const Subsystem& ss) { return dynamic_cast<SubsystemBlock&>(*ss.block); }
    // Both kinds of subsystem get a function-call trigger; IS_VANTRIC_FUNCTION alone separates a
    // callable function (true) from an ordinary function-call subsystem (false). The trigger block
    // must exist before either parameter can be set on it.
    void addTrigger(const Subsystem& ss, bool callable)
    {
        auto& t = dynamic_cast<TriggerPortBlock&>(b.addControlPort(ss, CONTROLPORT_TRIGGER));
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
        t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, callable);
    }
    // The block name doubles as the function name, converted to a narrow string. The subsystem has
    // no data ports. Pass a graph as parent to nest the function, as the tests do with Group;
    // without one it takes part in the root-level classification.
    Subsystem callable(const std::u16string& name, vnGraph* parent = nullptr)
    {
        Subsystem ss = b.subsystem(name, 0, 0, parent);
        addTrigger(ss, true);
        subsystemOf(ss).getFcnCallArgSpecs().fFunctionName = ConvertUStringToStdString(name, true);
        return ss;
    }
    Subsystem fcnCallSubsystem(const std::u16string& name)
    {
        Subsystem ss = b.subsystem(name, 1, 1);
        addTrigger(ss, false);
        return ss;
    }
    // OUTPUT_FUNCTION_CALL is the one setting that distinguishes this block from the result of
    // plainInport, and the classification turns on it.
    VNBlock& rootFcnCallInport(const std::u16string& name, int number)
    {
        auto& in = dynamic_cast<NumberedPortBlock&>(b.add(INPORT_BLOCK, name, 0, 1, &b.root()));
        in.setPortNumber(number);
        in.setGrBooleanParamValue(InportBlockPrmDescs::OUTPUT_FUNCTION_CALL, true);
        return in;
    }
    VNBlock& plainInport(const std::u16string& name, int number)
    {
        auto& in = dynamic_cast<NumberedPortBlock&>(b.add(INPORT_BLOCK, name, 0, 1, &b.root()));
        in.setPortNumber(number);
        return in;
    }
    VNBlock& plainOutport(const std::u16string& name, int number)
    {
        auto& out = dynamic_cast<NumberedPortBlock&>(b.add(OUTPORT_BLOCK, name, 1, 0, &b.root()));
        out.setPortNumber(number);
        return out;
    }
    // Every output is optional, and a null pointer means the test does not look at it. The outputs
    // are filled independently of the return value: a false result can still come with inports,
    // tasks or a found function.
    bool classify(std::vector<VNBlock*>* inports = nullptr, std::vector<VNBlock*>* tasks = nullptr,
                  bool* callableFound = nullptr)
    {
        return VnFcnCallUtil::GetBdIsExportFcnMdlFull(&b.diagram(), inports, tasks, callableFound);
    }

    // As a member, this lives through the whole test body and is destroyed before the base
    // fixture's own members.
    vntest::ScopedEngineContexts contexts;
};

TEST_F(ExportFcnModelRules, AnEmptyRootGraphIsNotAnExportFunctionModel)
{
    // The outputs start with wrong contents on purpose: only a call that clears both lists and
    // resets the flag can satisfy the expectations below. Empty starting values would pass even if
    // the call never touched them.
    std::vector<VNBlock*> inports{&b.rootSubsystem()};
    std::vector<VNBlock*> tasks{&b.rootSubsystem()};
    bool found = true;
    EXPECT_FALSE(classify(&inports, &tasks, &found));
    EXPECT_TRUE(inports.empty());
    EXPECT_TRUE(tasks.empty());
    EXPECT_FALSE(found);
    // An empty root passes the block check, since it holds no block to reject. The false above
    // therefore comes from the absence of any function, not from an invalid block.
    EXPECT_TRUE(VnFcnCallUtil::GrCheckRootSystemForExpFcnGivenNoFcnCallRootInport(&b.root()));
}

TEST_F(ExportFcnModelRules, ARootFunctionCallInportMakesOneWhateverStandsBesideIt)
{
    VNBlock& in = rootFcnCallInport(u"In1", 1);
    VNBlock& gain = b.block(typeCode(50), u"Gain", 1, 1);
    // This precondition gives the test its meaning: the gain is rejected on its own, so the true
    // result below shows that the root inport outweighs it.
    ASSERT_FALSE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&gain));
    std::vector<VNBlock*> inports;
    bool found = true;
    EXPECT_TRUE(classify(&inports, nullptr, &found));
    EXPECT_EQ(inports, std::vector<VNBlock*>{&in});
    EXPECT_FALSE(found);
}

TEST_F(ExportFcnModelRules, CallableFunctionsCountOnlyInsideVirtualSubsystems)
{
    plainInport(u"In1", 1);
    plainOutport(u"Out1", 1);
    Subsystem group = b.subsystem(u"Group", 0, 0);
    callable(u"f", group.graph);
    bool found = false;
    EXPECT_TRUE(classify(nullptr, nullptr, &found));
    EXPECT_TRUE(found);

    // The same subsystem made atomic hides the function from the search.
    group.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    // Checks that the parameter change really altered the subsystem type before the next result is
    // read. The flag is still true from the first call, so the last expectation also proves that
    // it is reset.
    ASSERT_EQ(subsystemOf(group).getSubsystemType(), 3);
    EXPECT_FALSE(classify(nullptr, nullptr, &found));
    EXPECT_FALSE(found);
}

TEST_F(ExportFcnModelRules, CallableFunctionsBesideARejectedBlockAreNotOne)
{
    callable(u"f");
    EXPECT_TRUE(classify());
    // The same model passed one line earlier, so this block alone turns the result. The found flag
    // stays true, which means it reports the presence of a function and cannot stand in for the
    // verdict.
    b.block(typeCode(50), u"Gain", 1, 1);
    bool found = false;
    EXPECT_FALSE(classify(nullptr, nullptr, &found));
    EXPECT_TRUE(found);
}

TEST_F(ExportFcnModelRules, AnyAsyncTaskBlockAtTheRootMakesItNotOneAndIsStillReturned)
{
    VNBlock& in = rootFcnCallInport(u"In1", 1);
    callable(u"f");
    // The root now has both things that would otherwise qualify it, a function-call inport and a
    // callable function, yet the task block overrides them.
    VNBlock& task = b.block(typeCode(6), u"Task", 1, 1);
    std::vector<VNBlock*> inports;
    std::vector<VNBlock*> tasks;
    bool found = false;
    EXPECT_FALSE(classify(&inports, &tasks, &found));
    EXPECT_EQ(inports, std::vector<VNBlock*>{&in});
    EXPECT_EQ(tasks, std::vector<VNBlock*>{&task});
    EXPECT_TRUE(found);
}

TEST_F(ExportFcnModelRules, InactiveAndExcludedBlocksTakeNoPart)
{
    VNBlock& in = rootFcnCallInport(u"In1", 1);
    VNBlock& task = b.block(typeCode(6), u"Task", 1, 1);
    task.setCompIsInactive(true);
    EXPECT_TRUE(classify());
    // Reactivating the task leaves exclusion as the only reason it can be ignored in the second
    // half.
    task.setCompIsInactive(false);
    // The scripted answer is true for the task and false for every other block, so In1 must still
    // be found and returned.
    b.blockContext().rec.answerWith("isBlockExcluded", [&](const vntest::RecordedCall& c) {
        return c.arg<const VNBlock*>(0) == &task;
    });
    std::vector<VNBlock*> inports;
    EXPECT_TRUE(classify(&inports));
    EXPECT_EQ(inports, std::vector<VNBlock*>{&in});
}

TEST_F(ExportFcnModelRules, AWrapperBlockMakesItNotOneUnlessTheWrapperNeedsItsSpecialHandling)
{
    rootFcnCallInport(u"In1", 1);
    VNBlock& wrapper = b.block(typeCode(85), u"Wrapper", 0, 0);
    EXPECT_FALSE(classify());
    // The wrapper is recorded in the diagram even though the classification fails, so classify has
    // a side effect beyond its outputs.
    EXPECT_EQ(b.diagram().getExportFcnSILWrapperBlock(), &wrapper);

    b.diagram().setExportFcnSILWrapperRequiredSpecialHandling(true);
    {
        // The special-handling flag is not enough by itself; the periodic switch must be on too.
        // The braces end this override before the opposite one is made.
        vnfeature::ScopedValue off(*VNFEAT_ExportPeriodicFcnCall, 0);
        EXPECT_FALSE(classify()) << "the periodic switch is off";
    }
    vnfeature::ScopedValue periodic(*VNFEAT_ExportPeriodicFcnCall, 1);
    EXPECT_TRUE(classify());

    // The field keeps its block when a later classification meets none.
    wrapper.setCompIsInactive(true);
    // The result is dropped because only the stored field matters here. A non-null field does not
    // prove that the diagram still has an active wrapper.
    classify();
    EXPECT_EQ(b.diagram().getExportFcnSILWrapperBlock(), &wrapper);
}

TEST_F(ExportFcnModelRules, BlockValidityTable)
{
    struct Case {
        int type;
        bool valid;
    };
    const Case cases[] = {{20, true}, {21, true}, {22, true}, {80, true}, {113, true},
                          {145, true}, {50, false}, {104, false}, {6, false}};
    for (const Case& c : cases) {
        // The type number goes into the name to keep the blocks distinct, for example B20 and
        // B113.
        VNBlock& block = b.block(typeCode(c.type), u"B" + ConvertStdStringToUString(std::to_string(c.type), true), 1, 1);
        EXPECT_EQ(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&block), c.valid) << "type " << c.type;
    }
    EXPECT_TRUE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&plainInport(u"In1", 1)));
    EXPECT_TRUE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&plainOutport(u"Out1", 1)));

    // Type 50 is rejected in the table above, so the three blocks from here on are accepted for
    // another reason: first the synthesized flag, then the name in the type record while the type
    // code stays 50.
    VNBlock& synthesized = b.block(typeCode(50), u"Inserted", 1, 1);
    synthesized.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    EXPECT_TRUE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&synthesized));

    VNBlock& viewer = b.block(typeCode(50), u"Viewer", 1, 0);
    viewer.setTypeRecord(VNBlockTypeRecord::get(typeCode(50), vnsvString(u"MessageViewer")));
    EXPECT_TRUE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&viewer));
    VNBlock& manager = b.block(typeCode(50), u"Manager", 1, 0);
    manager.setTypeRecord(VNBlockTypeRecord::get(typeCode(50), vnsvString(u"vnMsgMgr")));
    EXPECT_TRUE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&manager));
}

TEST_F(ExportFcnModelRules, ARateTransitionIsValidOnlyWhileItsSwitchIsOn)
{
    // One block is judged twice, which shows that the switch is read at each check and not
    // remembered from when the block was made.
    VNBlock& rt = b.block(typeCode(104), u"RT", 1, 1);
    {
        vnfeature::ScopedValue on(*VNFEAT_ExportPeriodicFcnCallRTB, 1);
        EXPECT_TRUE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&rt));
    }
    vnfeature::ScopedValue off(*VNFEAT_ExportPeriodicFcnCallRTB, 0);
    EXPECT_FALSE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&rt));
}

TEST_F(ExportFcnModelRules, SubsystemValidity)
{
    Subsystem fc = fcnCallSubsystem(u"FC");
    Subsystem fn = callable(u"f");
    Subsystem atomic = b.subsystem(u"Atomic", 1, 1);
    // Without a trigger, an atomic subsystem is rejected as a unit, whereas the virtual Group is
    // judged by what it contains: valid with only g inside, invalid once a gain joins it.
    atomic.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    Subsystem group = b.subsystem(u"Group", 0, 0);
    callable(u"g", group.graph);
    EXPECT_TRUE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(fc.block));
    EXPECT_TRUE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(fn.block));
    EXPECT_FALSE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(atomic.block));
    EXPECT_TRUE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(group.block));
    // A virtual subsystem is as valid as the worst of its blocks.
    b.block(typeCode(50), u"Gain", 1, 1, group.graph);
    EXPECT_FALSE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(group.block));
    EXPECT_FALSE(VnFcnCallUtil::GrCheckRootSystemForExpFcnGivenNoFcnCallRootInport(&b.root()));
}

TEST_F(ExportFcnModelRules, AModelBlockIsValidWhenItsModelExportsFunctions)
{
    auto& model = b.adopt(std::make_unique<ModelRefBlock>(&b.blockContext()), u"Model");
    EXPECT_FALSE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&model)) << "no cached interface";
    // Only the interface held by the block changes between the two checks. Having none is an
    // ordinary rejection, not an error.
    mrtest::takeUnchecked(model, {true, {}, {}});
    EXPECT_TRUE(VnFcnCallUtil::GrCheckBlkValidityForExpFcn(&model));
}

// ---- union rates -----------------------------------------------------------------------------

std::string unionRateError(const VNBlock& block, bool flag)
{
    // An empty string means that the check raised nothing, so tests can compare for both outcomes.
    return fctest::firstId([&] { VnFcnCallUtil::CheckUnionRateErrorForExportFunction(&block, flag); });
}

TEST_F(ExportFcnModelRules, WithTheFlagClearPortsMergesAndDataStoresGiveNothing)
{
    VNBlock& dsm = b.block(typeCode(22), u"DSM", 0, 0);
    VNBlock& merge = b.block(typeCode(80), u"Merge", 2, 1);
    VNBlock& in = plainInport(u"In1", 1);
    VNBlock& out = plainOutport(u"Out1", 1);
    // These are the same four kinds of block that each give an error in the next test, where the
    // flag is true.
    for (VNBlock* block : {&dsm, &merge, &in, &out}) {
        EXPECT_EQ(unionRateError(*block, false), "") << ConvertUStringToStdString(block->getVantricObjectName(), true);
    }
}

TEST_F(ExportFcnModelRules, UnionRateErrorsWithTheFlagSet)
{
    VNBlock& dsm = b.block(typeCode(22), u"DSM", 0, 0);
    VNBlock& merge = b.block(typeCode(80), u"Merge", 2, 1);
    VNBlock& in = plainInport(u"In1", 1);
    VNBlock& out = plainOutport(u"Out1", 1);
    VNBlock& gain = b.block(typeCode(50), u"Gain", 1, 1);
    // Held in an optional so that the override can be ended in the middle of the test, before the
    // opposite override is created.
    std::optional<vnfeature::ScopedValue> periodicOff;
    periodicOff.emplace(*VNFEAT_ExportPeriodicFcnCall, 0);
    EXPECT_EQ(unionRateError(dsm, true), "Vantric:FcnCall:DSMMustBeAccessedByFCBlkDrivenByRootFcnCallInputForExportFcn");
    EXPECT_EQ(unionRateError(merge, true),
              "Vantric:FcnCall:MergeBlockMustConnectToFCBlkDrivenByRootFcnCallInputForExportFcn");
    EXPECT_EQ(unionRateError(in, true),
              "Vantric:FcnCall:RootInportMustConnectToFCBlkDrivenByRootFcnCallInputForExportFcn");
    EXPECT_EQ(unionRateError(out, true), "Vantric:FcnCall:RootOutportMustBeDrivenByRootFcnCallInputForAsync");
    // A gain is not one of the kinds this check covers, so even the strictest settings give no
    // error.
    EXPECT_EQ(unionRateError(gain, true), "");

    // The periodic switch lifts the data store and merge errors everywhere, the port errors only in
    // an export diagram.
    periodicOff.reset();
    vnfeature::ScopedValue periodic(*VNFEAT_ExportPeriodicFcnCall, 1);
    EXPECT_EQ(unionRateError(dsm, true), "");
    EXPECT_EQ(unionRateError(merge, true), "");
    EXPECT_NE(unionRateError(in, true), "");
    b.diagram().setIsExportFcnDiagram(true);
    EXPECT_EQ(unionRateError(in, true), "");
    EXPECT_EQ(unionRateError(out, true), "");

    // Excluded blocks are left alone.
    b.diagram().setIsExportFcnDiagram(false);
    // The diagram was set back to non-export just above, which brings back the inport error seen
    // earlier. Otherwise the empty result would come from the export setting and prove nothing
    // about exclusion.
    b.blockContext().rec.answerWith("isBlockExcluded", [&](const vntest::RecordedCall& c) {
        return c.arg<const VNBlock*>(0) == &in;
    });
    EXPECT_EQ(unionRateError(in, true), "");
}

TEST_F(ExportFcnModelRules, TheErrorNamesTheDiagramAndTheBlock)
{
    VNBlock& dsm = b.block(typeCode(22), u"DSM", 0, 0);
    vnfeature::ScopedValue periodicOff(*VNFEAT_ExportPeriodicFcnCall, 0);
    fctest::Raised r = fctest::raised([&] { VnFcnCallUtil::CheckUnionRateErrorForExportFunction(&dsm, true); });
    ASSERT_EQ(r.ids.size(), 1u);
    const std::string text = ConvertUStringToStdString(r.diagnostic.items.front().text(), true);
    // The quotes matter: the path model/DSM also contains the word model, so only the quoted form
    // shows that the diagram itself is named. Matching fragments leaves the rest of the wording
    // free to change.
    EXPECT_NE(text.find("'model'"), std::string::npos) << text;
    EXPECT_NE(text.find("model/DSM"), std::string::npos) << text;
}

TEST_F(ExportFcnModelRules, AFunctionCallSubsystemHasOneCallerUnlessTheExportDiagramAllowsMore)
{
    Subsystem fc = fcnCallSubsystem(u"FC");
    ASSERT_EQ(subsystemOf(fc).getSubsystemType(), 7);
    const std::string multi = "Vantric:FcnCall:FcnCallSysCalledByMultiFcnCallPorts";
    const std::string mustBeDriven = "Vantric:FcnCall:FcnCallSubsysMustBeDrivenByRootFcnCallInputForExportFcn";

    // Nothing is connected to FC in this test, so the outcome follows from the flag, the diagram
    // kind and the switches, not from a count of callers.
    EXPECT_EQ(unionRateError(*fc.block, false), multi) << "not an export diagram";
    EXPECT_EQ(unionRateError(*fc.block, true), mustBeDriven);
    b.diagram().setIsExportFcnDiagram(true);
    EXPECT_EQ(unionRateError(*fc.block, false), "") << "the switch is on by default";
    {
        // Each switch is tried with the flag value it governs: the multi-caller switch with false,
        // the periodic switch with true. Both blocks run inside an export diagram.
        vnfeature::ScopedValue off(*VNFEAT_SupportMultiCallerFcnCallInsideExpFcnMdl, 0);
        EXPECT_EQ(unionRateError(*fc.block, false), multi);
    }
    {
        vnfeature::ScopedValue off(*VNFEAT_ExportPeriodicFcnCall, 0);
        EXPECT_EQ(unionRateError(*fc.block, true), mustBeDriven) << "the periodic switch is off";
    }
    vnfeature::ScopedValue periodic(*VNFEAT_ExportPeriodicFcnCall, 1);
    EXPECT_EQ(unionRateError(*fc.block, true), "");
}

TEST_F(ExportFcnModelRules, ACallableFunctionNeverGetsAUnionRateError)
{
    Subsystem fn = callable(u"f");
    Subsystem plain = b.subsystem(u"Plain", 1, 1);
    // Neither subsystem is a function-call subsystem of the non-callable kind: fn is callable and
    // plain has no trigger. Both flag values are tried because each selects a different error in
    // the test above.
    for (bool flag : {false, true}) {
        EXPECT_EQ(unionRateError(*fn.block, flag), "");
        EXPECT_EQ(unionRateError(*plain.block, flag), "");
    }
}

} // namespace
