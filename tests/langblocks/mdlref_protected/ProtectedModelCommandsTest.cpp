// The protected-model commands: argument counts are checked before anything is opened, the release
// question compares exact texts, the reading commands answer from the package, the edits are
// refused (untouched) for a protected model that cannot be used on this platform and are all or
// nothing otherwise, and the simulation target is unpacked only from a trusted folder.

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref_protected/ProtectedModelCommands.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"
#include "tests/langblocks/mdlref_packaged/CacheTestSupport.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"

#include <gtest/gtest.h>

using namespace prottest;
using cachetest::call;
using cachetest::str;
using pkgtest::raisedBy;
using pkgtest::text;

namespace {

// The edits and the platform check return this identifier in a diagnostic; they do not throw it.
// Tests therefore read it from the call's result and not through raisedBy.
const std::string kWrongPlatform = "Vantric:protectedModel:protectedModelNatxWrongPlatformSim";
// The same relationship name and year that the commands receive as character arrays, in the form a
// direct call on the reader takes.
const vnsvString kTarget(u"modelReferenceSimTarget");
const vnsvString kYear(u"2012");

// Fixture that writes small protected packages into a temporary "models" folder and plays the
// numeric product that supplies passwords, the cache folder and the checksum of global variables.
// Tests change those answers between calls to turn a permitted command into a refused one, with
// the package itself left alone.
class ProtectedModelCommandsTest : public ::testing::Test {
protected:
    ProtectedModelCommandsTest() : tmp(dir.path() / "tmp")
    {
        product.cacheFolder = (dir.path() / "cache").string();
        // The starting answers are the right passwords. Tests that need a wrong one overwrite the
        // entry and put the old value back before they go on to a step that has to succeed.
        product.modifyPasswords["child"] = "modify";
        product.relationshipPasswords["child/modelReferenceSimTarget"] = "simulate";
        writeExtraInformation(dir.path() / "build/extra.dvf", {{"modelName", textValue("child")},
                                                               {"modes", textValue("Accelerator")},
                                                               {"webview", logicalValue(false)},
                                                               {"vnprjVersion", textValue("4.0")}});
        // Created empty, which lets a test show that rejected calls left no file behind.
        fs::create_directories(dir.path() / "models");
        mdlref::setTrustedProtectedModelFolders({text(dir.path() / "models")});
    }
    // Resets a setting that outlives the fixture, so the next test does not start with the path of
    // a deleted folder.
    ~ProtectedModelCommandsTest() override { mdlref::setTrustedProtectedModelFolders({}); }

    // The text names its platform, so a file that is read back shows which target it came from.
    static std::string targetBytes(const std::string& platform) { return "target for " + platform; }

    // The parts of one relationship type share its password and vector.
    ProtectedPart targetPart(const std::string& platform, const std::string& tag = "") const
    {
        const fs::path b = dir.path() / "build";
        const std::string name = "child_msf." + platform + tag;
        vntest::writeFile(b / name, targetBytes(platform) + tag);
        vntest::writeFile(b / (name + ".enc"), keyedXor(targetBytes(platform) + tag, "simulate", "iv-sim"));
        return {b / name, b / (name + ".enc"), "/modelReferenceSimTarget/" + platform + "/child_msf." + platform,
                "modelReferenceSimTarget", {{"platform", platform}}};
    }

    // The first field repeats the part name that targetPart builds, and the hash and vector belong
    // to the password and vector used there. A change on one side needs the same change on the
    // other.
    static ProtectedRelationship targetRelationship(const std::string& platform)
    {
        return {"/modelReferenceSimTarget/" + platform + "/child_msf." + platform, "2012", "modelReferenceSimTarget",
                fakeHash("simulate"), "iv-sim"};
    }

    static matrix::unique_dxarray_ptr creator()
    {
        const char* fields[] = {"Modes", "isModifyEncrypted"};
        dxArray* properties = dxCreateStructMatrix(1, 1, 2, fields);
        dxSetField(properties, 0, "Modes", dxCreateString("Accelerator"));
        dxSetField(properties, 0, "isModifyEncrypted", dxCreateLogicalScalar(true));
        return matrix::unique_dxarray_ptr(
            dxCreateObjectArray("Vantric.ModelReference.ProtectedModel.Creator", properties));
    }

    // "models/child.vnxp" written by the writer with simulation targets for the platforms.
    fs::path writeModel(const std::vector<std::string>& platforms) const
    {
        std::vector<ProtectedPart> parts{{dir.path() / "build/extra.dvf", {}, "/info/extraInformation.dvf",
                                          "extraInformation", {}}};
        std::vector<ProtectedRelationship> relationships{{"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}};
        // Both lists grow together, so each part has its relationship row.
        for (const std::string& p : platforms) {
            parts.push_back(targetPart(p));
            relationships.push_back(targetRelationship(p));
        }
        auto record = std::make_shared<vnsGraphicalInterface>();
        record->modelVersion = vnsvString(u"1.2");
        const fs::path file = dir.path() / "models/child.vnxp";
        // Kept in named variables because the writer receives only their raw pointers and uses
        // them until createOPC is done.
        const auto partArray = protectedPartsArray(parts);
        const auto relationshipArray = protectedRelationshipsArray(relationships);
        const auto c = creator();
        mdlref::ProtectedModelOPCWriter(vnsvString(u"child"), text(file), partArray.get(), relationshipArray.get(),
                                        std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(u"child"), record),
                                        nullptr, c.get())
            .createOPC();
        return file;
    }

    std::vector<vnsvString> platformsOf(const fs::path& file) const
    {
        // A new reader for each question, gone at the end of the statement, so the list comes from
        // the current file and not from one opened before an edit.
        return mdlref::ProtectedModelOPCReader(text(file)).getSimTargetPlatforms();
    }

    // Declaration order matters here: tmp is initialised from this folder's path and must come
    // after it.
    vntest::TempFolder dir;
    ScopedTmpdir tmp;
    FakeProduct product;
    // Declared before the fake function that reads it, so it is built earlier and destroyed later
    // than that function.
    std::string variableChecksum; // what the numeric product answers for the global variables
    interp::ScopedFunction targets{"getSupportedTargetsStr", [](int, dxArray** out, int, const dxArray* const*) {
                                       out[0] = dxCreateString("ert");
                                   }};
    // Captures the fixture and reads the text at the time of each call, which lets a test change
    // the answer while a reader is already open.
    interp::ScopedFunction vnprivate{"vnprivate", [this](int, dxArray** out, int, const dxArray* const*) {
                                         out[0] = dxCreateString(variableChecksum.c_str());
                                     }};
};

// Needed beside dxIsLogicalScalarTrue, which is also false for a value that is not logical. Only
// both together tell a real logical false from an answer of the wrong type.
bool isLogicalScalar(const dxArray* a)
{
    return dxIsLogical(a) && dxGetNumberOfElements(a) == 1;
}

// How a command may be called: outputs is the largest number that may be asked for, inputs the
// exact number it needs. The name only labels failure messages.
struct CommandRow {
    const char* name;
    cachetest::Command command;
    int outputs;
    int inputs;
};

// Built on the first call and kept for the rest of the run. A new command needs a row here to be
// covered by the count test.
const std::vector<CommandRow>& commandTable()
{
    static const std::vector<CommandRow> rows{
        {"drx_is_protected_model_from_this_vantric_version", mdlref::drx_is_protected_model_from_this_vantric_version, 1, 1},
        {"drx_get_protected_model_version", mdlref::drx_get_protected_model_version, 1, 1},
        {"drx_do_passwords_match", mdlref::drx_do_passwords_match, 1, 3},
        {"drx_is_relationship_encrypted", mdlref::drx_is_relationship_encrypted, 1, 3},
        {"drx_do_passwords_match_for_modify", mdlref::drx_do_passwords_match_for_modify, 1, 1},
        {"drx_get_protected_model_extra_information", mdlref::drx_get_protected_model_extra_information, 1, 1},
        {"drx_write_parts_in_relationship_to_dir", mdlref::drx_write_parts_in_relationship_to_dir, 0, 4},
        {"drx_run_consistency_checks", mdlref::drx_run_consistency_checks, 0, 1},
        {"drx_run_consistency_checks_no_platform", mdlref::drx_run_consistency_checks_no_platform, 0, 1},
        {"drx_delete_parts_in_relationship", mdlref::drx_delete_parts_in_relationship, 0, 4},
        {"drx_replace_relationship", mdlref::drx_replace_relationship, 0, 6},
        {"drx_replace_information", mdlref::drx_replace_information, 0, 4},
        {"drx_add_relationships_and_parts", mdlref::drx_add_relationships_and_parts, 0, 4},
    };
    return rows;
}

} // namespace

// Each command is called with one input too few, one too many and one output too many. The
// diagnostic must be about the count in each case, although the file named does not exist, which
// shows that counting comes before opening.
TEST_F(ProtectedModelCommandsTest, WrongCountsReturnTheCountDiagnosticAndOpenNothing)
{
    // Every input names a file that is not there: opening it would raise or give another diagnostic.
    const auto missing = str(dir.path() / "models/missing.vnxp");
    for (const CommandRow& row : commandTable()) {
        // Parentheses select the constructor that repeats one pointer a given number of times. A
        // command with one input gets an empty list here and two entries in the next;
        // drx_replace_relationship gets five and seven.
        const std::vector<const dxArray*> fewer(static_cast<std::size_t>(row.inputs - 1), missing.get());
        const std::vector<const dxArray*> more(static_cast<std::size_t>(row.inputs + 1), missing.get());
        const std::vector<const dxArray*> right(static_cast<std::size_t>(row.inputs), missing.get());
        const cachetest::Result tooFew = call(row.command, row.outputs, fewer);
        EXPECT_EQ(tooFew.id(), "Vantric:General:WrongNumberOfInputArguments") << row.name;
        EXPECT_EQ(tooFew.output, nullptr) << row.name;
        EXPECT_EQ(call(row.command, row.outputs, more).id(), "Vantric:General:WrongNumberOfInputArguments")
            << row.name;
        // The inputs are right this time, so the output count alone is wrong. For a command
        // without outputs this asks for one.
        const cachetest::Result tooMany = call(row.command, row.outputs + 1, right);
        EXPECT_EQ(tooMany.id(), "Vantric:General:TooManyOutputArguments") << row.name;
        EXPECT_EQ(tooMany.output, nullptr) << row.name;
    }
    // No package, not even a temporary one, was created, and the next line shows that no password
    // hash was asked for either.
    EXPECT_TRUE(fs::is_empty(dir.path() / "models"));
    EXPECT_EQ(product.hashCalls, 0);
}

// Writes one package for each release text and asks both release commands about it. The yes-or-no
// answer must follow a comparison of characters, and the version command must return the stored
// text unchanged.
TEST_F(ProtectedModelCommandsTest, ThisReleaseMeansTheExactReleaseText)
{
    const std::string current = fl::i18n::to_string(vnsVantricVersions::getCurrentReleaseName().ustring());
    // These two variants would pass a numeric comparison. If the release were 9.1, "9.1 " and
    // "09.1" would both read as the number 9.1, yet neither is the same text.
    std::string trailing = current;
    trailing += " ";
    std::string leadingZero = "0";
    leadingZero += current;
    const struct {
        std::string release;
        bool same;
    } cases[] = {{current, true}, {trailing, false}, {leadingZero, false}, {"2016.1", false}, {"", false}};
    mdlref::ProtectedModelOPCHelper helper;
    for (const auto& c : cases) {
        const fs::path file = dir.path() / "models/child.vnxp";
        // Written directly and not through writeModel, because the release text has to be chosen
        // here. Each round uses the same path, so the commands below see the package of the
        // current case.
        writeProtectedPackage(file, {{dir.path() / "build/extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}}},
                              {{"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}}, c.release, "1.0",
                              helper);
        const auto f = str(file);
        const cachetest::Result same = call(mdlref::drx_is_protected_model_from_this_vantric_version, 1, {f.get()});
        EXPECT_EQ(same.diagnostic, nullptr) << c.release;
        ASSERT_NE(same.output, nullptr) << c.release;
        // Checked before the value, since an answer of another type would otherwise pass for false
        // in the four cases that expect it.
        EXPECT_TRUE(isLogicalScalar(same.output.get())) << c.release;
        EXPECT_EQ(dxIsLogicalScalarTrue(same.output.get()), c.same) << "'" << c.release << "'";
        const cachetest::Result version = call(mdlref::drx_get_protected_model_version, 1, {f.get()});
        ASSERT_NE(version.output, nullptr) << c.release;
        // Compares the whole text, so a dropped trailing space or a zero stripped from the front
        // would show.
        EXPECT_EQ(argText(version.output.get()), c.release);
    }
}

// Asks one package everything the reading commands can answer, first with the right passwords and
// then with wrong ones. The package is not changed in between, so a different answer can come only
// from the fake product.
TEST_F(ProtectedModelCommandsTest, ReadingCommandsAnswerFromThePackage)
{
    const fs::path file = writeModel({"linuxx64"});
    const auto f = str(file);
    const auto target = str(std::string("modelReferenceSimTarget"));
    const auto extra = str(std::string("extraInformation"));
    const auto year = str(std::string("2012"));
    // Returns the command's answer after checking that it is a single logical value without a
    // diagnostic. It uses EXPECT because the ASSERT macros need a function that returns nothing;
    // with no output it records a failure and returns false.
    const auto logical = [&](cachetest::Command command, const std::vector<const dxArray*>& inputs) {
        const cachetest::Result r = call(command, 1, inputs);
        EXPECT_EQ(r.diagnostic, nullptr);
        EXPECT_TRUE(r.output != nullptr && isLogicalScalar(r.output.get()));
        return r.output != nullptr && dxIsLogicalScalarTrue(r.output.get());
    };
    EXPECT_TRUE(logical(mdlref::drx_is_relationship_encrypted, {f.get(), target.get(), year.get()}));
    // The extra information was stored without an enciphered file, so the command must tell two
    // relationships of the same package and year apart.
    EXPECT_FALSE(logical(mdlref::drx_is_relationship_encrypted, {f.get(), extra.get(), year.get()}));
    EXPECT_TRUE(logical(mdlref::drx_do_passwords_match, {f.get(), target.get(), year.get()}));
    EXPECT_TRUE(logical(mdlref::drx_do_passwords_match_for_modify, {f.get()}));
    // Replaced after both questions were answered with yes. The commands have to ask the product
    // again, as an earlier match that was remembered would still say yes.
    product.relationshipPasswords["child/modelReferenceSimTarget"] = "guess";
    product.modifyPasswords["child"] = "guess";
    EXPECT_FALSE(logical(mdlref::drx_do_passwords_match, {f.get(), target.get(), year.get()}));
    EXPECT_FALSE(logical(mdlref::drx_do_passwords_match_for_modify, {f.get()}));
    // Put back because writing the target out below has to decipher it. The modify password stays
    // wrong, which does not matter as nothing further down edits the package.
    product.relationshipPasswords["child/modelReferenceSimTarget"] = "simulate";

    const cachetest::Result information = call(mdlref::drx_get_protected_model_extra_information, 1, {f.get()});
    ASSERT_NE(information.output, nullptr);
    EXPECT_TRUE(dxIsA(information.output.get(), "Vantric.ModelReference.ProtectedModel.Information"));
    EXPECT_EQ(argText(dxGetProperty(information.output.get(), 0, "modelName")), "child");

    const auto out = str(dir.path() / "out");
    EXPECT_EQ(call(mdlref::drx_write_parts_in_relationship_to_dir, 0, {f.get(), out.get(), target.get(), year.get()})
                  .diagnostic,
              nullptr);
    // The file lies directly in the output folder: the platform element of its part name does not
    // become a subfolder. Its contents are the plain text, not the enciphered bytes.
    EXPECT_EQ(vntest::readFile(dir.path() / "out/child_msf.linuxx64"), targetBytes("linuxx64"));

    EXPECT_EQ(call(mdlref::drx_run_consistency_checks, 0, {f.get()}).diagnostic, nullptr);
    // A failure of the reader is an exception, not a returned diagnostic.
    const auto missing = str(dir.path() / "models/missing.vnxp");
    EXPECT_ANY_THROW(call(mdlref::drx_get_protected_model_version, 1, {missing.get()}));
}

// The package has targets for win64 and macx64 but none for linuxx64, where the test expects to
// run. Each of the four edits must return the wrong-platform diagnostic and leave the file as it
// was.
TEST_F(ProtectedModelCommandsTest, OnlyOtherPlatformsRefusesEveryEditUntouched)
{
    const fs::path file = writeModel({"win64", "macx64"});
    const std::string before = vntest::readFile(file);
    const auto f = str(file);
    const auto c = creator();
    const auto target = str(std::string("modelReferenceSimTarget"));
    const auto year = str(std::string("2012"));
    // A target that would make the model usable here. Adding it is refused all the same, because
    // the check looks at the package as it stands before the edit.
    const auto parts = protectedPartsArray({targetPart("linuxx64")});
    const auto relationships = protectedRelationshipsArray({targetRelationship("linuxx64")});
    const auto extraParts =
        protectedPartsArray({{dir.path() / "build/extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}}});
    const auto extraRelationships =
        protectedRelationshipsArray({{"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}});

    EXPECT_EQ(call(mdlref::drx_run_consistency_checks, 0, {f.get()}).id(), kWrongPlatform);
    // The same package passes when the platform is left out of the checks, so the platform is the
    // one thing the line above objects to.
    EXPECT_EQ(call(mdlref::drx_run_consistency_checks_no_platform, 0, {f.get()}).diagnostic, nullptr);
    // The fixture's modify password is the right one, so this refusal and those that follow do not
    // come from a lack of permission.
    EXPECT_EQ(call(mdlref::drx_delete_parts_in_relationship, 0, {f.get(), target.get(), year.get(), c.get()}).id(),
              kWrongPlatform);
    EXPECT_EQ(call(mdlref::drx_replace_relationship, 0,
                   {f.get(), target.get(), year.get(), parts.get(), relationships.get(), c.get()})
                  .id(),
              kWrongPlatform);
    EXPECT_EQ(call(mdlref::drx_replace_information, 0, {f.get(), extraParts.get(), extraRelationships.get(), c.get()})
                  .id(),
              kWrongPlatform);
    EXPECT_EQ(call(mdlref::drx_add_relationships_and_parts, 0, {f.get(), parts.get(), relationships.get(), c.get()})
                  .id(),
              kWrongPlatform);
    EXPECT_EQ(vntest::readFile(file), before);
    // An edit that had begun and been dropped could leave a temporary file next to the package;
    // there must be none.
    EXPECT_TRUE(cachetest::temporaryFilesIn(dir.path() / "models").empty());
}

// Takes one package through a replacement that fails, a deletion without permission, a replacement
// that works and a deletion that works. After each failure the bytes must equal the first
// snapshot, so the later steps start from a known file.
TEST_F(ProtectedModelCommandsTest, EditsAreAllOrNothing)
{
    const fs::path file = writeModel({"linuxx64"});
    const auto f = str(file);
    const auto c = creator();
    const auto target = str(std::string("modelReferenceSimTarget"));
    const auto year = str(std::string("2012"));

    // Replacing the relationship with a part that cannot be read: the old target stays.
    std::string before = vntest::readFile(file);
    // The source path does not exist, while the part name is that of the present target. Had the
    // old part been removed before the new one was read, and the result kept, the comparison below
    // would fail.
    const auto broken = protectedPartsArray(
        {{dir.path() / "build/missing.lnx", {}, "/modelReferenceSimTarget/linuxx64/child_msf.linuxx64",
          "modelReferenceSimTarget", {{"platform", "linuxx64"}}}});
    const auto relationships = protectedRelationshipsArray({targetRelationship("linuxx64")});
    EXPECT_EQ(raisedBy([&] {
                  call(mdlref::drx_replace_relationship, 0,
                       {f.get(), target.get(), year.get(), broken.get(), relationships.get(), c.get()});
              }).id,
              "Vantric:protectedModel:CouldNotReadFile");
    EXPECT_EQ(vntest::readFile(file), before);
    EXPECT_EQ(platformsOf(file), std::vector<vnsvString>{vnsvString(u"linuxx64")});

    // Without the modify password nothing is deleted.
    product.modifyPasswords["child"] = "guess";
    // Lack of permission is thrown, unlike the wrong platform, which comes back as a returned
    // diagnostic. Hence raisedBy is used here.
    EXPECT_EQ(raisedBy([&] {
                  call(mdlref::drx_delete_parts_in_relationship, 0, {f.get(), target.get(), year.get(), c.get()});
              }).id,
              "Vantric:protectedModel:protectedModelNoModifyPermission");
    // Still compared with the snapshot taken before the first failed edit, so it covers both
    // failures.
    EXPECT_EQ(vntest::readFile(file), before);

    // The replacement with the password: a new target under the same name.
    product.modifyPasswords["child"] = "modify";
    // The tag gives new contents under the same part name. The platform list would look the same
    // before and after, so the success has to be shown by the bytes written out below.
    const auto parts = protectedPartsArray({targetPart("linuxx64", " v2")});
    EXPECT_EQ(call(mdlref::drx_replace_relationship, 0,
                   {f.get(), target.get(), year.get(), parts.get(), relationships.get(), c.get()})
                  .diagnostic,
              nullptr);
    const auto out = str(dir.path() / "out");
    // The result is not looked at here; a failure would show in the next line, where the written
    // file is read.
    call(mdlref::drx_write_parts_in_relationship_to_dir, 0, {f.get(), out.get(), target.get(), year.get()});
    EXPECT_EQ(vntest::readFile(dir.path() / "out/child_msf.linuxx64"), targetBytes("linuxx64") + " v2");

    EXPECT_EQ(call(mdlref::drx_delete_parts_in_relationship, 0, {f.get(), target.get(), year.get(), c.get()})
                  .diagnostic,
              nullptr);
    // The package can still be opened after its last target is gone and reports an empty list of
    // platforms.
    EXPECT_TRUE(platformsOf(file).empty());
    // For a relationship that is no longer there, the reader answers false and does not throw.
    EXPECT_FALSE(mdlref::ProtectedModelOPCReader(text(file)).isRelationshipEncrypted(kTarget, kYear));
}

// The command writes the deciphered target only where the unpacking would: from a package outside
// the trusted folders it is refused, into any folder (the engine's cache folder too), and nothing
// appears there.
TEST_F(ProtectedModelCommandsTest, WritingARelationshipOutIsRefusedForAnUntrustedPackage)
{
    // Made in the listed folder and then copied byte for byte, with the same file name. The
    // location is the only difference between the refused package and the accepted one.
    const fs::path made = writeModel({"linuxx64"});
    const fs::path file = dir.path() / "downloads/child.vnxp";
    fs::create_directories(file.parent_path());
    fs::copy_file(made, file);
    const auto f = str(file);
    const auto target = str(std::string("modelReferenceSimTarget"));
    const auto year = str(std::string("2012"));
    // The cache folder comes first because it is where the unpacking puts targets; choosing it as
    // the destination must not get round the check on the package's location.
    for (const fs::path& folder : {dir.path() / "cache", dir.path() / "out"}) {
        SCOPED_TRACE(folder.string());
        const auto out = str(folder);
        EXPECT_EQ(raisedBy([&] {
                      call(mdlref::drx_write_parts_in_relationship_to_dir, 0, {f.get(), out.get(), target.get(), year.get()});
                  }).id,
                  "Vantric:protectedModel:ProtectedModelTargetNotTrusted");
        EXPECT_FALSE(fs::exists(folder / "child_msf.linuxx64"));
        // The refusal may leave the folder uncreated or empty; both are accepted, but no file of
        // any name may be in it.
        EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));
    }
    // The same package from the trusted folder is written out.
    const auto trustedFile = str(made);
    // One of the two folders refused above, so its acceptance now depends on where the package
    // lies and not on the destination.
    const auto out = str(dir.path() / "out");
    EXPECT_EQ(call(mdlref::drx_write_parts_in_relationship_to_dir, 0, {trustedFile.get(), out.get(), target.get(), year.get()})
                  .diagnostic,
              nullptr);
    EXPECT_EQ(vntest::readFile(dir.path() / "out/child_msf.linuxx64"), targetBytes("linuxx64"));
}

// Tries the unpacking with one open reader under three conditions: a folder that is not on the
// list, changed global variables, and neither. Only the last may create the cached file, and the
// earlier refusals must not spoil the reader for it.
TEST_F(ProtectedModelCommandsTest, UnpackWritesTheTargetOnlyFromATrustedFolder)
{
    // Two targets, so the unpacking also has to pick the one for the running platform.
    const fs::path file = writeModel({"linuxx64", "win64"});
    const fs::path cached = dir.path() / "cache/child_msf.linuxx64";
    {
        mdlref::ProtectedModelOPCReader reader(text(file));
        // The list changes after the reader was opened from a folder that was on it. The refusal
        // shows that the location is checked against the list in force when the target is
        // unpacked.
        mdlref::setTrustedProtectedModelFolders({text(dir.path() / "elsewhere")});
        EXPECT_EQ(raisedBy([&] { mdlref::unpackProtectedModelSimTargetForThisPlatformIfNeeded(reader, false); }).id,
                  "Vantric:protectedModel:ProtectedModelTargetNotTrusted");
        EXPECT_FALSE(fs::exists(cached));

        mdlref::setTrustedProtectedModelFolders({text(dir.path() / "models")});
        // With the folder back on the list, the product's answer is now the only obstacle. It
        // differs from the one in force when the package was written, and the new identifier shows
        // that a different check stopped the call.
        variableChecksum = "changed";
        EXPECT_EQ(raisedBy([&] { mdlref::unpackProtectedModelSimTargetForThisPlatformIfNeeded(reader, false); }).id,
                  "Vantric:protectedModel:protectedModelGlobalVariablesChanged");
        EXPECT_FALSE(fs::exists(cached));

        // Returns the answer to what it was while the package was written, so the same call can go
        // through.
        variableChecksum.clear();
        mdlref::unpackProtectedModelSimTargetForThisPlatformIfNeeded(reader, false);
        EXPECT_EQ(vntest::readFile(cached), targetBytes("linuxx64"));
    }
    // With the code-generation flag the code-generation target is asked for, which this package lacks.
    mdlref::ProtectedModelOPCReader reader(text(file));
    // The simulation target unpacked above is already in the cache, but it does not stand in for
    // the one asked for here: the call still fails, with the identifier for a changed or corrupted
    // package.
    EXPECT_EQ(raisedBy([&] { mdlref::unpackProtectedModelSimTargetForThisPlatformIfNeeded(reader, true); }).id,
              "Vantric:protectedModel:protectedModelChangedOrCorrupted");
}
