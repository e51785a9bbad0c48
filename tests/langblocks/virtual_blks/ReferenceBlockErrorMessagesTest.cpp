// The texts of an unresolved link: per failure kind, reported once per library, kept outside
// compilation and renewed during it, and a product link that takes nothing from the model file into
// its command unchecked.

#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test builds Reference blocks that point into a library, hands a failure exception to
// assignErrorMessages, and compares the block's label, tooltip and message with texts formatted
// from the message classes. The exception's type picks the texts, and the recorded warnings show
// whether the failure was also reported. The tests share that warning list, which SetUp empties,
// and a scripted "vnprivate" that answers product look-ups. A library is reported once, so each
// test uses library names of its own.
class ReferenceBlockErrorMessagesTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override { vnsv::clearRecordedWarnings(); }

    ReferenceBlock& reference(const std::u16string& name, const std::u16string& source)
    {
        auto& ref = static_cast<ReferenceBlock&>(b.add(REFERENCE_BLOCK, name, 0, 0));
        ReferenceBlock::SetRefBlockLibName(&ref, source.c_str());
        return ref;
    }

    static std::vector<std::string> warningIds()
    {
        std::vector<std::string> ids;
        for (const auto& w : vnsv::recordedWarnings()) {
            // Takes one identifier per warning, that of its last item, so comparing the whole
            // vector also checks how many warnings were raised.
            ids.push_back(w.items.back().identifier());
        }
        return ids;
    }

    // Expected texts are formatted from message objects, so the tests check which message was
    // chosen and with which arguments, not its wording.
    static std::u16string text(const resource_core::BaseMsgID& m) { return vnsvGetMessageFromMessageIDAsUString(m, true); }

    // The product look-up of the desktop: a known code names its product; a library names none.
    std::u16string productName = u"Blocks Kit";
    // The lambda reads productName at call time, so a test can change the name between calls. It
    // is declared after productName and so destroyed first, which means it cannot run on a dead
    // string.
    interp::ScopedFunction vnprivate{"vnprivate", [this](int, dxArray** out, int, const dxArray* const* in) {
                                         if (dxArrayToUString(in[0]) == u"get_product_name") {
                                             out[0] = dxCreateString_UTF16(productName);
                                         } else {
                                             out[0] = dxCreateString_UTF16(u"");
                                             out[1] = dxCreateString_UTF16(u"");
                                         }
                                     }};
};

TEST_F(ReferenceBlockErrorMessagesTest, TwoBlocksIntoOneMissingLibraryBothGetTheirTextsAndOneWarning)
{
    ReferenceBlock& one = reference(u"One", u"gonelib/Gain");
    ReferenceBlock& two = reference(u"Two", u"gonelib/Sub/Sum");
    // One exception serves both blocks although it carries the path of the first. The expected
    // texts take only the library name from it.
    const vnlinks::MissingLibraryException failure(u"gonelib", u"model/One");
    one.assignErrorMessages(failure, true);
    two.assignErrorMessages(failure, true);
    for (const ReferenceBlock* ref : {&one, &two}) {
        EXPECT_EQ(ref->getLabel().ustring(), text(Vantric::Libraries::UnresolvedLinkMissingLibrary(u"gonelib")));
        EXPECT_EQ(ref->getTooltip().ustring(), text(Vantric::Libraries::MissingLibraryTooltip(u"gonelib")));
        EXPECT_EQ(ref->getMessage(), ref->getTooltip());
    }
    EXPECT_EQ(warningIds(), (std::vector<std::string>{"Vantric:Engine:UnableToLoadBd"}));
}

TEST_F(ReferenceBlockErrorMessagesTest, AKnownProductLinksToItsDetailPageAndWithoutACodeToTheExplorer)
{
    struct Case {
        std::u16string code;
        std::u16string product;
        // The expected anchor. BK is passed as a quoted argument of the command, whereas the quote
        // in the second code would end that argument early, so the link opens the explorer without
        // any code.
        std::u16string link;
    };
    const Case cases[] = {
        {u"BK", u"Blocks Kit",
         u"<a href=\"dravex:addons.explorer.showDetailPageInExplorerFor(&#39;BK&#39;,&#39;addons&#39;)\">Blocks Kit</a>"},
        // A code that is no plain word, and a name with markup, as a model file may carry them.
        {u"BK');evil('", u"<b>Kit</b> & Co",
         u"<a href=\"dravex:addons.explorer.showExplorer()\">&lt;b&gt;Kit&lt;/b&gt; &amp; Co</a>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Gives productlib0 and productlib1. With one shared name the second case would raise no
        // warning and the count of two below would fail. A single digit is enough for up to ten
        // cases.
        const std::u16string lib = u"productlib" + std::u16string(1, static_cast<char16_t>(u'0' + n++));
        ReferenceBlock& ref = reference(u"P" + lib, lib + u"/Gain");
        ref.setGrParamValue(ReferenceBlock::PRM_SOURCE_PRODUCT_BASE_CODE, c.code);
        ref.setGrParamValue(ReferenceBlock::PRM_SOURCE_PRODUCT_NAME, c.product);
        // Keeps the scripted look-up in step with the stored parameter, so both sources give the
        // same name.
        productName = c.product;
        ref.assignErrorMessages(vnlinks::MissingLibraryException(lib, ref.getFullPath(false)), true);
        EXPECT_EQ(ref.getMessage().ustring(), text(Vantric::Libraries::MissingLibraryFromProduct(lib, c.link)));
        // Label and tooltip take the product name as it stands; only the message holds the escaped
        // name inside the anchor.
        EXPECT_EQ(ref.getLabel().ustring(), text(Vantric::Libraries::UnresolvedLinkMissingProduct(c.product)));
        EXPECT_EQ(ref.getTooltip().ustring(), text(Vantric::Libraries::MissingLibraryFromProductTooltip(lib, c.product)));
    }
    EXPECT_EQ(warningIds(), (std::vector<std::string>(2, "Vantric:Libraries:MissingLibraryFromProduct")));
}

TEST_F(ReferenceBlockErrorMessagesTest, ASetMessageStaysOutsideCompilationAndIsRenewedDuringIt)
{
    ReferenceBlock& ref = reference(u"Ref", u"keptlib/Gain");
    ref.setMessage(vnsvString(u"earlier"));
    const vnlinks::MissingBlockInLibException failure(u"Gain", u"keptlib", u"model/Ref");
    ref.assignErrorMessages(failure, true);
    // Outside compilation a message that is already set stops the whole assignment: the label,
    // empty before the call, stays empty too.
    EXPECT_EQ(ref.getMessage().ustring(), u"earlier");
    EXPECT_TRUE(ref.getLabel().empty());

    // The status is raised only around the second call. That call has the same arguments as the
    // first, so the status alone explains why the texts are now replaced.
    b.diagram().setSimulationStatus(2);
    ref.assignErrorMessages(failure, true);
    b.diagram().setSimulationStatus(0);
    const auto tooltip = text(Vantric::Libraries::MissingLibraryBlockTooltip(u"keptlib/Gain", u"keptlib"));
    EXPECT_EQ(ref.getMessage().ustring(), tooltip);
    EXPECT_EQ(ref.getTooltip().ustring(), tooltip);
    EXPECT_EQ(ref.getLabel().ustring(), text(Vantric::Libraries::UnresolvedLink()));
    // A library that is there but lacks the block: texts, no warning.
    EXPECT_TRUE(warningIds().empty());
}

TEST_F(ReferenceBlockErrorMessagesTest, AnInvalidModelChangeClearsMessageAndTooltipAndReportsNothing)
{
    ReferenceBlock& ref = reference(u"Ref", u"invlib/Gain");
    ref.setLabel(vnsvString(u"label"));
    ref.setTooltip(vnsvString(u"tip"));
    // This exception type is handled apart from the others: even with reporting requested it
    // raises no warning, and the label is the one text that survives.
    ref.assignErrorMessages(fl::except::Exception<Vantric::Engine::InvModelChange>(u"model"), true);
    EXPECT_TRUE(ref.getMessage().empty());
    EXPECT_TRUE(ref.getTooltip().empty());
    EXPECT_EQ(ref.getLabel().ustring(), u"label");
    EXPECT_TRUE(warningIds().empty());
}

TEST_F(ReferenceBlockErrorMessagesTest, OtherFailuresNameTheMissingLibraryWithTheFailureAsCauseOrReportTheFailure)
{
    const fl::except::Exception<Vantric::General::InternalError> failure("broken");
    ReferenceBlock& ref = reference(u"Ref", u"otherlib/Gain");
    ref.assignErrorMessages(failure, true);
    EXPECT_EQ(ref.getLabel().ustring(), text(Vantric::Libraries::UnresolvedLink()));
    // A failure without texts of its own kind lends its message to both message and tooltip, under
    // the general label.
    EXPECT_EQ(ref.getMessage().ustring(), text(Vantric::General::InternalError("broken")));
    EXPECT_EQ(ref.getTooltip(), ref.getMessage());
    auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    // No diagram named otherlib is loaded yet, so the warning names the missing library and
    // carries the original failure as its single cause.
    EXPECT_EQ(warnings[0].items.back().identifier(), "Vantric:Libraries:MissingLibrary");
    ASSERT_EQ(warnings[0].items.back().causes.size(), 1u);
    EXPECT_EQ(warnings[0].items.back().causes[0].items[0].identifier(), "Vantric:General:InternalError");

    // The library is loaded: the failure itself is the warning; without report, only the texts.
    vnsv::clearRecordedWarnings();
    // Must stay alive until the end of the test, because both blocks below rely on otherlib being
    // loaded.
    vntest::DiagramBuilder loaded(u"otherlib");
    ReferenceBlock& second = reference(u"Second", u"otherlib/Gain");
    second.assignErrorMessages(failure, true);
    // The warning appears although otherlib was already reported above as missing.
    EXPECT_EQ(warningIds(), (std::vector<std::string>{"Vantric:General:InternalError"}));
    ReferenceBlock& quiet = reference(u"Quiet", u"otherlib/Gain");
    quiet.assignErrorMessages(failure, false);
    EXPECT_FALSE(quiet.getMessage().empty());
    // The one warning left is the second block's; the quiet block added none.
    EXPECT_EQ(vnsv::recordedWarnings().size(), 1u);
}

} // namespace
