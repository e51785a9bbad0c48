// The graphical events of library links on a diagram's signals manager: firing without listeners,
// the order of listeners, and what a listener's failure does to the firing and to its caller.

#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "messages/Vantric/Libraries.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Connection = boost::signals2::scoped_connection;

// The tests connect listeners to the signals manager of the built diagram and then fire through
// the `vnlinks` functions, which reach the same manager from the block or diagram they are given.
class LibraryLinkEventsTest : public lbtest::LangBlocksTest {
protected:
    vnes::SignalsManager& signals() { return b.diagram().getSignalsManager(); }
    // The connection is scoped: the listener is disconnected when the returned object is
    // destroyed, so a test has to keep it in a variable for as long as it wants to be called.
    Connection onBlockLink(std::function<void(VNBlock*&, VN_Event_Type_Tag)> listener)
    {
        return signals().connect<VNGraphicalEvent, vnlinks::EVENT_BLOCK_LINK, VNBlock*&, VN_Event_Type_Tag>(
            std::move(listener));
    }
};

TEST_F(LibraryLinkEventsTest, FiringAnEventNobodyRegisteredDoesNothing)
{
    auto& block = b.block(NAMED_BLOCK, u"G", 0, 0);
    VNBlock* p = &block;
    EXPECT_NO_THROW(vnlinks::fireBlockLinkEvent(p, VN_EVENT_BLOCK_INSTANTIATED));
    EXPECT_NO_THROW(vnlinks::fireBlockInstantiated(p, VN_EVENT_BLOCK_INSTANTIATION_DONE));
    std::set<vnGraph*> graphs;
    vnlinks::fireCollectOpenGraphs(&b.diagram(), graphs);
    EXPECT_TRUE(graphs.empty());
    EXPECT_EQ(p, &block);
    // A block outside any diagram fires nothing.
    VNBlock* none = nullptr;
    // A null block gives no diagram and so no signals manager to fire on; the call must return
    // quietly.
    EXPECT_NO_THROW(vnlinks::fireBlockLinkEvent(none, VN_EVENT_BLOCK_UNINSTANTIATED));
}

// Listeners run in the order in which they were connected and share one reference. The first swaps
// the block, the second already sees the replacement, and the caller's own pointer has changed
// when the firing returns.
TEST_F(LibraryLinkEventsTest, ListenersSeeTheArgumentsInOrderAndMayReplaceReferences)
{
    auto& old = b.block(NAMED_BLOCK, u"Old", 0, 0);
    auto& replacement = b.block(NAMED_BLOCK, u"New", 0, 0);
    std::vector<std::string> heard;
    const Connection first = onBlockLink([&](VNBlock*& blk, VN_Event_Type_Tag tag) {
        heard.push_back("1:" + std::to_string(tag));
        blk = &replacement;
    });
    const Connection second = onBlockLink([&](VNBlock*& blk, VN_Event_Type_Tag) {
        heard.push_back(blk == &replacement ? "2:new" : "2:old");
    });
    VNBlock* p = &old;
    vnlinks::fireBlockLinkEvent(p, VN_EVENT_LIBRARY_BLOCK_UPDATED);
    // The 19 is the numeric value of the tag passed in the firing above, which shows that it
    // arrives unchanged.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:19", "2:new"}));
    EXPECT_EQ(p, &replacement);

    // Event 56 collects graphs, event 58 passes all three by reference.
    auto ss = b.subsystem(u"S", 0, 0);
    const Connection collect = signals().connect<VNGraphicalEvent, vnlinks::EVENT_COLLECT_OPEN_GRAPHS, VNRootBD*,
                                                 std::set<vnGraph*>&>(
        [&](VNRootBD* d, std::set<vnGraph*>& graphs) {
            EXPECT_EQ(d, &b.diagram());
            graphs.insert(ss.graph);
        });
    std::set<vnGraph*> graphs;
    vnlinks::fireCollectOpenGraphs(&b.diagram(), graphs);
    EXPECT_EQ(graphs, (std::set<vnGraph*>{ss.graph}));
    VNRootBD* d = &b.diagram();
    // Fresh pointers are used because `p` no longer points to the old block after the first
    // firing.
    VNBlock* a = &old;
    VNBlock* c = &replacement;
    const Connection replaced = signals().connect<VNGraphicalEvent, vnlinks::EVENT_LIBRARY_BLOCK_REPLACED, VNRootBD*&,
                                                  VNBlock*&, VNBlock*&>([&](VNRootBD*&, VNBlock*& o, VNBlock*& n) {
        // Appends a plain "58" only if old and new block arrive in that order, so swapped
        // arguments would show in the comparison below.
        heard.push_back(o == &old && n == &replacement ? "58" : "58?");
    });
    vnlinks::fireLibraryBlockReplaced(d, a, c);
    EXPECT_EQ(heard.back(), "58");
}

TEST_F(LibraryLinkEventsTest, AFoundationExceptionStopsTheFiringAndReachesTheCallerAsADiagnostic)
{
    auto& block = b.block(NAMED_BLOCK, u"G", 0, 0);
    int later = 0;
    const Connection failing = onBlockLink([](VNBlock*&, VN_Event_Type_Tag) {
        // An exception of the foundation's own type is turned into a `DiagnosticException` whose
        // first item keeps the message identifier, so the caller can still tell what went wrong.
        throw fl::except::Exception<Vantric::Libraries::MissingSourceBlock>(u"model/G");
    });
    // Connected after the failing listener and therefore due after it; the count staying 0 shows
    // that the firing stopped at the failure.
    const Connection after = onBlockLink([&](VNBlock*&, VN_Event_Type_Tag) { ++later; });
    VNBlock* p = &block;
    try {
        vnlinks::fireBlockLinkEvent(p, VN_EVENT_BLOCK_INSTANTIATED);
        ADD_FAILURE() << "nothing thrown";
    } catch (const vnsv::except::DiagnosticException& e) {
        ASSERT_FALSE(e.diagnostic().empty());
        EXPECT_EQ(e.diagnostic().items[0].identifier(), "Vantric:Libraries:MissingSourceBlock");
    }
    EXPECT_EQ(later, 0);
}

// In contrast to a foundation exception, a standard one does not reach the caller of the fire
// function. It still ends the firing, so the second listener is not run.
TEST_F(LibraryLinkEventsTest, AnyOtherExceptionStopsTheFiringAndTheCallGoesOn)
{
    auto& block = b.block(NAMED_BLOCK, u"G", 0, 0);
    int later = 0;
    const Connection failing =
        onBlockLink([](VNBlock*&, VN_Event_Type_Tag) { throw std::runtime_error("listener broke"); });
    const Connection after = onBlockLink([&](VNBlock*&, VN_Event_Type_Tag) { ++later; });
    VNBlock* p = &block;
    EXPECT_NO_THROW(vnlinks::fireBlockLinkEvent(p, VN_EVENT_BLOCK_INSTANTIATED));
    EXPECT_EQ(later, 0);
    // Called directly, the manager reports the failed firing by returning false, which the fire
    // function above does not pass on. The extra parentheses keep the commas of the template
    // arguments from splitting the macro's argument.
    EXPECT_FALSE((signals().executeListeners<VNGraphicalEvent, vnlinks::EVENT_BLOCK_LINK, VNBlock*&, VN_Event_Type_Tag>(
        p, VN_EVENT_BLOCK_UNINSTANTIATED)));
}

// Covers the four outcomes: no listener or no diagram gives false, a listener's answer is passed
// on either way, and a listener that throws counts as an open harness.
TEST_F(LibraryLinkEventsTest, TheHarnessCheckIsClosedWithoutListenersAndOpenWhenOneSaysSoOrFails)
{
    EXPECT_FALSE(vnlinks::isLibraryHarnessOpen(&b.diagram(), nullptr));
    EXPECT_FALSE(vnlinks::isLibraryHarnessOpen(nullptr, nullptr));
    bool answer = false;
    bool fail = false;
    const Connection listener =
        signals().connect<VNGraphicalEvent, vnlinks::EVENT_LIBRARY_HARNESS_OPEN, vn::simharness::VnHarnessManager*&,
                          bool&>([&](vn::simharness::VnHarnessManager*&, bool& open) {
            EXPECT_FALSE(open); // false on entry
            if (fail) {
                // Thrown before `open` is written, so the flag is still false at this point and
                // the true result comes from the failure itself.
                throw std::logic_error("harness listener");
            }
            open = answer;
        });
    EXPECT_FALSE(vnlinks::isLibraryHarnessOpen(&b.diagram(), nullptr));
    answer = true;
    EXPECT_TRUE(vnlinks::isLibraryHarnessOpen(&b.diagram(), nullptr));
    // Set back to false so that the last check cannot be satisfied by the listener's answer.
    answer = false;
    fail = true;
    EXPECT_TRUE(vnlinks::isLibraryHarnessOpen(&b.diagram(), nullptr));
}

} // namespace
