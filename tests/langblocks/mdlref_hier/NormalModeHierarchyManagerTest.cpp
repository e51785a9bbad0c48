// The normal-mode hierarchy of built models: "hmTop" holds A and A2 (instances of hmA and of its
// copy hmA2); hmA holds B (instance hmB). The sorted list is read back with each entry's diagram,
// block, parent and zero-crossing flag.

#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_hier/NormalModeHierarchyManager.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/dxruntime/dxo/BlockPathClass.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <boost/config.hpp>
#include <boost/graph/exception.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::u16string>;
using Owned = std::unique_ptr<dxArray, TDxArrayDeleter>;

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
    // The manager over the recorded (block, diagram) pairs, sorted into `list`.
    void sort(std::vector<std::pair<VNBlock*, lbtest::LangBlocksHost*>> records, bool skipSetting = false)
    {
        mdlref::NormalModeHierarchyManager manager(&bd(top), skipSetting);
        for (auto& [b, host] : records) {
            manager.recordModelBlock(b, &bd(*host));
        }
        manager.applyVisibilitySettingAndCreateSortedNormalModeVector(list);
    }
    std::vector<std::u16string> listNames() const
    {
        std::vector<std::u16string> out;
        for (const auto& entry : list) {
            out.push_back(entry->getRefBd()->getName());
        }
        return out;
    }
    static void setZeroCrossControl(lbtest::LangBlocksHost& host, int value)
    {
        BDConfigSetInfo::getSolverComponent(host.builder().diagram()).zeroCrossControl = value;
    }

    lbtest::LangBlocksHost top{u"hmTop"};
    lbtest::LangBlocksHost a{u"hmA"};
    lbtest::LangBlocksHost a2{u"hmA2"};
    lbtest::LangBlocksHost bm{u"hmB"};
    vntest::ScopedEngineContexts ctx;
    // Declared after the diagrams: the entries restore them when they go.
    mdlref::ReferencedNormalModeModelList list;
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

TEST_F(NormalModeHierarchyTest, AChainIsSortedChildFirstWithItsParentsAndPaths)
{
    VNBlock& A = block(top, u"A");
    VNBlock& B = block(a, u"B");
    sort({{&B, &bm}, {&A, &a}});

    ASSERT_EQ(listNames(), (std::vector<std::u16string>{u"hmB", u"hmA"}));
    EXPECT_EQ(list[0]->getBlock(), &B);
    EXPECT_EQ(list[0]->getParent(), list[1].get());
    EXPECT_EQ(list[1]->getBlock(), &A);
    EXPECT_EQ(list[1]->getParent(), nullptr);
    EXPECT_FALSE(list[0]->isSourceModel());
    EXPECT_EQ(instancePath(bm), (Paths{u"hmTop/A", u"hmA/B"}));
}

TEST_F(NormalModeHierarchyTest, ACopyComesAfterTheModelItCopiesWhateverTheNamesOrder)
{
    // hmA is the copy here, and its name sorts before its source hmA2's.
    vnBlockDiagramModelRef::get(&bd(a)).setSourceModelName(u"hmA2");
    VNBlock& A = block(top, u"A");
    VNBlock& A2 = block(top, u"A2");
    sort({{&A, &a}, {&A2, &a2}});

    ASSERT_EQ(listNames(), (std::vector<std::u16string>{u"hmA2", u"hmA"}));
    EXPECT_EQ(list[0]->getParent(), nullptr);
    EXPECT_EQ(list[1]->getParent(), nullptr);
    EXPECT_TRUE(list[0]->isSourceModel());
    EXPECT_FALSE(list[1]->isSourceModel());
    EXPECT_EQ(list[0]->getBlock(), &A2);
}

TEST_F(NormalModeHierarchyTest, WithSharedCompilesBlocksUsingOneDiagramGiveOneEntry)
{
    vnfeature::ScopedValue reuse(*VNFEAT_ReuseCompileForMultiInstanceModelRef, 1);
    VNBlock& A = block(top, u"A");
    VNBlock& A2 = block(top, u"A2");
    sort({{&A, &a}, {&A2, &a}});
    ASSERT_EQ(listNames(), (std::vector<std::u16string>{u"hmA"}));
    EXPECT_EQ(list[0]->getBlock(), &A);
    EXPECT_EQ(list[0]->getParent(), nullptr);
}

TEST_F(NormalModeHierarchyTest, NewEntriesAreAppendedAndAnEmptyMapLeavesTheListAsItWas)
{
    list.push_back(std::make_shared<mdlref::ReferencedNormalModeModel>(&bd(a2), false));
    sort({});
    EXPECT_EQ(listNames(), (std::vector<std::u16string>{u"hmA2"}));

    VNBlock& A = block(top, u"A");
    sort({{&A, &a}});
    EXPECT_EQ(listNames(), (std::vector<std::u16string>{u"hmA2", u"hmA"}));
}

TEST_F(NormalModeHierarchyTest, AnEmptyMapStillRunsTheVisibilityPass)
{
    vnsv::clearRecordedWarnings();
    interp::ScopedFunction vnprivate{"vnprivate", [](int, dxArray**, int, const dxArray* const*) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("no such model block")));
    }};
    Owned cell(dxCreateCellMatrix(1, 1));
    dxSetCell(cell.get(), 0, dxCreateString_UTF16(u"hmTop/Gone"));
    Owned entry(dxo::blockpath::construct(cell.get()));
    Owned setting(dxo::blockpath::matrix({entry.get()}));
    vnBlockDiagramModelRef::get(&bd(top)).setNormalModeVisibility(setting.get(), &bd(top));

    sort({});
    EXPECT_TRUE(list.empty());
    const std::vector<vnsvDiagnosticImpl> warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].items.front().identifier(),
              "Vantric:modelReference:IgnoringModelBlockNormalModeVisibilitySummary");
    const dxArray* rewritten = vnBlockDiagramModelRef::get(&bd(top)).getNormalModeVisibility(&bd(top));
    EXPECT_TRUE(rewritten == nullptr || dxGetNumberOfElements(rewritten) == 0);
    vnsv::clearRecordedWarnings();
}

TEST_F(NormalModeHierarchyTest, ACycleIsRefusedBeforeAnyBindingOrPathIsMade)
{
    VNBlock& A = block(top, u"A");
    VNBlock& toB = block(a, u"ToB");
    VNBlock& toA = block(bm, u"ToA");
    EXPECT_THROW(sort({{&A, &a}, {&toB, &bm}, {&toA, &a}}), boost::not_a_dag);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(vnBlockDiagramModelRef::get(&bd(a)).getInstanceBlockPath(), nullptr);
    EXPECT_EQ(vnBlockDiagramModelRef::get(&bd(bm)).getInstanceBlockPath(), nullptr);
}

TEST_F(NormalModeHierarchyTest, ATopModelWithoutZeroCrossingsGivesEveryEntryTheFlag)
{
    setZeroCrossControl(top, 2);
    setZeroCrossControl(a, 2); // not read: the top model decides for all
    VNBlock& A = block(top, u"A");
    VNBlock& B = block(a, u"B");
    VNBlock& A2 = block(top, u"A2");
    sort({{&A, &a}, {&B, &bm}, {&A2, &a2}});
    ASSERT_EQ(list.size(), 3u);
    for (const auto& entry : list) {
        EXPECT_TRUE(entry->getZeroCrossingFlag()) << fl::i18n::to_string(entry->getRefBd()->getName());
    }
}

TEST_F(NormalModeHierarchyTest, AModelWithoutZeroCrossingsPassesItsStateDownButKeepsFalseItself)
{
    // top -> A (hmA, no zero crossings) -> B (hmB) -> C (hmA2): hmA false, hmB and hmA2 below it true.
    setZeroCrossControl(a, 2);
    VNBlock& A = block(top, u"A");
    VNBlock& B = block(a, u"B");
    VNBlock& C = block(bm, u"C");
    sort({{&A, &a}, {&B, &bm}, {&C, &a2}});
    ASSERT_EQ(listNames(), (std::vector<std::u16string>{u"hmA2", u"hmB", u"hmA"}));
    EXPECT_TRUE(list[0]->getZeroCrossingFlag());
    EXPECT_TRUE(list[1]->getZeroCrossingFlag());
    EXPECT_FALSE(list[2]->getZeroCrossingFlag());
    EXPECT_EQ(list[0]->getParent(), list[1].get());
    EXPECT_EQ(list[1]->getParent(), list[2].get());
}

} // namespace
