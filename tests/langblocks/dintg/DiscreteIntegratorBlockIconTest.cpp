// The Discrete-Time Integrator's icon on the recording canvas: the classic transfer function with
// its limit symbol, the reset and initial-condition port symbols, and the equation icon.

#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "tests/langblocks/dintg/DintgTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dintgtest;
using Calls = std::vector<std::string>;

// The block's rectangle: 80 wide, 60 high; the font is 10 high and characters 6 wide.
const krrect kRect{0, 0, 60, 80};

// Compares the recorded drawing calls as text, so both their order and their coordinates count.
// Rectangles read top, left, bottom, right and points read height before x, so {30, 80} is height
// 30 on the right edge; the recorded MoveTo and LineTo calls give x first.
class DiscreteIntegratorBlockIconTest : public DintgTest {
protected:
    // Sets the port count by hand to match the two choices: "rising" with "External" gives 1 + 1 +
    // 1 = 3 inputs, "None" with "Internal" gives 1. The comparison is on exact text, so "none"
    // would count as a reset port.
    DiscreteIntegratorBlock& block(const char* reset, const char* icSource)
    {
        DiscreteIntegratorBlock& d = dti();
        d.setGrPrmValue(Prm::EXTERNAL_RESET, reset);
        d.setGrPrmValue(Prm::INITIAL_CONDITION_SOURCE, icSource);
        const int inputs = 1 + (std::string(reset) != "None" ? 1 : 0) + (std::string(icSource) == "External" ? 1 : 0);
        d.setGrNumInputPorts(inputs);
        // Inputs on the left edge at heights 10, 30, 50; output 0 on the right edge at 30.
        for (int i = 0; i < inputs; ++i) {
            d.getGrInputPort(i)->setLocationPoints(krpoint{static_cast<std::int16_t>(10 + 20 * i), 0}, {});
        }
        d.getGrOutputPort(0)->setLocationPoints(krpoint{30, 80}, {});
        return d;
    }
    Calls draw(DiscreteIntegratorBlock& d)
    {
        // A new window for each call keeps the list to this one drawing.
        WinRec_tag window;
        d.Draw(&window, &kRect);
        return window.calls;
    }
};

TEST_F(DiscreteIntegratorBlockIconTest, ClassicTrapezoidalIconWithLimitsDrawsTheFunctionLeftAndTheLimitRight)
{
    DiscreteIntegratorBlock& d = block("None", "Internal");
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 2);
    d.setGrPrmValue(Prm::LIMIT_OUTPUT, "on");
    // Half of the width 80 is 40: the function's rectangle ends there and the limit symbol starts
    // there. Heights grow downwards, so 50 is the lower limit's level and 10 the upper one's.
    EXPECT_EQ(draw(d), (Calls{"FrameAndFillIcon(0, 0, 60, 80)", "MoveTo(40, 50)", "LineTo(50, 50)", "LineTo(60, 10)",
                              "LineTo(70, 10)", "DrawTF(K Ts (z+1) / 2(z-1); 0, 0, 60, 40)"}));

    // Without limits the function takes the whole icon; each method its own texts.
    d.setGrPrmValue(Prm::LIMIT_OUTPUT, "off");
    const char* tf[6] = {"K Ts / z-1", "K Ts z / z-1", "K Ts (z+1) / 2(z-1)", "K / z-1", "K z / z-1",
                         "K (z+1) / 2(z-1)"};
    for (int method = 0; method < 6; ++method) {
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, method);
        EXPECT_EQ(draw(d), (Calls{"FrameAndFillIcon(0, 0, 60, 80)",
                                  std::string("DrawTF(") + tf[method] + "; 0, 0, 60, 80)"}));
    }
    // A method outside 0 to 5 has no text, and only the frame is drawn.
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 9);
    EXPECT_EQ(draw(d), (Calls{"FrameAndFillIcon(0, 0, 60, 80)"}));
}

TEST_F(DiscreteIntegratorBlockIconTest, PortSymbolsShiftTheLimitAndShowEachResetMode)
{
    DiscreteIntegratorBlock& d = block("rising", "Internal");
    // 80 / 16 = 5 moves the start of the limit symbol from 40 to 45, and 80 / 5 = 16 moves the
    // function's right edge from 40 to 56. The reset symbol is a square of side 16 centred on
    // input 1 at height 30, hence 22 to 38.
    d.setGrPrmValue(Prm::LIMIT_OUTPUT, "on");
    // Facing right with a reset port: the limit moves right by W/16, the function's edge to hc + W/5.
    EXPECT_EQ(draw(d), (Calls{"FrameAndFillIcon(0, 0, 60, 80)", "MoveTo(45, 50)", "LineTo(55, 50)", "LineTo(65, 10)",
                              "LineTo(75, 10)", "DrawTF(K Ts / z-1; 0, 0, 60, 56)", "TriggerIcon(1; 22, 0, 38, 16)"}));

    d.setGrPrmValue(Prm::LIMIT_OUTPUT, "off");
    // Drops the frame and the function, leaving the reset symbol. This relies on the limit being
    // off, as its strokes would otherwise come second.
    const auto symbol = [&](const char* mode) {
        d.setGrPrmValue(Prm::EXTERNAL_RESET, mode);
        Calls calls = draw(d);
        return Calls(calls.begin() + 2, calls.end());
    };
    // The edge is passed as a number: 1 for rising above, -1 for falling and 0 for either.
    EXPECT_EQ(symbol("falling"), (Calls{"TriggerIcon(-1; 22, 0, 38, 16)"}));
    EXPECT_EQ(symbol("either"), (Calls{"TriggerIcon(0; 22, 0, 38, 16)"}));
    // The square is 16 wide at top 22: X(f) = 1 + f * 12, Y(f) = 22 + f * 16.
    EXPECT_EQ(symbol("level"), (Calls{"MoveTo(3, 34)", "LineTo(5, 34)", "LineTo(5, 26)", "LineTo(8, 26)",
                                      "LineTo(8, 34)", "LineTo(10, 34)"}));
    EXPECT_EQ(symbol("sampled level"), (Calls{"MoveTo(2, 34)", "LineTo(11, 34)", "MoveTo(4, 34)", "LineTo(4, 26)",
                                              "MoveTo(7, 34)", "LineTo(7, 26)", "MoveTo(9, 34)", "LineTo(9, 26)"}));
}

TEST_F(DiscreteIntegratorBlockIconTest, TheInitialConditionLabelFollowsTheSetting)
{
    DiscreteIntegratorBlock& d = block("rising", "External");
    // The label at input 2 (height 50): square top 42; text at (0 + 3, 42 + 5); subscript 2 * 3 right, 3 down.
    const Calls subscriptY = {"SetTextAlignment(0, 2)", "MoveTo(3, 47)", "DrawString(y)", "MoveTo(9, 50)",
                              "DrawString(o)"};
    const Calls subscriptX = {"SetTextAlignment(0, 2)", "MoveTo(3, 47)", "DrawString(x)", "MoveTo(9, 50)",
                              "DrawString(o)"};
    const Calls ic = {"SetTextAlignment(0, 2)", "MoveTo(3, 47)", "DrawString(IC)"};
    const auto label = [&] {
        Calls calls = draw(d);
        return Calls(calls.begin() + 3, calls.end()); // frame, function, reset symbol
    };
    auto& rec = b.blockContext().rec;
    d.setGrPrmValue(Prm::INITIAL_CONDITION_SETTING, "Output");
    EXPECT_EQ(label(), subscriptY);
    d.setGrPrmValue(Prm::INITIAL_CONDITION_SETTING, "State");
    EXPECT_EQ(label(), subscriptX);
    // Value 2 has no fixed label. A model that keeps the setting gets the plain "IC"; otherwise
    // the label follows the consistent-initialisation answer, y for true and x for false.
    d.setGrEnumParamValue(Prm::INITIAL_CONDITION_SETTING, 2);
    rec.answer<bool>("keepsCompatibilityICSetting", true);
    EXPECT_EQ(label(), ic);
    rec.answer<bool>("keepsCompatibilityICSetting", false);
    rec.answer<bool>("getConsistentOutportInitialization", true);
    EXPECT_EQ(label(), subscriptY);
    rec.answer<bool>("getConsistentOutportInitialization", false);
    EXPECT_EQ(label(), subscriptX);

    // Without a reset port the label goes to input 1 (height 30).
    DiscreteIntegratorBlock& e = block("None", "External");
    // Input 1 lies at height 30, so the square's top is 30 - 8 = 22 and the text starts at 22 + 5
    // = 27. Only the first two label calls are compared, since the position is what changes.
    e.setGrPrmValue(Prm::INITIAL_CONDITION_SETTING, "Output");
    const Calls calls = draw(e);
    EXPECT_EQ(Calls(calls.begin() + 2, calls.begin() + 4), (Calls{"SetTextAlignment(0, 2)", "MoveTo(3, 27)"}));
}

TEST_F(DiscreteIntegratorBlockIconTest, EquationModeRegistersItsKeyOnceAndDrawsOnlyTheLimitSymbol)
{
    DiscreteIntegratorBlock& d = block("None", "Internal");
    // With the feature switches untouched the block has no icon key and is drawn the classic way.
    EXPECT_EQ(d.getBlockIconKey(), "");
    {
        vnfeature::ScopedValue math(*VNFEAT_MathGraphicsInBlockIcons, 1);
        vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 3);
        // The builder's active flag is not covered by the scoped feature values, so it is saved
        // and put back by hand, before the first ASSERT that could leave the test early.
        const bool wasActive = VNBlockIcon::MathGraphics::ResourceBuilder::isActive();
        VNBlockIcon::MathGraphics::ResourceBuilder::setActive(true);
        // Asking repeatedly must give the same key without registering the icon again; the count
        // below checks that.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d.getBlockIconKey(), "BlockIcon.DiscreteIntegrator");
        }
        VNBlockIcon::MathGraphics::ResourceBuilder::setActive(wasActive);
        EXPECT_EQ(VNBlockIcon::getBlockIconRegistrationCount("BlockIcon.DiscreteIntegrator"), 1);
        const VNBlockIcon::IconResource* icon = VNBlockIcon::findBlockIcon("BlockIcon.DiscreteIntegrator");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->path, u"mathgraphics:");

        // The equation comes from the icon data; Draw adds the limit symbol at output 0 (side 20).
        d.setGrPrmValue(Prm::LIMIT_OUTPUT, "on");
        // No DrawTF call may appear here, or the function would be drawn twice. The symbol is
        // centred on the output's height 30, from 30 + 6 = 36 up to 30 - 6 = 24.
        EXPECT_EQ(draw(d), (Calls{"FrameAndFillIcon(0, 0, 60, 80)", "MoveTo(66, 36)", "LineTo(70, 36)",
                                  "LineTo(74, 24)", "LineTo(78, 24)"}));
    }
    {
        vnfeature::ScopedValue math(*VNFEAT_MathGraphicsInBlockIcons, 1);
        // Lowering this switch from 3 to 2 is enough to withdraw the key, even though the icon is
        // already registered.
        vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 2);
        EXPECT_EQ(d.getBlockIconKey(), "");
    }
}

TEST_F(DiscreteIntegratorBlockIconTest, ANegativeSwitchSetsTheEquationTextWhileDrawStaysClassic)
{
    vnfeature::ScopedValue math(*VNFEAT_MathGraphicsInBlockIcons, -1);
    vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 3);
    DiscreteIntegratorBlock& d = block("None", "Internal");
    const std::u16string equations[6] = {u"$\\frac{K T_s}{z-1}$",        u"$\\frac{K T_s z}{z-1}$",
                                         u"$\\frac{K T_s (z+1)}{2(z-1)}$", u"${\\lfloor}\\frac{K}{z-1}{\\rceil}$",
                                         u"$\\frac{K z}{z-1}$",           u"$\\frac{K (z+1)}{2(z-1)}$"};
    for (int method = 0; method <= 6; ++method) {
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, method);
        VNBlockIcon::IconData data;
        d.PrepareIconData(&data);
        const std::u16string* text = data.parameters.getMember(VNBlockIcon::MathGraphics::defaultEquationParamName());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(*text, method < 6 ? equations[method] : u"$???$");
    }
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 0);
    // The equation is only placed in the icon data; the canvas still receives the classic text.
    EXPECT_EQ(draw(d), (Calls{"FrameAndFillIcon(0, 0, 60, 80)", "DrawTF(K Ts / z-1; 0, 0, 60, 80)"}));

    // Overrides the -1 set at the top of the test. The scoped values unwind in reverse order, so
    // the initial setting comes back at the end. With the switch at 0 no parameter is added at
    // all.
    vnfeature::ScopedValue off(*VNFEAT_MathGraphicsInBlockIcons, 0);
    VNBlockIcon::IconData data;
    d.PrepareIconData(&data);
    EXPECT_TRUE(data.parameters.members().empty());
}

} // namespace
