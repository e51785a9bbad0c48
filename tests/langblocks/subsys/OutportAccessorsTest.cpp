// The Outport's small compile-time accessors: units with and without a bus object, the port number,
// the dialog's data type and dimensions, naming a bus object and the connected-to-IC mark.

#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportBlockAccessors.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

namespace {

using P = OutportBlockPrmDescs;

// Puts one Outport in the root graph of the test host and asks the free accessors about it,
// comparing each answer with the block's own member, parameter or flag. The steps share that block
// and build on each other: naming a bus object changes what the unit query then returns, and the
// refused name follows an accepted one. A Constant block at the end takes the path of a block that
// is no Outport.
class OutportAccessorsTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
};

TEST_F(OutportAccessorsTest, UnitsBusObjectAndFlags)
{
    auto& outport = dynamic_cast<OutportBlock&>(b.add(OUTPORT_BLOCK, u"Out1", 1, 0, &b.root()));
    outport.setGrParamValue(P::UNIT, u"m");
    EXPECT_EQ(OutportGetUnits(&outport, true), u"m");
    EXPECT_EQ(GetOutputPortNumber(&outport), outport.getPortNumber());
    outport.mDlgDataTypeId = 4;
    EXPECT_EQ(OutportDataTypeID(&outport), 4);
    EXPECT_EQ(OutportGetDims(&outport), &outport.mDlgDims);

    ASSERT_EQ(OutportSetBusObject(&outport, "Sensors"), nullptr);
    EXPECT_EQ(outport.getGrParamUValue(P::OUT_DATA_TYPE_STR, false), u"Bus: Sensors");
    EXPECT_EQ(OutportGetUnits(&outport, true), u"") << "the bus object's units take precedence";
    EXPECT_EQ(OutportGetUnits(&outport, false), u"m");
    // The plus sign makes this no valid identifier, so the setter hands back a diagnostic instead
    // of null; the test owns it and discards it once read.
    vnsvDiagnosticImpl* refused = OutportSetBusObject(&outport, "a+b");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->items.front().identifier(), "Vantric:blocks:BusObjectNameNotValidIdentifier");
    VNBlock::DiscardDiagnostic(refused);

    EXPECT_FALSE(OutportGetConnectedToIC(&outport));
    OutportSetConnectedToIC(&outport, true);
    EXPECT_TRUE(OutportGetConnectedToIC(&outport));
    // The mask leaves the other bits of mFlags out of the comparison.
    EXPECT_EQ(outport.mFlags & OutportBlock::FLAG_CONNECTED_TO_IC, OutportBlock::FLAG_CONNECTED_TO_IC);
    OutportSetConnectedToIC(&outport, false);
    EXPECT_FALSE(OutportGetConnectedToIC(&outport));

    // Blocks that are no Outport answer the neutral values.
    auto& other = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    EXPECT_EQ(GetOutputPortNumber(&other), 0);
    EXPECT_EQ(OutportDataTypeID(&other), -1);
    EXPECT_EQ(OutportGetDims(&other), nullptr);
}

} // namespace
