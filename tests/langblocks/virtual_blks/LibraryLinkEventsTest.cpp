// The graphical events of library links wait for the diagram's signals manager: until then each
// firing fails loudly, naming itself.

#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

class LibraryLinkEventsTest : public lbtest::LangBlocksTest {};

TEST_F(LibraryLinkEventsTest, EveryFiringFailsLoudlyNamingItselfUntilTheSignalsManagerIsHere)
{
    auto& block = b.block(NAMED_BLOCK, u"G", 0, 0);
    VNBlock* p = &block;
    VNBlock* q = &block;
    VNRootBD* d = &b.diagram();
    std::set<vnGraph*> graphs;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"fireCollectOpenGraphs", [&] { vnlinks::fireCollectOpenGraphs(d, graphs); }},
        {"fireLibraryBlockReplaced", [&] { vnlinks::fireLibraryBlockReplaced(d, p, q); }},
        {"fireBlockLinkEvent", [&] { vnlinks::fireBlockLinkEvent(p, VN_EVENT_BLOCK_INSTANTIATED); }},
        {"fireBlockInstantiated", [&] { vnlinks::fireBlockInstantiated(p, VN_EVENT_BLOCK_INSTANTIATION_DONE); }},
        {"isLibraryHarnessOpen", [&] { vnlinks::isLibraryHarnessOpen(d, nullptr); }},
    };
    for (const auto& [name, fire] : cases) {
        try {
            fire();
            ADD_FAILURE() << name << ": nothing thrown";
        } catch (const fl::except::IException& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(p, &block);
}

} // namespace
