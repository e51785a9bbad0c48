// Where a model graphical interface comes from: a diagram in memory, the record a model file
// stores, and the interface part of a protected-model package on disk.

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "tests/langblocks/mdlref/GraphicalInterfaceFiles.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

class ModelGraphicalInterfaceSources : public lbtest::LangBlocksTest {
protected:
    vntest::TempFolder dir;
};

} // namespace

TEST_F(ModelGraphicalInterfaceSources, ADiagramInMemoryAnswersFromTheDiagram)
{
    const auto record = mgitest::recordWithPorts(1, 2);
    const mdlref::FullyLoadedGraphicalInterface intrf(&b.diagram(), record, true, nullptr);
    EXPECT_EQ(intrf.getModelName().ustring(), b.diagram().getName());
    EXPECT_TRUE(intrf.getRefMdlInMemOnly());
    EXPECT_TRUE(intrf.getModelFileName().empty());
    EXPECT_FALSE(intrf.isDirty());
    EXPECT_FALSE(intrf.isLibrary());
    EXPECT_FALSE(intrf.mdlHasGraphicalInterface());
    EXPECT_EQ(intrf.getNOutports(), 2U);

    b.diagram().setFileName(u"/models/model.vnx");
    b.diagram().setLibrary(true);
    vnBlockDiagramEditParams::get(&b.diagram())->packageDirty = true;
    EXPECT_FALSE(intrf.getRefMdlInMemOnly());
    EXPECT_EQ(intrf.getModelFileName().ustring(), u"/models/model.vnx");
    EXPECT_TRUE(intrf.isDirty());
    EXPECT_TRUE(intrf.isLibrary());
    // Either interface flag of the diagram's model-reference record says it has one.
    vnBlockDiagramModelRef::get(&b.diagram()).setHasBuiltGraphicalInterface(true);
    EXPECT_TRUE(intrf.mdlHasGraphicalInterface());
    vnBlockDiagramModelRef::get(&b.diagram()).setHasBuiltGraphicalInterface(false);
    vnBlockDiagramModelRef::get(&b.diagram()).setHasStoredGraphicalInterface(true);
    EXPECT_TRUE(intrf.mdlHasGraphicalInterface());
}

TEST_F(ModelGraphicalInterfaceSources, AModelFileAnswersFromItsStoredRecordWithoutLoading)
{
    const fs::path file = dir.path() / "leaf.vnx";
    const auto stored = mgitest::recordWithPorts(3, 1);
    mgitest::writeModelFile(file, u"leaf", stored.get(), true);
    // The loader still reads the file, its stored record beside the diagram.
    EXPECT_NE(vnsBlockDiagramLoader::load(file.u16string(), nullptr), nullptr);

    auto info = std::make_shared<vnsMDLInfo>(file.u16string());
    ASSERT_TRUE(info->run(true));
    ASSERT_NE(info->getGraphicalInterface(), nullptr);
    EXPECT_TRUE(*info->getGraphicalInterface() == *stored);
    const mdlref::MDLInfoGraphicalInterface intrf(info, true, nullptr);
    EXPECT_EQ(intrf.getModelName().ustring(), u"leaf");
    EXPECT_EQ(intrf.getModelFileName().ustring(), file.u16string());
    EXPECT_FALSE(intrf.getRefMdlInMemOnly());
    EXPECT_FALSE(intrf.isDirty());
    EXPECT_TRUE(intrf.isLibrary());
    EXPECT_TRUE(intrf.mdlHasGraphicalInterface());
    EXPECT_EQ(intrf.getNInports(), 3U);
    EXPECT_EQ(intrf.getInportDisplayName(2).ustring(), u"in2");

    // A file that stores no record: no interface, and an empty record to answer from.
    const fs::path bare = dir.path() / "bare.mdl";
    mgitest::writeModelFile(bare, u"bare", nullptr, false);
    auto bareInfo = std::make_shared<vnsMDLInfo>(bare.u16string());
    ASSERT_TRUE(bareInfo->run(true));
    EXPECT_EQ(bareInfo->getGraphicalInterface(), nullptr);
    const mdlref::MDLInfoGraphicalInterface bareIntrf(bareInfo, true, nullptr);
    EXPECT_FALSE(bareIntrf.mdlHasGraphicalInterface());
    EXPECT_FALSE(bareIntrf.isLibrary());
    EXPECT_EQ(bareIntrf.getModelName().ustring(), u"bare");
    EXPECT_EQ(bareIntrf.getNInports(), 0U);
}

TEST_F(ModelGraphicalInterfaceSources, AStoredRecordThatCannotBeReadIsAFileThatCannotBeRead)
{
    const fs::path file = dir.path() / "broken.vnx";
    mgitest::writeModelFile(file, u"broken", mgitest::recordWithPorts(1, 1).get(), false);
    std::string text = vntest::readFile(file);
    const std::size_t at = text.find("<Inport>");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "<Unknown/>");
    vntest::writeFile(file, text);
    vnsMDLInfo info(file.u16string());
    EXPECT_FALSE(info.run(false));
    EXPECT_EQ(info.getGraphicalInterface(), nullptr);
    try {
        info.run(true);
        FAIL() << "read";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_message_id().getName(), "Vantric:ModelFile:CannotReadGraphicalInterface");
    }
}

TEST_F(ModelGraphicalInterfaceSources, AProtectedModelAnswersFromItsPackageWhateverThePackageHolds)
{
    const fs::path file = dir.path() / "models" / "prot.vnxp";
    const auto stored = mgitest::recordWithPorts(2, 1);
    mdlref::ProtectedModelOPCHelper helper;
    mgitest::writeProtectedModel(file, dir.path() / "build", *stored, helper);

    const mdlref::DXOBasedGraphicalInterface intrf(vnsvString(file.u16string()), false, nullptr);
    EXPECT_EQ(intrf.getModelFileName().ustring(), u"prot.vnxp");
    EXPECT_EQ(intrf.getModelName().ustring(), u"prot");
    EXPECT_FALSE(intrf.getRefMdlInMemOnly());
    EXPECT_FALSE(intrf.isDirty());
    EXPECT_FALSE(intrf.isLibrary());
    EXPECT_TRUE(intrf.mdlHasGraphicalInterface());
    EXPECT_EQ(intrf.getNInports(), 2U);
    EXPECT_EQ(intrf.getOutputSignalName(0).ustring(), u"y0_sig");
    EXPECT_FALSE(intrf.getCollectTestpoints());

    // A file that is no package: the reader's error reaches the caller.
    const fs::path notAPackage = dir.path() / "models" / "junk.vnxp";
    vntest::writeFile(notAPackage, "no package");
    EXPECT_THROW(mdlref::DXOBasedGraphicalInterface(vnsvString(notAPackage.u16string()), true, nullptr),
                 fl::except::IException);
}
