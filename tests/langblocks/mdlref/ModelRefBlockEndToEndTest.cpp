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
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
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

// Model blocks that keep their targets from the last compile are listed again by the next one, each
// once and numbered as a fresh diagram numbers them; released afterwards, they stay listed and the
// state-owner map still answers.
TEST(ModelRefBlockEndToEndTest, ARecompileWithoutReleasingListsEveryModelBlockOnce)
{
    vntest::ScopedEngineContexts ctx;
    ctx.engine.rec.answerWith("createModelRefCompTgt", [](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        auto* target =
            new vntest::RecordingCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
        target->rec.answer("isValidTarget", true);
        target->rec.answer("getSampleTimeInheritanceRule", 1);
        return target;
    });
    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();

    std::vector<ModelRefBlock*> blocks;
    const auto addModelBlock = [&](const char16_t* name) {
        auto& block = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, name, 0, 0));
        block.setGrParamValue(mdlref::prm::ModelNameDialog, "child");
        block.setGrParamValue(mdlref::prm::ModelName, "child");
        blocks.push_back(&block);
    };
    for (const char16_t* name : {u"A", u"B", u"C"}) {
        addModelBlock(name);
    }
    // The engine runs each model block's pre-compile step once the compiled diagram exists.
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
        if (step == vntest::DiagramBuilder::CompileStep::Systems) {
            for (ModelRefBlock* block : blocks) {
                block->InitOrCheckPreCompileData();
            }
        }
    });
    b.diagram().setSimulationStatus(3);

    const auto expectListed = [&](const std::vector<ModelRefBlock*>& wanted) {
        const std::vector<VNBlock*> expected(wanted.begin(), wanted.end());
        EXPECT_EQ(b.diagram().getCompBD()->getModelBlockList(), expected);
        SetCompiledModelBlockIndices(&b.diagram());
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_EQ(wanted[i]->getCompiledModelBlockIndex(), static_cast<int>(i)) << i;
        }
        EXPECT_EQ(vnGetNumNonVirtualMdlRefBlocks(&b.diagram()), static_cast<int>(wanted.size()));
    };

    b.compile();
    expectListed(blocks);
    // The targets stay; a fourth block joins; each later compile starts a new list.
    addModelBlock(u"D");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        b.compile();
        for (ModelRefBlock* block : blocks) {
            EXPECT_NE(block->getCompTgt(), nullptr);
        }
        expectListed(blocks);
    }

    for (ModelRefBlock* block : blocks) {
        block->destroyCompiledInformation();
    }
    EXPECT_EQ(b.diagram().getCompBD()->getModelBlockList().size(), 4U);
    EXPECT_NO_THROW(GetRootIOFcnCallInfo(&b.diagram()).createStateOwnerToAccessorsMap());
}

// Deleting a model block asks the desktop to close the block's signal-logging selector; a chart
// has a selector of its own. Without the desktop's interface nothing is asked.
TEST(ModelRefBlockEndToEndTest, TheSignalLoggingSelectorIsAskedThroughTheDesktop)
{
    vntest::ScopedEngineContexts ctx;
    mrtest::scriptCompTgts(ctx.engine);
    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    auto& model = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"M", 0, 0));
    const vntest::DiagramBuilder::Subsystem chart = b.subsystem(u"Chart", 0, 0);
    chart.block->setGrMask(std::make_unique<VNMaskInterface>(u"Quillan", std::vector<std::u16string>{}));

    struct Asked {
        std::string function;
        std::vector<std::string> texts; // the text arguments, in order
        std::vector<double> handles;    // the numeric ones
    };
    std::vector<Asked> asked;
    ctx.engine.rec.answerWith("callDravexFunction", [&](const vntest::RecordedCall& call) -> vnsvDiagnosticImpl* {
        Asked a{call.arg<std::string>(0), {}, {}};
        for (const dxArray_tag* argument : call.arg<std::vector<const dxArray_tag*>>(1)) {
            if (dxIsChar(argument)) {
                a.texts.push_back(dxArrayToStdString(argument));
            } else {
                a.handles.push_back(dxGetScalar(argument));
            }
        }
        asked.push_back(a);
        return nullptr;
    });

    struct Case {
        bool desktop;
        VNBlock* block;
        const char* command;
        std::vector<std::string> wantedFunction; // empty: nothing asked
        std::vector<std::string> wantedTexts;
    };
    const std::vector<Case> cases{
        {false, &model, "Close", {}, {}},
        {true, &model, "Close", {"SigLogSelector.launch"}, {"Close", ""}},
        {true, chart.block, "Open", {"modelrefsiglog"}, {"Open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fl::i18n::to_string(c.block->getName()) + (c.desktop ? " with the desktop" : " without"));
        asked.clear();
        ctx.engine.rec.answer<bool>("isFullDesktopInterfaceInUse", c.desktop);
        if (c.block == &model) {
            // What the editor runs when it deletes the block.
            EXPECT_EQ(model.DeleteCallbackExternal(), nullptr);
        } else {
            EXPECT_EQ(mdlref::ModelRefCallSigLoggingDialog(c.block, c.command), nullptr);
        }
        ASSERT_EQ(asked.size(), c.wantedFunction.size());
        if (!asked.empty()) {
            EXPECT_EQ(asked[0].function, c.wantedFunction[0]);
            EXPECT_EQ(asked[0].texts, c.wantedTexts);
            EXPECT_EQ(asked[0].handles, std::vector<double>{c.block->getHandle()});
        }
    }

    // What the desktop answers comes back to the caller.
    ctx.engine.rec.answer<bool>("isFullDesktopInterfaceInUse", true);
    ctx.engine.rec.answerWith("callDravexFunction", [](const vntest::RecordedCall&) -> vnsvDiagnosticImpl* {
        return vnsvCreateDiagnosticFromMessageID(Vantric::modelReference::InvalidModelrefName(u"x", u"top/M"));
    });
    vnsvDiagnosticImpl* answered = mdlref::ModelRefCallSigLoggingDialog(&model, "Open");
    ASSERT_NE(answered, nullptr);
    vnsvDiscardDiagnostic(answered);
}

} // namespace
