/*
 * Writes small packages into a temporary folder and reads them back, to pin down how the package
 * writer and reader treat parts, files and errors. A writer gathers parts that are written,
 * carried over from the existing file or left out, and nothing reaches the disk until commit. A
 * reader must be opened before its parts can be read, and it reports failures by message
 * identifiers, which the tests compare. One test also opens the result through the general package
 * layer, so the file is not judged only by the reader that belongs to the writer.
 */
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"

#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"
#include "tests/platform/modeling/support/RawZip.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Goes from the path's narrow string to UTF-16, the form in which the writer and reader take file
// names.
vnsvString fileText(const std::filesystem::path& p)
{
    return vnsvString(fl::i18n::to_ustring(p.string()));
}

// The texts are part name, source part name, content type, relationship type and identifier, in
// that order. The tests do not write the source part named here, yet the read-back test finds this
// part's relationship on the package itself.
const vnsPartDefinition kInfo(vnsvString(u"/vantric/info.json"), vnsvString(u"/vantric/blockdiagram.xml"),
                              vnsvString(u"application/vnd.test.info+json"), vnsvString(u"http://example.test/info"),
                              vnsvString(u"info"));
const vnsPartDefinition kNotes(vnsvString(u"/vantric/notes.txt"), vnsvString(), vnsvString(u"text/plain"),
                               vnsvString(u"http://example.test/notes"), vnsvString(u"notes"));

// open() throws for a file that is no package, so the refusal cases below can use this helper both
// to reach a part and to provoke the error.
std::unique_ptr<vnsPackageReader> openReader(const std::filesystem::path& file)
{
    std::unique_ptr<vnsPackageReader> reader = vnsPackageReader::getPackageReader(fileText(file), true);
    reader->open();
    return reader;
}

// Passes only if run throws a message exception with exactly this identifier. A normal return is
// recorded as a failure, and an exception of another type leaves the helper and fails the test
// through the framework.
void expectError(const std::function<void()>& run, const char* id)
{
    try {
        run();
        ADD_FAILURE() << "no exception";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_error_id(), id) << e.what();
    }
}

class ModelFilePackage : public ::testing::Test {
protected:
    void writeInfoAndNotes(const std::string& info, const std::string& notes)
    {
        // Replaces the whole file in one commit, so a test starts from a package holding exactly
        // these two parts.
        vnsPackageWriter writer(fileText(file));
        vnsPackageHelper::writer::partFromString(writer, kInfo, info);
        vnsPackageHelper::writer::partFromString(writer, kNotes, notes);
        writer.commit();
    }

    vntest::TempFolder folder;
    // Initialised from folder, so folder has to stay declared above it.
    std::filesystem::path file = folder / "m.vnx";
};

TEST(PartDefinition, HoldsItsFiveTextsInOrder)
{
    EXPECT_EQ(kInfo.getPartName().ustring(), u"/vantric/info.json");
    EXPECT_EQ(kInfo.getSourcePartName().ustring(), u"/vantric/blockdiagram.xml");
    EXPECT_EQ(kInfo.getContentType().ustring(), u"application/vnd.test.info+json");
    EXPECT_EQ(kInfo.getRelationshipType().ustring(), u"http://example.test/info");
    EXPECT_EQ(kInfo.getId().ustring(), u"info");
    const vnsPartDefinition& bd = vnsContainerSupport::getBlockDiagramPartDefinition();
    EXPECT_EQ(bd.getPartName().ustring(), u"/vantric/blockdiagram.xml");
    // The same object comes back on each call, so callers may keep the reference.
    EXPECT_EQ(&bd, &vnsContainerSupport::getBlockDiagramPartDefinition());
}

TEST_F(ModelFilePackage, WritesNothingBeforeCommitAndReadsBackEveryPart)
{
    {
        vnsPackageWriter writer(fileText(file));
        vnsPackageHelper::writer::partFromString(writer, kInfo, "{\"a\": 1}");
        vnsPackageHelper::writer::partFromString(writer, kNotes, "first");
        vnsPackageHelper::writer::partFromString(writer, kNotes, "second"); // replaces
        // The parts have been handed over, but the target file does not appear until commit.
        EXPECT_FALSE(std::filesystem::exists(file));
        writer.commit();
        EXPECT_TRUE(writer.isCommitted());
    }
    const auto reader = openReader(file);
    EXPECT_TRUE(reader->hasPart(kInfo.getPartName()));
    EXPECT_EQ(vnsPackageHelper::reader::partToString(*reader, kInfo.getPartName()), "{\"a\": 1}");
    EXPECT_EQ(vnsPackageHelper::reader::partToString(*reader, kNotes.getPartName()), "second");
    EXPECT_EQ(reader->getFileName(), fileText(file));

    // A conforming package: content types and one relationship per part.
    opc::zippackage::ZipPhysicalPackage physical(file.u16string(), true);
    // The package works on the physical package above, which is declared first and so outlives it.
    opc::model::Package package(physical);
    package.open(opc::interfaces::OPEN_READ);
    EXPECT_EQ(package.getPart(opc::model::PartName(u"/vantric/info.json")).getContentType().toString(),
              u"application/vnd.test.info+json");
    const auto rels = package.getRelationshipsByType(u"http://example.test/info");
    ASSERT_EQ(rels.size(), 1U);
    EXPECT_EQ(rels[0].getId(), u"info");
    EXPECT_EQ(rels[0].getTargetPartName().toString(), u"/vantric/info.json");
}

TEST_F(ModelFilePackage, CarriesAPartOverByteForByteOrSaysItCannot)
{
    writeInfoAndNotes("old info", "old notes");
    {
        // The writer's target is the file that already exists, and that file is the source from
        // which parts are carried over.
        vnsPackageWriter writer(fileText(file));
        EXPECT_TRUE(writer.carryOverPart(kInfo));
        const vnsPartDefinition missing(vnsvString(u"/vantric/none.json"), vnsvString(), vnsvString(u"text/plain"),
                                        vnsvString(u"http://example.test/none"), vnsvString(u"none"));
        // A part that the old file does not have is reported as false, not by throwing, so a
        // caller can go on and write the part anew.
        EXPECT_FALSE(writer.carryOverPart(missing));
        vnsPackageHelper::writer::partFromString(writer, kNotes, "new notes");
        writer.commit();
    }
    const auto reader = openReader(file);
    EXPECT_EQ(vnsPackageHelper::reader::partToString(*reader, kInfo.getPartName()), "old info");
    EXPECT_EQ(vnsPackageHelper::reader::partToString(*reader, kNotes.getPartName()), "new notes");

    // Nothing to carry from a missing file or from one that is no package.
    vnsPackageWriter nowhere(fileText(folder / "new.vnx"));
    // Both a target that does not exist yet and a target that is not an archive give false here.
    // Opening a reader on either kind of file throws instead.
    EXPECT_FALSE(nowhere.carryOverPart(kInfo));
    vntest::writeFile(folder / "junk.vnx", "no zip");
    vnsPackageWriter junk(fileText(folder / "junk.vnx"));
    EXPECT_FALSE(junk.carryOverPart(kInfo));
}

TEST_F(ModelFilePackage, LeavingOutDropsThePartAndTheRelationship)
{
    writeInfoAndNotes("info", "notes");
    {
        vnsPackageWriter writer(fileText(file));
        EXPECT_TRUE(writer.carryOverPart(kInfo));
        EXPECT_TRUE(writer.carryOverPart(kNotes));
        // Leaving a part out undoes the carry-over made just before; hasPart answers for what the
        // writer would save, not for the old file.
        writer.leaveOutPart(kInfo);
        EXPECT_FALSE(writer.hasPart(kInfo.getPartName()));
        writer.commit();
    }
    const auto reader = openReader(file);
    EXPECT_FALSE(reader->hasPart(kInfo.getPartName()));
    EXPECT_TRUE(reader->hasPart(kNotes.getPartName()));
}

TEST_F(ModelFilePackage, AnAbandonedOrFailedSaveLeavesTheFileAsItWas)
{
    writeInfoAndNotes("info", "notes");
    // The raw bytes are kept, since comparing parts alone would miss a file that was rewritten
    // with equal content.
    const std::string before = vntest::readFile(file);
    {
        vnsPackageWriter writer(fileText(file));
        // This writer goes out of scope without commit, which drops the change.
        vnsPackageHelper::writer::partFromString(writer, kInfo, "changed");
    }
    EXPECT_EQ(vntest::readFile(file), before);
    vnsPackageWriter writer(fileText(file));
    vnsPackageHelper::writer::partFromString(writer, kInfo, "changed");
    // Makes the next commit in the package layer fail, so the error path runs without a real disk
    // fault.
    opc::zippackage::testing::failNextCommit();
    expectError([&] { writer.commit(); }, "Vantric:ModelFile:CannotWrite");
    EXPECT_FALSE(writer.isCommitted());
    EXPECT_EQ(vntest::readFile(file), before);
    // The writer still exists at this point, yet the folder holds only the original file: a failed
    // commit leaves no temporary file behind.
    EXPECT_EQ(folder.listing(), (std::set<std::string>{"m.vnx"}));
}

TEST_F(ModelFilePackage, RefusesWhatIsNoPackageAndPartsItCannotGive)
{
    // The info part is exactly ten characters long, which the size checks rely on: a limit of 9 is
    // refused and a limit of 10 reads it whole.
    writeInfoAndNotes("0123456789", "notes");
    const std::string good = vntest::readFile(file);
    namespace rz = vntest::rawzip;
    // The lambdas hold references to the fixture and to good, and they run in the loop below while
    // both still exist.
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* id;
    };
    const Case cases[] = {
        {"a missing file", [&] { openReader(folder / "missing.vnx"); }, "Vantric:ModelFile:NotAPackage"},
        {"no archive",
         [&] {
             vntest::writeFile(folder / "text.vnx", "plain text");
             openReader(folder / "text.vnx");
         },
         "Vantric:ModelFile:NotAPackage"},
        {"a truncated archive",
         [&] {
             // A zip archive keeps its directory at the end and closes it with a record of at
             // least 22 bytes, so dropping the last 10 bytes makes that record incomplete.
             vntest::writeFile(folder / "cut.vnx", good.substr(0, good.size() - 10));
             openReader(folder / "cut.vnx");
         },
         "Vantric:ModelFile:NotAPackage"},
        {"an archive without a content-type map",
         [&] {
             // A valid zip archive, but without the content-type map that a package must have.
             vntest::writeFile(folder / "bare.vnx", rz::build({rz::Entry("vantric/a.bin", "x")}));
             openReader(folder / "bare.vnx");
         },
         "Vantric:ModelFile:NotAPackage"},
        {"a part whose data is shorter than stated",
         [&] {
             // The entry holds three bytes but states a size of 100. The archive still opens, and
             // the mismatch is reported only when the part is read.
             vntest::writeFile(folder / "short.vnx",
                               rz::build({rz::Entry("[Content_Types].xml", rz::contentTypes()),
                                          rz::Entry("vantric/a.bin", "abc", 0, 100)}));
             vnsPackageHelper::reader::partToString(*openReader(folder / "short.vnx"), vnsvString(u"/vantric/a.bin"));
         },
         "Vantric:ModelFile:PartUnreadable"},
        {"a missing part",
         [&] { vnsPackageHelper::reader::partToString(*openReader(file), vnsvString(u"/vantric/none.json")); },
         "Vantric:ModelFile:PartMissing"},
        {"a part larger than asked for",
         [&] { openReader(file)->readPart(kInfo.getPartName(), 9); }, "Vantric:ModelFile:PartTooLarge"},
        {"a reader that is not open",
         [&] { vnsPackageReader::getPackageReader(fileText(file), true)->readPart(kInfo.getPartName(), 100); },
         "Vantric:ModelFile:PackageNotOpen"},
        {"a part name that is none",
         [&] {
             // The part name climbs out of its folder and is refused by writePart itself, before
             // any commit.
             vnsPackageWriter w(fileText(folder / "w.vnx"));
             w.writePart(vnsPartDefinition(vnsvString(u"../escape.json"), vnsvString(), vnsvString(u"text/plain"),
                                           vnsvString(u"x"), vnsvString(u"x")),
                         "");
         },
         "Vantric:ModelFile:InvalidPartName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectError(c.run, c.id);
    }
    // A part of exactly the size asked for is read whole.
    EXPECT_EQ(openReader(file)->readPart(kInfo.getPartName(), 10), "0123456789");
}

TEST_F(ModelFilePackage, LooksPartNamesUpInTheArchiveOnly)
{
    writeInfoAndNotes("info", "notes");
    // A real file next to the package, so a look-up that treated the part name as a path on disk
    // would find it.
    vntest::writeFile(folder / "outside.json", "outside");
    const auto reader = openReader(file);
    for (const char16_t* name : {u"../outside.json", u"/../outside.json", u"outside.json", u"", u"/vantric/"}) {
        EXPECT_FALSE(reader->hasPart(vnsvString(name)));
    }
    // hasPart on an unopened reader just answers false, while readPart in the same state raises
    // PackageNotOpen.
    EXPECT_FALSE(vnsPackageReader::getPackageReader(fileText(file), true)->hasPart(kInfo.getPartName())); // not open
    EXPECT_TRUE(reader->hasPart(vnsvString(u"/VANTRIC/INFO.JSON"))); // part names ignore ASCII case
}

} // namespace
