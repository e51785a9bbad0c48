// Model blocks in a built diagram: two at the root and one inside a subsystem, each with a compile
// target; the engine copies one, numbers the compiled model blocks, deletes one, and the editor
// is told once about an interface that no longer matches. Then the life of three model blocks over
// several compiles of "top", each deleted in turn: the engine fails to make the compile target of
// one, another has its compiled information released before it goes, and the readers of the
// compiled model-block list run after every deletion.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/vnMdlrefSimTargetConsistencyChecks.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<ModelRefBlock> factoryBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

TEST(ModelRefBlockEndToEndTest, CopyNumberDeleteAndNotify)
{
    vntest::ScopedEngineContexts ctx;
    mrtest::scriptCompTgts(ctx.engine);
    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();

    ModelRefBlock& m1 = b.adopt(factoryBlock(&b.blockContext()), u"M1");
    ModelRefBlock& m2 = b.adopt(factoryBlock(&b.blockContext()), u"M2");
    auto ss = b.subsystem(u"S", 0, 0);
    ModelRefBlock& m3 = b.adopt(factoryBlock(&b.blockContext()), u"M3", ss.graph);
    m1.setGrParamValue(mdlref::prm::ModelName, u"child");

    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    VNCompBD& compiled = *b.diagram().getCompBD();
    for (ModelRefBlock* block : {&m1, &m2, &m3}) {
        ASSERT_EQ(block->createCompTgt(&b.diagram()), nullptr);
    }

    // The engine's copy path clones the block and puts the copy in the graph.
    VNBlock* copied = nullptr;
    vnsvDiagnosticImpl* diagnostic = m1.CopyToGraph(&b.root(), u"M1copy", 0, 0, 0, 0, &copied);
    ASSERT_EQ(diagnostic, nullptr);
    auto* copy = dynamic_cast<ModelRefBlock*>(copied);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getGraph(), &b.root());
    EXPECT_EQ(copy->getCompiledModelBlockIndex(), 0);
    EXPECT_EQ(copy->getCompTgt(), nullptr);
    EXPECT_EQ(mdlref::GetModelRefName(copy), u"child");
    ASSERT_EQ(copy->createCompTgt(&b.diagram()), nullptr);

    EXPECT_EQ(compiled.getModelBlockList(), (std::vector<VNBlock*>{&m1, &m2, &m3, copy}));
    m2.setGrStateWord(0x1); // not valid: keeps its index
    SetCompiledModelBlockIndices(&b.diagram());
    EXPECT_EQ(m1.getCompiledModelBlockIndex(), 0);
    EXPECT_EQ(m2.getCompiledModelBlockIndex(), -1);
    EXPECT_EQ(m3.getCompiledModelBlockIndex(), 1);
    EXPECT_EQ(copy->getCompiledModelBlockIndex(), 2);

    // Deleting a block takes it out of the list.
    delete ss.graph->removeBlock(&m3);
    EXPECT_EQ(compiled.getModelBlockList(), (std::vector<VNBlock*>{&m1, &m2, copy}));

    // A model block may not go into the diagram of the model it references.
    m1.setGrParamValue(mdlref::prm::ModelName, u"top");
    EXPECT_THROW(m1.checkCanAddToGraph(true, ss.graph), vnsv::except::DiagnosticException);

    // The interface notice reaches the editor of "top" once.
    copy->notifyUserOnceAboutInconsistentInterface();
    copy->notifyUserOnceAboutInconsistentInterface();
    int notices = 0;
    for (const vntest::RecordedCall& call : ctx.engine.rec.calls()) {
        if (call.op == "showEditorNotification") {
            ++notices;
            EXPECT_EQ(call.arg<double>(0), b.diagram().getBlockDiagramHandle());
            EXPECT_NE(call.arg<std::u16string>(2).find(u"top/M1copy"), std::u16string::npos);
        }
    }
    EXPECT_EQ(notices, 1);
}

TEST(ModelRefBlockEndToEndTest, DeletedBlocksLeaveNothingInTheCompiledModelBlockList)
{
    vntest::ScopedEngineContexts ctx;
    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();

    // The engine cannot make the target of "Broken"; the others get recording targets.
    std::vector<std::u16string> targetsMadeFor;
    ctx.engine.rec.answerWith("createModelRefCompTgt", [&](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        auto* block = dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0));
        if (block->getName() == u"Broken") {
            vnsvThrowIExceptionFromDiagnostic(
                vnsvCreateDiagnosticFromMessageID(Vantric::modelReference::InvalidModelrefName(u"child", u"top/Broken")));
        }
        targetsMadeFor.push_back(block->getName());
        auto* target = new vntest::RecordingCompTgt(block, call.arg<VNRootBD*>(1));
        target->rec.answer("isValidTarget", true);
        target->rec.answer("getSampleTimeInheritanceRule", 1);
        return target;
    });

    std::vector<ModelRefBlock*> live;
    for (const char16_t* name : {u"Kept", u"Broken", u"Released"}) {
        auto& block = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, name, 0, 0));
        block.setGrParamValue(mdlref::prm::ModelNameDialog, "child");
        block.setGrParamValue(mdlref::prm::ModelName, "child");
        live.push_back(&block);
    }
    // The engine runs every model block's pre-compile step once the compiled diagram exists and
    // reports what fails; "Broken" fails each time.
    std::vector<std::u16string> failed;
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
        if (step != vntest::DiagramBuilder::CompileStep::Systems) {
            return;
        }
        for (ModelRefBlock* block : live) {
            try {
                block->InitOrCheckPreCompileData();
            } catch (const vnsv::except::DiagnosticException&) {
                failed.push_back(block->getName());
            }
        }
    });
    b.diagram().setSimulationStatus(3);

    const auto listedNames = [&b] {
        std::vector<std::u16string> names;
        for (const VNBlock* block : b.diagram().getCompBD()->getModelBlockList()) {
            names.push_back(block->getName());
        }
        return names;
    };
    // Every reader of the list dereferences each entry; under the address checker a destroyed
    // block in the list is a fault here.
    const auto readTheList = [&b] {
        SetCompiledModelBlockIndices(&b.diagram());
        vnsvDiscardDiagnostic(vnMdlrefSimTargetConsistencyChecks::runConsistencyChecksForModelBlocks(
            b.diagram().getCompBD(), vnMdlrefSimTargetConsistencyChecks::DuringParameterEvaluation));
        EXPECT_GE(vnGetNumNonVirtualMdlRefBlocks(&b.diagram()), 0);
        GetRootIOFcnCallInfo(&b.diagram()).createStateOwnerToAccessorsMap();
    };
    const auto remove = [&](ModelRefBlock* block) {
        live.erase(std::find(live.begin(), live.end(), block));
        delete b.root().removeBlock(block);
    };
    // The end of a compile releases the compiled information of the blocks that remain.
    const auto endCompile = [&] {
        for (ModelRefBlock* block : live) {
            block->destroyCompiledInformation();
        }
    };

    b.compile();
    EXPECT_EQ(failed, std::vector<std::u16string>{u"Broken"});
    EXPECT_EQ(listedNames(), (std::vector<std::u16string>{u"Kept", u"Released"}))
        << "a block whose target could not be made is not listed";
    ModelRefBlock& kept = *live[0];
    ModelRefBlock* released = live[2];
    readTheList();
    EXPECT_EQ(kept.getCompiledModelBlockIndex(), 0);
    EXPECT_EQ(released->getCompiledModelBlockIndex(), 1);

    // Released without a target, it stays listed until it goes.
    released->destroyCompiledInformation();
    EXPECT_EQ(listedNames(), (std::vector<std::u16string>{u"Kept", u"Released"}));
    remove(released);
    EXPECT_EQ(listedNames(), std::vector<std::u16string>{u"Kept"});
    readTheList();
    endCompile();

    // Each further compile lists what remains; then one more block goes, with its target or without.
    struct Round {
        std::vector<std::u16string> failedToMake;
        ModelRefBlock* removed;
        std::vector<std::u16string> listedAfter;
    };
    for (const Round& round : {Round{{u"Broken"}, live[1], {u"Kept"}}, Round{{}, &kept, {}}}) {
        SCOPED_TRACE(fl::i18n::to_string(round.removed->getName()));
        failed.clear();
        b.compile();
        EXPECT_EQ(failed, round.failedToMake);
        EXPECT_EQ(listedNames(), std::vector<std::u16string>{u"Kept"});
        remove(round.removed);
        EXPECT_EQ(listedNames(), round.listedAfter);
        readTheList();
        endCompile();
    }

    b.compile();
    EXPECT_TRUE(listedNames().empty());
    EXPECT_EQ(targetsMadeFor, (std::vector<std::u16string>{u"Kept", u"Released", u"Kept", u"Kept"}));
}

} // namespace
