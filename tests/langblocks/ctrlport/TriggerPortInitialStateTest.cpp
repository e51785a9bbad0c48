/*
 * Checks that the initial trigger state reads back as -1 for a new port and as the stored number
 * for in-range choices.
 */
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"

#include <gtest/gtest.h>

TEST(TriggerPortInitialState, TheCompatibilityChoiceReadsAsUnspecified)
{
    TriggerPortBlock port(static_cast<VnBlockContext*>(nullptr));
    EXPECT_EQ(port.getDlgPrmInitTrigState(), -1) << "a new port holds the compatibility choice";
    for (int value : {0, 1, 2, 255}) {
        port.setGrEnumParamValue(TriggerPortBlockPrmDescs::INITIAL_TRIGGER_SIGNAL_STATE, value);
        EXPECT_EQ(port.getDlgPrmInitTrigState(), value);
    }
    // 255 above still reads back as itself, while 256 gives -1, the same as the compatibility
    // choice.
    port.setGrEnumParamValue(TriggerPortBlockPrmDescs::INITIAL_TRIGGER_SIGNAL_STATE, 256);
    EXPECT_EQ(port.getDlgPrmInitTrigState(), -1);
    EXPECT_EQ(VNFEAT_SpecifyTrigSignIC->defaultValue(), 1);
    EXPECT_EQ(VNFEAT_SpecifyTrigSignIC->source(), "ctrlport/TriggerPortBlock");
}
