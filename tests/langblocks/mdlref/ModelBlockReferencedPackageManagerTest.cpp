// The referenced-package manager: the name it keeps, the loaded diagram it finds and the reader it
// hands out (the loaded diagram's, or one it opens on the file that the name resolves to).

#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using mdlref::ModelBlockReferencedPackageManager;

// The tests compare this text with a reader's file name for equality, so both sides have to come
// from the same conversion of the path.
vnsvString fileText(const std::filesystem::path& p)
{
    return vnsvString(fl::i18n::to_ustring(p.string()));
}

// The one part that package() writes. Its content is the file's own name, so reading it back tells
// which of several files a reader was opened on.
const vnsPartDefinition kNotes(vnsvString(u"/vantric/notes.txt"), vnsvString(), vnsvString(u"text/plain"),
                               vnsvString(u"http://example.test/notes"), vnsvString(u"notes"));

// Every test starts with a search path that holds only its own temporary folder, one model block
// "M" and counters at zero. Files come from package() and open diagrams from loaded(), and a
// manager built on top has to choose between the two. The open and resolve counters then show
// which way it took.
class ModelBlockReferencedPackageManagerTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // The search path is static state shared with other tests, so the old value is kept here
        // for TearDown to put back.
        mPreviousPath = vnsFileNameUtils::getSearchPath();
        vnsFileNameUtils::setSearchPath({folder.path()});
        // The builder takes ownership, so the member is a plain pointer that must not be deleted
        // here.
        block = &b.adopt(std::unique_ptr<ModelRefBlock>(
                             static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                         u"M");
        // Both counters are static and the tests compare them with exact numbers, so what earlier
        // tests added has to be cleared.
        vnsPackageReader::resetCounts();
        vnsFileNameUtils::resetResolveCount();
    }
    // Without this, later tests would search a folder that belonged to this fixture.
    void TearDown() override { vnsFileNameUtils::setSearchPath(mPreviousPath); }

    // A package file on the search path.
    std::filesystem::path package(const char* name)
    {
        const std::filesystem::path file = folder / name;
        vnsPackageWriter writer(fileText(file));
        // The content equals the name: package("m.vnxp") stores the text "m.vnxp".
        vnsPackageHelper::writer::partFromString(writer, kNotes, name);
        writer.commit();
        return file;
    }

    // A loaded diagram of the name whose load/save record holds an (unopened) reader.
    std::unique_ptr<VNRootBD> loaded(const std::u16string& name, bool withReader = true)
    {
        // Managers find the diagram by its name without being passed it, so the caller has to hold
        // the returned pointer for as long as the name should count as loaded.
        auto diagram = std::make_unique<VNRootBD>(name);
        if (withReader) {
            // No test writes "loaded.vnx"; the reader serves only as an object whose address can
            // be compared.
            diagram->getLoadSave().setPackageReader(vnsPackageReader::getPackageReader(vnsvString(u"loaded.vnx"), true));
        }
        return diagram;
    }

    vntest::ScopedEngineContexts ctx;
    vntest::TempFolder folder;
    ModelRefBlock* block = nullptr;

private:
    std::vector<std::filesystem::path> mPreviousPath;
};

TEST_F(ModelBlockReferencedPackageManagerTest, NoNameAndThePlaceholderAreKeptAndFindNothing)
{
    package("m.vnx");
    // The package "m.vnx" exists, yet neither the empty name nor the default placeholder may lead
    // to a search for a file.
    for (const vnsvString& name : {vnsvString(), mdlref::GetModelRefDefaultModelName()}) {
        // A block is given and the reference is not protected, which is the combination that
        // resolves a real name. The null results below therefore come from the name alone.
        const ModelBlockReferencedPackageManager manager(block, name, false);
        EXPECT_TRUE(manager.getReferencedModelName().equals(name));
        EXPECT_EQ(manager.getModelBlock(), block);
        EXPECT_FALSE(manager.isProtectedModel());
        EXPECT_EQ(manager.getReferencedBD(), nullptr);
        EXPECT_EQ(manager.getPackageReader(), nullptr);
    }
    EXPECT_EQ(vnsFileNameUtils::resolveCount(), 0);
}

TEST_F(ModelBlockReferencedPackageManagerTest, TheTrimmedNameFindsTheLoadedModelWhoseReaderIsHandedOutWithoutOpeningAFile)
{
    package("m.vnx");
    const auto diagram = loaded(u"m");
    // The loaded diagram is found by name, so the results must be the same with a block and
    // without one.
    for (const VNBlock* from : {static_cast<const VNBlock*>(block), static_cast<const VNBlock*>(nullptr)}) {
        // The blanks on both sides and the extension go: " m.vnx " becomes "m", the name of the
        // loaded diagram.
        const ModelBlockReferencedPackageManager manager(from, vnsvString(u" m.vnx "), false);
        EXPECT_EQ(manager.getReferencedModelName().ustring(), u"m");
        EXPECT_EQ(manager.getReferencedBD(), diagram.get());
        EXPECT_EQ(manager.getPackageReader(), diagram->getLoadSave().getPackageReader());
    }
    // "m.vnx" also lies on the search path, so the two zeros show that the loaded diagram's reader
    // comes before the file.
    EXPECT_EQ(vnsPackageReader::openCount(), 0);
    EXPECT_EQ(vnsFileNameUtils::resolveCount(), 0);
    // A tab counts as a blank, the extension matches in capitals too, and ".mdlp" is removed just
    // like ".vnx".
    EXPECT_EQ(ModelBlockReferencedPackageManager(nullptr, vnsvString(), false)
                  .removeMdlExtensionsFromFileName(vnsvString(u"\tm.MDLP "))
                  .ustring(),
              u"m");
}

TEST_F(ModelBlockReferencedPackageManagerTest, AProtectedReferenceIgnoresLoadedModelsAndOpensTheProtectedFile)
{
    package("m.vnx");
    // Both kinds of file exist next to the loaded diagram, so a wrong choice would give a
    // different reader and not merely none.
    const std::filesystem::path sealed = package("m.vnxp");
    const auto diagram = loaded(u"m");
    const ModelBlockReferencedPackageManager manager(block, vnsvString(u"m.vnxp"), true);
    EXPECT_TRUE(manager.isProtectedModel());
    EXPECT_EQ(manager.getReferencedModelName().ustring(), u"m");
    EXPECT_EQ(manager.getReferencedBD(), nullptr);
    // An assertion that stops the test, because the lines below use the pointer.
    ASSERT_NE(manager.getPackageReader(), nullptr);
    EXPECT_TRUE(manager.getPackageReader()->isOpen());
    EXPECT_EQ(manager.getPackageReader()->getFileName().ustring(), fileText(sealed).ustring());
    // The part holds the name of its file, so this text can't come from "m.vnx".
    EXPECT_EQ(manager.getPackageReader()->readPart(kNotes.getPartName(), 100), "m.vnxp");
    // The manager was asked for its reader four times above but opened the file once, so it keeps
    // the reader between calls.
    EXPECT_EQ(vnsPackageReader::openCount(), 1);
}

TEST_F(ModelBlockReferencedPackageManagerTest, ALoadedModelThatWithholdsItsReaderHasItsFileOpenedForABlock)
{
    const std::filesystem::path file = package("m.vnx");
    const auto diagram = loaded(u"m");
    // The diagram still has a reader in its load/save record; the flag alone keeps the manager
    // from handing it out.
    diagram->getLoadSave().flags |= vnBlockDiagramLoadSave::FLAG_PACKAGE_READER_WITHHELD;
    {
        const ModelBlockReferencedPackageManager manager(block, vnsvString(u"m"), false);
        EXPECT_EQ(manager.getReferencedBD(), diagram.get());
        ASSERT_NE(manager.getPackageReader(), nullptr);
        // The reader has to be a different object from the diagram's own, opened on "m.vnx" in the
        // folder.
        EXPECT_NE(manager.getPackageReader(), diagram->getLoadSave().getPackageReader());
        EXPECT_EQ(manager.getPackageReader()->getFileName().ustring(), fileText(file).ustring());
        EXPECT_EQ(vnsPackageReader::openCount(), 1);
    }
    // Without a block nothing is resolved.
    const ModelBlockReferencedPackageManager noBlock(nullptr, vnsvString(u"m"), false);
    // Finding the diagram needs no block; only the step to a file does, so this manager ends with
    // a diagram and no reader.
    EXPECT_EQ(noBlock.getReferencedBD(), diagram.get());
    EXPECT_EQ(noBlock.getPackageReader(), nullptr);
    // A loaded model without a reader is resolved the same way.
    const auto bare = loaded(u"n", false);
    package("n.vnx");
    // The pointer is only compared with null, since the temporary manager ends with this
    // statement.
    EXPECT_NE(ModelBlockReferencedPackageManager(block, vnsvString(u"n"), false).getPackageReader(), nullptr);
}

TEST_F(ModelBlockReferencedPackageManagerTest, WithoutALoadedModelOnlyABlockResolvesTheFile)
{
    package("m.vnx");
    // The file is there, but without a block neither an ordinary nor a protected reference starts
    // a search, as the count below confirms.
    EXPECT_EQ(ModelBlockReferencedPackageManager(nullptr, vnsvString(u"m"), false).getPackageReader(), nullptr);
    EXPECT_EQ(ModelBlockReferencedPackageManager(nullptr, vnsvString(u"m"), true).getPackageReader(), nullptr);
    EXPECT_EQ(vnsFileNameUtils::resolveCount(), 0);
    const ModelBlockReferencedPackageManager manager(block, vnsvString(u"m"), false);
    EXPECT_EQ(manager.getReferencedBD(), nullptr);
    ASSERT_NE(manager.getPackageReader(), nullptr);
    EXPECT_EQ(manager.getPackageReader()->readPart(kNotes.getPartName(), 100), "m.vnx");
    // The ordinary reference resolves the model file only; a protected one the protected model only.
    EXPECT_EQ(ModelBlockReferencedPackageManager(block, vnsvString(u"m"), true).getPackageReader(), nullptr);
    EXPECT_EQ(ModelBlockReferencedPackageManager(block, vnsvString(u"missing"), false).getPackageReader(), nullptr);
}

TEST_F(ModelBlockReferencedPackageManagerTest, AFileWhoseReaderCannotBeOpenedLeavesNoReaderAndNoError)
{
    // Both files exist under the right names, so what fails is opening their content and not
    // finding them.
    vntest::writeFile(folder / "junk.vnx", "no package");
    vntest::writeFile(folder / "junk.vnxp", "");
    // The flag picks the file: false leads to "junk.vnx" with its plain text, true to the empty
    // "junk.vnxp".
    for (const bool isProtected : {false, true}) {
        // A pointer lets the construction run inside the no-throw check while the manager stays
        // usable after it.
        std::unique_ptr<ModelBlockReferencedPackageManager> manager;
        EXPECT_NO_THROW(manager = std::make_unique<ModelBlockReferencedPackageManager>(block, vnsvString(u"junk"), isProtected));
        EXPECT_EQ(manager->getPackageReader(), nullptr) << isProtected;
        EXPECT_EQ(manager->getReferencedModelName().ustring(), u"junk");
    }
    // An attempt that fails is not counted as an opened reader.
    EXPECT_EQ(vnsPackageReader::openCount(), 0);
}

} // namespace
