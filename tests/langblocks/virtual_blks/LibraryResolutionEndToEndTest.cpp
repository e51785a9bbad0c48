// A built model with linked blocks into two libraries, one open and one only as a file on the search
// path: with the resolved-block cache held over the whole batch, each link is chased (the file library
// through one engine library load that brings in every block the model refers to), asked whether it
// is stale, and the model compiles.

#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ResolvedLibraryBlockCache.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

using T = BlockMTimeType;

class LibraryResolutionEndToEndTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        folder.write("e2efilelib.mdl", linktest::tableText({{"e2efilelib/OldGain", "e2efilelib/Gain"}}));
        openLib.diagram().setFileModifiedTime(40);
        openGain = &openLib.add(u"Gain");
        // The model: a subsystem with links into both libraries, one through a forwarding entry,
        // and a Reference block that waits for its library block.
        ss = b.subsystem(u"S", 1, 1);
        for (auto [name, ref] : {std::pair{u"A", u"e2eopenlib/Gain"}, std::pair{u"B", u"e2efilelib/Gain"},
                                 std::pair{u"C", u"e2efilelib/OldGain"}, std::pair{u"D", u"e2efilelib/Sat"}}) {
            VNBlock& link = b.block(GROUND_BLOCK, name, 1, 1, ss.graph);
            link.setGrReferenceBlock(ref);
            getBlockLinkInfo(&link, true)->linked = true;
            getBlockLinkInfo(&link, true)->linkedBlockMTime = T(40);
            links.push_back(&link);
            refs().add(VNBlockPath(ref));
        }
        ref = &b.add(REFERENCE_BLOCK, u"Ref", 0, 0, ss.graph);
        ReferenceBlock::SetRefBlockLibName(ref, u"e2eopenlib/Gain");
        b.connect(*ss.inport(0), 0, *links[0], 0);
        b.connect(*links[0], 0, *links[1], 0);
        b.connect(*links[1], 0, *ss.outport(0), 0);

        ctx.engine.rec.answerWith("loadLibraryByFileName", [this](const vntest::RecordedCall& c) {
            const VNBlockPathList* list = c.arg<const VNBlockPathList*>(2);
            auto library = std::make_unique<linktest::OpenLibrary>(u"e2efilelib");
            library->diagram().setFileModifiedTime(40);
            // The loaded library keeps the forwarding table of its file.
            library->setTable({linktest::entry(u"e2efilelib/OldGain", u"e2efilelib/Gain")});
            for (std::size_t i = 0; i < list->size(); ++i) {
                library->add(list->at(i).getBlockNames().back());
            }
            *c.arg<VNRootBD**>(4) = &library->diagram();
            loaded.push_back(std::move(library));
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
    }

    VNBlockPathArray& refs() { return vnBlockDiagramLoadSave::get(&b.diagram())->referencedLibraryBlockPaths; }

    vntest::ScopedEngineContexts ctx;
    linktest::SearchPathFolder folder;
    linktest::OpenLibrary openLib{u"e2eopenlib"};
    std::vector<std::unique_ptr<linktest::OpenLibrary>> loaded;
    VNBlock* openGain = nullptr;
    vntest::DiagramBuilder::Subsystem ss;
    std::vector<VNBlock*> links;
    VNBlock* ref = nullptr;
};

TEST_F(LibraryResolutionEndToEndTest, ABatchOfLinksResolvesThroughOneLibraryLoadAndTheCache)
{
    ResolvedLibraryBlockCache batch;
    std::vector<VNBlock*> libraryBlocks;
    std::vector<bool> stale;
    for (VNBlock* link : links) {
        T time = getGrLinkedBlockMTime(link);
        libraryBlocks.push_back(ReferenceBlock::ChaseReferenceToBlock(link, &time, false, false));
        stale.push_back(ReferenceBlock::IsStaleLink(link));
    }
    T time = T(40);
    VNBlock* forRef = ReferenceBlock::ChaseReferenceToBlock(ref, &time, false, false);

    // One load of the file library, asked for every block the model refers to (after forwarding).
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_EQ(ctx.engine.rec.count("loadLibraryByFileName"), 1u);
    vnGraph& fileRoot = loaded[0]->builder.root();
    EXPECT_EQ(fileRoot.findBlock(u"Gain") != nullptr && fileRoot.findBlock(u"Sat") != nullptr, true);
    EXPECT_EQ(fileRoot.findBlock(u"OldGain"), nullptr) << "the forwarded path was loaded instead";

    // Current links give nothing to instantiate; the Reference block always gets its block.
    EXPECT_EQ(libraryBlocks, (std::vector<VNBlock*>{nullptr, nullptr, nullptr, nullptr}));
    EXPECT_EQ(forRef, openGain);
    // A forwarded link is stale until its update records the new path.
    EXPECT_EQ(stale, (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(ref));

    // The batch's cache holds the paths resolved in the library without a forwarding table.
    EXPECT_EQ(ResolvedLibraryBlockCache::findInCache(vnsvString(u"e2eopenlib/Gain")).block, openGain);
    EXPECT_FALSE(ResolvedLibraryBlockCache::findInCache(vnsvString(u"e2efilelib/Sat")).found);

    // A changed library file makes its links stale, and the model still compiles.
    loaded[0]->diagram().setFileModifiedTime(41);
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(links[1]));
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(links[0]));
    time = getGrLinkedBlockMTime(links[1]);
    EXPECT_EQ(ReferenceBlock::ChaseReferenceToBlock(links[1], &time, false, false), fileRoot.findBlock(u"Gain"));
    EXPECT_EQ(time, T(41));
    VNCompBD& compiled = b.compile();
    EXPECT_NE(&compiled, nullptr);
    EXPECT_EQ(ctx.engine.rec.count("loadLibraryByFileName"), 1u);
}

} // namespace
