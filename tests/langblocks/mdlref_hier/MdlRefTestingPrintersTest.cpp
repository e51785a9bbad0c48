// The model-reference testing printouts of a built diagram "ptTop", read back from vnPrintf.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_hier/MdlRefTestingPrinters.hpp"
#include "langblocks/mdlref_hier/ReferencedNormalModeModel.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Sets the target type and sub-kind on one built diagram, runs a testing printer and compares the
// captured text with literal strings, spaces and line feeds included. The diagram belongs to the
// fixture and is changed in place, so a value set early in a test still holds for the later calls
// in that test. Where printed text is checked, a CapturedOutput has to be open before the printer
// runs. The last test reaches the block mode line through createCompTgt instead of calling its
// printer.
class MdlRefTestingPrintersTest : public ::testing::Test {
protected:
    VNRootBD& root() { return host.builder().diagram(); }

    lbtest::LangBlocksHost host{u"ptTop"};
    vntest::ScopedEngineContexts ctx;
};

TEST_F(MdlRefTestingPrintersTest, SimTypeNamesFollowTheTargetTypeAndItsSubKind)
{
    struct Case {
        int simType;
        int targetType;
        int subKind;
        const char* expected;
    };
    // Sim type 3 shows how the values combine: target type 1 with sub-kind 2 gives xcgMdlRefAccel,
    // the same target type with sub-kind 0 gives xcgMdlRefNormal, and target type 0 gives plain
    // xcg although the sub-kind is 2. Of the values outside 0 to 4, -1 has a name of its own,
    // while 5 and -2 give an empty string.
    const Case cases[] = {
        {0, 1, 0, "simMdlRefNormal"}, {0, 0, 0, "sim"},         {0, 2, 0, "sim"},
        {1, 0, 0, "modelApi"},        {2, 0, 0, "linearization"}, {3, 1, 2, "xcgMdlRefAccel"},
        {3, 1, 0, "xcgMdlRefNormal"}, {3, 2, 2, "xcgMdlRef"},   {3, 0, 2, "xcg"},
        {4, 0, 0, "external"},        {-1, 1, 2, "unknown"},    {5, 1, 2, ""},
        {-2, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Both values are set for each case because the diagram keeps those of the case before.
        root().setModelRefTargetType(c.targetType);
        root().setModelRefTargetSubKind(c.subKind);
        EXPECT_EQ(vnGetSimTypeStrForMdlRefTesting(&root(), c.simType), c.expected)
            << "sim type " << c.simType << ", target type " << c.targetType << ", sub-kind " << c.subKind;
    }
}

TEST_F(MdlRefTestingPrintersTest, TheBuildCalledLineNamesModelAndSimType)
{
    root().setModelRefTargetType(1);
    root().setModelRefTargetSubKind(2);
    vntest::CapturedOutput out;
    vnPrintMdlRefTestingVnBuildCalled(&root(), 3);
    // Sim type 7 has no name, so the line is still printed, with nothing between the two dots
    // after ptTop.
    vnPrintMdlRefTestingVnBuildCalled(&root(), 7);
    EXPECT_EQ(out.text(), "MdlRefTestingInfo.ptTop.xcgMdlRefAccel.CalledVnBuildToUpdateMdlRefs = true;\n"
                          "MdlRefTestingInfo.ptTop..CalledVnBuildToUpdateMdlRefs = true;\n");
}

TEST_F(MdlRefTestingPrintersTest, TheBlockModeLineEndsInALineFeedAndABlank)
{
    VNBlock& m = host.builder().add(MODELREFERENCE_BLOCK, u"M", 0, 0);
    m.setGrEnumParamValue(mdlref::prm::SimulationMode, 0); // normal mode
    {
        // The inner scope ends this capture before the second one opens, so each expected string
        // holds one line only.
        vntest::CapturedOutput out;
        vnPrintMdlRefTestingMdlRefBlkSimMode(&root(), &m);
        EXPECT_EQ(out.text(), "MdlRefTestingInfo.ptTop.mdlRefBlks.M.simMode = 'Normal'; \n ");
    }
    // Inside the Accelerator-mode target of a model reference every model block is accelerated.
    root().setModelRefTargetKind(1);
    // The block's own parameter stays at 0; the changed answer comes from the diagram's target
    // settings alone.
    root().setModelRefTargetSubKind(2);
    vntest::CapturedOutput out;
    vnPrintMdlRefTestingMdlRefBlkSimMode(&root(), &m);
    EXPECT_EQ(out.text(), "MdlRefTestingInfo.ptTop.mdlRefBlks.M.simMode = 'Accel'; \n ");
}

TEST_F(MdlRefTestingPrintersTest, AnEmptyNormalModeListPrintsTheCountZeroAndALoneLineFeed)
{
    const char* expected = "MdlRefTestingInfo.ptTop.sim.NumMdlRefNormalModeInCache =  0; \n\n";
    {
        vntest::CapturedOutput out; // not compiled: no list
        vnPrintMdlRefTestingNormalModeCacheInfo(&root(), 0);
        EXPECT_EQ(out.text(), expected);
    }
    // A compiled diagram with an empty list has to print the same text as no compiled diagram at
    // all.
    root().setCompBD(std::make_unique<VNCompBD>(&root()));
    vntest::CapturedOutput out;
    vnPrintMdlRefTestingNormalModeCacheInfo(&root(), 0);
    EXPECT_EQ(out.text(), expected);
}

TEST_F(MdlRefTestingPrintersTest, TheNormalModeListIsPrintedInOrderFromOne)
{
    // Both hosts are locals and die when the test body ends, while the list belongs to the
    // fixture's diagram and lives longer.
    lbtest::LangBlocksHost b{u"ptB"};
    lbtest::LangBlocksHost a{u"ptA"};
    root().setCompBD(std::make_unique<VNCompBD>(&root()));
    VNCompBD::NormalModeModelList& list = root().getCompBD()->getNormalModeModels();
    // ptB goes in before ptA, so the expected text tells list order from name order.
    list.push_back(std::make_shared<mdlref::ReferencedNormalModeModel>(&b.builder().diagram(), false));
    list.push_back(std::make_shared<mdlref::ReferencedNormalModeModel>(&a.builder().diagram(), true));
    {
        vntest::CapturedOutput out;
        vnPrintMdlRefTestingNormalModeCacheInfo(&root(), 9);
        EXPECT_EQ(out.text(), "MdlRefTestingInfo.ptTop..NumMdlRefNormalModeInCache =  2; \n"
                              "MdlRefTestingInfo.ptTop..MdlRef{1} = 'ptB'; \n"
                              "MdlRefTestingInfo.ptTop..MdlRef{2} = 'ptA'; \n"
                              "\n");
    }
    list.clear(); // the entries restore their diagrams while those are open
}

TEST_F(MdlRefTestingPrintersTest, AModelBlockPrintsItsModeOnceItHasItsCompileTargetWhenTheSwitchIs1)
{
    mrtest::scriptCompTgts(ctx.engine);
    auto& m = dynamic_cast<ModelRefBlock&>(host.builder().add(MODELREFERENCE_BLOCK, u"M", 0, 0));
    m.setGrEnumParamValue(mdlref::prm::SimulationMode, 0);
    struct Case {
        int value;
        const char* expected;
    };
    // The value 2 is there to show that the line depends on the switch being 1, not merely
    // nonzero.
    const Case cases[] = {{1, "MdlRefTestingInfo.ptTop.mdlRefBlks.M.simMode = 'Normal'; \n "}, {0, ""}, {2, ""}};
    for (const Case& c : cases) {
        vnfeature::ScopedValue print(*VNFEAT_ModelReferenceTestingPrintMsg, c.value);
        // Starts the count afresh, so the check below sees the reads of this round only.
        VNFEAT_ModelReferenceTestingPrintMsg->resetUses();
        vntest::CapturedOutput out;
        ASSERT_EQ(m.createCompTgt(&root()), nullptr);
        EXPECT_EQ(out.text(), c.expected) << "switch " << c.value;
        // The switch is read exactly once per call, whether or not the line is printed.
        EXPECT_EQ(VNFEAT_ModelReferenceTestingPrintMsg->uses(), 1) << "switch " << c.value;
    }
}

} // namespace
