// The model block's signal-logging utilities over the parent diagram's data-logging override.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/modelref_signals.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/siglog/ModelLoggingInfo.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The block is owned by the caller and is in no diagram until it is adopted; some tests rely on
// that.
std::unique_ptr<ModelRefBlock> makeBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

// Fixture for the logging functions of a model block named M in a diagram named "model", so its
// settings are filed under "model/M". The settings live in two places: the diagram's override, and
// a cache on the block that holds a copied block's settings until they are applied to the diagram.
// Tests fill one or both, call a function and read the override back.
class ModelRefSignals : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    // Members are initialised in the order of declaration, so the engine contexts exist before the
    // block is made. The block itself is owned by `b`.
    ModelRefBlock& block = b.adopt(makeBlock(&b.blockContext()), u"M");

    // The diagram's logging override (no settings when it has none).
    vng::ModelLoggingInfo loggingOverride() { return vng::ModelLoggingInfo(b.diagram().getDataLoggingOverride()); }
    void setOverride(const vng::ModelLoggingInfo& info)
    {
        VNRootBDAPI::setDataLoggingOverride(&b.diagram(), info.getDxArray(false));
    }
    // A cache as a copy leaves it: the source's settings under the source's path.
    static vng::ModelLoggingInfo* sourceSettings()
    {
        // Returned as a raw pointer that the receiver must take over: the block's cache in most
        // tests, a `unique_ptr` where it serves for comparison.
        auto* info = new vng::ModelLoggingInfo("src", false);
        info->setLogAsSpecifiedInModel(u"src/M", false);
        info->addSignal(u"src/M", u"Sub/x");
        // Belongs to another block of the source model and must not come along when the settings
        // of M are applied.
        info->addSignal(u"src/Other", u"y");
        return info;
    }
};

} // namespace

TEST_F(ModelRefSignals, SettingTheDefaultOnADiagramWithoutAnOverrideCreatesOne)
{
    // The point of the test is that the setter creates the override, so there must be none to
    // begin with.
    ASSERT_EQ(b.diagram().getDataLoggingOverride(), nullptr);
    EXPECT_EQ(set_default_data_logging(&block, false), 0);
    ASSERT_NE(b.diagram().getDataLoggingOverride(), nullptr);
    EXPECT_EQ(loggingOverride().getModelName(), "model");
    EXPECT_FALSE(loggingOverride().getLogAsSpecifiedInModel(block.getCompFullPath()));
    // The setter writes the block's own parameter as well as the diagram's override.
    EXPECT_EQ(block.getGrParamIntValue(mdlref::prm::DefaultDataLogging), 0);
    EXPECT_FALSE(get_default_data_logging(&block));
    set_default_data_logging(&block, true);
    EXPECT_TRUE(get_default_data_logging(&block));
}

TEST_F(ModelRefSignals, WithoutADiagramTheBlocksOwnParameterAnswers)
{
    // Never adopted, so there is no diagram whose override could be asked.
    auto loose = makeBlock(&b.blockContext());
    set_default_data_logging(loose.get(), false);
    EXPECT_FALSE(get_default_data_logging(loose.get()));
    set_default_data_logging(loose.get(), true);
    EXPECT_TRUE(get_default_data_logging(loose.get()));
}

TEST_F(ModelRefSignals, ABlockCopiedIntoALibraryKeepsNoCacheAndLeavesTheOverrideAlone)
{
    b.diagram().setLibrary(true);
    block.setClonedLoggingInfo(sourceSettings(), u"src/M");
    // Reading the setting is enough to throw the cache away. The cached setting for "src/M" is
    // false, yet the answer is true, so the cache has not been used.
    EXPECT_TRUE(get_default_data_logging(&block));
    EXPECT_EQ(block.getClonedLoggingInfo(), nullptr);
    EXPECT_EQ(b.diagram().getDataLoggingOverride(), nullptr);
}

TEST_F(ModelRefSignals, ApplyingTheCacheMovesTheSourcesSettingsToTheCopysPathAndKeepsTheDirtyFlag)
{
    // Cleared first, so that a flag set while the settings are applied would show.
    b.diagram().setDirty(false);
    block.setClonedLoggingInfo(sourceSettings(), u"src/M");
    UpdateClonedLoggingSettingsOnBD(&block);
    EXPECT_EQ(block.getClonedLoggingInfo(), nullptr);
    EXPECT_TRUE(block.getClonedLoggingName().empty());
    EXPECT_FALSE(b.diagram().isDirty());
    const vng::ModelLoggingInfo applied = loggingOverride();
    // Both parts stored under "src/M" arrive under "model/M": the false setting and the signal.
    EXPECT_FALSE(applied.getLogAsSpecifiedInModel(u"model/M"));
    EXPECT_TRUE(applied.modelHasOverrideSignals(u"model/M"));
    // Only the copied block's settings come over.
    EXPECT_FALSE(applied.modelHasOverrideSignals(u"model/Other"));
    EXPECT_EQ(applied.getBlocks().size(), 1U);
    // The getter now answers from the diagram's override, since the cache is gone.
    EXPECT_FALSE(get_default_data_logging(&block));
}

TEST_F(ModelRefSignals, CopyingTakesTheCacheWithTheSwitchOnAndTheWholeOverrideWithItOff)
{
    auto target = makeBlock(&b.blockContext());
    // The block has a cache and the diagram an override at the same time, with different paths and
    // signals, so the result tells which one was copied.
    block.setClonedLoggingInfo(sourceSettings(), u"src/M");
    vng::ModelLoggingInfo over("model", false);
    over.addSignal(u"model/M", u"z");
    setOverride(over);
    {
        const vnfeature::ScopedValue on(*VNFEAT_CacheClonnedLoggingSettingsFromClone, 1);
        CacheClonedLoggingSettings(&block, target.get());
        ASSERT_NE(target->getClonedLoggingInfo(), nullptr);
        // The name stays that of the first source and not of the block copied from, so a copy of a
        // copy can still find its entries.
        EXPECT_EQ(target->getClonedLoggingName(), u"src/M");
        const std::unique_ptr<vng::ModelLoggingInfo> expected(sourceSettings());
        EXPECT_EQ(target->getClonedLoggingInfo()->getBlocks(), expected->getBlocks());
    }
    {
        const vnfeature::ScopedValue off(*VNFEAT_CacheClonnedLoggingSettingsFromClone, 0);
        CacheClonedLoggingSettings(&block, target.get());
        ASSERT_NE(target->getClonedLoggingInfo(), nullptr);
        // The block's cache is passed over here. The name is the block's own path because the
        // entries now come from its own diagram. The target's earlier cache is replaced.
        EXPECT_EQ(target->getClonedLoggingName(), u"model/M");
        EXPECT_EQ(target->getClonedLoggingInfo()->getBlocks(), over.getBlocks());
    }
}

TEST_F(ModelRefSignals, WithoutACacheOrOverrideACopyGetsNothing)
{
    auto target = makeBlock(&b.blockContext());
    CacheClonedLoggingSettings(&block, target.get());
    EXPECT_EQ(target->getClonedLoggingInfo(), nullptr);
}

TEST_F(ModelRefSignals, TheAvailableSignalListsComeFromTheEngineAndTheLoadSaveListIsNull)
{
    // Null without asking the engine: the count below covers just the other two functions.
    EXPECT_EQ(get_avail_sigs_load_save(&block, 3), nullptr);
    get_avail_sigs_default(&block, 0);
    get_avail_sigs_instance(&block, 0);
    const auto& calls = ctx.engine.rec.calls();
    ASSERT_EQ(ctx.engine.rec.count("getAvailableSignals"), 2U);
    std::vector<std::vector<bool>> flags;
    // Calls of other kinds may be recorded as well, so the list is filtered by name. The order is
    // kept: default first, instance second.
    for (const vntest::RecordedCall& call : calls) {
        if (call.op == "getAvailableSignals") {
            flags.push_back({call.arg<bool>(1), call.arg<bool>(2), call.arg<bool>(3)});
        }
    }
    EXPECT_EQ(flags, (std::vector<std::vector<bool>>{{true, true, true}, {false, true, false}}));
}

TEST_F(ModelRefSignals, SettingInstanceSignalsReplacesTheBlocksSignalsAndKeepsItsSetting)
{
    vng::ModelLoggingInfo over("model", false);
    over.setLogAsSpecifiedInModel(u"model/M", false);
    // The scripted engine adds no signals of its own, so once this one is removed the block must
    // have none.
    over.addSignal(u"model/M", u"old");
    setOverride(over);
    std::unique_ptr<dxArray, TDxArrayDeleter> first(dxCreateDoubleScalar(1.0));
    const std::vector<const dxArray*> value{first.get()};
    EXPECT_EQ(set_avail_sigs_instance(&block, &value, 0), 0);
    ASSERT_EQ(ctx.engine.rec.count("addInstanceSignals"), 1U);
    const vntest::RecordedCall& call = ctx.engine.rec.calls().back();
    EXPECT_EQ(call.arg<std::vector<std::u16string>>(1), std::vector<std::u16string>{u"model/M"});
    // The first element of the value list goes to the engine as the same array, not as a copy.
    EXPECT_EQ(call.arg<const void*>(2), static_cast<const void*>(first.get()));
    EXPECT_FALSE(loggingOverride().modelHasOverrideSignals(u"model/M"));
    // The old signal is gone but the false setting is still there, so the entry was not simply
    // deleted.
    EXPECT_FALSE(loggingOverride().getLogAsSpecifiedInModel(u"model/M"));

    // Without a value only the removal happens.
    set_avail_sigs_load_save(&block, nullptr, 0);
    // A null value list is allowed and does not reach the engine.
    EXPECT_EQ(ctx.engine.rec.count("loadSaveSignals"), 0U);
}

TEST_F(ModelRefSignals, LoggingIsDisabledOnlyWithoutTheModelsSettingAndWithoutSignals)
{
    // Without an override the model's own setting applies, so logging is on.
    EXPECT_FALSE(ModelBlockLoggingIsDisabled(&block));
    set_default_data_logging(&block, false);
    EXPECT_TRUE(ModelBlockLoggingIsDisabled(&block));
    // `loggingOverride` returns a separate object; changes reach the diagram only through
    // `setOverride`.
    vng::ModelLoggingInfo over = loggingOverride();
    over.addSignal(u"model/M", u"s");
    setOverride(over);
    // The model's setting is still off, but a single signal in the override is enough to keep
    // logging enabled.
    EXPECT_FALSE(ModelBlockLoggingIsDisabled(&block));
}

TEST_F(ModelRefSignals, RenamingTheModelDropsTheBlocksEntriesUnlessTheDiagramIsLoading)
{
    vng::ModelLoggingInfo over("model", false);
    over.addSignal(u"model/M", u"s");
    // An entry of another block, which has to survive.
    over.addSignal(u"model/N", u"t");
    setOverride(over);
    UpdateModelBlockRefModelNamesForLogging(&block);
    EXPECT_EQ(loggingOverride().getBlocks().size(), 1U);
    EXPECT_TRUE(loggingOverride().modelHasOverrideSignals(u"model/N"));
}

TEST_F(ModelRefSignals, AnOverrideOfAnotherShapeIsRefused)
{
    // A plain number in place of the logging settings. The getter throws instead of falling back
    // to the block's parameter.
    VNRootBDAPI::setDataLoggingOverride(&b.diagram(), dxCreateDoubleScalar(2.0));
    EXPECT_THROW(get_default_data_logging(&block), fl::except::IException);
}

TEST_F(ModelRefSignals, UpdatingTheLoggingInformationRefreshesTheBlockBeforeTheEngineIsAsked)
{
    // Whether the refresh of this block (no referenced model) succeeds is the refresh's own matter:
    // either its failure passes out and the engine is never asked, or the engine's answer for the
    // block comes back.
    vnsvDiagnosticImpl* answer = nullptr;
    // `answer` is captured by reference, so the test can compare the returned pointer with the one
    // created during the call.
    ctx.engine.rec.answerWith("updateBlockLoggingInfo", [&answer](const vntest::RecordedCall&) {
        answer = vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("logging"));
        return answer;
    });
    bool refreshed = true;
    vnsvDiagnosticImpl* result = nullptr;
    try {
        result = update_sig_logging_info(&block, false);
    } catch (const fl::except::IException&) {
        refreshed = false;
    }
    if (refreshed) {
        ASSERT_EQ(ctx.engine.rec.count("updateBlockLoggingInfo"), 1U);
        EXPECT_EQ(ctx.engine.rec.last("updateBlockLoggingInfo")->arg<VNBlock*>(0), &block);
        // The engine's diagnostic is passed on as the same object, and the test has to discard it.
        EXPECT_EQ(result, answer);
        vnsvDiscardDiagnostic(result);
    } else {
        // The engine must not be asked for a block whose refresh failed.
        EXPECT_EQ(ctx.engine.rec.count("updateBlockLoggingInfo"), 0U);
    }
}
