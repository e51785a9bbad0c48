// The compile target of a model block: its data with their first values, the queries answered from
// them, its creation through the engine context, and a model block in a subsystem of a built
// diagram that makes a fresh target each time the diagram compiles.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefIntfParamQueries.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vntest::RecordingCompTgt;

// Tests a model block's compile target through RecordingCompTgt, a concrete target that logs the
// calls that reach it and answers from a script. The fixture's cases build a target directly or
// let the engine context create one, then compare stored values, the call log and the diagnostics.
// The end-to-end case compiles a built diagram twice: changeEverything moves the first target away
// from its defaults, and expectDefaults then shows that the second target carries none of that
// over. Lists named "made" hold plain pointers to targets that other objects own, so an entry can
// outlive its target.
std::unique_ptr<ModelRefBlock> newModelBlock(VnBlockContext* context)
{
    // The downcast is unchecked, so it relies on the factory returning a ModelRefBlock. The
    // unique_ptr owns the block until a caller hands it to the builder's adopt.
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

// Every flag and value a target starts with.
void expectDefaults(const vnMdlRefCompTgt& t)
{
    // Of the flags tested here, this is the one that starts true.
    EXPECT_TRUE(t.getIsSingleInstanceFlag());
    EXPECT_EQ(t.getCppEncapDWorkIdx(), -1);
    EXPECT_EQ(t.getFundamentalRateSpec().period, -1.0);
    EXPECT_EQ(t.getFundamentalRateSpec().offset, 0.0);
    // The expected type is computed from the same period and offset, so the test demands that the
    // three parts agree without fixing the type's number.
    EXPECT_EQ(t.getFundamentalRateSpec().rateType, vnexec::execspec::rate::getRateType(-1.0, 0.0));
    EXPECT_FALSE(t.getWritesToGlobalDataStoresFlag());
    EXPECT_FALSE(t.getOptimizeInitCodeFlag());
    EXPECT_FALSE(t.getRemoveDisableFuncFlag());
    EXPECT_FALSE(t.getRemoveResetFuncFlag());
    EXPECT_FALSE(t.getConcreteFlag());
    EXPECT_FALSE(t.getUseOperatorNewForRegistration());
    EXPECT_FALSE(t.getNeedStrictExpFcnMdlSchedulingCheckFlag());
    EXPECT_FALSE(t.getExemptFromFixedStepCheck());
    EXPECT_EQ(t.getNumDlgParamsAdded(), 0);
    EXPECT_EQ(t.getNonIterAssignmentBlock(), nullptr);
    EXPECT_EQ(t.getMdlrefDWorkTypeName(), nullptr);
    EXPECT_TRUE(t.getChildTidToParentTidMap().empty());
    EXPECT_TRUE(t.getStructAndBusTypePairs().empty());
    // A fatal assertion leaves just this helper, which is enough to keep the loop below from
    // dereferencing a null interface. The calling test carries on after it.
    ASSERT_NE(t.getPrmIntf(), nullptr);
    for (ModelRefIntfParamType kind : {MDLREF_INTF_GLOBAL_PARAM, MDLREF_INTF_MODEL_ARG, MDLREF_INTF_TESTPOINT_PARAM}) {
        EXPECT_EQ(t.getPrmIntf()->getNumIntfParams(kind), 0) << kind;
    }
}

// Sets every flag and value away from its first value.
void changeEverything(vnMdlRefCompTgt& t)
{
    t.setIsSingleInstanceFlag(false);
    // Both parts differ from the default period of -1 and offset of 0, so a rate carried over to
    // the next target would fail expectDefaults on either one.
    t.setFundamentalRateSpec(vnexec::execspec::rate::RateSpec(0.5, 0.1));
    t.setWritesToGlobalDataStoresFlag(true);
    t.setOptimizeInitCodeFlag(true);
    t.setRemoveDisableFuncFlag(true);
    t.setRemoveResetFuncFlag(true);
    t.setConcreteFlag(true);
    t.setNeedStrictExpFcnMdlSchedulingCheckFlag(true);
    t.setExemptFromFixedStepCheck(true);
    t.setNumDlgParamsAdded(3);
    t.setNonIterAssignmentBlock("top/Assign");
    t.addStructAndBusTypePair("S", "B");
    // A count of 2 for one kind is enough to show up in expectDefaults, which wants 0 for all
    // three kinds, if a later target took over this interface object.
    t.getPrmIntf()->setNumIntfParams(MDLREF_INTF_MODEL_ARG, 2);
}

// Gives each test an engine context and a model block "M" in the base fixture's diagram. No target
// exists at the start: a test constructs one itself or scripts the engine to answer the creation
// request.
class ModelRefCompTgtTest : public lbtest::LangBlocksTest {
protected:
    // Declared before the block, because members are initialised in order and the engine context
    // then exists when the block is created.
    vntest::ScopedEngineContexts ctx;
    // The builder takes over the unique_ptr and hands back a reference. The builder belongs to the
    // base class, so the block stays valid for the whole test.
    ModelRefBlock& block = b.adopt(newModelBlock(&b.blockContext()), u"M");
};

TEST_F(ModelRefCompTgtTest, ANewTargetStartsFromItsDefaults)
{
    // Constructed directly on the stack, so neither the engine context nor the block's own
    // creation step takes part. The block does not own this target.
    RecordingCompTgt target(&block, &b.diagram());
    expectDefaults(target);
    EXPECT_EQ(target.getModelRefBlk(), &block);
    EXPECT_EQ(target.getBlockDiagram(), &b.diagram());

    target.setNonIterAssignmentBlock("top/A");
    EXPECT_STREQ(target.getNonIterAssignmentBlock(), "top/A");
    target.setFundamentalRateSpec(vnexec::execspec::rate::RateSpec(0.2, 0.1, 7));
    EXPECT_EQ(target.getFundamentalRateSpec().rateType, 7); // all three parts are copied
    target.setConcreteFlag(true); // the slot's own default stores it
    EXPECT_TRUE(target.getConcreteFlag());
}

// The lookup answers with the pair added first. "S1" is added with "BusA" and later with "BusC",
// and finds "BusA". A second pair for a name is accepted but does not change the answer.
TEST_F(ModelRefCompTgtTest, StructTypesFindTheBusOfTheirFirstPair)
{
    RecordingCompTgt target(&block, &b.diagram());
    target.addStructAndBusTypePair("S1", "BusA");
    target.addStructAndBusTypePair("S2", "BusB");
    target.addStructAndBusTypePair("S1", "BusC");
    // The last four rows are misses that must give null and not fail: an unknown name, a name that
    // differs in case, an empty name and a null name.
    const struct {
        const char* structName;
        const char* bus;
    } cases[] = {{"S1", "BusA"}, {"S2", "BusB"}, {"S3", nullptr}, {"s1", nullptr}, {"", nullptr}, {nullptr, nullptr}};
    for (const auto& c : cases) {
        const char* bus = target.getBusForStructTypeName(c.structName);
        // A miss is tested as a null pointer. The null name is swapped for the text "null" so that
        // the failure message stays readable.
        if (c.bus == nullptr) {
            EXPECT_EQ(bus, nullptr) << (c.structName == nullptr ? "null" : c.structName);
        } else {
            EXPECT_STREQ(bus, c.bus) << c.structName;
        }
    }
}

TEST_F(ModelRefCompTgtTest, GlobalDataStoreRatesComeFromTheConcreteTargetsMap)
{
    RecordingCompTgt target(&block, &b.diagram());
    // The map is a plain member of the recording target. The query under test reaches it through
    // getGlobalDSMRateSpecMap, which the target logs.
    target.globalDSMRateMap["DS"] = {vnexec::execspec::rate::RateSpec(1.0, 0.0), vnexec::execspec::rate::RateSpec(2.0, 0.5)};
    const auto& rates = target.getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl("DS");
    ASSERT_EQ(rates.size(), 2U);
    EXPECT_EQ(rates[1].offset, 0.5);
    // One query asks for the map once. The count is taken before the failing lookup below, which
    // would be free to add to it.
    EXPECT_EQ(target.rec.count("getGlobalDSMRateSpecMap"), 1U);
    // A caller that skipped the presence check gets an error, not a dangling answer.
    EXPECT_THROW((void)target.getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl("Other"), vnsv::except::DiagnosticException);
}

TEST_F(ModelRefCompTgtTest, SlotsWithDefaultsAndQueriesThatAlwaysAskTheConcreteTarget)
{
    RecordingCompTgt target(&block, &b.diagram());
    EXPECT_EQ(target.unusedDefault39(), 0);
    EXPECT_EQ(target.unusedDefault88(), 0);
    EXPECT_EQ(target.unusedDefault104(), 0);
    EXPECT_EQ(target.unusedDefault222(), 0);
    EXPECT_EQ(target.getCompiledBlockValue(), 0);
    EXPECT_EQ(target.getCompRateInRefMdl(VNBlock::SampleTimeHandle()), vnMdlRefCompTgt::CompRate(0, 0));
    EXPECT_EQ(target.adjustBlockSampleTimes(VNBlock::SampleTimeHandle(), VNBlock::SampleTimeHandle()), nullptr);
    // The qualified name switches off virtual dispatch, so the base class's own version runs even
    // if the recording target overrides it.
    EXPECT_EQ(target.vnMdlRefCompTgt::updateBlockPostRTPTransform(), nullptr);
    target.setInputsOutputs(nullptr);
    EXPECT_TRUE(target.rec.calls().empty()); // none of these reached the concrete target

    // Just these two answers are scripted. The terminate query below is left unscripted and comes
    // back false.
    target.rec.answer("initializeMethodExistsFromTgt", true);
    target.rec.answer("startMethodExistsFromTgt", true);
    EXPECT_TRUE(target.constInitializeMethodExists());
    EXPECT_TRUE(target.constStartMethodExists());
    // The start method was already asked for through the const query. It appears twice in the log
    // below, so the answer is fetched again and not kept from the first call.
    EXPECT_TRUE(target.startMethodExists());
    EXPECT_FALSE(target.terminateMethodExists());
    EXPECT_EQ(target.rec.ops(), (std::vector<std::string>{"initializeMethodExistsFromTgt", "startMethodExistsFromTgt",
                                                          "startMethodExistsFromTgt", "terminateMethodExistsFromTgt"}));

    // A data-type output keeps the caller's preset unless the engine writes it.
    int dTypeId = -10;
    // The null result means no diagnostic. A caller therefore can't take success to mean that the
    // type was written, and must preset the variable.
    EXPECT_EQ(target.getPreCompInputPortDataType(0, &dTypeId), nullptr);
    EXPECT_EQ(dTypeId, -10);
    EXPECT_EQ(target.getEventTID(7, u"Init"), -1);
}

TEST_F(ModelRefCompTgtTest, TheCodeGenerationQueriesOfAParentWithoutCodeAskTheConcreteTarget)
{
    RecordingCompTgt target(&block, &b.diagram());
    target.rec.answer("needAbsoluteTimeFromTgt", true);
    target.rec.answer("updateMethodExistsFromTgt", true);
    // Passes the concrete target's answer on to the block: the scripted true is read back from the
    // block in the next line.
    target.setNeedAbsoluteTime();
    EXPECT_TRUE(block.getCompUsesAbsoluteTime());
    EXPECT_TRUE(target.updateMethodExists());
    // Answered without the concrete target, which is why the log below holds two entries for three
    // queries.
    EXPECT_EQ(target.getTargetLang(), 0);
    EXPECT_EQ(target.rec.ops(), (std::vector<std::string>{"needAbsoluteTimeFromTgt", "updateMethodExistsFromTgt"}));
    // No exported work-vector type name yet: the registration refuses with a diagnostic.
    std::unique_ptr<vnsvDiagnosticImpl> refused(target.regMdlrefDWorkDType(nullptr));
    EXPECT_NE(refused, nullptr);
}

TEST_F(ModelRefCompTgtTest, CreationGoesThroughTheEngineContext)
{
    // No answer is scripted for the creation request yet, and the creation throws instead of
    // returning null.
    EXPECT_THROW((void)vnMdlRefCompTgt::createCompTgt(&block, &b.diagram()), vnsv::except::DiagnosticException);

    ctx.engine.rec.throwOn("createModelRefCompTgt", Vantric::General::InternalError("engine refuses"));
    EXPECT_THROW((void)vnMdlRefCompTgt::createCompTgt(&block, &b.diagram()), vnsv::except::DiagnosticException);
    // Removes the scripted exception, so that the request can be answered normally from here on.
    ctx.engine.rec.clearScript("createModelRefCompTgt");

    std::vector<RecordingCompTgt*> made;
    vntest::answerWithRecordingCompTgts(ctx.engine, &made);
    // The caller owns the returned target, while "made" keeps a plain pointer for comparison.
    const std::unique_ptr<vnMdlRefCompTgt> target = vnMdlRefCompTgt::createCompTgt(&block, &b.diagram());
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(target.get(), made[0]);
    // The log also holds the earlier attempts, so the last entry is the one that belongs to the
    // target just made.
    const vntest::RecordedCall* asked = ctx.engine.rec.last("createModelRefCompTgt");
    EXPECT_EQ(asked->arg<VNBlock*>(0), &block);
    EXPECT_EQ(asked->arg<VNRootBD*>(1), &b.diagram());

    // Only model blocks hold a target.
    vntest::TestBlock& other = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    EXPECT_EQ(getCompTgtFromBlock(static_cast<VNBlock*>(&other)), nullptr);
    EXPECT_EQ(getCompTgtFromBlock(static_cast<const VNBlock*>(&block)), nullptr); // none created for it yet
    // The target made above belongs to the local pointer and was never attached to the block. A
    // parameter query on a block without a target throws, so a caller can't mistake the missing
    // target for a count of 0.
    EXPECT_THROW((void)mrpi_GetNumIntfParams(&block, MDLREF_INTF_MODEL_ARG), vnsv::except::DiagnosticException);
}

// The set-up step is scripted to fail. The block must hand that diagnostic to its caller and do
// none of the later work: no consistency checks are made and the function-call port groups are not
// asked for.
TEST_F(ModelRefCompTgtTest, TheFirstSetUpStepsDiagnosticEndsTheCreation)
{
    std::vector<RecordingCompTgt*> made;
    ctx.engine.rec.answerWith("createModelRefCompTgt", [&](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        auto* target = new RecordingCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
        // The failure is scripted before the target is returned, because the block calls the
        // set-up step before the test regains control.
        target->rec.failWith("setupAfterCreation", Vantric::General::InternalError("set-up failed"));
        made.push_back(target);
        return target;
    });
    vnsvDiagnosticImpl* diagnostic = block.createCompTgt(&b.diagram());
    ASSERT_NE(diagnostic, nullptr);
    VNBlock::DiscardDiagnostic(diagnostic);
    EXPECT_EQ(block.getConsistencyChecks(), nullptr);
    // Reads the target after the failed creation, so it relies on the block not having destroyed
    // it at that point.
    EXPECT_EQ(made[0]->rec.count("getFcnCallPortGroups"), 0U);
}

TEST_F(ModelRefCompTgtTest, DimensionRuleTermsKeepTheBaseTermAndTheirValue)
{
    const VnConjTerm base(std::set<int>{0, 2});
    const VnModelRefDimsRuleTerm term(7U, base);
    EXPECT_EQ(term.getIndices(), (std::set<int>{0, 2}));
    EXPECT_EQ(term.getValue(), 7U);
    EXPECT_TRUE(term.contains(base));

    // The referenced model sets its outputs' current dimensions itself: asked as a term of the
    // model block's rule, the term writes none and emits no code.
    const VnConjTerm& asTerm = term;
    // Three different sizes, so a write to any one of them or a swap would show in the comparison.
    int dims[3] = {5, 6, 7};
    asTerm.computeCurrentDims(&block, dims, 3);
    EXPECT_EQ(std::vector<int>(dims, dims + 3), (std::vector<int>{5, 6, 7}));
    asTerm.setOutputDimsXCGCG(nullptr, &block, 0);
}

// End to end: a model block inside a subsystem of a built diagram; the engine's compile makes the
// block create its compile target each time.
TEST(ModelRefCompTgtEndToEndTest, EachCompileMakesAFreshTarget)
{
    // Locals are destroyed in reverse order. The context, the list and the counter come before the
    // host, so they are still there when the host's diagram goes and its last target with it.
    vntest::ScopedEngineContexts ctx;
    std::vector<RecordingCompTgt*> made;
    int destroyed = 0;
    vntest::answerWithRecordingCompTgts(ctx.engine, &made, &destroyed);
    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    auto ss = b.subsystem(u"S", 0, 0);
    // The third argument places the block in the subsystem's graph and not at the top level.
    ModelRefBlock& model = b.adopt(newModelBlock(&b.blockContext()), u"M", ss.graph);

    // The engine has the block create its target once the compiled diagram exists; the block's own
    // rates are not built yet, so each compile stops after that step.
    struct StopAfterSystems {};
    std::vector<vnsvDiagnosticImpl*> diagnostics;
    // The hook captures locals by reference and stays registered, so it runs again in the second
    // compile and adds a second entry to the diagnostics.
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        if (step == vntest::DiagramBuilder::CompileStep::Systems) {
            diagnostics.push_back(model.createCompTgt(&builder.diagram()));
            throw StopAfterSystems{};
        }
    });
    const auto compile = [&] {
        EXPECT_THROW(b.compile(), StopAfterSystems);
    };

    compile();
    ASSERT_EQ(made.size(), 1U);
    vnMdlRefCompTgt* first = getCompTgtFromBlock(static_cast<VNBlock*>(&model));
    EXPECT_EQ(first, made[0]);
    EXPECT_EQ(getCompTgtFromBlock(static_cast<const VNBlock*>(&model)), first);
    EXPECT_EQ(first->getModelRefBlk(), &model);
    EXPECT_EQ(first->getBlockDiagram(), &b.diagram());
    // The order matters as well as the set: set-up comes first, since a diagnostic from it has to
    // stop the rest.
    EXPECT_EQ(made[0]->rec.ops(),
              (std::vector<std::string>{"setupAfterCreation", "checkForConsistentIOFromTgt", "getFcnCallPortGroups",
                                        "getSampleTimeInheritanceRule", "getIsExportFcnDiagram"}));
    EXPECT_NE(model.getSampleTimePropagator(), nullptr);
    EXPECT_EQ(b.diagram().getCompBD()->getModelBlockList(), (std::vector<VNBlock*>{&model}));
    // Must come before the second compile. Otherwise the later check of the defaults would pass
    // even if the old target were used again.
    changeEverything(*first);

    compile();
    // From here "first" and made[0] point to a destroyed target and must not be read.
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(made.size(), 2U);
    const vnMdlRefCompTgt* second = getCompTgtFromBlock(static_cast<const VNBlock*>(&model));
    // The new target may land at the old address, so the evidence for a fresh one is the counts of
    // made and destroyed targets, not a difference between pointers.
    EXPECT_EQ(second, made[1]);
    expectDefaults(*second);
    EXPECT_EQ(ctx.engine.rec.count("createModelRefCompTgt"), 2U);
    EXPECT_EQ(diagnostics, (std::vector<vnsvDiagnosticImpl*>{nullptr, nullptr}));

    // The block's parameter queries read the new target's interface parameters.
    vnMdlRefCompPrmIntf& intf = *second->getPrmIntf();
    intf.setNumIntfParams(MDLREF_INTF_TESTPOINT_PARAM, 2);
    intf.setNumIntfParams(MDLREF_INTF_GLOBAL_PARAM, 1);
    ModelRefIntfParamInfoProxy::Ptr global = ModelRefIntfParamInfoProxy::makeDefault();
    global->setName("K");
    // The count of 1 was set before, so index 0 is in range. The proxy moves into the interface
    // and "global" is empty afterwards.
    intf.regIntfParam(MDLREF_INTF_GLOBAL_PARAM, 0, std::move(global));
    EXPECT_EQ(mrpi_GetNumIntfParams(&model, MDLREF_INTF_TESTPOINT_PARAM), 2);
    EXPECT_STREQ(mrpi_GetName(&model, MDLREF_INTF_GLOBAL_PARAM, 0), "K");
    // Argument index 1 becomes 3, which fits a shift by the two test-point parameters. A shift by
    // the one global parameter would give 2.
    EXPECT_EQ(mdlref::ModelRefGetCorrectModelPrmArgIdx(&model, 1), 3);
}

} // namespace
