/*
 * Pins down the contract of the diagnostic services: a diagnostic is an ordered list of items,
 * each with a message, handles, a help key and nested causes. Calls that join, attach, throw or
 * report take a diagnostic over and set the caller's pointer to null, while a created one that is
 * not handed on must be discarded by its holder. Diagnostics turn into exceptions and back, with
 * out-of-memory and fatal errors treated apart. The warning recorder and the last error outlive a
 * call, so the tests that touch them clear them before they end.
 */
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/dialog.hpp"
#include "messages/VnTest/odd-words.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/vnuFatalException.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/foundation/FatalException.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using Mixed = Vantric::DataType::OutputPortCannotAcceptMixedDataType;
using VnTest::odd_words::Reordered;

namespace {

// An item may have no message; its key is then the empty string instead of a null dereference.
std::string key(const vnsvDiagnosticItem& item)
{
    return item.message == nullptr ? std::string() : item.message->getKey();
}

// The keys of a diagnostic's items, in order.
std::vector<std::string> keys(const vnsvDiagnosticImpl* d)
{
    std::vector<std::string> out;
    for (const auto& item : d->items) {
        out.push_back(key(item));
    }
    return out;
}

// Discards its diagnostic at the end of the scope, also when an ASSERT leaves the test early. Hand
// d itself to the services, since they may replace the pointer. Keep one Owned to a diagnostic,
// because a copy would discard the same pointer again.
struct Owned {
    vnsvDiagnosticImpl* d = nullptr;
    ~Owned() { vnsvDiscardDiagnostic(d); }
};

} // namespace

TEST(Diagnostics, CreateMakesOneItemWithTheMessageObjectsAndHelpKey)
{
    Owned plain{vnsvCreateDiagnostic(Mixed(3, u"m/b"), "")};
    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(plain.d), 1u);
    const vnsvDiagnosticItem& item = plain.d->items[0];
    EXPECT_EQ(*item.message, resource_core::BaseMsgID(Mixed(3, u"m/b")));
    EXPECT_TRUE(item.handles.empty());
    EXPECT_EQ(item.identifier(), "Vantric:DataType:OutputPortCannotAcceptMixedDataType");
    EXPECT_EQ(item.text(), u"Output port 3 of 'm/b' cannot accept a signal of mixed data types.");
    EXPECT_FALSE(item.fromException);

    const double blocks[] = {4.5, 7.25};
    Owned attached{vnsvCreateDiagnostic(blocks, 2, Vantric::dialog::Classic_CB(), "HELP")};
    EXPECT_EQ(attached.d->items[0].handles, (std::vector<double>{4.5, 7.25}));
    EXPECT_EQ(attached.d->items[0].helpKey, "HELP");
    // A null handle pointer outweighs its count: 3 handles are announced and none are stored. A
    // null help key is accepted too.
    Owned none{vnsvCreateDiagnostic(nullptr, 3, Vantric::dialog::Classic_CB(), nullptr)};
    EXPECT_TRUE(none.d->items[0].handles.empty());
    Owned fromId{vnsvCreateDiagnosticFromMessageID(Vantric::dialog::Classic_CB())};
    EXPECT_EQ(keys(fromId.d), std::vector<std::string>{"Classic_CB"});
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(nullptr), 0u);
}

TEST(Diagnostics, ConcatenationAppendsItemsInOrderAndTakesTheSecondOver)
{
    Owned all;
    vnsvDiagnosticImpl* first = vnsvCreateDiagnosticFromMessageID(Reordered(1, 1));
    vnsvConcatenateDiagnosticsNoCheck(all.d, first, false); // a null first becomes the second
    EXPECT_EQ(first, nullptr);
    ASSERT_NE(all.d, nullptr);

    // two grows to two items before it is appended, so the one item in all.d is followed by both
    // in their own order: 1 + 2 = 3.
    vnsvDiagnosticImpl* two = vnsvCreateDiagnosticFromMessageID(Vantric::dialog::Classic_CB());
    vnsvConcatenateDiagnosticsNoCheck(two, vnsvCreateDiagnosticFromMessageID(Mixed(2, u"x")), false);
    vnsvConcatenateDiagnosticsNoCheck(all.d, two, false);
    EXPECT_EQ(two, nullptr);
    EXPECT_EQ(keys(all.d), (std::vector<std::string>{"Reordered", "Classic_CB", "OutputPortCannotAcceptMixedDataType"}));

    // same points to the very list that all.d holds. Taking it over like an ordinary second
    // argument would append the list to itself or release what all.d still points to.
    vnsvDiagnosticImpl* same = all.d;
    vnsvConcatenateDiagnosticsNoCheck(all.d, same, false); // joining with itself changes nothing
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(all.d), 3u);
    vnsvDiagnosticImpl* nothing = nullptr;
    vnsvConcatenateDiagnosticsNoCheck(all.d, nothing, false);
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(all.d), 3u);
}

TEST(Diagnostics, CausesAttachToTheNamedItemOnly)
{
    Owned main{vnsvCreateDiagnosticFromMessageID(Reordered(1, 1))};
    vnsvConcatenateDiagnosticsNoCheck(main.d, vnsvCreateDiagnosticFromMessageID(Reordered(2, 2)), false);

    vnsvDiagnosticImpl* cause = vnsvCreateDiagnosticFromMessageID(Vantric::dialog::Classic_CB());
    vnsvConcatenateDiagnosticsNoCheck(cause, vnsvCreateDiagnosticFromMessageID(Mixed(1, u"c")), false);
    // With two items the index is 2 - 1 = 1, so the cause goes to the item appended last. The
    // joined cause stays together as one nested diagnostic of two items.
    vnsvAddCauseToDiagnosticItem(main.d, vnsvGetNumItemsInDiagnostic(main.d) - 1, cause);
    EXPECT_EQ(cause, nullptr);

    ASSERT_EQ(main.d->items.size(), 2u); // a cause adds no item
    EXPECT_TRUE(main.d->items[0].causes.empty());
    ASSERT_EQ(main.d->items[1].causes.size(), 1u);
    EXPECT_EQ(keys(&main.d->items[1].causes[0]), (std::vector<std::string>{"Classic_CB", "OutputPortCannotAcceptMixedDataType"}));

    // Causes of causes survive copies of the whole diagnostic.
    vnsvAddCauseToDiagnosticItem(main.d, 0, vnsvCreateDiagnosticFromMessageID(Vantric::dialog::Classic_CB()));
    const vnsvDiagnosticImpl copy = *main.d;
    EXPECT_EQ(copy.items[0].causes.size(), 1u);
    EXPECT_EQ(copy.items[1].causes[0].items.size(), 2u);

    // Valid indexes here are 0 and 1, so 2 is the first one out of range. A null diagnostic has no
    // items, so for it even 0 is out of range.
    EXPECT_THROW(vnsvAddCauseToDiagnosticItem(main.d, 2, vnsvCreateDiagnosticFromMessageID(Reordered(3, 3))), std::out_of_range);
    vnsvDiagnosticImpl* noDiagnostic = nullptr;
    EXPECT_THROW(vnsvAddCauseToDiagnosticItem(noDiagnostic, 0, vnsvCreateDiagnosticFromMessageID(Reordered(3, 3))),
                 std::out_of_range);
}

TEST(Diagnostics, AThrownDiagnosticIsAUserExceptionThatTurnsBackIntoTheDiagnostic)
{
    vnsvDiagnosticImpl* d = vnsvCreateDiagnosticFromMessageID(Mixed(3, u"m/b"));
    vnsvAddCauseToDiagnosticItem(d, 0, vnsvCreateDiagnosticFromMessageID(Vantric::dialog::Classic_CB()));
    try {
        vnsvThrowIExceptionFromDiagnostic(d, nullptr);
    } catch (const fl::except::IUserException& e) {
        EXPECT_EQ(d, nullptr);
        EXPECT_EQ(e.get_error_id(), "Vantric:DataType:OutputPortCannotAcceptMixedDataType");
        EXPECT_STREQ(e.what(), "Output port 3 of 'm/b' cannot accept a signal of mixed data types.");
        // The conversion takes the items carried by the exception, not just its text; otherwise
        // the attached cause would be lost. fromException marks an item that came this way, unlike
        // one created directly.
        Owned back{vnsvCreateDiagnosticFromIException(e, true)};
        ASSERT_EQ(back.d->items.size(), 1u);
        EXPECT_TRUE(back.d->items[0].fromException);
        EXPECT_EQ(back.d->items[0].causes.size(), 1u);
    }

    try {
        // With no diagnostic to throw the service still throws, carrying an InternalError item in
        // its place.
        vnsvThrowIExceptionFromDiagnostic(nullptr);
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.at(0).message->getKey(), "InternalError");
    }
    try {
        // An empty diagnostic stays empty inside the exception and just the error identifier falls
        // back to InternalError, so a handler cannot count on items[0] being there.
        vnsvThrowIExceptionFromDiagnostic(new vnsvDiagnosticImpl());
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_TRUE(e.diagnostic().empty());
        EXPECT_EQ(e.get_error_id(), "Vantric:General:InternalError");
    }
}

TEST(Diagnostics, FoundationExceptionsOfEachKindBecomeDiagnostics)
{
    // A foundation exception that carries no message identifier. Its what() text is what the
    // conversion has to work with, and it ends up as the argument of InternalError.
    struct OtherFoundationError : std::exception, fl::except::IException {
        const char* what() const noexcept override { return "disk on fire"; }
    };
    // Throws a copy of the argument in its concrete type and catches it through the base
    // interface, so the service has to find out the kind of exception at run time. An argument
    // that is not an IException would leave the lambda uncaught.
    const auto convert = [](auto&& thrown) {
        try {
            throw thrown;
        } catch (const fl::except::IException& e) {
            return vnsvCreateDiagnosticFromIException(e, true);
        }
    };
    Owned fromMessage{convert(fl::except::Exception<Reordered>(5, 6))};
    EXPECT_EQ(*fromMessage.d->items.at(0).message, resource_core::BaseMsgID(Reordered(5, 6)));
    EXPECT_TRUE(fromMessage.d->items[0].fromException);
    Owned fromMemory{convert(fl::except::bad_alloc())};
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(fromMemory.d));
    Owned fromOther{convert(OtherFoundationError())};
    EXPECT_EQ(*fromOther.d->items.at(0).message, resource_core::BaseMsgID(Vantric::General::InternalError("disk on fire")));

    Owned outOfMemory{vnsvCreateOutOfMemoryDiagnostic()};
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(outOfMemory.d));
    Owned ordinary{vnsvCreateDiagnosticFromMessageID(Reordered(1, 2))};
    EXPECT_FALSE(vnsvIsOutOfMemoryDiagnostic(ordinary.d));
    EXPECT_FALSE(vnsvIsOutOfMemoryDiagnostic(nullptr));
}

TEST(Diagnostics, AFatalExceptionPassesFoundationHandlers)
{
    bool caughtAsFoundation = false;
    try {
        try {
            // The inner handler would set the flag if the fatal exception were a foundation
            // exception. The outer one shows that it arrives with its message identifier and its
            // formatted text.
            vnu::createAndThrowFatalException(Vantric::General::InternalError("DiscreteIntegratorEvalParamsFcn"));
        } catch (const fl::except::IException&) {
            caughtAsFoundation = true;
        }
    } catch (const Korbelt::System::FatalException& e) {
        ASSERT_NE(e.message(), nullptr);
        EXPECT_EQ(e.message()->getName(), "Vantric:General:InternalError");
        EXPECT_STREQ(e.what(), "Internal error: DiscreteIntegratorEvalParamsFcn");
    }
    EXPECT_FALSE(caughtAsFoundation);
}

TEST(Diagnostics, WarningsGoToTheRecorderAndRepeatedOnceReportsAreSuppressed)
{
    // The recorder is shared by the whole process, so warnings left by earlier code would upset
    // the counts below.
    vnsv::clearRecordedWarnings();
    vnsvDiagnosticImpl* d = vnsvCreateDiagnosticFromMessageID(Reordered(1, 2));
    vnsvReportAsWarning(d);
    EXPECT_EQ(d, nullptr);
    vnsvReportAsWarning(nullptr);

    // Just the addresses of these two matter: they tell one reporting object from another.
    int blockA = 0;
    int blockB = 0;
    // A report is a repeat when message, arguments and object are the same. Of these four the
    // second is dropped, so with the Reordered warning above 1 + 3 = 4 are recorded; the null
    // report added nothing.
    vnsvReportAsWarningOnce(Mixed(1, u"a"), &blockA);
    vnsvReportAsWarningOnce(Mixed(1, u"a"), &blockA);
    vnsvReportAsWarningOnce(Mixed(1, u"a"), &blockB);
    vnsvReportAsWarningOnce(Mixed(2, u"a"), &blockA);

    const auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(key(warnings[0].items.at(0)), "Reordered");
    EXPECT_EQ(*warnings[3].items.at(0).message, resource_core::BaseMsgID(Mixed(2, u"a")));

    vnsv::clearRecordedWarnings();
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
    vnsvReportAsWarningOnce(Mixed(1, u"a"), &blockA); // the clearing forgets what was reported once
    EXPECT_EQ(vnsv::recordedWarnings().size(), 1u);
    vnsv::clearRecordedWarnings();
}

TEST(Diagnostics, TheLastErrorIsKeptUntilCleared)
{
    vnsvSetLastError(vnsvCreateDiagnosticFromMessageID(Reordered(1, 2)));
    // The service keeps ownership of the stored error: the pointer read back must not be
    // discarded, and it is good until the next set or clear.
    ASSERT_NE(vnsvGetLastError(), nullptr);
    vnsvSetLastError(vnsvCreateOutOfMemoryDiagnostic()); // replaces and releases the previous one
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(vnsvGetLastError()));
    vnsvClearLastError();
    EXPECT_EQ(vnsvGetLastError(), nullptr);
    // Clearing again with nothing stored is allowed.
    vnsvClearLastError();
}

TEST(Diagnostics, MessageTextsComeInUtf16AndAsBytes)
{
    // U+00E9 is one UTF-16 unit here and the two bytes c3 a9 in the byte form below. Braces that
    // do not form a proper hole, such as {4x}, stay in the text.
    EXPECT_EQ(vnsvGetMessageFromMessageIDAsUString(VnTest::odd_words::HoleKinds(1, "b", u"\u00e9"), true),
              u"int 1, bytes b, text \u00e9; again 1; not a hole {4x}");
    EXPECT_EQ(vnsvGetMessageFromMessageIDAsStdString(VnTest::odd_words::HoleKinds(1, "b", u"\u00e9"), false),
              "int 1, bytes b, text \xc3\xa9; again 1; not a hole {4x}");
    // A message without a text of its own shows its identifier with the arguments in parentheses,
    // the string argument in quotes.
    EXPECT_EQ(vnsvGetMessageFromMessageIDAsUString(VnTest::odd_words::NoText(0, u"m"), true), u"VnTest:odd-words:NoText(0, \"m\")");
}
