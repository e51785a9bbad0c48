// The vocabulary of library links: every message with its catalogue, key and argument kinds in
// order, and the six messages that travel as the foundation exception.

#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"
#include "messages/Vantric/Commands.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Harness.hpp"
#include "messages/Vantric/Libraries.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/dxruntime/foundation/IUserException.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using resource_core::BaseMsgID;
using resource_core::MsgArgument;

// 'u' a UTF-16 argument, 's' a byte-string argument, 'i' an integer.
std::string kinds(const BaseMsgID& m)
{
    std::string k;
    for (const MsgArgument& a : m.getArguments()) {
        k += a.index() == 0 ? 'i' : a.index() == 1 ? 's' : 'u';
    }
    return k;
}

struct Row {
    std::function<BaseMsgID()> make;
    const char* name;
    const char* kinds;
};

TEST(LibraryLinkMessages, EveryMessageHasItsCatalogueKeyAndArgumentKindsInOrder)
{
    using namespace Vantric;
    const std::u16string a = u"a", b = u"b", c = u"c", d = u"d";
    const std::vector<Row> rows = {
        {[&] { return Libraries::MissingLibrary(a, b); }, "Vantric:Libraries:MissingLibrary", "uu"},
        {[&] { return Engine::MaximumFwdTimesExceed(a); }, "Vantric:Engine:MaximumFwdTimesExceed", "u"},
        {[&] { return Libraries::MissingBlockInLib(a, b, c); }, "Vantric:Libraries:MissingBlockInLib", "uuu"},
        {[&] { return Libraries::InvalidLibraryVersion(a); }, "Vantric:Libraries:InvalidLibraryVersion", "u"},
        {[&] { return Libraries::ErrorInTransformationFcn(a, b); }, "Vantric:Libraries:ErrorInTransformationFcn", "uu"},
        {[&] { return Libraries::TransformationFcnInvalidOutputData(a, b); },
         "Vantric:Libraries:TransformationFcnInvalidOutputData", "uu"},
        {[&] { return Libraries::TransformationFcnLibBlockPathNotDefined(a, b); },
         "Vantric:Libraries:TransformationFcnLibBlockPathNotDefined", "uu"},
        {[&] { return Libraries::UnresolvedLink(); }, "Vantric:Libraries:UnresolvedLink", ""},
        {[&] { return Libraries::MissingSourceBlock(a); }, "Vantric:Libraries:MissingSourceBlock", "u"},
        {[&] { return Libraries::CircularReference(a, b); }, "Vantric:Libraries:CircularReference", "uu"},
        {[&] { return blocks::RefIsNotLibrary1(a, b, c, d); }, "Vantric:blocks:RefIsNotLibrary1", "uuuu"},
        {[&] { return blocks::RefIsNotLibrary2(a, b, c); }, "Vantric:blocks:RefIsNotLibrary2", "uuu"},
        {[&] { return Libraries::MissingLibraryFromProduct(a, b); }, "Vantric:Libraries:MissingLibraryFromProduct", "uu"},
        {[&] { return Libraries::UnresolvedLinkMissingProduct(a); }, "Vantric:Libraries:UnresolvedLinkMissingProduct",
         "u"},
        {[&] { return Libraries::MissingLibraryFromProductTooltip(a, b); },
         "Vantric:Libraries:MissingLibraryFromProductTooltip", "uu"},
        {[&] { return Libraries::UnresolvedLinkMissingLibrary(a); }, "Vantric:Libraries:UnresolvedLinkMissingLibrary",
         "u"},
        {[&] { return Libraries::MissingLibraryTooltip(a); }, "Vantric:Libraries:MissingLibraryTooltip", "u"},
        {[&] { return Libraries::MissingLibraryBlockTooltip(a, b); }, "Vantric:Libraries:MissingLibraryBlockTooltip",
         "uu"},
        {[&] { return Libraries::LinkedToAncestor(a, b); }, "Vantric:Libraries:LinkedToAncestor", "uu"},
        {[&] { return Libraries::BlockInCallback(a); }, "Vantric:Libraries:BlockInCallback", "u"},
        {[&] { return Harness::CannotPushWhenALibHarnessIsOpen(a); }, "Vantric:Harness:CannotPushWhenALibHarnessIsOpen",
         "u"},
        {[&] { return Libraries::CaseMismatch(a, b, c); }, "Vantric:Libraries:CaseMismatch", "uuu"},
        {[&] { return Commands::ParamUnknown(a, "p"); }, "Vantric:Commands:ParamUnknown", "us"},
        {[&] { return Libraries::LibraryWithOldBuiltInMaskBlock(a, b, c); },
         "Vantric:Libraries:LibraryWithOldBuiltInMaskBlock", "uuu"},
        {[&] { return Libraries::LibraryMaxWarningLimitForOldBuiltInMaskBlock(a, b, c); },
         "Vantric:Libraries:LibraryMaxWarningLimitForOldBuiltInMaskBlock", "uuu"},
        {[&] { return blocks::RefBlockUnknownParameter(a, b); }, "Vantric:blocks:RefBlockUnknownParameter", "uu"},
        {[&] { return blkprm_prompts::ReferenceSourceBlock(); }, "Vantric:blkprm_prompts:ReferenceSourceBlock", ""},
        {[&] { return blkprm_prompts::ReferenceSourceType(); }, "Vantric:blkprm_prompts:ReferenceSourceType", ""},
        {[&] { return blkprm_prompts::ReferenceSourceProductCode(); },
         "Vantric:blkprm_prompts:ReferenceSourceProductCode", ""},
        {[&] { return blkprm_prompts::ReferenceSourceProductName(); },
         "Vantric:blkprm_prompts:ReferenceSourceProductName", ""},
        {[&] { return dialog::VN_DSCPT_REFBLOCK(); }, "Vantric:dialog:VN_DSCPT_REFBLOCK", ""},
    };
    for (const Row& row : rows) {
        const BaseMsgID m = row.make();
        EXPECT_EQ(m.getName(), row.name);
        EXPECT_EQ(kinds(m), row.kinds) << row.name;
    }
    // Arguments keep their order.
    const Vantric::Libraries::MissingBlockInLib m(u"lib/Sub/Gain", u"lib", u"model/Ref");
    EXPECT_EQ(m.getArguments(),
              (std::vector<MsgArgument>{std::u16string(u"lib/Sub/Gain"), std::u16string(u"lib"),
                                        std::u16string(u"model/Ref")}));
}

TEST(LibraryLinkMessages, TheSixThrownMessagesTravelAsTheFoundationExceptionOverTheirClass)
{
    auto caught = [](const std::function<void()>& raise) {
        try {
            raise();
        } catch (const fl::except::IUserException& e) {
            return e.get_message_id().getName() + "|" + kinds(e.get_message_id());
        }
        return std::string("nothing");
    };
    EXPECT_EQ(caught([] { throw vnlinks::MissingLibraryException(u"lib", u"m/R"); }),
              "Vantric:Libraries:MissingLibrary|uu");
    EXPECT_EQ(caught([] { throw vnlinks::MissingBlockInLibException(u"lib/G", u"lib", u"m/R"); }),
              "Vantric:Libraries:MissingBlockInLib|uuu");
    EXPECT_EQ(caught([] { throw vnlinks::MissingSourceBlockException(u"m/R"); }),
              "Vantric:Libraries:MissingSourceBlock|u");
    EXPECT_EQ(caught([] { throw vnlinks::CircularReferenceException(u"lib/G", u"m/R"); }),
              "Vantric:Libraries:CircularReference|uu");
    EXPECT_EQ(caught([] { throw vnlinks::LinkedToAncestorException(u"m/S/R", u"m/S"); }),
              "Vantric:Libraries:LinkedToAncestor|uu");
    EXPECT_EQ(caught([] { throw vnlinks::BlockInCallbackException(u"m/R"); }), "Vantric:Libraries:BlockInCallback|u");

    // A copy rethrown is the same message, and the standard base answers with its text.
    try {
        const vnlinks::MissingLibraryException original(u"lib", u"m/R");
        vnlinks::MissingLibraryException copy = original;
        throw copy;
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("lib"), std::string::npos);
    }
}

} // namespace
