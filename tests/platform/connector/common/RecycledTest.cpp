#include "platform/connector/common/Recycled.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using connector::common::makeRecycled;

std::atomic<int> alive{0};

struct Counted {
    explicit Counted(std::string text) : text(std::move(text)) { ++alive; }
    ~Counted() { --alive; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    std::string text;
};

// More objects at once than a thread keeps spare, dropped and made again: each is built whole in its
// block and destroyed once; a weak pointer keeps its block past the object.
TEST(Recycled, ObjectsMadeInRecycledBlocksLiveAndGoAsMadeShared)
{
    for (int round = 0; round < 3; ++round) {
        std::vector<std::shared_ptr<Counted>> made;
        for (int i = 0; i < 40; ++i) {
            made.push_back(makeRecycled<Counted>(std::string(40, static_cast<char>('a' + i % 26))));
        }
        EXPECT_EQ(alive.load(), 40);
        for (int i = 0; i < 40; ++i) {
            ASSERT_EQ(made[i]->text, std::string(40, static_cast<char>('a' + i % 26)));
        }
        std::weak_ptr<Counted> watched = made.front();
        made.clear();
        EXPECT_EQ(alive.load(), 0);
        EXPECT_TRUE(watched.expired());
        std::shared_ptr<Counted> next = makeRecycled<Counted>("next");
        EXPECT_EQ(next->text, "next");
        EXPECT_EQ(watched.lock(), nullptr);
    }
}

// Objects made on one thread and dropped on others, which then end: each thread's spares are freed
// with it, and an object dropped while a thread ends goes back to the heap.
TEST(Recycled, ObjectsCrossThreadsAndOutliveTheThreadThatMadeThem)
{
    std::vector<std::shared_ptr<Counted>> made;
    std::thread maker([&] {
        for (int i = 0; i < 20; ++i) {
            made.push_back(makeRecycled<Counted>(std::to_string(i)));
        }
        // Some made and dropped here, so that this thread has spares when it ends.
        for (int i = 0; i < 5; ++i) {
            makeRecycled<Counted>("dropped");
        }
    });
    maker.join();
    EXPECT_EQ(alive.load(), 20);
    std::thread dropper([&] {
        thread_local std::shared_ptr<Counted> keptToTheEnd;
        keptToTheEnd = std::move(made.back());
        made.pop_back();
        made.clear();
    });
    dropper.join();
    EXPECT_EQ(alive.load(), 0);
    EXPECT_EQ(makeRecycled<Counted>("after")->text, "after");
}

} // namespace
