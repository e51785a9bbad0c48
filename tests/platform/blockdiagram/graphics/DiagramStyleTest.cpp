/*
 * Checks the styler registry and the bookkeeping of a single styler. The registry and the
 * graphics-layer state outlive a single call, so the layer is switched through scoped objects that
 * put back the previous state when they end. A styler is created by name, given rules, and then
 * counts and logs the classes applied to and removed from numeric handles. With the layer off,
 * these calls throw.
 */
#include "platform/blockdiagram/graphics/DiagramStyle.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

namespace {

using namespace diagram::style;
using NotInitialized = fl::except::Exception<Vantric::General::GraphicsNotInitialized>;

TEST(DiagramStyle, WithoutAGraphicsLayerEveryOperationThrowsTheNotInitialisedException)
{
    const ScopedGraphicsLayer off(false);
    EXPECT_THROW(getStyler(u"DiagramStyleTest.Off"), NotInitialized);
    EXPECT_THROW(createStyler(u"DiagramStyleTest.Off", u"", 0.0), NotInitialized);
    {
        // The layer is on just long enough to obtain a styler. The inner scope then turns it off
        // again, which shows that the methods of an existing styler check the layer too, and not
        // just the registry functions.
        const ScopedGraphicsLayer on;
        Styler* styler = createStyler(u"DiagramStyleTest.Off", u"", 0.0);
        ASSERT_NE(styler, nullptr);
        const ScopedGraphicsLayer offAgain(false);
        EXPECT_THROW(styler->applyClass(1.0, u"TAG"), NotInitialized);
        EXPECT_THROW(styler->removeClass(1.0, u"TAG"), NotInitialized);
        EXPECT_THROW(styler->addRule(std::make_shared<const ClassSelector>(u"TAG", u""), Style()), NotInitialized);
        // A call that threw must not be counted: the check of the layer comes before any
        // bookkeeping.
        EXPECT_EQ(styler->getApplyCount(), 0);
    }
    // Both inner scopes have ended here, in reverse order, so the state is back to the one set by
    // `off`.
    EXPECT_FALSE(isGraphicsLayerInitialized());
}

TEST(DiagramStyle, StylersAreRegisteredOnceByNameAndCountWhatTheyApplyAndRemove)
{
    // A styler is registered once in the life of a process: each run of the test names its own.
    static int run = 0;
    const std::string number = std::to_string(++run);
    const std::u16string name = u"DiagramStyleTest.Counted" + std::u16string(number.begin(), number.end());
    const ScopedGraphicsLayer on;
    EXPECT_EQ(getStyler(name), nullptr);
    Styler* styler = createStyler(name, u"", 0.0);
    // For a name already registered the other arguments do not matter: the existing styler is
    // returned, not a second one and not null.
    EXPECT_EQ(createStyler(name, u"other", 1.0), styler);
    EXPECT_EQ(getStyler(name), styler);

    Style style;
    style.set("RandomStyle", GFXU::any(1.0));
    ASSERT_NE(style.get("RandomStyle"), nullptr);
    // The cast has to name the stored type exactly: 1.0 is held as a double, and asking for an int
    // would throw.
    EXPECT_EQ(std::any_cast<double>(*style.get("RandomStyle")), 1.0);
    EXPECT_EQ(style.get("Other"), nullptr);
    styler->addRule(std::make_shared<const ClassSelector>(u"TAG", u""), style);
    EXPECT_EQ(styler->getNumRules(), 1U);

    styler->applyClass(7.0, u"TAG");
    // Applying is counted per handle and class, so the set still shows TAG once, but two removals
    // are needed before it disappears.
    styler->applyClass(7.0, u"TAG");
    EXPECT_EQ(styler->getClasses(7.0), (std::set<std::u16string>{u"TAG"}));
    styler->removeClass(7.0, u"TAG");
    EXPECT_EQ(styler->getClasses(7.0), (std::set<std::u16string>{u"TAG"})); // applied twice, removed once
    styler->removeClass(7.0, u"TAG");
    styler->removeClass(8.0, u"TAG"); // nothing to remove: counted, no change
    EXPECT_TRUE(styler->getClasses(7.0).empty());
    EXPECT_EQ(styler->getApplyCount(), 2);
    // Two removals for handle 7.0 and the one without effect for 8.0. With the two applications
    // they make the five logged calls.
    EXPECT_EQ(styler->getRemoveCount(), 3);
    EXPECT_EQ(styler->getCallLog().front(), (Styler::Call{7.0, u"TAG", true}));
    EXPECT_EQ(styler->getCallLog().size(), 5U);
    styler->clearCallLog();
    EXPECT_TRUE(styler->getCallLog().empty());
}

} // namespace
