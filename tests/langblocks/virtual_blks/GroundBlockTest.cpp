/*
 * Follows the Ground block through the stages of its life: the default block and a clone, the
 * attributes it declares before compilation, what its output accepts once compiled, and its icon.
 * The pre-compile tests call the initialising methods directly, while the tests of compiled
 * attributes first run b.compile() and then call the output setters themselves. A value that is
 * refused must leave the earlier one in place. The icon test covers three settings of one feature
 * switch, each with its own result for the key and for the drawing.
 */
#include "langblocks/virtual_blks/GroundBlock.hpp"

#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "tests/langblocks/virtual_blks/VariantTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class GroundBlockTest : public vartest::VariantTest {};

} // namespace

TEST_F(GroundBlockTest, TheDefaultBlock)
{
    // The default block belongs to the test, as does the clone made from it further down.
    std::unique_ptr<VNBlock> g(GroundBlock::CreateCoreDefaultGroundBlock(&b.blockContext()));
    EXPECT_EQ(g->getBlockType(), GROUND_BLOCK);
    EXPECT_EQ(g->getName(), u"Ground");
    EXPECT_EQ(g->getGrNumInputPorts(), 0);
    EXPECT_EQ(g->getGrNumOutputPorts(), 1);
    EXPECT_EQ(g->getGrOutputPortMessageMode(0), 0);
    EXPECT_TRUE(g->isVirtual());
    EXPECT_EQ(g->CreateExecutionBlock(), nullptr);
    EXPECT_EQ(g->getDialogInfo()->helpKey, "GROUND");
    ASSERT_NE(g->getDialogInfo()->description, nullptr);
    // The dialog has a description and a help key but an empty parameter list: this block offers
    // nothing to edit there.
    EXPECT_TRUE(g->getDialogInfo()->prmDescs.empty());
    EXPECT_NE(g->getGrFlagWord() & 0x4000, 0u);
    EXPECT_NE(g->getAttribWord() & 0x100000000, 0u);
    EXPECT_EQ(g->getBusExpansionPolicy(), 10);

    // Kind and port count must carry over, since blocks in a model are clones of the default
    // block.
    std::unique_ptr<VNBlock> copy(g->Clone());
    EXPECT_EQ(copy->getBlockType(), GROUND_BLOCK);
    EXPECT_EQ(copy->getGrNumOutputPorts(), 1);
}

TEST_F(GroundBlockTest, PreCompileDataAsksForEverythingAtTheConstantRate)
{
    GroundBlock& g = ground(u"G");
    // The same block is initialised under both settings of the feature, so the call must be
    // repeatable and give identical results either way.
    for (int order : {0, 1}) {
        vnfeature::ScopedValue init(*VNFEAT_SubsystemInitializationOrderChange, order);
        g.InitOrCheckPreCompileData();
        // Type and complexity of -1 together with dynamic dimensions leave these attributes open,
        // to be settled by whatever the output feeds.
        EXPECT_EQ(g.getPreCompOutputPortDataType(0), -1);
        EXPECT_EQ(g.getPreCompOutputPortComplexSignal(0), -1);
        EXPECT_TRUE(g.getPreCompOutputPortDims(0).isDynamic());
        EXPECT_TRUE(g.getPreCompFixedInMinorStep());
        EXPECT_TRUE(g.getPreCompPreserveConstantSampleTime());
        EXPECT_TRUE(g.getPreCompNDSignalCompliant());
        // Period and offset are both infinite, which is how the constant rate is expressed here.
        EXPECT_TRUE(std::isinf(g.getPreCompBlockRatePeriod()));
        EXPECT_TRUE(std::isinf(g.getPreCompBlockRateOffset()));
        EXPECT_EQ(g.getPreCompBlockRateSpec().rateType, 6);
        EXPECT_NE(g.getPreCompFlags() & 0x4000, 0u);
    }
    const VnBlockCapabilities* caps = g.getCapabilities();
    ASSERT_NE(caps, nullptr);
}

TEST_F(GroundBlockTest, OutputDimensionsAndTheBusRefusal)
{
    GroundBlock& g = ground(u"G");
    b.compile();
    // A plain 3 by 2 size is accepted. It also serves as the earlier value that the refused bus
    // must not overwrite.
    g.setCompOutputPortDimsFcn(0, VnDims(std::vector<int>{3, 2}));
    EXPECT_EQ(g.getCompOutputPortDims(0), VnDims(std::vector<int>{3, 2}));

    // Chaining a second VnDims makes this the size of a bus with two elements, 2 and 3 wide, which
    // the message prints as {2, 3}.
    VnDims bus(2);
    bus.setNext(VnDims(3));
    const lbtest::Message m = lbtest::raised([&] { g.setCompOutputPortDimsFcn(0, bus); });
    EXPECT_EQ(m, (lbtest::Message{"Vantric:blocks:GroundNoBus", {"model/G", "{2, 3}"}}));
    EXPECT_EQ(g.getCompOutputPortDims(0), VnDims(std::vector<int>{3, 2})) << "left as it was";
}

TEST_F(GroundBlockTest, TheSymbolicDimensionsChangeMark)
{
    GroundBlock& g = ground(u"G");
    b.compile();
    // The record is read anew at each call, so the lambda reports the mark as it stands after the
    // latest setter.
    const auto changed = [&] { return g.getCompOutputPortRecord(0).getAttribChanged(); };
    g.setCompOutputPortSymbolicDimsFcn(0, 4);
    EXPECT_FALSE(changed()) << "from -1";
    g.setCompOutputPortSymbolicDimsFcn(0, 4);
    EXPECT_FALSE(changed()) << "the same id again";
    EXPECT_EQ(g.getCompOutputPortSymbolicDims(0), 4);
    // The mark depends on the old value: -1 to 4 is a first assignment and 4 to 4 is no change, so
    // neither sets it, but 4 to 7 replaces a known id and does.
    g.setCompOutputPortSymbolicDimsFcn(0, 7);
    EXPECT_TRUE(changed()) << "from a known id";
    EXPECT_EQ(g.getCompOutputPortSymbolicDims(0), 7);
}

TEST_F(GroundBlockTest, BusTypeOfTheOutput)
{
    GroundBlock& g = ground(u"G");
    b.compile();
    g.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(g.getPreCompOutputPortBusType(0), 1);
    BusTypeRelationDataBase db;
    // The block adds a single entry, for its own output port, to a database that starts empty.
    g.initBlockBusTypeFcn(&db);
    ASSERT_EQ(db.getEntries().size(), 1u);
    EXPECT_EQ(db.getEntries()[0].port, g.getGrOutputPort(0));
    EXPECT_FALSE(db.getEntries()[0].nonVirtualBus) << "no compiled bus hierarchy: a non-bus signal";
}

TEST_F(GroundBlockTest, IconKeysFollowTheOrientationUnderTheIconSwitch)
{
    GroundBlock& g = ground(u"G");
    {
        vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 1);
        // The array index is the orientation: 0 is right, 1 down, 2 left and 3 up. Reordering the
        // names would break the link with setGrOrientation.
        const char* keys[] = {"BlockIcon.Ground_right", "BlockIcon.Ground_down", "BlockIcon.Ground_left",
                              "BlockIcon.Ground_up"};
        for (int o = 0; o < 4; ++o) {
            g.setGrOrientation(o);
            EXPECT_EQ(g.getBlockIconKey(), keys[o]);
        }
        WinRec_tag window;
        const krrect rect{0, 0, 40, 40};
        g.Draw(&window, &rect);
        EXPECT_TRUE(window.calls.empty()) << "the switch on: no classic drawing";
    }
    {
        // A value of -1 is a third state and not another way to say off: it suppresses both forms
        // of the icon, while 0 below brings the classic drawing back.
        vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, -1);
        EXPECT_EQ(g.getBlockIconKey(), "");
        WinRec_tag window;
        const krrect rect{0, 0, 40, 40};
        g.Draw(&window, &rect);
        EXPECT_TRUE(window.calls.empty()) << "neither a key nor the classic drawing";
    }
    vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 0);
    EXPECT_EQ(g.getBlockIconKey(), "");
    WinRec_tag window;
    const krrect rect{0, 0, 40, 40}; // top, left, bottom, right: W = H = 40, centres 20
    // The loop above left the orientation at 3, yet the lead below still runs to the right, so the
    // classic drawing does not turn with the block.
    g.Draw(&window, &rect);
    // The lead sits at a quarter of the height, y = 10, and ends at 40 + 40 / 20 = 42, just
    // outside the frame. The stem drops to the centre at y = 20. The three bars follow at y = 20,
    // 28 and 36, each a fifth of the height apart, with lengths 32, 16 and 8, all centred on x =
    // 20.
    EXPECT_EQ(window.calls, (std::vector<std::string>{
                                "FrameAndFillIcon(0, 0, 40, 40)",
                                "MoveTo(20, 10)", "LineTo(42, 10)", // the lead: to R + W/20
                                "MoveTo(20, 10)", "LineTo(20, 20)",
                                "MoveTo(4, 20)", "LineTo(36, 20)",
                                "MoveTo(12, 28)", "LineTo(28, 28)",
                                "MoveTo(16, 36)", "LineTo(24, 36)",
                            }));
}
