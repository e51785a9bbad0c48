// The settings the model-reference consistency checks read: integer options and dialog details of
// the active configuration, the hardware getters and their defaults, the debug levels, the tuning
// mode, the choice tables, the tolerance and the data-dictionary access intervals.

#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/configset/ConfigSetEnumStrs.hpp"
#include "platform/blockdiagram/configset/vnConfigSetDialogDetails.hpp"
#include "platform/blockdiagram/datadict/vnddDictionaries.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelutil/vnuEps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(ConsistencySettingsTest, IntegerOptionsAnswerTheirValueOrTheFallback)
{
    VNConfigSet set;
    int value = 5;
    EXPECT_FALSE(set.getIntProp("X", value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(vnoGetConfigSetIntPropValue(&set, "X", 3), 3);
    set.setIntProp("X", -2);
    EXPECT_TRUE(set.getIntProp("X", value));
    EXPECT_EQ(value, -2);
    EXPECT_EQ(vnoGetConfigSetIntPropValue(&set, "X", 3), -2);
    EXPECT_EQ(vnoGetConfigSetIntPropValue(nullptr, "X", 3), 3);
    EXPECT_EQ(vnoGetConfigSetIntPropValue(&set, nullptr, 3), 3);
    // Boolean and integer options of one name are apart.
    set.setBoolProp("X", true);
    EXPECT_EQ(vnoGetConfigSetIntPropValue(&set, "X", 3), -2);
}

TEST(ConsistencySettingsTest, DialogDetailsComeFromTheSetThenTheLibraryThenTheName)
{
    VNConfigSet set;
    const vnConfigSetDialogDetails library("ProdBitPerChar", &set);
    EXPECT_EQ(library.getField("Prompt"), "Number of bits: char:");
    EXPECT_EQ(library.getField("Path"), "Hardware Implementation/Device details");
    EXPECT_EQ(library.getField("Prompt", 1), "");
    EXPECT_EQ(library.getField("Tag"), "");
    EXPECT_EQ(vnConfigSetDialogDetails::getPromptName("ProdBitPerChar", &set), "Number of bits: char");
    EXPECT_EQ(vnConfigSetDialogDetails::getPromptName("ProdBitPerChar", nullptr), "Number of bits: char");

    set.setDialogDetails("ProdBitPerChar", {"Device vendor::", "Pane"});
    EXPECT_EQ(vnConfigSetDialogDetails("ProdBitPerChar", &set).getField("Path"), "Pane");
    EXPECT_EQ(vnConfigSetDialogDetails::getPromptName("ProdBitPerChar", &set), "Device vendor:") << "one colon goes";
    set.setDialogDetails("ProdBitPerChar", {"a: b", ""});
    EXPECT_EQ(vnConfigSetDialogDetails::getPromptName("ProdBitPerChar", &set), "a: b");
    set.setDialogDetails("ProdBitPerChar", {"", ""});
    EXPECT_EQ(vnConfigSetDialogDetails::getPromptName("ProdBitPerChar", &set), "");

    EXPECT_EQ(vnConfigSetDialogDetails::getPromptName("SomeSetting", &set), "SomeSetting");
    EXPECT_EQ(vnConfigSetDialogDetails("SomeSetting", &set).getField("Path"), "");
}

TEST(ConsistencySettingsTest, HardwareGettersReadTheActiveConfigurationWithTheirDefaults)
{
    using Getter = int (*)(const VNRootBD*) noexcept;
    struct Case {
        const char* name;
        Getter getter;
        int fallback;
    };
    const Case cases[] = {
        {"ProdBitPerChar", &VNRootBDAPI::getProdBitPerChar, 8},
        {"ProdBitPerShort", &VNRootBDAPI::getProdBitPerShort, 16},
        {"ProdBitPerInt", &VNRootBDAPI::getProdBitPerInt, 32},
        {"ProdBitPerLong", &VNRootBDAPI::getProdBitPerLong, 32},
        {"ProdBitPerFloat", &VNRootBDAPI::getProdBitPerFloat, 32},
        {"ProdBitPerDouble", &VNRootBDAPI::getProdBitPerDouble, 64},
        {"ProdBitPerPointer", &VNRootBDAPI::getProdBitPerPointer, 64},
        {"ProdBitPerSizeT", &VNRootBDAPI::getProdBitPerSizeT, 64},
        {"ProdBitPerPtrDiffT", &VNRootBDAPI::getProdBitPerPtrDiffT, 64},
        {"ProdIntDivRoundTo", &VNRootBDAPI::getProdIntDivRoundTo, 1},
        {"ProdEndianess", &VNRootBDAPI::getProdEndianess, 1},
        {"ProdWordSize", &VNRootBDAPI::getProdWordSize, 64},
        {"ProdLargestAtomicInteger", &VNRootBDAPI::getProdLargestAtomicInteger, 0},
        {"ProdLargestAtomicFloat", &VNRootBDAPI::getProdLargestAtomicFloat, 0},
        {"ProdBitPerLongLong", &VNRootBDAPI::getProdBitPerLongLong, 64},
        {"UseDivisionForNetSlopeComputation", &VNRootBDAPI::getUseDivisionForNetSlopeComputationOpt, 0},
    };
    VNRootBD diagram(u"model");
    int value = 100;
    for (const Case& c : cases) {
        EXPECT_EQ(c.getter(nullptr), c.fallback) << c.name;
        EXPECT_EQ(c.getter(&diagram), c.fallback) << c.name;
        diagram.getActiveConfigSet()->setIntProp(c.name, value);
        EXPECT_EQ(c.getter(&diagram), value) << c.name;
        ++value;
    }
    EXPECT_TRUE(VNRootBDAPI::getProdShiftRight(&diagram));
    EXPECT_FALSE(VNRootBDAPI::getProdLongLongMode(&diagram));
    diagram.getActiveConfigSet()->setBoolProp("ProdShiftRightIntArith", false);
    diagram.getActiveConfigSet()->setBoolProp("ProdLongLongMode", true);
    EXPECT_FALSE(VNRootBDAPI::getProdShiftRight(&diagram));
    EXPECT_TRUE(VNRootBDAPI::getProdLongLongMode(&diagram));
    EXPECT_TRUE(VNRootBDAPI::getProdShiftRight(nullptr));
}

TEST(ConsistencySettingsTest, DebugLevelsAndTheTuningModeHaveTheirDefaults)
{
    VNRootBD diagram(u"model");
    EXPECT_EQ(get_configset_debug_SolverPrmCheckMsg(nullptr), 1);
    EXPECT_EQ(get_configset_debug_SolverPrmCheckMsg(&diagram), 1);
    BDConfigSetInfo::getDebugComponent(diagram).solverPrmCheckMsg = 0;
    EXPECT_EQ(get_configset_debug_SolverPrmCheckMsg(&diagram), 0);

    EXPECT_EQ(VNRootBDAPI::getFrameProcessingCompatibilityCheckMsg(nullptr), 0);
    BDConfigSetInfo::getDebugComponent(diagram).frameProcessingCompatibilityMsg = 2;
    EXPECT_EQ(VNRootBDAPI::getFrameProcessingCompatibilityCheckMsg(&diagram), 2);

    EXPECT_EQ(gbd_PrmTuningMode(nullptr), 0);
    EXPECT_EQ(gbd_PrmTuningMode(&diagram), 0);
    diagram.getActiveConfigSet()->setIntProp("PrmTuningMode", 2);
    EXPECT_EQ(gbd_PrmTuningMode(&diagram), 2);
}

TEST(ConsistencySettingsTest, ChoiceTablesTheToleranceAndAccessIntervals)
{
    EXPECT_STREQ(utEnumStrs_EnumValue_to_string(&IntegerDivisionRoundTo_EnumStr, 2), "Floor");
    EXPECT_STREQ(utEnumStrs_EnumValue_to_string(&Endianess_EnumStr, 2), "BigEndian");
    EXPECT_STREQ(utEnumStrs_EnumValue_to_string(&IntegerType_EnumStr, 4), "LongLong");
    EXPECT_STREQ(utEnumStrs_EnumValue_to_string(&FloatType_EnumStr, 0), "None");
    EXPECT_EQ(utEnumStrs_EnumValue_to_string(&FloatType_EnumStr, 3), nullptr);

    EXPECT_EQ(vnu::vnEps, std::ldexp(1.0, -45));
    EXPECT_DOUBLE_EQ(vnu::vnEps, 2.842170943040401e-14);

    const long begun = vndd::accessIntervalsBegun();
    const int open = vndd::openAccessIntervals();
    vndd::notifyAccessIntervalBegin();
    vndd::notifyAccessIntervalBegin();
    EXPECT_EQ(vndd::openAccessIntervals(), open + 2);
    vndd::notifyAccessIntervalEnd();
    vndd::notifyAccessIntervalEnd();
    EXPECT_EQ(vndd::openAccessIntervals(), open);
    EXPECT_EQ(vndd::accessIntervalsBegun(), begun + 2);
}

} // namespace
