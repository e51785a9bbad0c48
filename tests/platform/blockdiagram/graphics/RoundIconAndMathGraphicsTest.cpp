// The round-icon hit test, the math-graphics icon resources and the icon-frame drawing calls.

#include "platform/blockdiagram/graphics/RoundIconHitTest.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

namespace {

// The icon fills the ellipse inscribed in the block's rectangle, and its edge belongs to it. A
// null block and a block without a location contain no point.
TEST(RoundIconHitTest, PointsOnTheInscribedEllipse)
{
    vntest::TestBlock block(CONSTANT_BLOCK);
    EXPECT_FALSE(BlockUtilities::RoundIconIsPointOnBlockFcn(&block, krpoint{0, 0})); // not placed
    // The rectangle lists top, left, bottom, right, and points are given vertical first. The
    // centre is therefore {10, 20}, with half axes of 10 down and 20 across.
    block.setGrLocation(krrect{0, 0, 20, 40}); // 40 wide, 20 high
    struct Case {
        krpoint point;
        bool on;
    };
    // A point is on the icon if the squares of its distances from the centre, each divided by its
    // half axis, add up to at most 1. For {1, 1} that is 0.81 + 0.9025 = 1.7125, so it is off;
    // {10, 0} gives exactly 1 and is on.
    const Case cases[] = {
        {{10, 20}, true},  // centre
        {{10, 0}, true},   // left end of the long axis
        {{0, 20}, true},   // top end of the short axis
        {{1, 1}, false},   // corner of the rectangle
        {{10, 41}, false}, // beyond the right end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlockUtilities::RoundIconIsPointOnBlockFcn(&block, c.point), c.on) << c.point.v << " " << c.point.h;
    }
    EXPECT_FALSE(BlockUtilities::RoundIconIsPointOnBlockFcn(nullptr, krpoint{10, 20}));
}

TEST(MathGraphicsIcons, DefaultResourceAndRegistration)
{
    const VNBlockIcon::IconResource r = VNBlockIcon::MathGraphics::defaultIconResource(u"$x^2$");
    EXPECT_EQ(r.path, u"mathgraphics:$x^2$");
    EXPECT_EQ(r.options.at("equation"), "$x^2$");
    // Registrations add up over the life of the process, so the count is compared with its earlier
    // value and not with a fixed number.
    const int before = VNBlockIcon::getBlockIconRegistrationCount("BlockIcon.MathGraphicsTest");
    VNBlockIcon::registerBlockIconFromResource("BlockIcon.MathGraphicsTest", r);
    EXPECT_EQ(VNBlockIcon::getBlockIconRegistrationCount("BlockIcon.MathGraphicsTest"), before + 1);
    EXPECT_EQ(VNBlockIcon::findBlockIcon("BlockIcon.MathGraphicsTest")->path, r.path);
    // The active flag is shared by the whole process; it is flipped for the check and then put
    // back so that other tests see it unchanged.
    const bool was = VNBlockIcon::MathGraphics::ResourceBuilder::isActive();
    VNBlockIcon::MathGraphics::ResourceBuilder::setActive(!was);
    EXPECT_EQ(VNBlockIcon::MathGraphics::ResourceBuilder::isActive(), !was);
    VNBlockIcon::MathGraphics::ResourceBuilder::setActive(was);
}

TEST(IconFrames, TheCallsAndTheCentre)
{
    WinRec_tag window;
    // Odd sums are chosen to show that the centres round down: (20 + 61) / 2 = 40.5 becomes 40,
    // and (10 + 31) / 2 = 20.5 becomes 20.
    const krrect rect{10, 20, 31, 61};
    blk_frame_and_fill_icon(&window, &rect);
    blk_frame_and_fill_oval_icon(&window, &rect);
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"FrameAndFillIcon(10, 20, 31, 61)", "FrameAndFillOvalIcon(10, 20, 31, 61)"}));
    EXPECT_EQ(h_center(&rect), 40);
    EXPECT_EQ(v_center(&rect), 20);
}

} // namespace
