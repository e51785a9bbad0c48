// Whether the information of referenced models is taken from the parent's build information, and
// the inlined workspace variables the compile target gathers.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefExportedMdlInfo.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramengine/VnVarList.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace {

class RegMdlInfoFromBinfoTest : public ::testing::Test {
protected:
    RegMdlInfoFromBinfoTest()
    {
        root.setCompBD(std::make_unique<VNCompBD>(&root));
        root.getCompBD()->setBuildMode(1);
        root.setModelRefTargetKind(0);
        status(0);
    }
    void status(int value)
    {
        vnBlockDiagramSimParams::of(root).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{value});
    }

    VNRootBD root{u"parent"};
};

TEST_F(RegMdlInfoFromBinfoTest, HoldsOnlyWhenEveryConditionHolds)
{
    EXPECT_TRUE(RegMdlInfoForSubModelsUsingBinfo(&root));

    // The build bits must read 1: bit 0 set and bit 1 clear.
    for (int bits : {0, 2, 3}) {
        SCOPED_TRACE(bits);
        root.getCompBD()->setBuildMode(bits);
        EXPECT_FALSE(RegMdlInfoForSubModelsUsingBinfo(&root));
    }
    root.getCompBD()->setBuildMode(1);

    // Only target kind 1 is excluded.
    root.setModelRefTargetKind(1);
    EXPECT_FALSE(RegMdlInfoForSubModelsUsingBinfo(&root));
    root.setModelRefTargetKind(2);
    EXPECT_TRUE(RegMdlInfoForSubModelsUsingBinfo(&root));
    root.setModelRefTargetKind(0);

    status(1);
    EXPECT_FALSE(RegMdlInfoForSubModelsUsingBinfo(&root));
    status(0);
    EXPECT_TRUE(RegMdlInfoForSubModelsUsingBinfo(&root));
}

TEST_F(RegMdlInfoFromBinfoTest, AStatusOfAnotherTypeOrNoneIsTheCastError)
{
    vnBlockDiagramSimParams::of(root).set("RapidAcceleratorSimStatus", 0);
    EXPECT_THROW((void)RegMdlInfoForSubModelsUsingBinfo(&root), boost::bad_any_cast);
    vnBlockDiagramSimParams::of(root).set("RapidAcceleratorSimStatus", boost::any());
    EXPECT_THROW((void)RegMdlInfoForSubModelsUsingBinfo(&root), boost::bad_any_cast);

    // The status is read only once the build bits and target kind have passed.
    root.getCompBD()->setBuildMode(0);
    EXPECT_FALSE(RegMdlInfoForSubModelsUsingBinfo(&root));
}

TEST_F(RegMdlInfoFromBinfoTest, NoCompiledDiagramIsNoBuildInformationAndNoRootIsAnError)
{
    VNRootBD uncompiled(u"loose");
    EXPECT_FALSE(RegMdlInfoForSubModelsUsingBinfo(&uncompiled));
    EXPECT_THROW((void)RegMdlInfoForSubModelsUsingBinfo(nullptr), vnsv::except::DiagnosticException);
}

class InlinedVarTest : public lbtest::LangBlocksTest {
protected:
    InlinedVarTest()
    {
        // The engine hands out a new variable of the asked name, unless the name is "none".
        ctx.engine.rec.answerWith("getInlinedWorkspaceVariable", [](const vntest::RecordedCall& call) {
            const std::string name = call.arg<std::string>(0);
            if (name != "none") {
                *static_cast<VnVariable**>(call.arg<void*>(3)) = new VnVariable(name, {1, ++made}, false);
            }
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
    }

    static inline int made = 0;
    vntest::ScopedEngineContexts ctx;
    ModelRefBlock& block = b.adopt(
        std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
        u"M");
    vntest::RecordingCompTgt target{&block, &b.diagram()};
    VnVarList list;
};

TEST_F(InlinedVarTest, AVariableTheEngineFindsJoinsTheListOnce)
{
    EXPECT_EQ(target.addInlinedVarToList("k", &b.diagram(), &list), nullptr);
    ASSERT_EQ(list.size(), 1U);
    const std::vector<int> firstDims = list.at(0).getValueDims();

    // The engine is asked with the name, the root and the target itself.
    ASSERT_EQ(ctx.engine.rec.count("getInlinedWorkspaceVariable"), 1U);
    const auto& call = ctx.engine.rec.calls().back();
    EXPECT_EQ(call.arg<std::string>(0), "k");
    EXPECT_EQ(call.arg<const VNRootBD*>(1), &b.diagram());
    EXPECT_EQ(call.arg<const void*>(2), static_cast<const void*>(&target));

    // A second variable of a name the list holds is dropped; the first stays.
    EXPECT_EQ(target.addInlinedVarToList("k", &b.diagram(), &list), nullptr);
    EXPECT_EQ(target.addInlinedVarToList("g", &b.diagram(), &list), nullptr);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list.at(0).getValueDims(), firstDims);
    EXPECT_EQ(list.at(1).getName(), "g");

    // No variable of the name: the list stays as it was.
    EXPECT_EQ(target.addInlinedVarToList("none", &b.diagram(), &list), nullptr);
    EXPECT_EQ(list.size(), 2U);
}

TEST_F(InlinedVarTest, TheEnginesDiagnosticIsReturnedAndNoListIsAnError)
{
    ctx.engine.rec.failWith("getInlinedWorkspaceVariable", Vantric::General::InternalError("no workspace"));
    vnsvDiagnosticImpl* diagnostic = target.addInlinedVarToList("k", &b.diagram(), &list);
    ASSERT_NE(diagnostic, nullptr);
    ASSERT_EQ(diagnostic->size(), 1U);
    EXPECT_EQ(diagnostic->items[0].identifier(), "Vantric:General:InternalError");
    vnsvDiscardDiagnostic(diagnostic);
    EXPECT_EQ(list.size(), 0U);

    EXPECT_THROW((void)target.addInlinedVarToList("k", &b.diagram(), nullptr), vnsv::except::DiagnosticException);
}

} // namespace
