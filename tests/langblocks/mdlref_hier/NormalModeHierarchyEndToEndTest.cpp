// A run of a built top model "e2eTop" with normal-mode references: model block A references
// "e2eA", which references "e2eB" through its block B; A2 uses "e2eA2", an extra copy of "e2eA".
// The top model's visibility setting makes A2 the visible instance of "e2eA". The top model is
// compiled, the model blocks are collected as the engine does it (down through the diagrams their
// instances use), the hierarchy pass sorts them into the compiled diagram's list, each entry is set
// up, the normal-mode callback runs over the hierarchy, the testing printouts are read back and the
// end of the run tears the entries down.

#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_hier/MdlRefTestingPrinters.hpp"
#include "langblocks/mdlref_hier/NormalModeHierarchyManager.hpp"
#include "langblocks/mdlref_hier/ReferencedNormalModeModel.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxo/BlockPathClass.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray, TDxArrayDeleter>;
using Paths = std::vector<std::u16string>;

// Every model block of the diagram's root graph and of the diagrams their instances use, recorded
// with the diagram its instance uses.
void collect(mdlref::NormalModeHierarchyManager& manager, const VNRootBD& diagram)
{
    for (VNBlock* block : diagram.getRootGraph()->getBlocks()) {
        if (block->getBlockType() != MODELREFERENCE_BLOCK) {
            continue;
        }
        VNRootBD* instance = vnBlockDiagramSet::nameToBlockDiagram(mdlref::GetModelRefNormalModeModelName(block));
        ASSERT_NE(instance, nullptr);
        manager.recordModelBlock(block, instance);
        collect(manager, *instance);
    }
}

TEST(NormalModeHierarchyEndToEndTest, TheRunSortsBindsSetsUpAndCallsBackTheHierarchy)
{
    vntest::ScopedEngineContexts ctx;
    mrtest::scriptCompTgts(ctx.engine);
    vnsv::clearRecordedWarnings();
    lbtest::LangBlocksHost bHost{u"e2eB"};
    lbtest::LangBlocksHost aHost{u"e2eA"};
    lbtest::LangBlocksHost a2Host{u"e2eA2"};
    lbtest::LangBlocksHost topHost{u"e2eTop"};
    VNRootBD& top = topHost.builder().diagram();
    vnBlockDiagramModelRef::get(&a2Host.builder().diagram()).setSourceModelName(u"e2eA");
    BDConfigSetInfo::getSolverComponent(aHost.builder().diagram()).zeroCrossControl = 2;

    std::map<std::u16string, VNBlock*> byPath;
    auto model = [&](lbtest::LangBlocksHost& host, const std::u16string& name, const std::u16string& refModel,
                     const std::u16string& instance) -> VNBlock& {
        VNBlock& m = host.builder().add(MODELREFERENCE_BLOCK, name, 0, 0);
        m.setGrParamValue(prm::ModelName, refModel);
        m.setGrParamValue(prm::NormalModeModelName, instance);
        m.setGrEnumParamValue(prm::SimulationMode, 0);
        byPath[m.getFullPath(false)] = &m;
        return m;
    };
    VNBlock& A = model(topHost, u"A", u"e2eA", u"e2eA");
    VNBlock& A2 = model(topHost, u"A2", u"e2eA", u"e2eA2");
    VNBlock& B = model(aHost, u"B", u"e2eB", u"e2eB");

    // The engine: block paths resolve through the built blocks; the validation accepts the entry.
    ctx.engine.rec.answerWith("getBlockByPathInDiagram", [&](const vntest::RecordedCall& call) -> VNBlock* {
        auto found = byPath.find(call.arg<std::u16string>(0));
        return found != byPath.end() ? found->second : nullptr;
    });
    interp::ScopedFunction vnprivate{"vnprivate", [](int, dxArray**, int, const dxArray* const*) {}};
    std::vector<std::pair<Paths, std::u16string>> callbacks;
    interp::ScopedFunction runCallback{"runCallback", [&](int, dxArray**, int, const dxArray* const* in) {
        callbacks.emplace_back(dxo::blockpath::paths(in[1]), dxArrayToUString(in[2]));
    }};
    {
        Owned cell(dxCreateCellMatrix(1, 1));
        dxSetCell(cell.get(), 0, dxCreateString_UTF16(u"e2eTop/A2"));
        Owned entry(dxo::blockpath::construct(cell.get()));
        Owned setting(dxo::blockpath::matrix({entry.get()}));
        vnBlockDiagramModelRef::get(&top).setNormalModeVisibility(setting.get(), &top);
        Owned callback(dxCreateString("onInstance"));
        vnBlockDiagramModelRef::get(&top).setNormalModeCallback(callback.get());
    }

    // The compiled diagram is made as the engine's first compile step makes it: a full compile of
    // model blocks needs their sample-time set-up, which is not part of this build.
    top.setCompBD(std::make_unique<VNCompBD>(&top));
    VNCompBD& compiled = *top.getCompBD();
    compiled.setSimType(0);
    mdlref::NormalModeHierarchyManager manager(&top, false);
    collect(manager, top);
    manager.applyVisibilitySettingAndCreateSortedNormalModeVector(compiled.getNormalModeModels());

    // A2 is the visible instance now: it uses e2eA's own diagram, A the copy.
    EXPECT_EQ(mdlref::GetModelRefNormalModeModelName(&A2), u"e2eA");
    EXPECT_EQ(mdlref::GetModelRefNormalModeModelName(&A), u"e2eA2");
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
    EXPECT_EQ(dxo::blockpath::paths(vnBlockDiagramModelRef::get(&bHost.builder().diagram()).getInstanceBlockPath()),
              (Paths{u"e2eTop/A2", u"e2eA/B"}));

    const VNCompBD::NormalModeModelList& list = compiled.getNormalModeModels();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->getRefBd(), &bHost.builder().diagram());
    EXPECT_EQ(list[1]->getRefBd(), &aHost.builder().diagram());
    EXPECT_EQ(list[2]->getRefBd(), &a2Host.builder().diagram());
    EXPECT_EQ(list[0]->getBlock(), &B);
    EXPECT_EQ(list[1]->getBlock(), &A2);
    EXPECT_EQ(list[2]->getBlock(), &A);
    EXPECT_EQ(list[0]->getParent(), list[1].get());
    EXPECT_EQ(list[1]->getParent(), nullptr);
    EXPECT_EQ(list[2]->getParent(), nullptr);
    EXPECT_TRUE(list[1]->isSourceModel());
    // e2eA locates no zero crossings: its own entry keeps false, the instance below it gets true.
    EXPECT_TRUE(list[0]->getZeroCrossingFlag());
    EXPECT_FALSE(list[1]->getZeroCrossingFlag());
    EXPECT_FALSE(list[2]->getZeroCrossingFlag());

    // The engine sets each entry up in list order.
    ctx.engine.rec.clearCalls();
    for (const auto& entry : list) {
        entry->setup(&top, compiled.getSimType(), false, false);
    }
    EXPECT_EQ(ctx.engine.rec.texts(),
              (std::vector<std::string>{"setupReferencedNormalModeModel(e2eB, e2eTop, 0, ptr, ptr, false, true)",
                                        "setupReferencedNormalModeModel(e2eA, e2eTop, 0, ptr, ptr, false, false)",
                                        "setupReferencedNormalModeModel(e2eA2, e2eTop, 0, ptr, ptr, false, false)"}));
    EXPECT_EQ(bHost.builder().diagram().getModelRefTargetType(), 1);

    // Children first: B's instance before A2's, whose diagram holds B.
    manager.applyNormalModeCallbackToHierarchy();
    const std::vector<std::pair<Paths, std::u16string>> expectedCallbacks{
        {{u"e2eTop/A2", u"e2eA/B"}, u"e2eB"}, {{u"e2eTop/A2"}, u"e2eA"}, {{u"e2eTop/A"}, u"e2eA2"}};
    EXPECT_EQ(callbacks, expectedCallbacks);

    {
        vntest::CapturedOutput out;
        vnPrintMdlRefTestingNormalModeCacheInfo(&top, compiled.getSimType());
        vnPrintMdlRefTestingMdlRefBlkSimMode(&top, &A2);
        vnPrintMdlRefTestingVnBuildCalled(&top, compiled.getSimType());
        EXPECT_EQ(out.text(), "MdlRefTestingInfo.e2eTop.sim.NumMdlRefNormalModeInCache =  3; \n"
                              "MdlRefTestingInfo.e2eTop.sim.MdlRef{1} = 'e2eB'; \n"
                              "MdlRefTestingInfo.e2eTop.sim.MdlRef{2} = 'e2eA'; \n"
                              "MdlRefTestingInfo.e2eTop.sim.MdlRef{3} = 'e2eA2'; \n"
                              "\n"
                              "MdlRefTestingInfo.e2eTop.mdlRefBlks.A2.simMode = 'Normal'; \n "
                              "MdlRefTestingInfo.e2eTop.sim.CalledVnBuildToUpdateMdlRefs = true;\n");
    }

    // The end of the run: every entry is torn down.
    ctx.engine.rec.clearCalls();
    compiled.getNormalModeModels().clear();
    EXPECT_EQ(ctx.engine.rec.count("teardownReferencedNormalModeModel"), 3u);
    EXPECT_EQ(mdlref::ReferencedNormalModeModel::getSimParam(&bHost.builder().diagram(),
                                                             mdlref::ReferencedNormalModeModel::REFERENCED_MARK),
              0);
}

} // namespace
