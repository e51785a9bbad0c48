// The pre-compile step end to end: the model file "child" (two root inports, one root outport) lies
// on a temporary search path; a built diagram "top" holds a model block referencing it. The engine
// makes the block's compile targets from the loaded child (its root ports; its reset event "r" is
// what the engine's target reports) and runs the block's pre-compile step while it compiles "top".
// "top" is compiled once outside the compiling status and twice in it; the port attributes, the
// target's call log, the parent's reset-event table and model-block list are read back.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using vntest::RecordingCompTgt;

int countRootBlocks(const VNRootBD& diagram, InternalBlockTypeEnum type)
{
    const auto& blocks = diagram.getRootGraph()->getBlocks();
    return static_cast<int>(std::count_if(blocks.begin(), blocks.end(),
                                          [type](const VNBlock* b) { return b->getBlockType() == type; }));
}

// While it lives, the loader makes the root port blocks of a loaded model as plain blocks of their
// types (all the engine's target reads of them is their kind); the earlier makers come back after.
class PortBlocksAsPlainBlocks {
public:
    PortBlocksAsPlainBlocks()
        : mInport(vnsBlockDiagramLoader::setBlockMaker(INPORT_BLOCK, maker(INPORT_BLOCK))),
          mOutport(vnsBlockDiagramLoader::setBlockMaker(OUTPORT_BLOCK, maker(OUTPORT_BLOCK)))
    {
    }
    ~PortBlocksAsPlainBlocks()
    {
        vnsBlockDiagramLoader::setBlockMaker(OUTPORT_BLOCK, mOutport);
        vnsBlockDiagramLoader::setBlockMaker(INPORT_BLOCK, mInport);
    }
    PortBlocksAsPlainBlocks(const PortBlocksAsPlainBlocks&) = delete;
    PortBlocksAsPlainBlocks& operator=(const PortBlocksAsPlainBlocks&) = delete;

private:
    static vnsBlockDiagramLoader::BlockMaker maker(InternalBlockTypeEnum type)
    {
        return [type](VnBlockContext* c) { return std::make_unique<vntest::TestBlock>(type, c); };
    }
    vnsBlockDiagramLoader::BlockMaker mInport;
    vnsBlockDiagramLoader::BlockMaker mOutport;
};

TEST(ModelRefPreCompileEndToEndTest, TheReferencedModelsInterfaceReachesTheBlockOnEachCompile)
{
    vntest::ScopedEngineContexts ctx;
    mrtest::ModelFilesOnSearchPath files;
    PortBlocksAsPlainBlocks portBlocks;
    {
        lbtest::LangBlocksHost child(u"child");
        vntest::DiagramBuilder& c = child.builder();
        c.block(INPORT_BLOCK, u"In1", 0, 1);
        c.block(INPORT_BLOCK, u"In2", 0, 1);
        c.block(OUTPORT_BLOCK, u"Out1", 1, 0);
        vnsSaveBlockDiagram(c.diagram(), fl::i18n::to_ustring((files.folder.path() / "child.mdl").string()), true);
    }

    // The engine's target: it knows the child's root ports from the loaded model (data type 6 on
    // each inport, 1 on the outport) and its reset event "r", which also initialises.
    std::vector<RecordingCompTgt*> made;
    int destroyed = 0;
    ctx.engine.rec.answerWith("createModelRefCompTgt", [&](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        auto* block = dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0));
        VNRootBD* loaded = nullptr;
        vnsvDiagnosticImpl* failed =
            VnGrClasses::GetVNContext().loadModelByName(mdlref::GetModelRefName(block), 0, &loaded);
        EXPECT_EQ(failed, nullptr) << (failed == nullptr ? std::string() : fl::i18n::to_string(failed->items.at(0).text()));
        VNBlock::DiscardDiagnostic(failed);
        auto* target = new RecordingCompTgt(block, call.arg<VNRootBD*>(1));
        target->onDestroy = [&destroyed](const RecordingCompTgt*) { ++destroyed; };
        target->rec.answer("isValidTarget", loaded != nullptr);
        target->rec.answer("getSampleTimeInheritanceRule", 1);
        const int inputs = loaded == nullptr ? 0 : countRootBlocks(*loaded, INPORT_BLOCK);
        const int outputs = loaded == nullptr ? 0 : countRootBlocks(*loaded, OUTPORT_BLOCK);
        target->rec.answerWith("getPreCompInputPortDataType", [inputs](const vntest::RecordedCall& c) {
            *c.arg<int*>(1) = c.arg<int>(0) < inputs ? 6 : -1;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        target->rec.answerWith("getPreCompOutputPortDataType", [outputs](const vntest::RecordedCall& c) {
            *c.arg<int*>(1) = c.arg<int>(0) < outputs ? 1 : -1;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        target->resetEvents = {{u"r", true}};
        made.push_back(target);
        return target;
    });

    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    auto& model = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"Model", 2, 1));
    model.setGrParamValue(mdlref::prm::ModelNameDialog, "child");
    model.setGrParamValue(mdlref::prm::ModelName, "child");
    auto& src = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    b.connect(src, 0, model, 0);

    // The engine runs the pre-compile step once the compiled diagram exists, with a reset event
    // "r" of its own already known; the block's rates come with other operations, so the compile
    // stops before the rates.
    struct StopBeforeRates {};
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        if (step == vntest::DiagramBuilder::CompileStep::Systems) {
            builder.diagram().getCompBD()->getResetEventTable()[u"r"] = false;
            model.InitOrCheckPreCompileData();
        } else if (step == vntest::DiagramBuilder::CompileStep::BlockOrder) {
            throw StopBeforeRates{};
        }
    });

    // Outside the compiling status nothing of the referenced model is asked.
    EXPECT_THROW(b.compile(), StopBeforeRates);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(model.getCompTgt(), nullptr);
    EXPECT_TRUE(b.diagram().getCompBD()->getModelBlockList().empty());

    b.diagram().setSimulationStatus(3);
    for (int compile = 1; compile <= 2; ++compile) {
        SCOPED_TRACE(compile);
        EXPECT_THROW(b.compile(), StopBeforeRates);
        ASSERT_EQ(made.size(), static_cast<std::size_t>(compile));
        EXPECT_EQ(destroyed, compile - 1);
        RecordingCompTgt& target = *made.back();
        EXPECT_EQ(model.getCompTgt(), &target);
        EXPECT_EQ(target.getBlockDiagram(), &b.diagram());
        const VNCompBD& compiled = *b.diagram().getCompBD();
        EXPECT_EQ(compiled.getModelBlockList(), (std::vector<VNBlock*>{&model}));
        EXPECT_EQ(compiled.getResetEventTable(), (std::map<std::u16string, bool>{{u"r", false}}))
            << "the parent's own event keeps its flag";

        // The child's interface on the block's ports.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(model.getPreCompInputPortDataType(i), 6) << i;
            EXPECT_EQ(model.getGrInputPort(i)->preComp().requestPhase, 2) << i;
        }
        EXPECT_EQ(model.getPreCompOutputPortDataType(0), 1);
        EXPECT_EQ(model.getGrOutputPort(0)->preComp().outputTwoBitField, 2);
        EXPECT_TRUE(model.getPreCompNDSignalCompliant());

        // The call log: creation with the sample-time propagator's questions, the checks that need
        // the target, then the interface copy.
        const std::vector<std::string> ops = target.rec.ops();
        const std::vector<std::string> firstCalls(ops.begin(), ops.begin() + std::min<std::size_t>(ops.size(), 9));
        EXPECT_EQ(firstCalls,
                  (std::vector<std::string>{"setupAfterCreation", "checkForConsistentIOFromTgt", "getFcnCallPortGroups",
                                            "getSampleTimeInheritanceRule", "getIsExportFcnDiagram",
                                            "getResetEventsWithInitFlags", "checkPrmsPreCompile", "checkPreCompileData",
                                            "isValidTarget"}))
            << ::testing::PrintToString(ops);
        const auto position = [&ops](const char* op) { return std::find(ops.begin(), ops.end(), op) - ops.begin(); };
        // The referenced model's callable functions are set up before the block-wide attributes.
        EXPECT_LT(position("setupVantricFunctionInfo"), position("preparePreCompileBlockAttributes"));
        EXPECT_EQ(target.rec.count("setupVantricFunctionInfo"), 1U);
        EXPECT_LT(position("recordPreCompInputPortUnit"), position("getPreCompOutputPortComplexity"));
        EXPECT_LT(position("getPreCompOutputPortIndexType"), position("getSignalLoggingSaveFormat"));
        EXPECT_EQ(target.rec.count("getPreCompInputPortDataType"), 2U);
        EXPECT_EQ(target.rec.count("getPreCompOutputPortDataType"), 1U);

        // The end of the compile releases the compiled information; the next compile starts afresh.
        model.destroyCompiledInformation(false);
        EXPECT_EQ(destroyed, compile);
    }
    EXPECT_EQ(ctx.engine.rec.count("checkModelBlockPreCompile"), 2U);
}

} // namespace
