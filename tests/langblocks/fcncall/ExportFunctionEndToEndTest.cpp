// Two export-function models built with the diagram builder.
//
// The first: root function-call Inports In1 and In2 call the function-call subsystems F1 and F2,
// whose outputs a two-input viewer at the root observes. With root-level signal logging on, the
// insertion stage has the engine insert a callable function and a Function Caller in each of F1 and
// F2; after block sorting the viewer serves both root groups and moves into the function.
//
// The second: callable functions f and g each hold a Function Caller of the other; the compiled
// catalogue's call cycle fails validation.
//
// The test plays the engine where it is the engine's part: the export-function classification, the
// root port groups, inserting and moving blocks, and filling the function catalogue.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/fcncall/ExpFcnMdlRootLvlSigMgr.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Info = VnFcnCallMgr::RootIOFcnCallInfo;
using Subsystem = vntest::DiagramBuilder::Subsystem;
constexpr auto VIEWER_BLOCK = static_cast<InternalBlockTypeEnum>(37);

class ExportFunctionEndToEnd : public lbtest::LangBlocksTest {
protected:
    SubsystemBlock& subsystemOf(const Subsystem& ss) { return dynamic_cast<SubsystemBlock&>(*ss.block); }
    TriggerPortBlock& addTrigger(const Subsystem& ss, bool callable)
    {
        auto& t = dynamic_cast<TriggerPortBlock&>(b.addControlPort(ss, CONTROLPORT_TRIGGER));
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
        t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, callable);
        return t;
    }
    // A callable function at the root.
    Subsystem callable(const std::u16string& name)
    {
        Subsystem ss = b.subsystem(name, 0, 0);
        addTrigger(ss, true);
        subsystemOf(ss).getFcnCallArgSpecs().fFunctionName = ConvertUStringToStdString(name, true);
        return ss;
    }
    VNBlock& rootFcnCallInport(const std::u16string& name, int number)
    {
        auto& in = dynamic_cast<NumberedPortBlock&>(b.add(INPORT_BLOCK, name, 0, 1, &b.root()));
        in.setPortNumber(number);
        in.setGrBooleanParamValue(InportBlockPrmDescs::OUTPUT_FUNCTION_CALL, true);
        return in;
    }

    vntest::ScopedEngineContexts contexts;
};

TEST_F(ExportFunctionEndToEnd, AViewerOfTwoFunctionsMovesIntoAnInsertedCallableFunction)
{
    vnfeature::ScopedValue logging(*VNFEAT_ExpFcnMdlRootLvlSigLogging, 2);
    vnfeature::ScopedValue print(*VNFEAT_PrintExpFcnMdlRootLvlSigInfo, 1);
    VNBlock& in1 = rootFcnCallInport(u"In1", 1);
    VNBlock& in2 = rootFcnCallInport(u"In2", 2);
    Subsystem f1 = b.subsystem(u"F1", 0, 1);
    Subsystem f2 = b.subsystem(u"F2", 0, 1);
    addTrigger(f1, false);
    addTrigger(f2, false);
    b.add(DIFFERENCE_BLOCK, u"Work", 0, 1, f1.graph);
    VNBlock& viewer = b.block(VIEWER_BLOCK, u"Viewer", 2, 0);
    viewer.setSID(7);
    b.connect(in1, 0, *f1.block, 0);
    b.connect(in2, 0, *f2.block, 0);
    b.connect(*f1.block, 0, viewer, 0);
    b.connect(*f2.block, 0, viewer, 1);

    // The engine's classification and root groups: In1 drives group 0, In2 group 1.
    Info& info = GetRootIOFcnCallInfo(&b.diagram());
    b.diagram().setIsExportFcnDiagram(true);
    info.initialize();
    info.mRootFcnCallPortGroups.emplace_back(0);
    info.mRootFcnCallPortGroups.emplace_back(1);
    info.mNumRootFcnCallPortGroups = 2;
    ASSERT_EQ(info.getRootFcnCallPortGroupIdxGivenRootInportBlock(&in1), 0);
    ASSERT_EQ(info.getRootFcnCallPortGroupIdxGivenRootInportBlock(&in2), 1);

    fctest::scriptGraphicalSources(contexts.engine);
    // The engine inserts real blocks: a callable function of the given name and Function Callers.
    Subsystem function;
    std::vector<VNBlock*> callers;
    std::map<const VNBlock*, std::u16string> prototypes;
    auto& engine = contexts.engine.rec;
    engine.answerWith("insertVantricFunctionAtRoot", [&](const vntest::RecordedCall& c) {
        function = callable(c.arg<std::u16string>(1));
        function.block->setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
        function.block->setGrSynthesizedInfo(c.arg<int>(2), nullptr, 0);
        return function.block;
    });
    engine.answerWith("insertBlockNextToOutport", [&](const vntest::RecordedCall& c) {
        VNBlock& caller = b.add(FUNCTIONCALLER_BLOCK, c.arg<std::u16string>(2), 0, 0, c.arg<vnGraph*>(0));
        caller.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
        caller.setGrSynthesizedInfo(c.arg<int>(3), nullptr, 0);
        callers.push_back(&caller);
        return &caller;
    });
    engine.answerWith("setParamByName", [&](const vntest::RecordedCall& c) {
        prototypes[c.arg<VNBlock*>(0)] = c.arg<std::u16string>(2);
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });

    vntest::CapturedOutput out;
    info.handleExpFcnMdlRootLvlSigAfterSigLogInsertion();

    const std::string name = "FcnInsertedToLogOrViewOutputSigOfSIDmodelColon7";
    ASSERT_NE(function.block, nullptr);
    EXPECT_EQ(function.block->getGraph(), &b.root());
    EXPECT_TRUE(Info::IsVantricFunctionInsertedToLogOrViewExpFcnMdlRootLvlSig(function.block));
    EXPECT_EQ(subsystemOf(function).GetVantricFunctionName(), name);
    ASSERT_EQ(callers.size(), 2u);
    EXPECT_EQ(callers[0]->getGraph(), f1.graph);
    EXPECT_EQ(callers[1]->getGraph(), f2.graph);
    for (VNBlock* caller : callers) {
        EXPECT_TRUE(Info::IsFcnCallerInsertedToLogOrViewExpFcnMdlRootLvlSig(caller));
        EXPECT_EQ(prototypes[caller], ConvertStdStringToUString(name + "()", true));
    }
    EXPECT_EQ(engine.count("refreshDiagramAfterInsertion"), 1u);
    EXPECT_NE(out.text().find("  -- Vantric Function inserted:    [" + name + "] --\n"), std::string::npos);
    EXPECT_NE(out.text().find("  ---- Function Caller inserted:    [model/F2/InsertedFunctionCallerOf" + name + "] --\n"),
              std::string::npos);

    // Block sorting, then the move stage. The engine answers each subsystem's root groups from the
    // root inport that calls it, and moves the observers into the target's graph.
    b.compile();
    engine.answerWith("getSubsystemRootFcnCallPortGroupIndices", [&](const vntest::RecordedCall& c) {
        const auto* subsystem = c.arg<const VNBlock*>(0);
        VNBlock* inport = subsystem == f1.block ? &in1 : &in2;
        return std::vector<int>{info.getRootFcnCallPortGroupIdxGivenRootInportBlock(inport)};
    });
    engine.answerWith("moveObserverBlocksIntoTarget", [&](const vntest::RecordedCall& c) {
        vnGraph* into = c.arg<VNBlock*>(0)->getOwnedGraph();
        for (VNBlock* observer : *static_cast<const std::vector<VNBlock*>*>(c.arg<const void*>(1))) {
            into->addBlock(observer);
        }
    });
    contexts.engine.execOrderLists[f1.block] = {callers[0], f1.graph->findBlock(u"Work")};
    contexts.engine.orderingNumbers[callers[0]] = {0, 0};
    contexts.engine.orderingNumbers[f1.graph->findBlock(u"Work")] = {1, 0};
    info.handleExpFcnMdlRootLvlSigAfterBlockSorting();

    EXPECT_EQ(viewer.getGraph(), function.graph);
    EXPECT_EQ(info.getBlockRootIOFcnCallInfoStr(&viewer), "F0,F1");
    EXPECT_EQ(contexts.engine.execOrderLists[f1.block], (std::vector<VNBlock*>{f1.graph->findBlock(u"Work"), callers[0]}));
    EXPECT_FALSE(Info::IsExpFcnMdlRootLvlSigObserver(&viewer, &b.diagram())); // inside a function now
    EXPECT_TRUE(info.getExpFcnMdlRootLvlSigMgr()->getSigObserverInfoMap().empty());
}

TEST_F(ExportFunctionEndToEnd, FunctionsThatCallEachOtherFailValidation)
{
    Subsystem f = callable(u"f");
    Subsystem g = callable(u"g");
    VNBlock& callG = b.add(FUNCTIONCALLER_BLOCK, u"CallG", 0, 0, f.graph);
    VNBlock& callF = b.add(FUNCTIONCALLER_BLOCK, u"CallF", 0, 0, g.graph);
    const std::map<const VNBlock*, std::string> callee{{&callG, "g"}, {&callF, "f"}};

    // The engine's part of compiling: each callable function's record, with the calls its Function
    // Callers make.
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        if (step != vntest::DiagramBuilder::CompileStep::BlockOrder) {
            return;
        }
        auto& catalog = builder.diagram().getCompBD()->getCompFunctionCatalog();
        for (VNBlock* block : builder.root().getBlocks()) {
            const auto* function = dynamic_cast<const SubsystemBlock*>(block);
            if (function == nullptr || !function->GetIsVantricFunctionBlock()) {
                continue;
            }
            auto* record = catalog.RegisterFunctionDefinition(function->GetVantricFunctionName(), function);
            record->setScopePath(u"model");
            for (VNBlock* inner : function->get_subsystem_graph()->getBlocks()) {
                if (const auto it = callee.find(inner); it != callee.end()) {
                    record->addCall(it->second, u"model", inner->getFullPath(false));
                }
            }
        }
    });
    b.compile();
    ASSERT_EQ(b.diagram().getCompBD()->getCompFunctionCatalog().getFunctions().size(), 2u);

    std::optional<vnsvDiagnosticImpl> failure;
    try {
        VnFcnCallUtil::ValidateStateOwnerAndAccessorsInCascadeFunctions(&b.diagram());
    } catch (const vnsv::except::DiagnosticException& e) {
        failure = e.diagnostic();
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure->items.front().message, Vantric::FcnCall::VantricFunctionCycleMsg());
    std::vector<resource_core::BaseMsgID> causes;
    for (const auto& cause : failure->items.back().causes) {
        for (const auto& item : cause.items) {
            causes.push_back(*item.message);
        }
    }
    EXPECT_EQ(causes, (std::vector<resource_core::BaseMsgID>{
                          Vantric::FcnCall::CascadeVantricFunction("f", u"model/f/CallG", "g"),
                          Vantric::FcnCall::CascadeVantricFunction("g", u"model/g/CallF", "f")}));
}

} // namespace
