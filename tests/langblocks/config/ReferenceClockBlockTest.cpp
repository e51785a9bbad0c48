/*
 * Exercises the reference clock block by itself: its default parameters, the making, stepping and
 * refusal of its master time, the text on its icon and the trace of its code-generation call. A
 * test gets its block from clock(), picks the simulation status with simulating(), then calls
 * EvalDlgPrms, updateOneStepMasterTime or Draw and reads the time back as text. The order of these
 * calls matters, because the same step either restarts the time or advances it, depending on the
 * simulation status and on whether an evaluation came before.
 */
#include "langblocks/config/ReferenceClockBlock.hpp"

#include "langblocks/config/ReferenceClockBlockMgr.hpp"
#include "langblocks/config/ReferenceClockBlockPrmDescs.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/datetime/DateTime.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using cfgtest::Message;

class ReferenceClockBlockTest : public lbtest::LangBlocksTest {
protected:
    // The log of layer calls is static and so shared by the tests in a process; clearing it on
    // both sides keeps one test from reading calls left by another.
    void SetUp() override { XCG::SFunLayer::reset(); }
    void TearDown() override { XCG::SFunLayer::reset(); }

    ReferenceClockBlock& clock(vnGraph* graph = nullptr, const std::u16string& name = u"Clock")
    {
        // The factory returns a bare pointer, which is wrapped at once so that adopt receives the
        // ownership along with the block.
        return b.adopt(std::unique_ptr<ReferenceClockBlock>(
                           ReferenceClockBlock::CreateCoreDefaultReferenceClockBlock(&b.blockContext())),
                       name, graph);
    }
    void simulating(bool on) { b.blockContext().rec.answer<bool>("querySimStatusSetting", on); }
    // A null time becomes a fixed text, so a missing master time shows up as a failed comparison
    // and is never dereferenced.
    static std::string timeOf(VNDateTime::DateTime* t)
    {
        return t == nullptr ? "<none>" : fl::i18n::to_string(t->getDateTimeStr());
    }
    static std::string path(const VNBlock& block) { return fl::i18n::to_string(block.getFullPath(false)); }
};

TEST_F(ReferenceClockBlockTest, TheDefaultBlockAndItsParameters)
{
    ReferenceClockBlock& c = clock();
    EXPECT_EQ(fl::i18n::to_string(c.getName()), "Clock");
    EXPECT_EQ(c.getConfiguratorBlockIndex(), CONFIGURATOR_REFERENCE_CLOCK);
    EXPECT_FALSE(c.isVirtual(VNBlkVirtualQueryType{}));
    EXPECT_STREQ(c.getDialogController(), "Vantric.UIFSource");
    EXPECT_EQ(c.getDialogInfo()->helpKey, "IDEALLOCK");
    // Both bits have to be set, hence the comparison with the mask itself; a test against zero
    // would pass with just one of them.
    EXPECT_EQ(c.getAttribWord() & 0x10002U, 0x10002U);
    EXPECT_NE(c.getBlockTypeFlags() & 0x4000U, 0U);
    EXPECT_TRUE(ReferenceClockBlockMgr::IsReferenceClockBlock(&c));
    const ReferenceClockBlockPrmDescs* list = ReferenceClockBlockPrmDescs::getInstance();
    // Fatal on a mismatch, because the loop below indexes five descriptors.
    ASSERT_EQ(list->getNumPrmDescs(), 5);
    const char* names[] = {"TimeScale", "Epoch", "SimulationStartTime", "TimeZone", "SampleTime"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->getPrmDescs()[i]->getName(), names[i]);
    }
    EXPECT_EQ(c.getGrParamIntValue(ReferenceClockBlock::PRM_TIME_SCALE), 0);
    EXPECT_STREQ(c.getGrParamStoredText(ReferenceClockBlock::PRM_EPOCH), "[1970 7 1 0 0 0]");
    EXPECT_STREQ(c.getGrParamStoredText(ReferenceClockBlock::PRM_SIMULATION_START_TIME), "[2015 9 21 0 0 0]");
    EXPECT_STREQ(c.getGrParamStoredText(ReferenceClockBlock::PRM_TIME_ZONE), "[0 0]");
    EXPECT_STREQ(c.getGrParamStoredText(ReferenceClockBlock::PRM_SAMPLE_TIME), "1");

    {
        vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 0);
        EXPECT_EQ(c.getBlockIconKey(), "");
    }
    vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 1);
    EXPECT_EQ(c.getBlockIconKey(), "BlockIcon.AbsTimeClock");
}

TEST_F(ReferenceClockBlockTest, OutsideSimulationTheMasterTimeStartsAgainFromTheStartTime)
{
    ReferenceClockBlock& c = clock();
    simulating(false);
    // Outside simulation, asking for the master time is enough to make it; no evaluation or step
    // has run yet.
    EXPECT_EQ(timeOf(c.getMasterTime()), "2015-09-21 00:00:00");

    b.diagram().setFixedStepSize(0.25);
    c.updateOneStepMasterTime();
    EXPECT_EQ(timeOf(c.getMasterTime()), "2015-09-21 00:00:00.250000");
    // An evaluation marks it stale: the next use outside simulation starts again.
    c.EvalDlgPrms(0);
    // The step size is still 0.25, but this call only puts the start time back and does not add
    // the step to it.
    c.updateOneStepMasterTime();
    EXPECT_EQ(timeOf(c.getMasterTime()), "2015-09-21 00:00:00");
    simulating(true);
    // In simulation the step is added to what the previous call left: 00:00:00 plus 0.25 seconds.
    c.updateOneStepMasterTime();
    EXPECT_EQ(timeOf(c.getMasterTime()), "2015-09-21 00:00:00.250000");
}

TEST_F(ReferenceClockBlockTest, AStepBeforeAnyEvaluationStartsFromTheStartTime)
{
    ReferenceClockBlock& c = clock();
    simulating(true);
    // During simulation a mere read does not make the time, unlike the read outside simulation in
    // the test above.
    EXPECT_EQ(c.getMasterTime(), nullptr);
    b.diagram().setFixedStepSize(1.5);
    // With no time yet, one call both takes the start time and adds the step, so the result is 1.5
    // seconds past it.
    c.updateOneStepMasterTime();
    EXPECT_EQ(timeOf(c.getMasterTime()), "2015-09-21 00:00:01.500000");
}

TEST_F(ReferenceClockBlockTest, LeavingTheSupportedRangeIsRefusedWithTheLibrarysCause)
{
    ReferenceClockBlock& c = clock();
    // The start time itself is accepted, being the last whole second of the year 9999; adding 2.0
    // seconds would reach 00:00:01 on the first day of year 10000.
    c.setGrPrmValue(ReferenceClockBlock::PRM_SIMULATION_START_TIME, "[9999 12 31 23 59 59]");
    c.EvalDlgPrms(0);
    simulating(true);
    b.diagram().setFixedStepSize(2.0);
    // Caught by hand and not through cfgtest::raised, because the items inside the diagnostic are
    // examined too.
    try {
        c.updateOneStepMasterTime();
        ADD_FAILURE() << "no refusal";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(cfgtest::messageOf(e.get_message_id()),
                  (Message{"Vantric:DateTime:BlockOutOfSupportedTimeRange", {path(c)}}));
        const vnsvDiagnosticImpl& d = e.diagnostic();
        // The block's own message comes first and the date/time library's cause second; the size
        // is asserted because index 1 is read next.
        ASSERT_EQ(d.items.size(), 2U);
        EXPECT_EQ(d.items[1].message->getName(), "Vantric:DateTime:OutOfSupportedTimeRange");
    }
    // The refused step leaves the master time at its value from before the call.
    EXPECT_EQ(timeOf(c.getMasterTime()), "9999-12-31 23:59:59");

    // A step the date/time library cannot represent passes out as it is.
    b.diagram().setFixedStepSize(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(cfgtest::raised([&] { c.updateOneStepMasterTime(); }).id, "Vantric:DateTime:InvalidDuration");
}

TEST_F(ReferenceClockBlockTest, BadTimeParametersPassOutAndKeepThePreviousMasterTime)
{
    ReferenceClockBlock& c = clock();
    simulating(true);
    c.EvalDlgPrms(0);
    // Kept as a pointer, so the comparison in the loop shows that the very same object survives a
    // failed evaluation, not just an equal time.
    const VNDateTime::DateTime* before = c.getMasterTime();
    ASSERT_NE(before, nullptr);
    struct Case {
        ReferenceClockBlock::Param param;
        const char* value;
        const char* raised;
    };
    // Month 13 is well formed and reported as a range error, while missing brackets or five fields
    // in place of six are reported as an invalid time point.
    const Case cases[] = {
        {ReferenceClockBlock::PRM_SIMULATION_START_TIME, "[2015 13 1 0 0 0]", "Vantric:DateTime:OutOfSupportedTimeRange"},
        {ReferenceClockBlock::PRM_SIMULATION_START_TIME, "2015 9 21", "Vantric:DateTime:InvalidTimePoint"},
        {ReferenceClockBlock::PRM_SIMULATION_START_TIME, "[2015 9 21 0 0]", "Vantric:DateTime:InvalidTimePoint"},
        {ReferenceClockBlock::PRM_TIME_ZONE, "[1 75]", "Vantric:DateTime:InvalidTimeZone"},
    };
    for (const Case& k : cases) {
        // Both parameters go back to good values first, so that only the case's own value is bad;
        // otherwise the time zone case would run with the five-field start time of the case before
        // it.
        c.setGrPrmValue(ReferenceClockBlock::PRM_SIMULATION_START_TIME, "[2015 9 21 0 0 0]");
        c.setGrPrmValue(ReferenceClockBlock::PRM_TIME_ZONE, "[0 0]");
        c.setGrPrmValue(k.param, k.value);
        EXPECT_EQ(cfgtest::raised([&] { c.EvalDlgPrms(0); }).id, k.raised) << k.value;
        EXPECT_EQ(c.getMasterTime(), before);
    }
}

TEST_F(ReferenceClockBlockTest, TheIconShowsTheMasterTimeInTheChosenStyle)
{
    ReferenceClockBlock& c = clock();
    simulating(false);
    const krrect rect{0, 0, 40, 80};
    struct Case {
        int style;
        std::string text;
    };
    // Style 2 shows date and time, style 3 the date alone, and style 0 no text.
    const Case cases[] = {{2, "DrawString(2015-09-21 00:00:00)"}, {3, "DrawString(2015-09-21)"}, {0, ""}};
    for (const Case& k : cases) {
        vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, k.style);
        WinRec_tag window;
        c.Draw(&window, &rect);
        // Something is drawn at each style, so an empty text for style 0 means that the string was
        // left out, not that drawing was skipped.
        ASSERT_FALSE(window.calls.empty());
        const auto drawn = std::find_if(window.calls.begin(), window.calls.end(),
                                        [](const std::string& s) { return s.starts_with("DrawString("); });
        EXPECT_EQ(drawn == window.calls.end() ? "" : *drawn, k.text) << k.style;
    }
    // Without a master time nothing is drawn at all.
    std::unique_ptr<VNBlock> copy(c.Clone());
    // Needed before the copy is drawn: outside simulation Draw would make a master time, as it did
    // for the original above.
    simulating(true);
    WinRec_tag window;
    copy->Draw(&window, &rect);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(static_cast<ReferenceClockBlock&>(*copy).getMasterTime(), nullptr);
    EXPECT_EQ(static_cast<ReferenceClockBlock&>(*copy).getConfiguratorBlockMgr(), nullptr);
}

TEST_F(ReferenceClockBlockTest, TheBlockConstructsNoCode)
{
    ReferenceClockBlock& c = clock();
    XCG::BuilderContext context{&c, nullptr};
    c.XCGCG(&context);
    // The whole log is compared, so the closing destructor entry also shows that the layer is gone
    // by the time XCGCG returns.
    EXPECT_EQ(XCG::SFunLayer::calls(),
              (std::vector<std::string>{"create(builtin, 1, 2)", "setOuter", "getVnBlock", "constructCode", "dtor"}));
    XCG::SFunLayer::reset();
    XCG::BuilderContext none{nullptr, nullptr};
    EXPECT_ANY_THROW(c.XCGCG(&none));
}

} // namespace
