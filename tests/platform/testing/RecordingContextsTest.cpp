#include "messages/VnTest/platform.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/buses/VNbus_tag.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingSubsystemContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using vntest::DiagramBuilder;
using vntest::RecordedCall;
using vntest::ScopedEngineContexts;
using Strings = std::vector<std::string>;

TEST(RecordingContexts, TheEngineContextLogsCallsInOrderAndReplaysScriptedAnswers)
{
    DiagramBuilder b;
    auto ss = b.subsystem(u"S", 1, 1);
    auto& other = b.block(GROUND_BLOCK, u"Other", 1, 1);
    ScopedEngineContexts contexts;
    auto& rec = contexts.engine.rec;

    rec.answerOnce<bool>("isStrictOutport", true);
    rec.answer<bool>("isStrictOutport", false);
    rec.answerOnce<VNBlock*>("getSubsystemInportBlock", &other);

    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    EXPECT_TRUE(engine.isStrictOutport(ss.outport(0)));
    EXPECT_FALSE(engine.isStrictOutport(ss.outport(0)));
    EXPECT_EQ(engine.getSubsystemInportBlock(ss.block, 0), &other); // scripted once
    EXPECT_EQ(engine.getSubsystemInportBlock(ss.block, 0), ss.inport(0)); // then the default
    EXPECT_EQ(engine.getSubsystemOutportBlock(ss.block, 0), ss.outport(0));
    EXPECT_EQ(engine.getVariantMapping(ss.block), ss.block);
    EXPECT_FALSE(engine.evalSubsystemChildren(ss.block));

    EXPECT_EQ(rec.texts(), (Strings{"isStrictOutport(Out1)", "isStrictOutport(Out1)", "getSubsystemInportBlock(S, 0)",
                                    "getSubsystemInportBlock(S, 0)", "getSubsystemOutportBlock(S, 0)",
                                    "getVariantMapping(S)", "evalSubsystemChildren(S)"}));
    EXPECT_EQ(rec.count("isStrictOutport"), 2u);
    EXPECT_EQ(rec.last("getSubsystemInportBlock")->arg<const VNBlock*>(0), ss.block);
    EXPECT_EQ(rec.last("getSubsystemInportBlock")->arg<int>(1), 0);
}

TEST(RecordingContexts, ScriptedDiagnosticsExceptionsAndFunctions)
{
    DiagramBuilder b;
    auto& blk = b.block(GROUND_BLOCK, u"B", 1, 1);
    ScopedEngineContexts contexts;
    auto& rec = contexts.engine.rec;

    rec.failWith("renameBlock", VnTest::platform::BlockProblem(u"B"));
    vnsvDiagnosticImpl* d = VnGrClasses::GetVNContext().renameBlock(&blk, u"C");
    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 1u);
    EXPECT_EQ(d->items[0].identifier(), "VnTest:platform:BlockProblem");
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(blk.getName(), u"B"); // the scripted answer replaced the default rename
    rec.clearScript("renameBlock");
    EXPECT_EQ(VnGrClasses::GetVNContext().renameBlock(&blk, u"C"), nullptr);
    EXPECT_EQ(blk.getName(), u"C");

    rec.throwOn("evalSubsystemChildren", VnTest::platform::BlockProblem(u"C"));
    EXPECT_THROW(VnGrClasses::GetVNContext().evalSubsystemChildren(&blk), vnsv::except::DiagnosticException);
    EXPECT_EQ(rec.count("evalSubsystemChildren"), 1u); // logged before it threw

    rec.answerWith("isModelRefInport", [&](const RecordedCall& call) { return call.arg<const VNBlock*>(0) == &blk; });
    EXPECT_TRUE(VnGrClasses::GetVNContext().isModelRefInport(&blk));
    EXPECT_FALSE(VnGrClasses::GetVNContext().isModelRefInport(nullptr));

    rec.answer("isPhysicalModellingBlock", 1); // an int where a bool is answered
    EXPECT_THROW(VnGrClasses::GetVNContext().isPhysicalModellingBlock(&blk), std::logic_error);
}

TEST(RecordingContexts, TheBlockContextFillsOutParametersWhenScripted)
{
    DiagramBuilder b;
    auto& blk = b.block(GROUND_BLOCK, u"B", 1, 1);
    auto& rec = b.blockContext().rec;
    static VNbus_tag bus;
    bus.children = {VNbus_tag{&blk, 0, u"a", {}}, VNbus_tag{&blk, 0, u"b", {VNbus_tag{&blk, 0, u"c", {}}}}};

    rec.answerWith("loadBusAtPort", [](const RecordedCall& call) -> vnsvDiagnosticImpl* {
        *call.arg<VNbus_tag**>(2) = &bus;
        return nullptr;
    });
    VNbus_tag* loaded = nullptr;
    EXPECT_EQ(blk.getBlockContext()->loadBusAtPort(&blk, 0, &loaded), nullptr);
    EXPECT_EQ(loaded, &bus);
    EXPECT_EQ(blk.getBlockContext()->findBusElement(loaded, u"c"), &bus.children[1].children[0]);
    EXPECT_EQ(blk.getBlockContext()->findBusElement(loaded, u"zz"), nullptr);
    EXPECT_EQ(blk.getBlockContext()->getGraph(&blk), &b.root());
    blk.getBlockContext()->invalidate(&blk);
    EXPECT_EQ(rec.ops(), (Strings{"loadBusAtPort", "findBusElement", "findBusElement", "getGraph", "invalidate"}));

    // The compiled part asks the context for simulation-status settings.
    rec.answer<bool>("querySimStatusSetting", true);
    EXPECT_TRUE(blk.QuerySimStatusSetting(2, true));
    EXPECT_EQ(rec.last("querySimStatusSetting")->text(), "querySimStatusSetting(B, 2, true)");
}

TEST(RecordingContexts, ContextsAreInstalledForAScopeAndMissingOnesAreAnError)
{
    EXPECT_FALSE(VnGrClasses::hasVNContext());
    EXPECT_THROW(VnGrClasses::GetVNContext(), vnsv::except::DiagnosticException);
    {
        ScopedEngineContexts outer;
        {
            ScopedEngineContexts inner;
            EXPECT_EQ(&VnGrClasses::GetVNContext(), &inner.engine);
            EXPECT_EQ(&VNGraphicalClasses::getGraphicalClassesContext(), &inner.graphical);
        }
        EXPECT_EQ(&VnGrClasses::GetVNContext(), &outer.engine);
    }
    EXPECT_FALSE(VnGrClasses::hasVNContext());
    EXPECT_THROW(VNGraphicalClasses::getGraphicalClassesContext(), vnsv::except::DiagnosticException);

    vntest::RecordingSubsystemContext subsystem;
    VNBlock* out = reinterpret_cast<VNBlock*>(&subsystem);
    EXPECT_EQ(subsystem.clone(&out, nullptr, 0), nullptr);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(subsystem.getPrmDesc68(), nullptr);
    EXPECT_EQ(subsystem.rec.texts(), (Strings{"clone(ptr, null, 0)", "getPrmDesc68()"}));
}
