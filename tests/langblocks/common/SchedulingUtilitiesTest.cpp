// Entry points, task names and the automatic step size, over built and compiled diagrams.

#include "langblocks/common/VNLangBlocksUtil.hpp"

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefQueries.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/execplan/Task.hpp"
#include "platform/blockdiagram/execplan/VntpGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <variant>

namespace {

using vnexec::execspec::task::Task;
using vnexec::execspec::task::TaskRate;

// ---- task names ----------------------------------------------------------------------------------------

std::u16string suffix(const std::u16string& name)
{
    const std::u16string stem = vntp::core::Graph::defaultName_ + u"_";
    return name.compare(0, stem.size(), stem) == 0 ? name.substr(stem.size()) : u"(no default stem) " + name;
}

TEST(TaskNameTest, PeriodsWithTheirUnits)
{
    const std::pair<double, std::u16string> cases[] = {
        {0.01, u"10ms"}, {5e-7, u"500ns"}, {2.5, u"3s"}, {1.0, u"1s"},   {0.0005, u"500us"},
        {2.5e-4, u"250us"}, {0.0015, u"2ms"}, {1e-9, u"1ns"}, {2e6, u"2e+06s"},
    };
    for (const auto& [period, expected] : cases) {
        const Task task(u"", false, {TaskRate{4, period}});
        EXPECT_EQ(suffix(VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(task)), expected) << period;
    }
}

TEST(TaskNameTest, TheRepresentativeRateIsTheFirstOfKind3Or4ElseTheLast)
{
    const Task mixed(u"", false, {TaskRate{1, 1.0}, TaskRate{4, 0.02}, TaskRate{3, 0.5}});
    EXPECT_EQ(suffix(VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(mixed)), u"20ms");
    const Task none(u"", false, {TaskRate{1, 1.0}, TaskRate{2, 0.004}});
    EXPECT_EQ(suffix(VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(none)), u"4ms");
}

TEST(TaskNameTest, AnExplicitNameIsKeptWhateverTheRates)
{
    const Task task(u"MyTask", true, {TaskRate{4, 0.01}, TaskRate{3, 2.0}});
    EXPECT_EQ(VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(task), u"MyTask");
}

// ---- entry points --------------------------------------------------------------------------------------

class EntryPointTest : public lbtest::LangBlocksTest {
public:
    EntryPointTest() : feature(*VNFEAT_UserSpecifiedPartitioning, 1)
    {
        BDConfigSetInfo::getSolverComponent(b.diagram()).enableExplicitPartitioning = true;
    }
    vnfeature::ScopedValue feature;
    vntest::ScopedEngineContexts ctx;
};

TEST_F(EntryPointTest, ModelBlockSubsystemsAndTheGraphThatHoldsTheBlock)
{
    auto& model = b.block(MODELREFERENCE_BLOCK, u"M", 1, 1);
    model.setGrParamValue(mdlref::PRM_ENTRY_POINT, u"taskM");
    EXPECT_EQ(VNLangBlocksUtil::GetBlockDirectEntryPointParameter(&model), u"taskM");

    // A function-call subsystem answers its graph's entry point.
    auto fcall = b.subsystem(u"F", 1, 1);
    auto& trigger = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"Trigger", fcall.graph);
    trigger.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    fcall.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &trigger);
    fcall.graph->setEntryPointName(u"taskF");
    EXPECT_EQ(VNLangBlocksUtil::GetBlockDirectEntryPointParameter(fcall.block), u"taskF");

    // A block inside without its own entry point takes its graph's.
    auto& inside = b.block(CONSTANT_BLOCK, u"C", 0, 1, fcall.graph);
    EXPECT_EQ(VNLangBlocksUtil::GetBlockDirectEntryPointParameter(&inside), u"");
    EXPECT_EQ(VNLangBlocksUtil::GetBlockEntryPointParameter(&inside), u"taskF");
    // A block the engine synthesized answers for the block it stands for.
    auto& synth = b.block(CONSTANT_BLOCK, u"S", 0, 1);
    synth.setGrSynthesizedInfo(2, &model, 0);
    EXPECT_EQ(VNLangBlocksUtil::GetBlockEntryPointParameter(&synth), u"taskM");
}

TEST_F(EntryPointTest, NothingWithoutTheSwitchOrTheDiagramSetting)
{
    auto& model = b.block(MODELREFERENCE_BLOCK, u"M", 1, 1);
    model.setGrParamValue(mdlref::PRM_ENTRY_POINT, u"taskM");
    b.root().setEntryPointName(u"rootTask");
    {
        vnfeature::ScopedValue off(*VNFEAT_UserSpecifiedPartitioning, 0);
        EXPECT_EQ(VNLangBlocksUtil::GetBlockEntryPointParameter(&model), u"");
    }
    BDConfigSetInfo::getSolverComponent(b.diagram()).enableExplicitPartitioning = false;
    EXPECT_EQ(VNLangBlocksUtil::GetBlockEntryPointParameter(&model), u"");
}

// ---- step size -----------------------------------------------------------------------------------------

// A source block of the automatic step size, of a given frequency.
class SourceBlock : public vntest::TestBlock {
public:
    SourceBlock(VnBlockContext* context, double hz) : vntest::TestBlock(CONSTANT_BLOCK, context), mHz(hz) {}
    VNBlock* Clone() const override { return new SourceBlock(getBlockContext(), mHz); }
    double getGrBlkMaxFreqHz() const override { return mHz; }
    bool isSrcBlockForAutoCalculation() const override { return true; }

private:
    double mHz;
};

class StepSizeTest : public lbtest::LangBlocksTest {
public:
    VNCompBD& compileWithSource(double hz, double start, double stop)
    {
        auto& src = b.adopt(std::make_unique<SourceBlock>(&b.blockContext(), hz), u"Src");
        src.setGrNumOutputPorts(1);
        VNCompBD& compiled = b.compile();
        compiled.setCompTimes(start, stop);
        return compiled;
    }
    vntest::ScopedEngineContexts ctx;
};

TEST_F(StepSizeTest, AThirdOfTheFastestPeriodThatDividesTheSpan)
{
    VNCompBD& compiled = compileWithSource(100.0, 0.0, 10.0);
    EXPECT_DOUBLE_EQ(getStepSizeBasedOnFreqOfSrcBlks(&compiled, nullptr), 10.0 / 3000.0);
    EXPECT_EQ(compiled.getSrcBlkMaxFreqMap().size(), 1u); // the cache is refreshed
}

TEST_F(StepSizeTest, ASpanShorterThanOneStepGivesNoStep)
{
    VNCompBD& compiled = compileWithSource(100.0, 0.0, 0.001);
    EXPECT_EQ(getStepSizeBasedOnFreqOfSrcBlks(&compiled, nullptr), -1.0);
}

TEST_F(StepSizeTest, AnInfiniteStopGivesExactlyAThird)
{
    VNCompBD& compiled = compileWithSource(100.0, 0.0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(getStepSizeBasedOnFreqOfSrcBlks(&compiled, nullptr), 0.01 * 0.3333333333333333);
}

TEST_F(StepSizeTest, NoPositiveFrequencyGivesNoStep)
{
    VNCompBD& compiled = compileWithSource(0.0, 0.0, 10.0);
    EXPECT_EQ(getStepSizeBasedOnFreqOfSrcBlks(&compiled, nullptr), -1.0);
}

TEST_F(StepSizeTest, AGivenBlockEntersTheCacheWithItsOwnFrequency)
{
    VNCompBD& compiled = compileWithSource(10.0, 0.0, 10.0);
    SourceBlock other(&b.blockContext(), 1000.0);
    // Only the given block and the (empty) cache count: 1000 Hz decides.
    EXPECT_DOUBLE_EQ(getStepSizeBasedOnFreqOfSrcBlks(&compiled, &other), 10.0 / 30000.0);
    EXPECT_EQ(compiled.getSrcBlkMaxFreqMap().count(&other), 1u);
    compiled.setSrcBlkMaxFreqMap({});
}

TEST_F(StepSizeTest, AnAcceleratedReferenceWithoutUsableFrequencyEntersAsMinusOne)
{
    auto& model = b.block(MODELREFERENCE_BLOCK, u"M", 0, 1);
    model.setGrEnumParamValue(mdlref::PRM_SIMULATION_MODE, 1);
    mdlref::setModelRefMaxFreqHz(&model, 1e-17);
    VNCompBD& compiled = compileWithSource(100.0, 0.0, 10.0);

    const SrcBlkMaxFreqMap map = getExpandedSrcBlkMaxFreqMap(compiled.getCompilerDataMem());
    ASSERT_EQ(map.count(&model), 1u);
    EXPECT_EQ(map.at(&model), -1.0);
    EXPECT_DOUBLE_EQ(getStepSizeBasedOnFreqOfSrcBlks(&compiled, nullptr), 10.0 / 3000.0);

    mdlref::setModelRefMaxFreqHz(&model, 1000.0);
    EXPECT_EQ(getExpandedSrcBlkMaxFreqMap(compiled.getCompilerDataMem()).at(&model), 1000.0);
}

TEST_F(StepSizeTest, ANormalModeReferenceBringsTheReferencedModelsSources)
{
    // The referenced model, compiled with its own 1000 Hz source.
    lbtest::LangBlocksHost referencedHost(u"refModel");
    vntest::DiagramBuilder& rb = referencedHost.builder();
    auto& inner = rb.adopt(std::make_unique<SourceBlock>(&rb.blockContext(), 1000.0), u"Inner");
    inner.setGrNumOutputPorts(1);
    rb.compile();

    auto& model = b.block(MODELREFERENCE_BLOCK, u"M", 0, 1);
    model.setGrParamValue(mdlref::PRM_MODEL_NAME, u"refModel");
    VNCompBD& compiled = compileWithSource(100.0, 0.0, 10.0);

    const SrcBlkMaxFreqMap map = getExpandedSrcBlkMaxFreqMap(compiled.getCompilerDataMem());
    ASSERT_EQ(map.count(&inner), 1u);
    EXPECT_EQ(map.at(&inner), 1000.0);
    EXPECT_EQ(map.count(&model), 0u);
    EXPECT_DOUBLE_EQ(getStepSizeBasedOnFreqOfSrcBlks(&compiled, nullptr), 10.0 / 30000.0);
}

// ---- step-count warning --------------------------------------------------------------------------------

class StepWarningTest : public StepSizeTest {
public:
    StepWarningTest() { vnsv::clearRecordedWarnings(); }
    ~StepWarningTest() override { vnsv::clearRecordedWarnings(); }
};

TEST_F(StepWarningTest, TenMillionStepsAreAcceptedAndMoreWarn)
{
    VNCompBD& compiled = compileWithSource(100.0, 0.0, 1.0);
    BDConfigSetInfo::getSolverComponent(b.diagram()).autoSolverStatusFlags = 8;

    checkStepSizeAndWarnIfNeeded(&compiled, 1e-7);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());

    checkStepSizeAndWarnIfNeeded(&compiled, 9.9e-8);
    auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    const auto& item = warnings[0].items.at(0);
    EXPECT_EQ(item.identifier(), "Vantric:Engine:VerySmallFixedStepSize");
    const auto& args = item.message->getArguments();
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(std::get<std::string>(args[0]), "model");
    EXPECT_EQ(std::get<std::string>(args[1]), "9.9e-08");
    EXPECT_EQ(std::get<std::string>(args[2]), "10101010");

    vnsv::clearRecordedWarnings();
    compiled.setCompSolverIsVariableStep(true);
    checkStepSizeAndWarnIfNeeded(&compiled, 9.9e-8);
    warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].items.at(0).identifier(), "Vantric:Engine:VerySmallMaxStepSize");
}

TEST_F(StepWarningTest, OnlyForTheAutomaticSolverAndAFiniteStop)
{
    VNCompBD& compiled = compileWithSource(100.0, 0.0, 1.0);
    checkStepSizeAndWarnIfNeeded(&compiled, 1e-9); // status flags without 8
    BDConfigSetInfo::getSolverComponent(b.diagram()).autoSolverStatusFlags = 8;
    compiled.setCompTimes(0.0, std::numeric_limits<double>::infinity());
    checkStepSizeAndWarnIfNeeded(&compiled, 1e-9);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

} // namespace
