#include "langblocks/fcncall/IvSrcMgr.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/IvSrcRecords.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "tests/langblocks/fcncall/PortGroupedTestBlock.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vntest::TestBlock;

// A block's own place: compiler data the test gives it.
class IvSrcMgrTest : public lbtest::LangBlocksTest {
protected:
    IvSrcMgrTest() : block(b.block(CONSTANT_BLOCK, u"C", 1, 1)), data(&block, 1, 1)
    {
        block.setCompilerData(&data);
    }
    ~IvSrcMgrTest() override
    {
        DeleteIvSrcMgr(&block, -1);
        block.setCompilerData(nullptr);
    }
    IvSrcMgr* manager() { return *VNCompBlockPlatformInfo::getCompIvSrcMgrSlot(&block); }

    TestBlock& block;
    VneCompilerData data;
};

TEST_F(IvSrcMgrTest, AnUntouchedPlaceHasNoSourcesAndGetsNoManager)
{
    EXPECT_EQ(GetIvInitiatorSrcs(&block, -1), nullptr);
    EXPECT_EQ(GetIvDfSrcs(&block, -1), nullptr);
    EXPECT_EQ(GetNonGraphicalSrcs(&block, -1), nullptr);
    EXPECT_EQ(manager(), nullptr);
    DeleteIvSrcMgr(&block, -1); // nothing to delete
    EXPECT_EQ(manager(), nullptr);
}

TEST_F(IvSrcMgrTest, SourcesReadBackNewestFirst)
{
    IvInitiatorSrc a;
    IvInitiatorSrc bb;
    AddIvInitiatorSrc(&block, -1, &a);
    ASSERT_NE(manager(), nullptr);
    AddIvInitiatorSrc(&block, -1, &bb);
    EXPECT_EQ(GetIvInitiatorSrcs(&block, -1), &bb);
    EXPECT_EQ(bb.next, &a);
    EXPECT_EQ(a.next, nullptr);

    IvDfSrc d1;
    IvDfSrc d2;
    AddIvDfSrc(&block, -1, &d1);
    AddIvDfSrc(&block, -1, &d2);
    EXPECT_EQ(GetIvDfSrcs(&block, -1), &d2);
    EXPECT_EQ(d2.next, &d1);

    DeleteIvSrcMgr(&block, -1);
    DeleteIvSrcMgr(&block, -1); // twice is safe
    EXPECT_EQ(manager(), nullptr);
    EXPECT_EQ(GetIvInitiatorSrcs(&block, -1), nullptr);
    EXPECT_EQ(GetIvDfSrcs(&block, -1), nullptr);
    EXPECT_EQ(GetNonGraphicalSrcs(&block, -1), nullptr);
}

TEST_F(IvSrcMgrTest, ContextualSourcesAreKeptOnceAndEqualOnesFreed)
{
    const int ctx = 0;
    auto* first = new ContextualNonGraphicalSrc(&ctx, 1, nullptr, 0, 0);
    auto* second = new ContextualNonGraphicalSrc(&ctx, 2, nullptr, 0, 0);
    auto* third = new ContextualNonGraphicalSrc(&ctx, 3, nullptr, 0, 1);
    AddNonGraphicalSrc(&block, -1, first);
    AddNonGraphicalSrc(&block, -1, second);
    AddNonGraphicalSrc(&block, -1, third);
    const auto chain = [this] {
        std::vector<const ContextualNonGraphicalSrc*> list;
        for (const ContextualNonGraphicalSrc* s = GetNonGraphicalSrcs(&block, -1); s != nullptr; s = s->next) {
            list.push_back(s);
        }
        return list;
    };
    const std::vector<const ContextualNonGraphicalSrc*> before{third, second, first};
    ASSERT_EQ(chain(), before);

    // Equal to the head, the middle and the tail: each freed (leak checks watch), the chain as it was.
    AddNonGraphicalSrc(&block, -1, new ContextualNonGraphicalSrc(&ctx, 3, nullptr, 0, 1));
    AddNonGraphicalSrc(&block, -1, new ContextualNonGraphicalSrc(&ctx, 2, nullptr, 0, 0));
    AddNonGraphicalSrc(&block, -1, new ContextualNonGraphicalSrc(&ctx, 1, nullptr, 0, 0));
    EXPECT_EQ(chain(), before);
    // The same object again.
    AddNonGraphicalSrc(&block, -1, second);
    EXPECT_EQ(chain(), before);
    // Differing in one field only: kept.
    auto* other = new ContextualNonGraphicalSrc(&ctx, 1, nullptr, 0, 0, &ctx);
    AddNonGraphicalSrc(&block, -1, other);
    EXPECT_EQ(chain().front(), other);
}

TEST_F(IvSrcMgrTest, APortGroupKeepsItsOwnManagerFreedWithTheGroup)
{
    auto& m = b.adopt(std::make_unique<fctest::PortGroupedTestBlock>(&b.blockContext()), u"Model");
    m.setGrNumInputPorts(1);
    m.filler = [](fctest::PortGroupedTestBlock& g) { g.mFcnCallPortGroups.emplace_back(0); };
    m.setUpPortGroupInfo();
    IvInitiatorSrc a;
    EXPECT_EQ(GetIvInitiatorSrcs(&m, 0), nullptr);
    EXPECT_EQ(GetIvInitiatorSrcs(&m, 5), nullptr) << "no such group: nothing to read";
    AddIvInitiatorSrc(&m, 0, &a);
    AddNonGraphicalSrc(&m, 0, new ContextualNonGraphicalSrc(nullptr, 1, nullptr, 0, 0));
    EXPECT_NE(m.mFcnCallPortGroups[0].mIvSrcMgr, nullptr);
    EXPECT_EQ(GetIvInitiatorSrcs(&m, 0), &a);
    EXPECT_EQ(GetIvInitiatorSrcs(&block, -1), nullptr) << "the block's own place is another";
    m.cleanUpPortGroupInfo(); // the group goes with its manager and its contextual sources
    EXPECT_EQ(GetIvInitiatorSrcs(&m, 0), nullptr);
}

TEST_F(IvSrcMgrTest, APlaceThatCannotHoldAManagerIsAnInternalError)
{
    TestBlock& bare = b.block(CONSTANT_BLOCK, u"Bare", 0, 1);
    IvInitiatorSrc a;
    EXPECT_THROW(AddIvInitiatorSrc(&bare, -1, &a), vnsv::except::DiagnosticException) << "no compiler data";
    EXPECT_THROW(AddIvInitiatorSrc(&block, 0, &a), vnsv::except::DiagnosticException) << "not port-grouped";
    EXPECT_EQ(manager(), nullptr);
}

} // namespace
