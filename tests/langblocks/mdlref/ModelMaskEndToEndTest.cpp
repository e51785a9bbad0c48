// A diagram made with the builder carries a model mask on its model-mask block; the mask is saved
// as its part of a model-file package (and of a protected package) under the save rule, and read
// back from the package.

#include "langblocks/mdlref/ModelMaskBlock.hpp"
#include "langblocks/mdlref/ModelMaskPart.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnSaveOptions.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/langblocks/mdlref/ModelMaskSupport.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

// Goes through UTF-16 so that a folder name outside the narrow character set survives the
// conversion.
vnsvString fileText(const std::filesystem::path& p)
{
    return vnsvString(p.u16string());
}

// What a model-file save does with the mask: the part is written when the diagram has a mask and
// the options allow it, else left out.
void saveModelMask(const VNRootBD& diagram, const vnSaveOptions& options, bool isProtected)
{
    // The writer is dereferenced without a test, so the options must have been made with one, as
    // save does.
    vnsPackageWriter& writer = *options.getPackageWriter();
    const vnsPartDefinition& definition = getModelMaskPartDefinition(isProtected);
    const vnsModelMaskInterface mask(&diagram);
    if (!mask.hasModelMask() || !ModelMaskPartHelper::isOkayToSaveModelMask(&options)) {
        // The part is reported to the writer as left out, instead of being skipped silently.
        writer.leaveOutPart(definition);
        return;
    }
    std::ostringstream out;
    vns::writer::blockDiagramXML xml(out);
    mask.write(xml);
    // Finish before taking out.str(), so that the part gets the complete document.
    xml.finish();
    vnsPackageHelper::writer::partFromString(writer, definition, out.str());
}

// The constructor builds a small diagram with a masked block, save writes it to a package in a
// temporary folder, and the tests open that file again. Every save in a test goes to the same
// path, so a later one takes the place of the earlier.
class ModelMaskEndToEnd : public ::testing::Test {
protected:
    ModelMaskEndToEnd()
    {
        auto& gain = b.block(GROUND_BLOCK, u"G", 1, 1);
        auto& source = b.block(CONSTANT_BLOCK, u"C", 0, 1);
        b.connect(source, 0, gain, 0);
        maskBlock = &b.adopt(std::unique_ptr<ModelMaskBlock>(ModelMaskBlock::CreateDefaultBlock(&b.blockContext())),
                             u"ModelMask");
        // The mask's handle object holds an instance of the class ModelMaskTest.Mask, the name
        // looked for in the saved part.
        modelmasktest::giveMask(*maskBlock, modelmasktest::newMaskObject());
    }

    void save(bool isProtected, const char16_t* targetRelease, vnu::VantricVersion version)
    {
        // The options keep a pointer to the writer, so the writer is declared first and outlives
        // them.
        vnsPackageWriter writer(fileText(file));
        vnSaveOptions options(version, &writer);
        options.setTargetRelease(targetRelease);
        saveModelMask(b.diagram(), options, isProtected);
        // A package always carries something besides the mask.
        vnsPackageHelper::writer::partFromString(
            writer, vnsPartDefinition(u"/vantric/notes.txt", u"", u"text/plain", u"http://example.test/notes", u"notes"),
            "notes");
        // Commit comes after both parts have been handled; the tests open the file after that.
        writer.commit();
    }

    vntest::DiagramBuilder b;
    // Not owning: adopt took over the block's unique_ptr in the constructor.
    ModelMaskBlock* maskBlock = nullptr;
    vntest::TempFolder folder;
    // Members are initialised in the order of declaration, so folder has to stay above file.
    std::filesystem::path file = folder / "m.vnx";
};

TEST_F(ModelMaskEndToEnd, TheSavedPartReadsBackAsTheMask)
{
    b.compile(); // the hidden virtual block stays out of the way of a compile
    save(false, u"", vnu::VantricVersion::getCurrent());

    const auto reader = vnsPackageReader::getPackageReader(fileText(file), true);
    reader->open();
    const vnsvString partName(ModelMaskPartHelper::getModelMaskPartName(false).toString());
    ASSERT_TRUE(reader->hasPart(partName));
    const std::string bytes = vnsPackageHelper::reader::partToString(*reader, partName);

    const auto document = opc::xml::XMLHelper::parse(bytes, "modelMask.xml");
    const auto masks = opc::xml::XMLHelper::getElementsByTagName(*document->getDocumentElement(), u"ModelMask");
    ASSERT_EQ(masks.size(), 1U);
    const auto objects = opc::xml::XMLHelper::getChildElements(*masks[0]);
    ASSERT_EQ(objects.size(), 1U);
    EXPECT_EQ(opc::xml::XMLHelper::getLocalName(*objects[0]), u"MaskObject");
    const auto params = opc::xml::XMLHelper::getChildElements(*objects[0]);
    ASSERT_EQ(params.size(), 1U);
    EXPECT_EQ(opc::xml::XMLHelper::getAttribute(*params[0], u"name"), u"ClassName");
    // The class name is written in full, package and class joined by a dot: "ModelMaskTest" + "."
    // + "Mask".
    EXPECT_EQ(opc::xml::XMLHelper::getAttribute(*params[0], u"value"), u"ModelMaskTest.Mask");

    // Reached from the package by its relationship, with its content type.
    opc::zippackage::ZipPhysicalPackage physical(file.u16string(), true);
    // The second look goes through the package layer instead of the reader, because it can give
    // the content type and relationships.
    opc::model::Package package(physical);
    package.open(opc::interfaces::OPEN_READ);
    EXPECT_EQ(package.getPart(ModelMaskPartHelper::getModelMaskPartName(false)).getContentType().toString(),
              u"application/vnd.korbelt.vantric.modelMask+xml");
    const auto rels = package.getRelationshipsByType(ModelMaskPartHelper::getModelMaskPartRelationship(false));
    ASSERT_EQ(rels.size(), 1U);
    EXPECT_EQ(rels[0].getId(), u"modelMask");
    // The expected id and target are written out rather than asked of the helper, so a changed
    // name in the helper shows up here.
    EXPECT_EQ(rels[0].getTargetPartName().toString(), u"/vantric/modelMask.xml");
}

TEST_F(ModelMaskEndToEnd, AProtectedPackageGetsThePartUnderInfo)
{
    save(true, u"", vnu::VantricVersion::getCurrent());
    const auto reader = vnsPackageReader::getPackageReader(fileText(file), true);
    reader->open();
    // The protected flag picks the part definition, and with it the folder. Both names are
    // checked, so a part written to both places would fail.
    EXPECT_TRUE(reader->hasPart(u"/info/modelMask.xml"));
    EXPECT_FALSE(reader->hasPart(u"/vantric/modelMask.xml"));
}

TEST_F(ModelMaskEndToEnd, AnExportTo2016Point1LeavesThePartOut)
{
    save(false, u"2016.1", vnu::VantricVersion{2016, 1});
    {
        // The inner block ends the reader's life before the next save writes to the same path.
        const auto reader = vnsPackageReader::getPackageReader(fileText(file), true);
        reader->open();
        EXPECT_FALSE(reader->hasPart(u"/vantric/modelMask.xml"));
        // The other part is present, so the missing mask is due to the save rule and not to an
        // empty package.
        EXPECT_TRUE(reader->hasPart(u"/vantric/notes.txt"));
    }
    // The diagram is the same, and just the release differs. That the part is back shows that the
    // mask was there all along and that the 2016.1 target kept it out.
    save(false, u"2017.1", vnu::VantricVersion{2017, 1});
    const auto reader = vnsPackageReader::getPackageReader(fileText(file), true);
    reader->open();
    EXPECT_TRUE(reader->hasPart(u"/vantric/modelMask.xml"));
}

} // namespace
