// Hot links in messages (every part written as character references, the argument in
// parentheses) and the objects set on the last item of a diagnostic.

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <gtest/gtest.h>

#include <memory>

// An empty argument leaves out the parentheses and an empty tooltip leaves out the title
// attribute. Double quotes, angle brackets and ampersands become character references, while
// single quotes stay: 'a"b' turns into 'a&quot;b' inside the parentheses.
TEST(HotlinkString, PartsAreEscapedAndTheArgumentIsParenthesised)
{
    struct Case {
        std::u16string command, argument, label, tooltip, expected;
    };
    const std::vector<Case> cases{
        {u"dravex:open", u"", u"Open", u"", u"<a href=\"dravex:open\">Open</a>"},
        {u"dravex:f", u"'x'", u"Go", u"", u"<a href=\"dravex:f('x')\">Go</a>"},
        {u"dravex:f", u"'a\"b'", u"<b>&", u"tip\"", u"<a href=\"dravex:f('a&quot;b')\" title=\"tip&quot;\">&lt;b&gt;&amp;</a>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vnsvCreateHotlinkString(c.command, c.argument, c.label, c.tooltip), c.expected);
    }
}

TEST(HandlesInLastDiagnostic, TheLastItemGetsTheHandles)
{
    std::unique_ptr<vnsvDiagnosticImpl> d(vnsvCreateDiagnostic(Vantric::General::InternalError("a"), ""));
    vnsvDiagnosticImpl* second = vnsvCreateDiagnostic(Vantric::General::InternalError("b"), "");
    // Concatenation may replace its first pointer, which a unique_ptr cannot offer by reference.
    // Ownership therefore steps out to first and returns with reset, after second has been taken
    // over.
    vnsvDiagnosticImpl* first = d.release();
    vnsvConcatenateDiagnosticsNoCheck(first, second, false);
    d.reset(first);
    const double handle = 42.5;
    vnsvSetHandlesInErrorQueueLastDiagnostic(d.get(), &handle, 1);
    ASSERT_EQ(d->items.size(), 2u);
    EXPECT_TRUE(d->items[0].handles.empty());
    EXPECT_EQ(d->items[1].handles, (std::vector<double>{42.5}));
    // A null diagnostic has no last item, and the call must simply return.
    vnsvSetHandlesInErrorQueueLastDiagnostic(nullptr, &handle, 1);
}

TEST(CharsForCalls, TheTextBecomesACharacterArray)
{
    // The caller owns the new array, so it goes straight into a unique_dxarray_ptr. U+00E9 checks
    // that text beyond ASCII survives the round trip.
    const matrix::unique_dxarray_ptr a(vnsvCreateDxArrayFromChars(u"ab\u00e9"));
    ASSERT_TRUE(dxIsChar(a.get()));
    EXPECT_EQ(dxArrayToUString(a.get()), u"ab\u00e9");
}
