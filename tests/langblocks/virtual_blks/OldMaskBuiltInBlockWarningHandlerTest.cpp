// Old-mask warnings: once per library and diagram, a cap after nine libraries, a fresh count for a
// diagram opened again, and the blocks that never count.

#include "langblocks/virtual_blks/OldMaskBuiltInBlockWarningHandler.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class OldMaskBuiltInBlockWarningHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { vnsv::clearRecordedWarnings(); }

    // A block of the type in the builder's root graph, with an old-style mask on a built-in block
    // and linked to lib/<name>.
    VNBlock& oldMasked(vntest::DiagramBuilder& builder, const std::u16string& name, const std::u16string& lib,
                       InternalBlockTypeEnum type = CONSTANT_BLOCK)
    {
        VNBlock& block = builder.block(type, name, 0, 1);
        auto mask = std::make_unique<VNMaskInterface>();
        mask->setOldStyleMaskOnBuiltInBlock(true);
        block.setGrMask(std::move(mask));
        getBlockLinkInfo(&block, true)->linkData.first = lib + u"/" + name;
        return block;
    }

    static std::vector<std::string> warningIds()
    {
        std::vector<std::string> ids;
        for (const auto& w : vnsv::recordedWarnings()) {
            ids.push_back(w.items.back().identifier());
        }
        return ids;
    }

    vntest::ScopedEngineContexts contexts;
    OldMaskBuiltInBlockWarningHandler& handler = OldMaskBuiltInBlockWarningHandler::Instance();
};

constexpr const char* kPerLibrary = "Vantric:Libraries:LibraryWithOldBuiltInMaskBlock";
constexpr const char* kCap = "Vantric:Libraries:LibraryMaxWarningLimitForOldBuiltInMaskBlock";

TEST_F(OldMaskBuiltInBlockWarningHandlerTest, NineLibrariesAreNamedThenTheTenthGetsTheCapAndLaterOnesNothing)
{
    vntest::DiagramBuilder b(u"cap");
    for (int i = 1; i <= 11; ++i) {
        const std::u16string n = std::u16string(u"B") + static_cast<char16_t>(u'a' + i);
        handler.warn(&oldMasked(b, n, std::u16string(u"lib") + static_cast<char16_t>(u'a' + i)));
    }
    std::vector<std::string> expected(9, kPerLibrary);
    expected.push_back(kCap);
    EXPECT_EQ(warningIds(), expected);
    const auto warnings = vnsv::recordedWarnings();
    // Block, link source and library.
    const auto& args = warnings.back().items.back().message->getArguments();
    EXPECT_EQ(std::get<std::u16string>(args[0]), u"cap/Bk");
    EXPECT_EQ(std::get<std::u16string>(args[1]), u"libk/Bk");
    EXPECT_EQ(std::get<std::u16string>(args[2]), u"libk");
    EXPECT_TRUE(handler.entries().at(b.diagram().getBlockDiagramHandle()).limitReached());
}

TEST_F(OldMaskBuiltInBlockWarningHandlerTest, OneLibraryTwiceWarnsOnceAndAnotherDiagramCountsForItself)
{
    vntest::DiagramBuilder b(u"once");
    vntest::DiagramBuilder other(u"other");
    handler.warn(&oldMasked(b, u"A", u"lib"));
    handler.warn(&oldMasked(b, u"B", u"lib"));
    handler.warn(&oldMasked(other, u"A", u"lib"));
    EXPECT_EQ(warningIds(), (std::vector<std::string>{kPerLibrary, kPerLibrary}));
}

TEST_F(OldMaskBuiltInBlockWarningHandlerTest, ADiagramClosedAndOpenedAgainStartsAFreshCount)
{
    double firstHandle = 0;
    {
        vntest::DiagramBuilder b(u"reopen");
        firstHandle = b.diagram().getBlockDiagramHandle();
        handler.warn(&oldMasked(b, u"A", u"lib"));
        EXPECT_EQ(handler.entries().count(firstHandle), 1u);
    }
    vntest::DiagramBuilder again(u"reopen");
    handler.warn(&oldMasked(again, u"A", u"lib"));
    EXPECT_EQ(warningIds(), (std::vector<std::string>{kPerLibrary, kPerLibrary}));
    // The closed diagram's entry went at the next warning.
    EXPECT_EQ(handler.entries().count(firstHandle), 0u);
}

TEST_F(OldMaskBuiltInBlockWarningHandlerTest, BlocksThatNeverCount)
{
    vntest::DiagramBuilder b(u"never");
    struct Kind {
        InternalBlockTypeEnum type;
        const char16_t* name;
    };
    for (const Kind& k : {Kind{SUBSYSTEM_BLOCK, u"Sub"}, Kind{MODELREFERENCE_BLOCK, u"Model"},
                          Kind{static_cast<InternalBlockTypeEnum>(78), u"T78"},
                          Kind{static_cast<InternalBlockTypeEnum>(114), u"T114"}}) {
        handler.warn(&oldMasked(b, k.name, u"lib", k.type));
    }
    // A new-style mask, no mask, an empty link source, and a block the engine exempts.
    VNBlock& newStyle = oldMasked(b, u"N", u"lib");
    const_cast<VNMaskInterface*>(newStyle.getGrMask())->setOldStyleMaskOnBuiltInBlock(false);
    handler.warn(&newStyle);
    VNBlock& unmasked = oldMasked(b, u"U", u"lib");
    unmasked.setGrMask(nullptr);
    handler.warn(&unmasked);
    VNBlock& noSource = oldMasked(b, u"S", u"lib");
    getBlockLinkInfo(&noSource, true)->linkData.first.clear();
    handler.warn(&noSource);
    VNBlock& exempt = oldMasked(b, u"E", u"lib");
    contexts.engine.rec.answerOnce("isExemptFromOldMaskWarning", true);
    handler.warn(&exempt);
    EXPECT_TRUE(warningIds().empty());
    // The engine's test comes before the link source: asked for the last two.
    EXPECT_EQ(contexts.engine.rec.count("isExemptFromOldMaskWarning"), 2u);
}

} // namespace
