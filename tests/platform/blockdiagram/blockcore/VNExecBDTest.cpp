/*
 * Checks which simulation record an execution diagram returns for a block. The answer depends on
 * the key and index stored in the block by compilation, on whether its parent subsystem is
 * simulated through generated code, and on whether the block itself requires that. Each case
 * builds a fresh fixture, stores the location in X, asks once and compares the record by address.
 */
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using SimBlock = vntest::TestBlock;

SimBlock* simBlock(InternalBlockTypeEnum type, bool requireCG)
{
    auto* b = new SimBlock(type);
    b->answers.requireSimThruCG = requireCG;
    return b;
}

// Two partitions and a main list; the block under test is X (records rx*), another block Y owns
// the records ry*.
struct Fixture {
    VNRootBD bd{u"m"};
    SimBlock* parent = nullptr; // the subsystem that holds X
    SimBlock* x = nullptr;
    SimBlock* y = nullptr;
    // The lists in exec hold the addresses of these members, so a fixture must not be copied or
    // moved once built. They are declared before exec and so outlive it.
    vnSimBlock_tag rxMain, rxPart1, ryMain, ryPart0, ryPart1;
    VNExecBD exec;

    explicit Fixture(bool parentSimCG, bool xRequiresCG)
    {
        parent = simBlock(SUBSYSTEM_BLOCK, parentSimCG);
        bd.getRootGraph()->addBlock(parent);
        vnGraph* inner = bd.createSubsystemGraph(parent);
        x = simBlock(GROUND_BLOCK, xRequiresCG);
        y = simBlock(GROUND_BLOCK, false);
        inner->addBlock(x);
        inner->addBlock(y);
        // Both records of X point back to X; this is what a search by block, as opposed to one by
        // position, goes by.
        rxMain.block = rxPart1.block = x;
        ryMain.block = ryPart0.block = ryPart1.block = y;
        // X stands at index 1 in the main list and in partition 1, with a different record in
        // each, so the record returned tells which list was read.
        exec.setMainList({&ryMain, &rxMain});
        exec.addPartition({&ryPart0});
        exec.addPartition({&ryPart1, &rxPart1});
        // Key 7 leads to partition 1. No other key is entered, which the cases with key 9 rely on.
        exec.setSystemPartition(7, 1);
    }
};

} // namespace

TEST(VNExecBD, SimBlockForBlockFollowsTheCompiledRecord)
{
    struct Case {
        const char* what;
        bool parentSimCG;
        bool xRequiresCG;
        std::uintptr_t key;
        int index;
        const char* expected; // "rxMain", "rxPart1" or "null"
    };
    // Without code simulation, key 0 reads the main list and key 7 reads partition 1, both by
    // index. With the parent simulated through code, X's record is searched for instead, so index
    // -1 still finds rxPart1; key 9 has no entry and falls back to partition 0, which holds only
    // Y. If X requires code simulation itself, the answer is null even though key 7 and index 1
    // would fit.
    const std::vector<Case> cases = {
        {"main list by position", false, false, 0, 1, "rxMain"},
        {"partition of the key by position", false, false, 7, 1, "rxPart1"},
        {"position outside the list", false, false, 0, 2, "null"},
        {"negative position", false, false, 7, -1, "null"},
        {"a key without a partition has no record", false, false, 9, 0, "null"},
        {"simulated through code: searched in the key's partition", true, false, 7, -1, "rxPart1"},
        {"simulated through code, no entry: partition 0 holds no record of X", true, false, 9, 0, "null"},
        {"simulated through code and requiring it", true, true, 7, 1, "null"},
    };
    for (const Case& c : cases) {
        Fixture f(c.parentSimCG, c.xRequiresCG);
        f.x->setCompSimBlockLocation(c.key, c.index);
        const vnSimBlock_tag* found = f.exec.vnuGetSimBlockForBlock(f.x);
        // "other" stands for a record of Y, so a wrong hit is reported differently from a miss.
        const char* name = found == &f.rxMain ? "rxMain" : found == &f.rxPart1 ? "rxPart1" : found == nullptr ? "null" : "other";
        EXPECT_STREQ(name, c.expected) << c.what;
    }
    Fixture f(false, false);
    EXPECT_EQ(f.exec.vnuGetSimBlockForBlock(nullptr), nullptr);
}
