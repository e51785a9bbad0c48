// The logging-format checks of the model block: the referenced model's signal and state save formats
// against the settings of the diagram that holds the block, the collection of both formats when
// that diagram compiles as a referenced model, and logging overrides on model blocks with variants.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/siglog/ModelLoggingInfo.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vntest::RecordingCompTgt;

// Holds a model block whose compile target is a recorder with scripted answers. A test sets the
// diagram's side through set(), the referenced model's side through target(), then runs one check
// and compares the message it raised.
class ModelRefLoggingChecksTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // This must come before createCompTgt, so that the target it creates is a recording one
        // and its pointer lands in made.
        vntest::answerWithRecordingCompTgts(ctx.engine, &made);
        // The checks read the simulation type and collect formats on this object, so the diagram
        // gets one without a full compile.
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        ASSERT_EQ(block.createCompTgt(&b.diagram()), nullptr);
    }
    // Runs before the fixture's members are destroyed, so the block gives up its compiled state
    // while the engine contexts still exist.
    void TearDown() override { block.destroyCompiledInformation(); }

    // Returns the target created last. It relies on SetUp having created one, since back() on an
    // empty vector is undefined.
    RecordingCompTgt& target() { return *made.back(); }
    // boost::any keeps the exact type of the argument, so pass an int for a format and a bool for
    // a switch.
    void set(const char* name, boost::any value) { vnBlockDiagramSimParams::of(b.diagram()).set(name, std::move(value)); }
    // An empty Message means the check raised nothing; the tests compare with lbtest::Message{}
    // for that.
    lbtest::Message signals()
    {
        return lbtest::raised([&] { block.CheckSignalLoggingSaveFormat(); });
    }
    lbtest::Message states()
    {
        return lbtest::raised([&] { block.CheckLoggingSaveFormat(); });
    }
    lbtest::Message variants()
    {
        return lbtest::raised([&] { block.CheckForVariantLogging(); });
    }
    // The diagram's logging override logs signals of its own for the block.
    void overrideSignalsOfTheBlock()
    {
        vng::ModelLoggingInfo info("model", false);
        // The block is first taken off logging as its model specifies; the signal added next is
        // then an override of its own.
        info.setLogAsSpecifiedInModel(block.getFullPath(), false);
        info.addSignal(block.getFullPath(), u"s");
        // The array needs dxDestroyArray as its deleter, because a plain delete does not fit
        // memory from the array library.
        b.diagram().setDataLoggingOverride(std::shared_ptr<dxArray_tag>(info.getDxArray(false), dxDestroyArray));
    }
    std::string path() const { return fl::i18n::to_string(block.getFullPath()); }

    vntest::ScopedEngineContexts ctx;
    // The diagram takes ownership through adopt(), and the fixture keeps just a reference. The
    // block must not be deleted here.
    ModelRefBlock& block = b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(
                                       ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                                   u"M");
    // These pointers do not own the targets and hold good only while the block keeps its compiled
    // information.
    std::vector<RecordingCompTgt*> made;
};

TEST_F(ModelRefLoggingChecksTest, SignalFormatsThatDoNotMatchAreRefused)
{
    set("SignalLogging", true);
    const std::string model = fl::i18n::to_string(mdlref::GetModelRefName(&block));
    const std::string top = "model";

    set("SignalLoggingSaveFormat", 4);
    // The two sides number their formats differently: a diagram setting of 4 agrees with a
    // referenced 2, while 1 agrees with 1. Comparing the raw numbers would refuse this pair.
    target().rec.answer("getSignalLoggingSaveFormat", 2);
    EXPECT_EQ(signals(), lbtest::Message{});
    target().rec.answer("getSignalLoggingSaveFormat", 1);
    EXPECT_EQ(signals(), (lbtest::Message{"Vantric:Logging:RefModelUsingModelDatalLogsFormat",
                                          {top, model, top, top, model, model, path(), path()}}));

    set("SignalLoggingSaveFormat", 1);
    // The target still answers 1 from the step above, so changing the diagram's side alone settles
    // the mismatch.
    EXPECT_EQ(signals(), lbtest::Message{});
    target().rec.answer("getSignalLoggingSaveFormat", 2);
    EXPECT_EQ(signals(), (lbtest::Message{"Vantric:Logging:RefModelUsingDatasetFormat",
                                          {top, model, top, top, path(), path()}}));

    // Nothing is judged with logging off, or when the simulation type cannot log datasets.
    set("SignalLogging", false);
    // The mismatch of 1 against 2 is still in place, so the silence comes from the logging switch.
    // The same holds for the simulation type below.
    EXPECT_EQ(signals(), lbtest::Message{});
    set("SignalLogging", true);
    b.diagram().getCompBD()->setSimTypeSupportsDatasetLogging(false);
    EXPECT_EQ(signals(), lbtest::Message{});
}

TEST_F(ModelRefLoggingChecksTest, AProtectedModelSkipsTheSignalCheckButNotTheStateCheck)
{
    block.setGrParamValue(mdlref::prm::ProtectedModelFromRefresh, "on");
    set("SignalLogging", true);
    set("SignalLoggingSaveFormat", 4);
    target().rec.answer("getSignalLoggingSaveFormat", 1);
    EXPECT_EQ(signals(), lbtest::Message{});
    // The check leaves before it asks the target, so a protected model's signal format is not even
    // read.
    EXPECT_EQ(target().rec.count("getSignalLoggingSaveFormat"), 0U);

    set("SaveState", true);
    target().rec.answer("getLoggingSaveFormat", 3);
    // The same protected block is still judged on its state format, so the exemption must not be
    // shared between the two checks.
    EXPECT_EQ(states().id, "Vantric:Logging:RefModelSaveFormatMismatch");
}

TEST_F(ModelRefLoggingChecksTest, StateFormatsMatchAsTheTableSays)
{
    struct Case {
        int diagram; // G
        int referenced; // R
        bool mismatch;
    };
    // Here too the numbers are not compared directly: 4 agrees with 2, 1 with 1 and 0 with 0. A
    // referenced 3 agrees with none of the three diagram settings.
    const std::vector<Case> cases{{4, 3, true}, {1, 3, true}, {0, 3, true}, {4, 2, false}, {1, 1, false},
                                  {0, 0, false}, {4, 1, true},  {1, 2, true}};
    const std::string model = fl::i18n::to_string(mdlref::GetModelRefName(&block));
    // Either switch alone must start the comparison. Both are cleared before one is set, so the
    // second round does not pass on the first round's switch.
    for (const char* saved : {"SaveState", "SaveFinalState"}) {
        set("SaveState", false);
        set("SaveFinalState", false);
        set(saved, true);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(saved) + " G=" + std::to_string(c.diagram) + " R=" + std::to_string(c.referenced));
            set("SaveFormat", c.diagram);
            target().rec.answer("getLoggingSaveFormat", c.referenced);
            const lbtest::Message expected = c.mismatch ? lbtest::Message{"Vantric:Logging:RefModelSaveFormatMismatch",
                                                                          {"model", model, "model", "model"}}
                                                        : lbtest::Message{};
            EXPECT_EQ(states(), expected);
        }
    }
    // Neither states nor final states saved: nothing to compare.
    set("SaveState", false);
    set("SaveFinalState", false);
    // The last table row left the diagram at 1, and 1 against 3 is a mismatch. The silence is
    // therefore due to the two switches being off.
    target().rec.answer("getLoggingSaveFormat", 3);
    EXPECT_EQ(states(), lbtest::Message{});

    // A rapid-accelerator run has its own message.
    set("SaveState", true);
    b.diagram().setRapidAccelSimStatus(1);
    // The formats are still 1 and 3. The run status changes just the message, which takes two
    // arguments in place of four.
    EXPECT_EQ(states(), (lbtest::Message{"Vantric:Logging:RefModelSaveFormatMismatchRapidAccel", {"model", model}}));
}

TEST_F(ModelRefLoggingChecksTest, ADiagramCompiledAsAReferencedModelCollectsBothFormats)
{
    b.diagram().setModelRefTargetType(1);
    set("SignalLogging", true);
    set("SignalLoggingSaveFormat", 4);
    set("SaveState", true);
    set("SaveFormat", 4);
    // These answers, 1 and 3 against diagram settings of 4, are refused in the tests above. Here
    // they are recorded for later use instead of judged.
    target().rec.answer("getSignalLoggingSaveFormat", 1);
    target().rec.answer("getLoggingSaveFormat", 3);
    EXPECT_EQ(signals(), lbtest::Message{});
    EXPECT_EQ(states(), lbtest::Message{});
    // The referenced model's own numbers are stored, not the diagram's 4.
    EXPECT_EQ(b.diagram().getCompBD()->getSignalLoggingSaveFormats(), (std::vector<int>{1}));
    EXPECT_EQ(b.diagram().getCompBD()->getLoggingSaveFormats(), (std::vector<int>{3}));
}

TEST_F(ModelRefLoggingChecksTest, LoggingOverridesOnAVariantBlock)
{
    target().rec.answer("getIsOrContainsVariants", true);
    overrideSignalsOfTheBlock();
    set("SignalLoggingSaveFormat", 1);
    // With format 1 the override is refused before the feature switch is touched; the cases below
    // use format 4.
    EXPECT_EQ(variants(), (lbtest::Message{"Vantric:Logging:OverrideSettingsForVariantMdl", {path()}}));

    // Allowed with the dataset format while the switch is 1.
    set("SignalLoggingSaveFormat", 4);
    {
        // The switch holds for the enclosing braces and is then restored, so the next block starts
        // from the original value.
        vnfeature::ScopedValue allow{*VNFEAT_OverrideSettingsForVariantMdlNoError, 1};
        EXPECT_EQ(variants(), lbtest::Message{});
    }
    {
        vnfeature::ScopedValue refuse{*VNFEAT_OverrideSettingsForVariantMdlNoError, 0};
        EXPECT_EQ(variants().id, "Vantric:Logging:OverrideSettingsForVariantMdl");
        // Not judged for code generation or external mode, nor in a referenced-model compile.
        for (int simType : {3, 4}) {
            // With the switch at 0 and the override in place the check has just raised its
            // message, so the simulation type alone explains the silence.
            b.diagram().getCompBD()->setSimType(simType);
            EXPECT_EQ(variants(), lbtest::Message{}) << simType;
        }
        // The simulation type goes back to 0 first; otherwise the next case would be silent for
        // the wrong reason.
        b.diagram().getCompBD()->setSimType(0);
        b.diagram().setModelRefTargetType(2);
        EXPECT_EQ(variants(), lbtest::Message{});
        // The target type is reset for the same reason, which leaves the missing variants as the
        // one cause of silence in the last case.
        b.diagram().setModelRefTargetType(0);
        // A block without variants.
        target().rec.answer("getIsOrContainsVariants", false);
        EXPECT_EQ(variants(), lbtest::Message{});
    }
}

} // namespace
