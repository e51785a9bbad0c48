// The enable port's parameter list, its defaults and dialog rules, and the shared output factories.

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"
#include "platform/blockdiagram/paramdesc/VNDesignMinPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using List = EnablePortBlockPrmDescs;

class EnablePortPrmDescsTest : public lbtest::LangBlocksTest {
protected:
    // Replaces the enable port's factory, so blocks of this type come from the test support and
    // not from EnablePortBlock. Members are constructed before the constructor body runs, so log
    // already exists when it is passed on.
    EnablePortPrmDescsTest() { b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log)); }
    // An enable-like port set up as its factory would.
    ControlPortBlock& configured(VNBlock& block)
    {
        // The reference cast throws std::bad_cast if the block is not a control port. Configuring
        // with this list is what makes the List indices valid for the port's parameters.
        auto& port = dynamic_cast<ControlPortBlock&>(block);
        ControlPortBlock::ConfigureDefaultBlock(&port, "Enable Port", List::getInstance());
        return port;
    }
    lbtest::HookLog log;
};

// A parameter's position in the list is its index, which other code uses through the List
// constants. Inserting or moving an entry shifts the ones after it, and this test then fails at
// the first name that differs.
TEST_F(EnablePortPrmDescsTest, TheThirteenParametersInDialogOrder)
{
    const List& list = *List::getInstance();
    EXPECT_EQ(List::mpEnablePortBlockPrmDescs, &list);
    const std::vector<std::string> names = {
        "StatesWhenEnabling", "PropagateVarSize", "ShowOutputPort", "ZeroCross", "DisallowConstTsAndPrmTs",
        "ZeroCrossTolerance", "PortDimensions", "SampleTime", "SampleTimeType", "OutMin", "OutMax",
        "OutDataTypeStr", "Interpolate"};
    // Asserted before the loop, which indexes both the list and the names up to 12.
    ASSERT_EQ(list.getNumPrmDescs(), 13);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        const VNPrmDesc* desc = list.getPrmDesc(i);
        EXPECT_EQ(desc->getName(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(desc->getCategory(), PARAM_CATEGORY_BLOCK_DIALOG);
        // Positions 0 to 5 belong to group 0, and the seven from PortDimensions to Interpolate to
        // group 1.
        EXPECT_EQ(desc->getGroupId(), i >= List::PORT_DIMENSIONS ? 1 : 0);
        // The mask joins bits 0, 2, 4, 32 and 33. SampleTimeType is exempt and passes whatever
        // attributes it has.
        EXPECT_TRUE(desc->isAttribSet(0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000) || i == List::SAMPLE_TIME_TYPE);
    }
    EXPECT_EQ(list.getPrmDesc(List::PROPAGATE_VAR_SIZE), list.getPropagateVarSizePrmDesc());
    // The one is widened to 64 bits before the shift. As a signed int, bit 31 would be the sign
    // bit, and widening it afterwards would set all the upper bits too.
    EXPECT_TRUE(list.getPrmDesc(List::STATES_WHEN_ENABLING)->isAttribSet(std::uint64_t{1} << 31));
    EXPECT_TRUE(list.getPrmDesc(List::DISALLOW_CONST_TS_AND_PRM_TS)->isAttribSet((1U << 12) | (1U << 26)));
    EXPECT_EQ(list.getSampleTimePrmDesc(), list.getPrmDesc(List::SAMPLE_TIME));
    // The pointer form of the cast gives null for another descriptor type, which the assertion
    // turns into a clean stop before the pointer is used.
    const auto* sampleTime = dynamic_cast<const VNSampleTimePrmDesc*>(list.getPrmDesc(List::SAMPLE_TIME));
    ASSERT_NE(sampleTime, nullptr);
    EXPECT_TRUE(sampleTime->getFlag());
    // 60 is 4 + 8 + 16 + 32, so bits 2 to 5 are set.
    EXPECT_EQ(sampleTime->getOptions(), 60U);

    // The enable input's data type is given, never inherited.
    const auto* type = dynamic_cast<const VNUnifiedDataTypePrmDesc*>(list.getPrmDesc(List::OUT_DATA_TYPE_STR));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->getCapabilities().inheritRules(), nullptr);
    EXPECT_EQ(type->getCapabilities().builtinTypes(), &VNDataTypePrmCapabilities::mBuiltin_NumBool_EnumStrs);
    EXPECT_EQ(type->getMapper(), nullptr);
    EXPECT_EQ(type->getAlias(), nullptr);

    // Two choices: held and reset.
    EXPECT_EQ(List::EnableStates_EnumStr.numEntries(), 2);
    EXPECT_EQ(List::EnableStates_values[0].value(), 0);
    EXPECT_EQ(List::EnableStates_values[1].value(), 1);
    EXPECT_STREQ(list.getHelpKey(), "");
}

TEST_F(EnablePortPrmDescsTest, ANewEnablePortHasTheDefaultsAndOneOutputGroup)
{
    auto ss = b.subsystem(u"S", 1, 0);
    ControlPortBlock& port = configured(b.addControlPort(ss, CONTROLPORT_ENABLE));
    // Parameters with a fixed set of choices are compared as numbers; 0 is the first choice, held.
    // The others are compared as text further down.
    EXPECT_EQ(port.getGrParamIntValue(List::STATES_WHEN_ENABLING), 0);
    EXPECT_EQ(port.getGrParamIntValue(List::PROPAGATE_VAR_SIZE), 2);
    // The list's own getter must agree with the generic read by index on the line above.
    EXPECT_EQ(List::getInstance()->getPropagateVarSize(&port), 2);
    EXPECT_EQ(port.getGrParamIntValue(List::SAMPLE_TIME_TYPE), 2);
    const std::pair<int, const char*> texts[] = {
        {List::SHOW_OUTPUT_PORT, "off"}, {List::ZERO_CROSS, "on"},          {List::DISALLOW_CONST_TS_AND_PRM_TS, "off"},
        {List::ZERO_CROSS_TOLERANCE, "auto"}, {List::PORT_DIMENSIONS, "1"}, {List::SAMPLE_TIME, "-1"},
        {List::OUT_MIN, "[]"},           {List::OUT_MAX, "[]"},             {List::OUT_DATA_TYPE_STR, "double"},
        {List::INTERPOLATE, "on"}};
    for (const auto& [index, text] : texts) {
        SCOPED_TRACE(index);
        EXPECT_STREQ(port.getGrParamValue(index, false), text);
    }
    // Exactly one group must exist before front() is called, which is undefined on an empty
    // container.
    ASSERT_EQ(port.getGrPrmAssocs().size(), 1U);
    const VNRootBlock::PrmAssoc& group = port.getGrPrmAssocs().front();
    // Only the minimum, the maximum and the data type are tied to the output. PortDimensions and
    // the sample time share their dialog group id but stay out of this association.
    EXPECT_EQ(group.indices, (std::vector<int>{List::OUT_MIN, List::OUT_MAX, List::OUT_DATA_TYPE_STR}));
    EXPECT_EQ(group.dataDescType, 0);
    EXPECT_EQ(group.index, 0);
    EXPECT_EQ(group.name, "Output");
    EXPECT_EQ(port.getDialogInfo()->helpKey, "");
}

TEST_F(EnablePortPrmDescsTest, TheDialogRulesFollowHardwareRootAndZeroCrossingFinding)
{
    auto ss = b.subsystem(u"S", 1, 0);
    ControlPortBlock& inner = configured(b.addControlPort(ss, CONTROLPORT_ENABLE));
    // No graph is passed, so this port sits at the top of the diagram, while inner sits inside the
    // subsystem. The dialog rules depend on that difference.
    ControlPortBlock& root = configured(b.add(ENABLEPORT_BLOCK, u"RootEnable", 0, 1));
    const int signalAttributes[] = {List::PORT_DIMENSIONS, List::OUT_MIN,          List::OUT_MAX,
                                    List::OUT_DATA_TYPE_STR, List::INTERPOLATE,    List::SAMPLE_TIME,
                                    List::SAMPLE_TIME_TYPE};
    for (ControlPortBlock* port : {&inner, &root}) {
        for (bool hardware : {false, true}) {
            SCOPED_TRACE(std::string(port == &root ? "root" : "inside") + (hardware ? ", hardware" : ""));
            // The environment has to be set before the callback, because the callback derives the
            // enabled and visible states from it.
            port->setIsInHardwareEnvironment(hardware);
            // The counters keep growing from pass to pass, so the test compares against the value
            // just before the callback. One starting value serves both counters, which also
            // requires the enable and visible refreshes to stay in step.
            const int refreshes = port->getGrDynamicInfo()->enableRefreshes;
            List::getInstance()->DialogCallback(port, 4); // whatever changed
            for (int index : {List::STATES_WHEN_ENABLING, List::PROPAGATE_VAR_SIZE}) {
                // In hardware these two are both disabled and hidden, at the root as well as
                // inside a subsystem.
                EXPECT_EQ(port->getGrParamEnabled(index), !hardware);
                EXPECT_EQ(port->getGrParamVisible(index), !hardware);
            }
            for (int index : signalAttributes) {
                // Signal attributes can be edited only at the root. Inside a subsystem they turn
                // grey but remain visible, and the hardware setting changes neither.
                EXPECT_EQ(port->getGrParamEnabled(index), port == &root) << index;
                EXPECT_TRUE(port->getGrParamVisible(index)) << index;
            }
            EXPECT_TRUE(port->getGrParamEnabled(List::ZERO_CROSS));
            EXPECT_EQ(port->getGrDynamicInfo()->enableRefreshes, refreshes + 1);
            EXPECT_EQ(port->getGrDynamicInfo()->visibleRefreshes, refreshes + 1);
        }
    }
    // The loop left inner in the hardware environment with ZeroCross still enabled, so the change
    // seen below comes from this setting alone. The callback must run again for it to take effect.
    inner.setPreCompZCFindingDisabled(true);
    List::getInstance()->DialogCallback(&inner, List::ZERO_CROSS);
    EXPECT_FALSE(inner.getGrParamEnabled(List::ZERO_CROSS));
    EXPECT_STREQ(inner.getGrParamValue(List::ZERO_CROSS, false), "on"); // its value stays
}

// Several arguments share a type, so a swapped pair would still compile. Each factory therefore
// gets distinct values, and each one is read back through its own getter.
TEST(EnablePortOutputFactories, TheArgumentsArriveInTheLibrarysOrder)
{
    VnFeature* feature = VNFEAT_ResettableSubsystem;
    const vnsvStringOrID prompt("prompt");
    // The factories return plain pointers, and the unique_ptr takes over deleting the descriptor.
    std::unique_ptr<VNDesignMinPrmDesc> min(vnpdOutputDesignMin(prompt, "OutMin", 1, "Group", feature));
    // Another group id and name and a null feature are used here, so a factory that ignored its
    // arguments could not satisfy both sets of checks.
    std::unique_ptr<VNDesignMaxPrmDesc> max(vnpdOutputDesignMax(prompt, "OutMax", 2, "Other", nullptr));
    // The two flags differ, true then false, so the flag1 check below would notice if they were
    // exchanged.
    const VNDataTypePrmCapabilities caps(&VNDataTypePrmCapabilities::mInherit_Auto_EnumStrs,
                                         &VNDataTypePrmCapabilities::mBuiltin_Num_EnumStrs, nullptr, nullptr, true,
                                         false);
    std::unique_ptr<VNUnifiedDataTypePrmDesc> type(
        vnpdOutputUnifiedDataType(nullptr, caps, prompt, "OutDataTypeStr", "DataType", 1, "Group", feature));
    EXPECT_EQ(min->getName(), "OutMin");
    EXPECT_EQ(min->getGroupId(), 1);
    EXPECT_STREQ(min->getGroupStr(), "Group");
    EXPECT_EQ(min->getFeature(), feature);
    EXPECT_EQ(max->getName(), "OutMax");
    EXPECT_EQ(max->getGroupId(), 2);
    EXPECT_STREQ(max->getGroupStr(), "Other");
    EXPECT_EQ(max->getFeature(), nullptr);
    EXPECT_EQ(type->getName(), "OutDataTypeStr");
    // The alias is the string passed directly after the name; confusing the two would give
    // "OutDataTypeStr" here.
    EXPECT_STREQ(type->getAlias(), "DataType");
    EXPECT_EQ(type->getFeature(), feature);
    EXPECT_EQ(type->getGroupId(), 1);
    EXPECT_STREQ(type->getGroupStr(), "Group");
    // Compares addresses, not contents: the descriptor must lead back to the very list handed to
    // the capabilities.
    EXPECT_EQ(type->getCapabilities().inheritRules(), &VNDataTypePrmCapabilities::mInherit_Auto_EnumStrs);
    EXPECT_TRUE(type->getCapabilities().flag1());
}

} // namespace
