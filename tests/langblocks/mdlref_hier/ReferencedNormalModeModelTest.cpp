// A referenced diagram "rnRef" prepared as a normal-mode referenced model of "rnTop" and restored:
// the engine's set-up and tear-down are recorded, the diagram's settings read before and after.

#include "langblocks/mdlref_hier/ReferencedNormalModeModel.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Entry = mdlref::ReferencedNormalModeModel;

class ReferencedNormalModeModelTest : public ::testing::Test {
protected:
    ReferencedNormalModeModelTest()
    {
        vnsv::clearRecordedWarnings();
        Entry::setSimParam(&ref(), Entry::SIM_SETTING, 7);
        Entry::setSimParam(&ref(), Entry::ENGINE_STATE, 5);
        ref().setFixptSettingsByte(0xA6); // low bits 2
    }
    ~ReferencedNormalModeModelTest() override { vnsv::clearRecordedWarnings(); }

    VNRootBD& ref() { return refHost.builder().diagram(); }
    VNRootBD& top() { return topHost.builder().diagram(); }
    std::int32_t param(const char* name) { return Entry::getSimParam(&ref(), name); }
    std::vector<std::string> engineCalls() const
    {
        std::vector<std::string> out;
        for (const std::string& text : ctx.engine.rec.texts()) {
            if (text.find("ReferencedNormalModeModel") != std::string::npos) {
                out.push_back(text);
            }
        }
        return out;
    }

    lbtest::LangBlocksHost topHost{u"rnTop"};
    lbtest::LangBlocksHost refHost{u"rnRef"};
    vntest::ScopedEngineContexts ctx;
};

TEST_F(ReferencedNormalModeModelTest, SetupMarksTheDiagramAndTheEndRestoresIt)
{
    // The engine's set-up changes the diagram; the dirty flag comes back as it was.
    void** slot1 = nullptr;
    ctx.engine.rec.answerWith("setupReferencedNormalModeModel", [&](const vntest::RecordedCall& call) {
        slot1 = call.arg<void**>(3);
        *slot1 = &slot1;
        call.arg<VNRootBD*>(0)->setDirty(true);
    });
    {
        Entry entry(&ref(), true);
        EXPECT_EQ(entry.getSavedSimSetting(), 7);
        EXPECT_EQ(entry.getSavedFixptBits(), 2);
        EXPECT_TRUE(entry.isSourceModel());
        EXPECT_EQ(entry.getEngineSlot1(), nullptr);
        EXPECT_EQ(entry.getEngineSlot2(), nullptr);
        entry.setZeroCrossingFlag(true);

        entry.setup(&top(), 0, true, true);
        EXPECT_EQ(engineCalls(), (std::vector<std::string>{
                                     "setupReferencedNormalModeModel(rnRef, rnTop, 0, ptr, ptr, true, true)"}));
        EXPECT_EQ(entry.getEngineSlot1(), &slot1);
        EXPECT_FALSE(ref().isDirty());
        EXPECT_EQ(ref().getModelRefTargetType(), 1);
        EXPECT_EQ(param(Entry::REFERENCED_MARK), 1);
        EXPECT_EQ(param(Entry::SIM_SETTING), 0);
        EXPECT_EQ(param(Entry::ENGINE_STATE), 5);
        EXPECT_TRUE(ref().getNormalModeOptimisedFlagD());
        EXPECT_EQ(ref().getNormalModeOptimization(), 2);

        ref().setFixptSettingsByte(0x51); // the run changes every bit
        ref().setDirty(true);
        ctx.engine.rec.clearCalls();
        ctx.engine.rec.answerWith("teardownReferencedNormalModeModel", [&](const vntest::RecordedCall& call) {
            EXPECT_EQ(call.arg<void**>(1), slot1);
            EXPECT_EQ(*call.arg<void**>(1), &slot1);
            call.arg<VNRootBD*>(0)->setDirty(false);
        });
    }
    EXPECT_EQ(engineCalls(), (std::vector<std::string>{"teardownReferencedNormalModeModel(rnRef, ptr, ptr)"}));
    EXPECT_EQ(param(Entry::REFERENCED_MARK), 0);
    EXPECT_EQ(param(Entry::ENGINE_STATE), 0);
    EXPECT_EQ(param(Entry::SIM_SETTING), 7);
    EXPECT_EQ(ref().getFixptSettingsByte(), 0x52); // the two saved bits back, the others as the run left them
    EXPECT_TRUE(ref().isDirty());
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

TEST_F(ReferencedNormalModeModelTest, OnlyASimulationWithTheOptimizeFlagOptimizesTheInstances)
{
    struct Case {
        int simType;
        bool optimize;
        bool optimized;
    };
    const Case cases[] = {{0, true, true}, {0, false, false}, {3, true, false}, {1, true, false}};
    for (const Case& c : cases) {
        ref().setNormalModeOptimisedFlagD(false);
        ref().setNormalModeOptimization(0);
        Entry entry(&ref(), false);
        entry.setup(&top(), c.simType, c.optimize, false);
        EXPECT_EQ(ref().getNormalModeOptimisedFlagD(), c.optimized) << "sim type " << c.simType;
        EXPECT_EQ(ref().getNormalModeOptimization(), c.optimized ? 2 : 0) << "sim type " << c.simType;
        EXPECT_EQ(ref().getModelRefTargetType(), 1);
    }
}

TEST_F(ReferencedNormalModeModelTest, ATeardownErrorBecomesAWarningAndTheSettingsAreStillRestored)
{
    ctx.engine.rec.throwOn("teardownReferencedNormalModeModel", Vantric::General::InternalError("engine refuses"));
    {
        Entry entry(&ref(), false);
        entry.setup(&top(), 0, false, false);
        ref().setFixptSettingsByte(0x00);
    }
    EXPECT_EQ(param(Entry::SIM_SETTING), 7);
    EXPECT_EQ(ref().getFixptSettingsByte(), 0x02);
    const std::vector<vnsvDiagnosticImpl> warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].items.front().identifier(), "Vantric:General:InternalError");
}

TEST_F(ReferencedNormalModeModelTest, AModelReferenceStyleCompileHoldsOneEntryAndKeepsTheOriginalSettings)
{
    ref().setCompBD(std::make_unique<VNCompBD>(&ref()));
    VNCompBD& compiled = *ref().getCompBD();
    compiled.setSimType(2);

    setupForModelReferenceStyleCompile(&compiled);
    const Entry* first = compiled.getModelRefStyleCompileModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getRefBd(), &ref());
    EXPECT_FALSE(first->isSourceModel());
    EXPECT_EQ(param(Entry::SIM_SETTING), 0);

    // A second compile: the first entry is torn down before the new one is set up, and the new one
    // saves the setting as it was before any preparation.
    setupForModelReferenceStyleCompile(&compiled);
    ASSERT_NE(compiled.getModelRefStyleCompileModel(), nullptr);
    EXPECT_EQ(compiled.getModelRefStyleCompileModel()->getSavedSimSetting(), 7);
    EXPECT_EQ(engineCalls(), (std::vector<std::string>{
                                 "setupReferencedNormalModeModel(rnRef, rnRef, 2, ptr, ptr, false, false)",
                                 "teardownReferencedNormalModeModel(rnRef, ptr, ptr)",
                                 "setupReferencedNormalModeModel(rnRef, rnRef, 2, ptr, ptr, false, false)"}));

    ref().setCompBD(nullptr);
    EXPECT_EQ(param(Entry::SIM_SETTING), 7);
    EXPECT_EQ(param(Entry::REFERENCED_MARK), 0);
    EXPECT_EQ(ctx.engine.rec.count("teardownReferencedNormalModeModel"), 2u);
}

} // namespace
