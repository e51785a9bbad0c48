/*
 * Checks how a subsystem translates data store names between its inside and its outside, using two
 * comma-separated lists kept in its information record. The lists are stored first through the two
 * update calls. The maps are built from them at the next lookup, so a pair of lists that do not
 * fit together is reported by that lookup and not by the update. The fixture holds one diagnostic,
 * which every map or unmap call empties and refills, so a test reads the outcome right after the
 * call it belongs to.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/subsys/SSDataStoreInfo.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/NStrings.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;

// Owns a diagnostic a call left behind.
struct Diagnostic {
    vnsvDiagnosticImpl* d = nullptr;
    ~Diagnostic() { VNBlock::DiscardDiagnostic(d); }
    // Drops the held diagnostic before handing out the address, so a null d after the call means
    // that this very call reported nothing.
    vnsvDiagnosticImpl** out()
    {
        VNBlock::DiscardDiagnostic(d);
        d = nullptr;
        return &d;
    }
    // Takes over ownership of a returned diagnostic; null is fine and just empties the holder. The
    // old one is discarded first, so the argument must not be the pointer already held.
    void take(vnsvDiagnosticImpl* diagnostic)
    {
        VNBlock::DiscardDiagnostic(d);
        d = diagnostic;
    }
    // The result points into the held diagnostic and is gone after the next out() or take(). Null
    // stands both for no diagnostic and for one without items.
    const resource_core::BaseMsgID* message() const
    {
        return d == nullptr || d->empty() ? nullptr : d->items[0].message.get();
    }
};

class SubsystemDataStoresTest : public lbtest::LangBlocksTest {
protected:
    // Members are initialized in the order of declaration, and the reference below is bound from
    // ss, so ss has to stay above it.
    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"Masked", 0, 0);
    SubsystemBlock& S = subsystemOf(ss);
    Diagnostic diag;

    // Stores both lists and expects no complaint, even for lists that do not match each other. A
    // failing ASSERT leaves this helper only; the calling test goes on.
    void lists(const char* names, const char* values)
    {
        diag.take(S.UpdateDataStoreNamesInRec(names));
        ASSERT_EQ(diag.d, nullptr);
        diag.take(S.UpdateDataStoreValuesInRec(values));
        ASSERT_EQ(diag.d, nullptr);
    }
    std::string map(const char* name) { return S.mapDataStoreName(name, diag.out()); }
    std::string unmap(const char* name) { return S.unmapDataStoreName(name, diag.out()); }
    // Asked anew each time because the pointer stays null until a list with entries has been
    // stored.
    SSDataStoreInfo* info() { return ss.block->getSubsystemInfoRecord()->dataStoreInfo; }
};

} // namespace

TEST_F(SubsystemDataStoresTest, NamesMapToValuesAndBack)
{
    // The blank after the comma is not part of the name: "b" maps to "y", not to " y".
    lists("a,b", "x, y");
    EXPECT_EQ(map("a"), "x");
    EXPECT_EQ(diag.d, nullptr);
    EXPECT_EQ(map("b"), "y");
    EXPECT_EQ(map("x"), "") << "an outer name is hidden inside";
    EXPECT_EQ(map("z"), "z") << "unlisted names pass through";
    EXPECT_EQ(unmap("y"), "b");
    EXPECT_EQ(unmap("a"), "") << "an inner name is not an outer one";
    EXPECT_EQ(unmap("z"), "z");
    EXPECT_EQ(diag.d, nullptr);
    EXPECT_TRUE(info()->getMapsValid());
    EXPECT_TRUE(info()->getHasEntries());
}

TEST_F(SubsystemDataStoresTest, ListsThatDoNotFitTogetherAnswerEmptyWithTheirDiagnostic)
{
    struct Case {
        const char* names;
        const char* values;
        std::function<resource_core::BaseMsgID(const std::u16string&)> expected;
    };
    // The mismatch message counts names first, then values: "a,b" against "x" gives 2 and 1. The
    // other two messages name the repeated entry.
    const std::vector<Case> cases = {
        {"a,b", "x", [](const std::u16string& p) { return Vantric::blocks::DSMNameValueMismatch(p, 2, 1); }},
        {"a,a", "x,y", [](const std::u16string& p) { return Vantric::blocks::DSMNameNotUnique(p, "a"); }},
        {"a,b", "x,x", [](const std::u16string& p) { return Vantric::blocks::DSMValueNotUnique(p, "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.names) + " / " + c.values);
        lists(c.names, c.values);
        // The unlisted "z" is asked too: lists that cannot be mapped answer empty for it, while
        // valid lists would let it pass through.
        for (const char* name : {"a", "b", "x", "z"}) {
            EXPECT_EQ(map(name), "") << name;
            ASSERT_NE(diag.message(), nullptr) << name;
            EXPECT_EQ(*diag.message(), c.expected(ss.block->getFullPath()));
            EXPECT_EQ(diag.d->items[0].handles, std::vector<double>{ss.block->getHandle()}) << "about the owner";
        }
        EXPECT_FALSE(info()->getMapsValid()) << "built again by the next lookup";
        EXPECT_EQ(unmap("x"), "");
        EXPECT_NE(diag.message(), nullptr);
    }
    lists("a", "x");
    EXPECT_EQ(map("a"), "x") << "fixed lists map again";
}

TEST_F(SubsystemDataStoresTest, AnInvalidNameStopsTheListAndIsNamed)
{
    diag.take(S.UpdateDataStoreNamesInRec("a, 1b, c"));
    ASSERT_NE(diag.message(), nullptr);
    EXPECT_EQ(*diag.message(), Vantric::blocks::DSMNameInvalid(ss.block->getFullPath(), "1b"));
    // The array has a slot for each entry of "a, 1b, c", but filling ended at "1b", so the valid
    // "c" was not stored either.
    dxArray* names = info()->getDataStoreNames(diag.out());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(dxGetNumberOfElements(names), 3U) << "a count-by-1 cell array";
    EXPECT_EQ(dxArrayToStdString(dxGetCell(names, 0)), "a") << "the entries before stay";
    EXPECT_EQ(dxGetCell(names, 2), nullptr) << "the rest stay empty";
    dxDestroyArray(names);

    diag.take(S.UpdateDataStoreValuesInRec("x,for"));
    ASSERT_NE(diag.message(), nullptr);
    EXPECT_EQ(*diag.message(), Vantric::blocks::DSMValueInvalid(ss.block->getFullPath(), "for")) << "a keyword";
    diag.take(S.UpdateDataStoreValuesInRec("x,,y"));
    ASSERT_NE(diag.message(), nullptr) << "an empty entry is no name either";
    EXPECT_EQ(*diag.message(), Vantric::blocks::DSMValueInvalid(ss.block->getFullPath(), ""));
}

TEST_F(SubsystemDataStoresTest, EmptyListsMakeNoRecordAndRemoveAList)
{
    EXPECT_EQ(S.UpdateDataStoreNamesInRec(""), nullptr);
    EXPECT_EQ(S.UpdateDataStoreValuesInRec(nullptr), nullptr);
    EXPECT_EQ(info(), nullptr) << "no record for empty lists";
    EXPECT_EQ(map("a"), "a") << "without a record every name passes";
    EXPECT_EQ(unmap("a"), "a");

    lists("a", "x");
    ASSERT_NE(info(), nullptr);
    dxArray* names = info()->getDataStoreNames(diag.out());
    ASSERT_NE(names, nullptr);
    dxDestroyArray(names);
    EXPECT_EQ(S.UpdateDataStoreNamesInRec(""), nullptr);
    EXPECT_EQ(info()->getDataStoreNames(diag.out()), nullptr) << "the list is gone";
    // The values list still holds "x", so this is a mismatch of 0 names and 1 value and not the
    // pass-through of an empty record.
    EXPECT_EQ(map("a"), "");
    ASSERT_NE(diag.message(), nullptr);
    EXPECT_EQ(*diag.message(), Vantric::blocks::DSMNameValueMismatch(ss.block->getFullPath(), 0, 1));

    EXPECT_EQ(S.UpdateDataStoreValuesInRec(""), nullptr);
    EXPECT_EQ(map("a"), "a") << "both empty: nothing listed";
    EXPECT_EQ(diag.d, nullptr);
    EXPECT_FALSE(info()->getHasEntries());
}

TEST_F(SubsystemDataStoresTest, TheRecordsListsAreSharedCopiesAndClearKeepsTheFlags)
{
    lists("a,b", "x,y");
    ASSERT_EQ(map("a"), "x");
    dxArray* values = info()->getDataStoreValues(diag.out());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(dxArrayToStdString(dxGetCell(values, 1)), "y");
    info()->clear();
    EXPECT_EQ(dxArrayToStdString(dxGetCell(values, 1)), "y") << "the caller's copy lives on";
    // The getter hands over an array that the caller must destroy; clearing the record does not
    // free it.
    dxDestroyArray(values);
    EXPECT_EQ(info()->getDataStoreValues(diag.out()), nullptr);
    EXPECT_TRUE(info()->getMapsValid()) << "clear leaves the flags";
    EXPECT_TRUE(info()->getHasEntries());
    EXPECT_EQ(map("a"), "a") << "the maps are empty: the name is not listed and passes through";
}

TEST(SSDataStoreInfoStandalone, ANewRecordHasNothing)
{
    vntest::TestBlock owner(SUBSYSTEM_BLOCK);
    SSDataStoreInfo info(&owner);
    EXPECT_FALSE(info.getMapsValid());
    EXPECT_FALSE(info.getHasEntries());
    EXPECT_EQ(info.getDataStoreNames(nullptr), nullptr);
    // Without lists there is nothing that could clash, so building succeeds and sets the valid
    // flag. That makes the false at the end an effect of setDataStoreNames, even for a list of
    // length zero.
    EXPECT_EQ(info.updateMaps(), nullptr);
    EXPECT_TRUE(info.getMapsValid());
    std::unique_ptr<NStrings, void (*)(NStrings*)> none(new_NStrings(0), free_NStrings);
    info.setDataStoreNames(none.get(), nullptr);
    EXPECT_FALSE(info.getMapsValid()) << "every list change invalidates the maps";
}
