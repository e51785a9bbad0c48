// The normal-mode hierarchy of built models: "hmTop" holds A and A2 (instances of hmA and of its
// copy hmA2); hmA holds B (instance hmB).

#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_hier/NormalModeHierarchyManager.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/dxruntime/dxo/BlockPathClass.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <boost/config.hpp>
#include <boost/graph/exception.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::u16string>;

class NormalModeHierarchyTest : public ::testing::Test {
protected:
    VNRootBD& bd(lbtest::LangBlocksHost& host) { return host.builder().diagram(); }
    VNBlock& block(lbtest::LangBlocksHost& host, const std::u16string& name)
    {
        return host.builder().add(MODELREFERENCE_BLOCK, name, 0, 0);
    }
    Paths instancePath(lbtest::LangBlocksHost& host)
    {
        return dxo::blockpath::paths(vnBlockDiagramModelRef::get(&bd(host)).getInstanceBlockPath());
    }

    lbtest::LangBlocksHost top{u"hmTop"};
    lbtest::LangBlocksHost a{u"hmA"};
    lbtest::LangBlocksHost a2{u"hmA2"};
    lbtest::LangBlocksHost bm{u"hmB"};
    vntest::ScopedEngineContexts ctx;
};

TEST_F(NormalModeHierarchyTest, RecordedBlocksAreFoundByTheirInstancesDiagramAndCopiesNameTheirSource)
{
    vnBlockDiagramModelRef::get(&bd(a2)).setSourceModelName(u"hmA");
    vnBlockDiagramModelRef::get(&bd(a)).setSourceModelName(u"hmA"); // its own name: no source
    VNBlock& A = block(top, u"A");
    VNBlock& A2 = block(top, u"A2");
    mdlref::NormalModeHierarchyManager manager(&bd(top), false);
    manager.recordModelBlock(&A, &bd(a));
    manager.recordModelBlock(&A2, &bd(a2));

    EXPECT_TRUE(manager.isInNormalModeList(&bd(a)));
    EXPECT_TRUE(manager.isInNormalModeList(&bd(a2)));
    EXPECT_FALSE(manager.isInNormalModeList(&bd(bm)));
    EXPECT_EQ(manager.getBlockReferencingModel(u"hmA2"), &A2);
    EXPECT_EQ(manager.getBlockReferencingModel(u"hmB"), nullptr);
    EXPECT_EQ(manager.getSourceModelNames(), (std::set<std::u16string>{u"hmA"}));
}

TEST_F(NormalModeHierarchyTest, WithSharedCompilesNoSourceIsRecordedAndANameMayRepeat)
{
    vnfeature::ScopedValue reuse(*VNFEAT_ReuseCompileForMultiInstanceModelRef, 1);
    vnBlockDiagramModelRef::get(&bd(a2)).setSourceModelName(u"hmA");
    VNBlock& A = block(top, u"A");
    VNBlock& A2 = block(top, u"A2");
    mdlref::NormalModeHierarchyManager manager(&bd(top), true);
    manager.recordModelBlock(&A, &bd(a));
    manager.recordModelBlock(&A2, &bd(a));
    manager.recordModelBlock(&A2, &bd(a2));
    EXPECT_TRUE(manager.getSourceModelNames().empty());
    EXPECT_EQ(manager.getModelBlockMap().count(u"hmA"), 2u);
    EXPECT_EQ(manager.getBlockReferencingModel(u"hmA"), &A);
}

TEST_F(NormalModeHierarchyTest, EveryInstanceGetsItsChainOfModelBlocksFromTheTop)
{
    VNBlock& A = block(top, u"A");
    VNBlock& A2 = block(top, u"A2");
    VNBlock& B = block(a, u"B");
    mdlref::NormalModeHierarchyManager manager(&bd(top), false);
    manager.recordModelBlock(&A, &bd(a));
    manager.recordModelBlock(&A2, &bd(a2));
    manager.recordModelBlock(&B, &bd(bm));

    Paths path;
    manager.getPathFromTopModelToBlock(&B, path);
    EXPECT_EQ(path, (Paths{u"hmTop/A", u"hmA/B"}));

    manager.recordPathsToTopModel();
    EXPECT_EQ(instancePath(a), (Paths{u"hmTop/A"}));
    EXPECT_EQ(instancePath(a2), (Paths{u"hmTop/A2"}));
    EXPECT_EQ(instancePath(bm), (Paths{u"hmTop/A", u"hmA/B"}));
}

TEST_F(NormalModeHierarchyTest, ACycleOfReferencesRaisesTheNotADagErrorWithoutEndlessRecursion)
{
    VNBlock& A = block(top, u"A");
    VNBlock& toB = block(a, u"ToB");
    VNBlock& toA = block(bm, u"ToA");
    mdlref::NormalModeHierarchyManager manager(&bd(top), false);
    manager.recordModelBlock(&A, &bd(a));
    manager.recordModelBlock(&toB, &bd(bm));
    manager.recordModelBlock(&toA, &bd(a));
    EXPECT_THROW(manager.recordPathsToTopModel(), boost::not_a_dag);
}

} // namespace
