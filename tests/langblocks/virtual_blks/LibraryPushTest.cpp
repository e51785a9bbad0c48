// Pushing a linked block into its library: the library block is replaced by a copy of the linked
// block (handle, place, events, selection and time as the library editor expects), and every reason
// to refuse stops the push before the library is touched.

#include "langblocks/interface/ScopedCounter.hpp"
#include "messages/Vantric/General.hpp"
#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/TransactionWrapper.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnHarnessManager.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Connection = boost::signals2::scoped_connection;

// The message of the diagnostic's first item (nothing for no diagnostic).
lbtest::Message firstMessage(const vnsvDiagnosticImpl* d)
{
    return d == nullptr || d->empty() ? lbtest::Message{} : lbtest::messageOf(*d->items.front().message);
}

class LibraryPushTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        libGain = &lib.add(u"Gain");
        libGain->setGrLocation({10, 20, 40, 50});
        getBlockLinkInfo(libGain, true)->blockMTime = BlockMTimeType(500, 1);
        vnBlockDiagramEditParams::get(&lib.diagram())->blockTimeMark = true; // links compare block times
        other = &lib.add(u"Other");
        other->setGrSelected(true);
        linked = &linktest::linkedBlock(b, u"G", u"pushlib/Gain", BlockMTimeType(500, 1));
        linked->setGrLocation({100, 100, 130, 130});
        linked->setGrNumOutputPorts(3); // the change that is pushed
        lib.diagram().setLocked(true);
        linktest::scriptPushCopies(ctx);
        TransactionWrapper::clearRecording();
    }

    // The library's block named Gain now.
    VNBlock* gainInLibrary() { return lib.diagram().getRootGraph()->findBlock(u"Gain"); }

    vntest::ScopedEngineContexts ctx;
    linktest::OpenLibrary lib{u"pushlib"};
    VNBlock* libGain = nullptr;
    VNBlock* other = nullptr;
    VNBlock* linked = nullptr;
};

TEST_F(LibraryPushTest, OneReferenceReplacesTheLibraryBlockByASelectedCopyWithItsTimeCleared)
{
    ASSERT_FALSE(ReferenceBlock::IsStaleLink(linked));
    const double handle = libGain->getHandle();
    VNRootBlockPlatformInfo::setRequirementInfo(libGain, u"req:1");
    std::vector<std::string> heard;
    auto& signals = lib.diagram().getSignalsManager();
    const Connection harness =
        signals.connect<VNGraphicalEvent, vnlinks::EVENT_LIBRARY_HARNESS_OPEN, vn::simharness::VnHarnessManager*&, bool&>(
            [&](vn::simharness::VnHarnessManager*& manager, bool& open) {
                heard.push_back(std::string("63 ") + (manager == lib.diagram().getHarnessManager() ? "manager" : "?") +
                                (open ? " open" : " closed") + (lib.diagram().isLocked() ? " locked" : " unlocked"));
            });
    const Connection replaced = signals.connect<VNGraphicalEvent, vnlinks::EVENT_LIBRARY_BLOCK_REPLACED, VNRootBD*&,
                                                VNBlock*&, VNBlock*&>([&](VNRootBD*& d, VNBlock*& old, VNBlock*& copy) {
        heard.push_back("58 " + fl::i18n::to_string(d->getName()) + " " + (old == libGain ? "old" : "?") + " " +
                        std::to_string(copy->getGrNumOutputPorts()) +
                        (vn::interfaceModel::utils::ScopedCounter::isActiveUpdateLibraryBlock() ? " active" : ""));
    });
    const Connection link = signals.connect<VNGraphicalEvent, vnlinks::EVENT_BLOCK_LINK, VNBlock*&, VN_Event_Type_Tag>(
        [&](VNBlock*& block, VN_Event_Type_Tag tag) {
            heard.push_back("60 " + std::to_string(tag) + (block == libGain ? " old" : " ?"));
        });

    vnsvDiagnosticImpl* d = ReferenceBlock::UpdateLibraryBlock(linked);
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d), 0u) << firstMessage(d);
    vnsvDiscardDiagnostic(d);
    libGain = nullptr; // removed by the engine

    VNBlock* copy = gainInLibrary();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getGrNumOutputPorts(), 3) << "the library holds the changed block";
    EXPECT_FALSE(getGrIsBlockLinked(copy));
    EXPECT_EQ(copy->getHandle(), handle) << "the copy answers the library block's handle";
    EXPECT_EQ(copy->getGrLocation().top, 10) << "at the library block's place";
    EXPECT_EQ(copy->getGrLocation().right, 50);
    EXPECT_EQ(VNRootBlockPlatformInfo::getRequirementInfo(copy), u"req:1");
    EXPECT_TRUE(copy->getGrSelected());
    EXPECT_FALSE(other->getGrSelected()) << "the copy is the library window's only selection";
    EXPECT_EQ(getGrLibraryBlockMTime(copy), BlockMTimeType::TimestampZero());
    EXPECT_FALSE(lib.diagram().isLocked());
    EXPECT_EQ(lib.diagram().getLastLockSideEffects(),
              VNRootBD::LOCK_EFFECT_LOAD | VNRootBD::LOCK_EFFECT_MENUS | VNRootBD::LOCK_EFFECT_EVENTS);
    EXPECT_FALSE(vn::interfaceModel::utils::ScopedCounter::isActiveUpdateLibraryBlock());
    EXPECT_EQ(heard, (std::vector<std::string>{"63 manager closed locked", "58 pushlib old 3 active", "60 19 old"}));

    std::vector<std::string> calls;
    for (const std::string& text : ctx.engine.rec.texts()) {
        for (const char* op : {"copyBlockIntoGraph", "finishReplacement", "removeReplacedBlock", "openGraphWindow"}) {
            if (text.rfind(op, 0) == 0) {
                calls.push_back(text);
            }
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"copyBlockIntoGraph(G, , Gain, 0, 0, 0, 1, 0, ptr)",
                                               "finishReplacement(Gain, Gain)", "removeReplacedBlock(Gain, Gain)",
                                               "openGraphWindow(pushlib)"}));
    EXPECT_EQ(ctx.graphical.rec.count("refreshLinkDisplay"), 1u);
    EXPECT_EQ(TransactionWrapper::recordedTexts(),
              (std::vector<std::string>{"open pushlib", "open pushlib", "close pushlib", "close pushlib"}));

    // The link no longer matches the library block's cleared time: its next update refreshes it.
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(linked));
    VNBlock* refreshed = linked;
    EXPECT_TRUE(ReferenceBlock::UpdateReference(refreshed, false, false));
    ASSERT_NE(refreshed, linked) << "the update refreshed the link from the pushed copy";
    linked = nullptr; // replaced
    EXPECT_EQ(refreshed->getGrNumOutputPorts(), 3);
    EXPECT_EQ(b.diagram().getRootGraph()->findBlock(u"G"), refreshed);
}

TEST_F(LibraryPushTest, TheCopyKeepsTheAncestorOnlyWhenTheLibraryBlockIsAnInactiveLink)
{
    struct Case {
        const char* name;
        std::u16string blockName;
        bool inactive;
        std::u16string expected;
    };
    for (const Case& c : {Case{"inactive link", u"A1", true, u"otherlib/Gain"}, Case{"plain block", u"A2", false, u""}}) {
        SCOPED_TRACE(c.name);
        linktest::OpenLibrary local{u"ancestorlib"};
        VNBlock& libBlock = local.add(u"Gain");
        LinkInfo* info = getBlockLinkInfo(&libBlock, true);
        info->inactiveLink = c.inactive;
        info->ancestorBlock = u"otherlib/Gain";
        VNBlock& block = linktest::linkedBlock(b, c.blockName, u"ancestorlib/Gain");
        getBlockLinkInfo(&block, true)->ancestorBlock = u"from the model";

        vnsvDiagnosticImpl* d = ReferenceBlock::UpdateLibraryBlock(&block);
        EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d), 0u) << firstMessage(d);
        vnsvDiscardDiagnostic(d);
        VNBlock* copy = local.diagram().getRootGraph()->findBlock(u"Gain");
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &libBlock);
        EXPECT_EQ(getGrAncestorBlock(copy), c.expected);
    }
}

TEST_F(LibraryPushTest, EveryRefusalBeforeTheCopyLeavesLibraryAndBlockAlone)
{
    const std::filesystem::path readOnlyFile = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vnpushlib-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
        }
        std::filesystem::permissions(pattern, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
        return std::filesystem::path(pattern);
    }();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        lbtest::Message expected;
        bool stillLocked;
    };
    std::vector<Connection> listeners;
    const std::string path = "model/G";
    const std::vector<Case> cases = {
        {"a test harness of the library is open",
         [&] {
             listeners.emplace_back(
                 lib.diagram()
                     .getSignalsManager()
                     .connect<VNGraphicalEvent, vnlinks::EVENT_LIBRARY_HARNESS_OPEN, vn::simharness::VnHarnessManager*&,
                              bool&>([](vn::simharness::VnHarnessManager*&, bool& open) { open = true; }));
         },
         {"Vantric:Harness:CannotPushWhenALibHarnessIsOpen", {"pushlib"}},
         true},
        {"the library is protected", [&] { vnBlockDiagramEditParams::get(&lib.diagram())->protectionState = 1; },
         {"Vantric:Libraries:LibraryIsProtected", {"pushlib", path}},
         true},
        {"the library's file is read-only", [&] { lib.diagram().setFileName(readOnlyFile.u16string()); },
         {"Vantric:Libraries:LibraryFileIsReadOnly", {"pushlib", path, readOnlyFile.string()}},
         true},
        {"the library has no such block", [&] { linked->setGrReferenceBlock(u"pushlib/Sub//Gain"); },
         {"Vantric:Libraries:MissingBlockInLib", {"Sub//Gain", "pushlib", path}},
         false},
        {"the engine's copy fails",
         [&] { ctx.engine.rec.failWith("copyBlockIntoGraph", Vantric::General::InternalError("copy")); },
         {"Vantric:General:InternalError", {"copy"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listeners.clear();
        vnBlockDiagramEditParams::get(&lib.diagram())->protectionState = 0;
        lib.diagram().setFileName(u"");
        lib.diagram().setLocked(true);
        linked->setGrReferenceBlock(u"pushlib/Gain");
        linktest::scriptPushCopies(ctx);
        ctx.engine.rec.clearCalls();
        c.arrange();

        vnsvDiagnosticImpl* d = ReferenceBlock::UpdateLibraryBlock(linked);
        EXPECT_EQ(firstMessage(d), c.expected);
        vnsvDiscardDiagnostic(d);
        EXPECT_EQ(gainInLibrary(), libGain);
        EXPECT_EQ(getGrLibraryBlockMTime(libGain), BlockMTimeType(500, 1));
        EXPECT_EQ(lib.diagram().getRootGraph()->getBlocks().size(), 2u);
        EXPECT_EQ(lib.diagram().isLocked(), c.stillLocked);
        EXPECT_EQ(ctx.engine.rec.count("removeReplacedBlock"), 0u);
        EXPECT_EQ(linked->getGrNumOutputPorts(), 3);
    }
    std::filesystem::permissions(readOnlyFile, std::filesystem::perms::owner_all);
    std::filesystem::remove(readOnlyFile);
}

TEST_F(LibraryPushTest, AMissingLibraryNamesTheLookupFailureAsItsCause)
{
    linked->setGrReferenceBlock(u"nosuchpushlib/Gain");
    vnsvDiagnosticImpl* d = ReferenceBlockInternal::UpdateLibraryBlock(linked, u"nosuchpushlib/Gain", false);
    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 1u);
    EXPECT_EQ(firstMessage(d), (lbtest::Message{"Vantric:Libraries:MissingLibrary", {"nosuchpushlib", "model/G"}}));
    ASSERT_EQ(d->items.front().causes.size(), 1u);
    EXPECT_EQ(firstMessage(&d->items.front().causes.front()),
              (lbtest::Message{"Vantric:Engine:UnableToLoadBd", {"nosuchpushlib"}}));
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(ctx.engine.rec.count("copyBlockIntoGraph"), 0u);
}

TEST_F(LibraryPushTest, ABlockWithoutAnyReferenceCannotBePushed)
{
    VNBlock& plain = b.block(GROUND_BLOCK, u"Plain", 0, 1);
    try {
        vnsvDiscardDiagnostic(ReferenceBlock::UpdateLibraryBlock(&plain));
        ADD_FAILURE() << "no MissingSourceBlock";
    } catch (const vnlinks::MissingSourceBlockException& e) {
        EXPECT_EQ(lbtest::messageOf(e.get_message_id()),
                  (lbtest::Message{"Vantric:Libraries:MissingSourceBlock", {"model/Plain"}}));
    }
    EXPECT_EQ(ctx.engine.rec.count("copyBlockIntoGraph"), 0u);
    EXPECT_EQ(gainInLibrary(), libGain);
}

TEST_F(LibraryPushTest, AMaskOnTheLinkStaysOffTheCopyAndComesBackOnTheBlock)
{
    // The block's own mask lies on the library's; the mask on the link goes with neither.
    auto base = std::make_unique<VNMaskInterface>(u"base", std::vector<std::u16string>{u"k"});
    auto top = std::make_unique<VNMaskInterface>(u"on link", std::vector<std::u16string>{u"t"});
    top->setBaseMask(std::move(base));
    linked->setGrMask(std::move(top));
    getBlockLinkInfo(linked, true)->maskOnLink = true;

    for (bool failing : {true, false}) {
        SCOPED_TRACE(failing ? "failing copy" : "push");
        if (failing) {
            ctx.engine.rec.failWith("copyBlockIntoGraph", Vantric::General::InternalError("copy"));
        } else {
            linktest::scriptPushCopies(ctx);
        }
        vnsvDiagnosticImpl* d = ReferenceBlock::UpdateLibraryBlock(linked);
        EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d) > 0, failing);
        vnsvDiscardDiagnostic(d);
        ASSERT_NE(linked->getGrMask(), nullptr);
        EXPECT_EQ(linked->getGrMask()->getMaskType(), u"on link");
        ASSERT_NE(linked->getGrMask()->getBaseMask(), nullptr);
        EXPECT_EQ(linked->getGrMask()->getBaseMask()->getMaskType(), u"base");
    }
    const VNBlock* copy = gainInLibrary();
    ASSERT_NE(copy->getGrMask(), nullptr);
    EXPECT_EQ(copy->getGrMask()->getMaskType(), u"base");
    EXPECT_EQ(copy->getGrMask()->getBaseMask(), nullptr);
}

} // namespace
