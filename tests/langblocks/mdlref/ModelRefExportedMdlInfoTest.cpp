// Whether the information of referenced models is taken from the parent's build information.

#include "langblocks/mdlref/ModelRefExportedMdlInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"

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

} // namespace
