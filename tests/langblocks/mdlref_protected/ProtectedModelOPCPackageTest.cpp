// The protected package: its encryption part written and read, which relationships count as
// enciphered, the two password tests, and extraction with deciphering; a wrong or missing password
// writes nothing. Also the protected-model helper's calls of the numeric product.

#include "langblocks/mdlref_protected/ProtectedModelExceptionThrower.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCRelationshipDefinition.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IUserException.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

using namespace mdlref;
using namespace prottest;
using pkgtest::text;

namespace {

// The name does two jobs in these tests: it is the relationship's type and the first folder of the
// part name. The next constant spells the same folder out in UTF-16, so the two must change
// together.
const std::string kTargetName = "modelReferenceSimTarget";
const std::u16string kTargetPart = u"/modelReferenceSimTarget/linuxx64/child_msf.natx";

// GoogleTest builds a new fixture object for each test, so the folder, the fake product's recorded
// calls and the helper start fresh. The folder is declared first and so is destroyed last, after
// the objects that may still refer to paths in it.
class ProtectedModelOPCPackageTest : public ::testing::Test {
protected:
    // A record in the encryption part names its relationship by this key, not by the bare type
    // name. Both the expected attributes and the handwritten records go through it.
    std::string key(const std::string& name) const { return encryptionKey(name); }

    // A package "child.vnxp" with one target part: stored enciphered with "pw" and "iv1" when
    // `enciphered`, its relationship carrying the hash and vector given.
    fs::path targetPackage(const std::string& hash, const std::string& iv, bool enciphered = true)
    {
        vntest::writeFile(dir.path() / "build/child_msf.natx", plain);
        // The bytes are enciphered with "pw" and "iv1" whatever hash and vector the caller passes,
        // since those two only go into the relationship. A test that wants the part deciphered
        // must therefore pass fakeHash("pw") and "iv1"; tests that only look at records may pass
        // other values.
        vntest::writeFile(dir.path() / "build/child_msf.natx.enc", keyedXor(plain, "pw", "iv1"));
        const fs::path file = dir.path() / "child.vnxp";
        // The part takes the plain file first and the enciphered one second. An empty second path
        // stores the plain bytes, although both files lie in the build folder.
        writeProtectedPackage(file,
                              {{dir.path() / "build/child_msf.natx",
                                enciphered ? dir.path() / "build/child_msf.natx.enc" : fs::path(),
                                "/" + kTargetName + "/linuxx64/child_msf.natx", kTargetName,
                                {{"platform", "linuxx64"}}}},
                              {{"/" + kTargetName + "/linuxx64/child_msf.natx", "2012", kTargetName, hash, iv}},
                              "2025.1", "3.1", helper);
        return file;
    }

    // Returns the raw text rather than a parsed document because one test checks the order of
    // attributes, which a DOM attribute map does not keep. The stream is declared after the opened
    // package, so it is released first.
    std::string encryptionPartText(const fs::path& file)
    {
        pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
        const auto in = p.package.getPart(getEncryptionPartName()).getInputStream();
        std::stringstream s;
        s << in->rdbuf();
        return s.str();
    }

    vntest::TempFolder dir;
    FakeProduct product;
    ProtectedModelOPCHelper helper;
    // The length is given by hand: 16 characters up to and including the second space, 3 control
    // bytes and 6 for " bytes" make 25. If the text changes, the count must follow, because a
    // larger one would read beyond the literal.
    const std::string plain = std::string("compiled target \x01\x02\x03 bytes", 25);
};

// Opens a package for reading for the length of a scope. If open throws, the constructor has not
// finished and the destructor does not run, so close is called only for a package that was opened.
struct Opened {
    Opened(const fs::path& file, const ModelRefOPCHelper& helper)
        : physical(u16(file.string()), true), package(physical, text(file), helper)
    {
        package.open(opc::interfaces::OPEN_READ);
    }
    // Closing here also covers a test that leaves early through a failed ASSERT.
    ~Opened() { package.close(); }
    // Must stay declared before the package, whose constructor receives it: members are built in
    // this order and destroyed in the reverse one, so the physical package outlives its user.
    opc::zippackage::ZipPhysicalPackage physical;
    ProtectedModelOPCPackage package;
};

} // namespace

// Reads the part twice: parsed, to check the elements and their values, and as text, to check what
// parsing loses. One password and three relationships go in, and three elements must come out.
TEST_F(ProtectedModelOPCPackageTest, TheEncryptionPartListsTheModifyHashThenOneRecordPerTypeInKeyOrder)
{
    // The password is looked up by the file's stem, so this entry belongs to child.vnxp. Together
    // with the final "true" argument, which makes the package modifiable, it causes the ModHash
    // element to be written.
    product.modifyPasswords["child"] = "modify";
    vntest::writeFile(dir.path() / "a.bin", "a");
    vntest::writeFile(dir.path() / "b.bin", "b");
    const fs::path file = dir.path() / "child.vnxp";
    // Written in the reverse of their key order; the plain relationship gets no record.
    writeProtectedPackage(file,
                          {{dir.path() / "b.bin", {}, "/zeta/b.bin", "zeta", {}},
                           {dir.path() / "a.bin", {}, "/alpha/a.bin", "alpha", {}},
                           {dir.path() / "a.bin", {}, "/plain/a.bin", "plain", {}}},
                          {{"/zeta/b.bin", "2012", "zeta", "hz", "vz"},
                           {"/alpha/a.bin", "2012", "alpha", "ha", "va"},
                           {"/plain/a.bin", "2012", "plain", "", ""}},
                          "2025.1", std::nullopt, helper, "true");

    const std::string xml = encryptionPartText(file);
    const auto document = opc::xml::XMLHelper::parse(std::string_view(xml), "encryption");
    const xercesc::DOMElement& root = *document->getDocumentElement();
    EXPECT_EQ(opc::xml::XMLHelper::getLocalName(root), u"encryption");
    EXPECT_EQ(opc::xml::XMLHelper::getNamespace(root), getSchemaBaseURI().ustring() + u"vantric/2013/encryptionHashesIVs");
    const auto children = opc::xml::XMLHelper::getChildElements(root);
    // One modify hash and two records, since "plain" has neither hash nor vector. The ASSERT stops
    // the test before the indexes below could run past a shorter list.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(opc::xml::XMLHelper::getLocalName(*children[0]), u"ModHash");
    EXPECT_EQ(fl::i18n::to_string(opc::xml::XMLHelper::getAttribute(*children[0], u"ModHashVal")), fakeHash("modify"));
    EXPECT_EQ(fl::i18n::to_string(opc::xml::XMLHelper::getAttribute(*children[1], u"relationship")), key("alpha"));
    EXPECT_EQ(opc::xml::XMLHelper::getAttribute(*children[1], u"sha2"), u"ha");
    EXPECT_EQ(opc::xml::XMLHelper::getAttribute(*children[1], u"initVector"), u"va");
    // "zeta" was handed over first and still comes second, so the writer orders records by key and
    // not by arrival.
    EXPECT_EQ(fl::i18n::to_string(opc::xml::XMLHelper::getAttribute(*children[2], u"relationship")), key("zeta"));
    // The attributes in their order.
    const std::size_t r = xml.find("relationship=");
    // Each search starts at the first relationship attribute, so the positions compared belong to
    // the first record and not to the ModHash element before it.
    EXPECT_LT(r, xml.find("sha2=", r));
    EXPECT_LT(xml.find("sha2=", r), xml.find("initVector=", r));
    EXPECT_NE(xml.find("standalone"), std::string::npos);
}

TEST_F(ProtectedModelOPCPackageTest, WithoutAModifyPasswordOrWhenNotModifiableNoModHashIsWritten)
{
    vntest::writeFile(dir.path() / "a.bin", "a");
    // Each pass leaves out one of the two conditions. "true" is modifiable but has no password;
    // "True" has a password but is not the exact text that makes a package modifiable. Either gap
    // alone must keep the hash out.
    for (const std::string modifiable : {"true", "True"}) {
        const fs::path file = dir.path() / ("child" + modifiable + ".vnxp");
        if (modifiable == "True") {
            // The key carries the suffix because the file is childTrue.vnxp, and passwords are
            // found by stem. Under plain "child" the password would not be found, and the pass
            // would succeed for the wrong reason.
            product.modifyPasswords["child" + modifiable] = "modify";
        }
        writeProtectedPackage(file, {{dir.path() / "a.bin", {}, "/alpha/a.bin", "alpha", {}}},
                              {{"/alpha/a.bin", "2012", "alpha", "ha", "va"}}, "2025.1", std::nullopt, helper,
                              modifiable);
        EXPECT_EQ(encryptionPartText(file).find("ModHash"), std::string::npos) << modifiable;
    }
}

// Neither writes nor opens x.vnxp: the setter and getters are used on the package object alone.
TEST_F(ProtectedModelOPCPackageTest, SetModifiableTakesOnlyTheExactTextTrue)
{
    opc::zippackage::ZipPhysicalPackage physical(u16((dir.path() / "x.vnxp").string()), true);
    ProtectedModelOPCPackage package(physical, text(dir.path() / "x.vnxp"), helper);
    for (const auto& [value, expected] :
         std::vector<std::pair<std::u16string, bool>>{{u"true", true}, {u"True", false}, {u"TRUE", false},
                                                      {u"1", false}, {u"true ", false}, {u"", false}}) {
        package.setModifiable(vnsvString(value));
        // One package object serves the whole loop, so "True", coming right after "true", has to
        // switch the flag back off and not merely leave it alone.
        EXPECT_EQ(package.isModifiable(), expected) << fl::i18n::to_string(value);
    }
    EXPECT_EQ(package.getPurpose().ustring(), u"protected");
}

TEST_F(ProtectedModelOPCPackageTest, RecordsAreReadByTheRulesOfTheEncryptionPart)
{
    // One encryption part and what must be read from it: the body goes inside the root element,
    // and the last three fields are the expected answers about encryption, the stored hash and the
    // modify password.
    struct Case {
        const char* what;
        std::string body;
        bool encrypted;
        std::string storedHash;
        bool modifyMatches;
    };
    product.modifyPasswords["child"] = "modify";
    const std::string k = key(kTargetName);
    const std::string mod = "<ModHash ModHashVal=\"" + fakeHash("modify") + "\"/>";
    // A relationship counts as enciphered only when hash and vector are both filled, yet a hash
    // beside an empty vector is still stored. For a repeated key the later record replaces the
    // earlier one. The modify password matches only with exactly one ModHash: none and two both
    // give false, even though each of the two holds the right hash.
    const std::vector<Case> cases{
        {"one record", mod + "<hash relationship=\"" + k + "\" sha2=\"s\" initVector=\"v\"/>", true, "s", true},
        {"an empty vector", "<hash relationship=\"" + k + "\" sha2=\"s\" initVector=\"\"/>", false, "s", false},
        {"an empty hash", "<hash relationship=\"" + k + "\" sha2=\"\" initVector=\"v\"/>", false, "", false},
        {"two records, the later wins",
         "<hash relationship=\"" + k + "\" sha2=\"first\" initVector=\"v\"/><hash relationship=\"" + k +
             "\" sha2=\"second\" initVector=\"v\"/>",
         true, "second", false},
        {"two modify hashes", mod + mod + "<hash relationship=\"" + k + "\" sha2=\"s\" initVector=\"v\"/>", true, "s",
         false},
    };
    for (const Case& c : cases) {
        const fs::path file = targetPackage("h", "v");
        // The package is first written normally and then has its encryption part exchanged, which
        // allows bodies such as duplicate records. The "h" and "v" given above are gone after this
        // step.
        replaceEncryptionPart(file, encryptionXml(c.body));
        Opened p(file, helper);
        EXPECT_EQ(p.package.isRelationshipEncrypted(u16(kTargetName), u"2012"), c.encrypted) << c.what;
        const auto& info = p.package.getEncryptionInfo();
        // Two records for one relationship must still give one entry. The check also guards the
        // lookup below, where a missing key would throw.
        ASSERT_EQ(info.count(vnsvString(u16(k))), 1u) << c.what;
        EXPECT_EQ(fl::i18n::to_string(info.at(vnsvString(u16(k)))->passwordHash.ustring()), c.storedHash) << c.what;
        EXPECT_EQ(p.package.doPasswordsMatchForModify(u"child"), c.modifyMatches) << c.what;
    }
}

TEST_F(ProtectedModelOPCPackageTest, WithoutAnEncryptionPartEveryRelationshipIsPlain)
{
    vntest::writeFile(dir.path() / "a.bin", "a");
    const fs::path file = dir.path() / "child.vnxp";
    writeProtectedPackage(file, {{dir.path() / "a.bin", {}, "/alpha/a.bin", "alpha", {}}}, {}, "2025.1", std::nullopt,
                          helper);
    // Set only after the package was written, so the product knows a password while the file holds
    // no hash to compare it with. The answer must then be false.
    product.modifyPasswords["child"] = "modify";
    Opened p(file, helper);
    EXPECT_FALSE(p.package.isRelationshipEncrypted(u"alpha", u"2012"));
    EXPECT_FALSE(p.package.doPasswordsMatchForModify(u"child"));
}

TEST_F(ProtectedModelOPCPackageTest, AnEncipheredPartIsDecipheredWithTheRightPassword)
{
    // The fake product finds passwords under the model name, a slash and the relationship name.
    product.relationshipPasswords["child/" + kTargetName] = "pw";
    // Hash and vector both fit the stored bytes here: the hash lets the password "pw" be accepted,
    // and "iv1" is needed to turn the bytes back into the plain text.
    const fs::path file = targetPackage(fakeHash("pw"), "iv1");
    Opened p(file, helper);
    ASSERT_TRUE(p.package.isRelationshipEncrypted(u16(kTargetName), u"2012"));
    // The cache folder does not exist yet, so extraction has to create it as well as the file.
    const fs::path target = dir.path() / "cache/child_msf.natx";
    p.package.checkAndExtractPart(u"child", u16(kTargetName), u"2012",
                                  p.package.getPart(opc::model::PartName(kTargetPart)),
                                  fl::filesystem::path(u16(target.string())));
    EXPECT_EQ(vntest::readFile(target), plain);
    // Asked by model name first, then the relationship name.
    EXPECT_EQ(product.relationshipAsks.front(), "child/" + kTargetName);
    ASSERT_EQ(product.decryptedFiles.size(), 1u);
    // Deciphered beside the target, never in place of it.
    EXPECT_NE(product.decryptedFiles.front(), target.string());
}

// Extraction must fail before it touches anything on disk. An older target is put in place first,
// so that truncating, deleting or replacing it would show.
TEST_F(ProtectedModelOPCPackageTest, AWrongOrMissingPasswordWritesNothing)
{
    const fs::path file = targetPackage(fakeHash("pw"), "iv1");
    const fs::path target = dir.path() / "cache/child_msf.natx";
    for (const std::optional<std::string>& password : {std::optional<std::string>("wrong"), std::optional<std::string>()}) {
        // Empties the fake's passwords so that the second pass really has none, rather than the
        // "wrong" left over from the first.
        product.relationshipPasswords.clear();
        if (password) {
            product.relationshipPasswords["child/" + kTargetName] = *password;
        }
        vntest::writeFile(target, "an older target");
        Opened p(file, helper);
        try {
            p.package.checkAndExtractPart(u"child", u16(kTargetName), u"2012",
                                          p.package.getPart(opc::model::PartName(kTargetPart)),
                                          fl::filesystem::path(u16(target.string())));
            ADD_FAILURE() << "no error";
        } catch (const fl::except::IUserException& e) {
            EXPECT_EQ(e.get_error_id(), "Vantric:protectedModel:ProtectedModelWrongPassword");
            // The message's single argument is the path of the file that was to be written, not
            // the model's name or the package.
            ASSERT_EQ(e.get_message_id().getArguments().size(), 1u);
            EXPECT_EQ(std::get<std::u16string>(e.get_message_id().getArguments()[0]), u16(target.string()));
        }
        EXPECT_EQ(vntest::readFile(target), "an older target");
        EXPECT_TRUE(product.decryptedFiles.empty());
        // Comparing the whole listing also catches files the test does not know by name, such as a
        // temporary copy left beside the target.
        EXPECT_EQ(dir.listing(), (std::set<std::string>{"build/", "build/child_msf.natx", "build/child_msf.natx.enc",
                                                         "cache/", "cache/child_msf.natx", "child.vnxp"}));
    }
}

TEST_F(ProtectedModelOPCPackageTest, ABlankedRecordCountsAsPlainForInformationParts)
{
    // The plain bytes are stored, and the record was emptied: no password is asked.
    const fs::path file = targetPackage("h", "v", false);
    replaceEncryptionPart(file, encryptionXml("<hash relationship=\"" + key(kTargetName) +
                                              "\" sha2=\"\" initVector=\"\"/>"));
    Opened p(file, helper);
    // A blanked record is still present with both values empty, which differs from having no
    // record. This package reads it as plain and extracts without a password; the reader refuses
    // the same state for a simulation target.
    EXPECT_TRUE(p.package.hasBlankedEncryptionRecord(u16(kTargetName), u"2012"));
    const fs::path target = dir.path() / "out/child_msf.natx";
    p.package.checkAndExtractPart(u"child", u16(kTargetName), u"2012",
                                  p.package.getPart(opc::model::PartName(kTargetPart)),
                                  fl::filesystem::path(u16(target.string())));
    EXPECT_EQ(vntest::readFile(target), plain);
    EXPECT_TRUE(product.relationshipAsks.empty());
}

TEST_F(ProtectedModelOPCPackageTest, EditingKeepsOldRecordsAndDropsADeletedOne)
{
    vntest::writeFile(dir.path() / "a.bin", "a");
    vntest::writeFile(dir.path() / "b.bin", "b");
    product.modifyPasswords["child"] = "modify";
    const fs::path file = dir.path() / "child.vnxp";
    writeProtectedPackage(file,
                          {{dir.path() / "a.bin", {}, "/alpha/a.bin", "alpha", {}},
                           {dir.path() / "b.bin", {}, "/beta/b.bin", "beta", {}}},
                          {{"/alpha/a.bin", "2012", "alpha", "ha", "va"}, {"/beta/b.bin", "2012", "beta", "hb", "vb"}},
                          "2025.1", std::nullopt, helper, "true");
    {
        // The inner block ends the editing package's life before the file is opened again for
        // reading, so the checks at the end see what was saved and not what was in memory.
        opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
        ProtectedModelOPCPackage package(physical, text(file), helper);
        package.open(opc::interfaces::OPEN_EDIT);
        // Nothing here calls setModifiable, so the flag comes from the saved package.
        EXPECT_TRUE(package.isModifiable());
        // A new relationship of a type that has a record keeps the old record.
        std::unique_ptr<ModelRefOPCRelationshipDefinition> again =
            std::make_unique<ProtectedModelOPCRelationshipDefinition>(u"/alpha/a.bin", u"2012", u"alpha", u"other",
                                                                      u"v2");
        package.addRelationship(again);
        // A relationship is deleted by its id, which is known only to the package, so it has to be
        // looked up by its type first. The ASSERT below keeps front() from being called on an
        // empty list.
        const auto beta = package.getRelationshipsByType(getRelationshipType(u"beta", u"2012", u"protected").ustring());
        ASSERT_EQ(beta.size(), 1u);
        package.deleteRelationship(beta.front().getId(), u"beta", u"2012");
        package.close();
    }
    Opened p(file, helper);
    const auto& info = p.package.getEncryptionInfo();
    // The entry for "beta" left with its relationship, and "alpha" kept "ha" and "va" instead of
    // taking "other" and "v2" from the relationship added later.
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info.begin()->second->passwordHash.ustring(), u"ha");
    EXPECT_EQ(info.begin()->second->initVector.ustring(), u"va");
    EXPECT_TRUE(p.package.doPasswordsMatchForModify(u"child"));
}

TEST_F(ProtectedModelOPCPackageTest, TheHelperCallsTheNamedFunctionsWithTheirInputsInOrder)
{
    std::vector<std::string> seen;
    // Answers the call by its full name while this object is in scope, so the test sees exactly
    // what the helper passes: the model's name first, then the relationship's.
    const interp::ScopedFunction manager(
        "Vantric.ModelReference.ProtectedModel.PasswordManager.getPasswordForRelationship",
        [&](int, dxArray** out, int n, const dxArray* const* in) {
            // A failed ASSERT leaves only this lambda, which is enough to keep the next line from
            // reading an input that was not passed.
            ASSERT_EQ(n, 2);
            seen = {argText(in[0]), argText(in[1])};
            out[0] = dxCreateString("secret");
        });
    const SecretText password = helper.getPasswordForRelationship(u"child", u"modelReferenceSimTarget");
    EXPECT_EQ(seen, (std::vector<std::string>{"child", "modelReferenceSimTarget"}));
    EXPECT_EQ(password.view(), u"secret");
    // Has to run before the failing hash function is registered further down, because from there
    // on the same call raises an error.
    EXPECT_EQ(helper.getSHA256Hash(password).ustring(), u16(fakeHash("secret")));
    // A password manager that fails gives no password, and its failure is dropped.
    EXPECT_TRUE(helper.getPasswordForModify(u"unknown").empty());
    // A failing hash reaches the caller.
    const interp::ScopedFunction failingHash("Vantric.ModelReference.ProtectedModel.hashUsingSHA2",
                                             [](int, dxArray**, int, const dxArray* const*) {
                                                 vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
                                                     Vantric::protectedModel::EncryptPasswordEntryEditBoxText()));
                                             });
    EXPECT_EQ(pkgtest::raisedBy([&] { helper.getSHA256Hash(password); }).id,
              "Vantric:protectedModel:EncryptPasswordEntryEditBoxText");
}

// Checks results only, not timing. "abcd" begins with "abc", so a comparison that stopped at the
// shorter length would call them equal; the empty text against "a" is the same case at length 0.
TEST_F(ProtectedModelOPCPackageTest, HashesAreComparedWholly)
{
    EXPECT_TRUE(equalInConstantTime(u"abc", u"abc"));
    EXPECT_TRUE(equalInConstantTime(u"", u""));
    EXPECT_FALSE(equalInConstantTime(u"abc", u"abd"));
    EXPECT_FALSE(equalInConstantTime(u"abc", u"abcd"));
    EXPECT_FALSE(equalInConstantTime(u"", u"a"));
}

TEST_F(ProtectedModelOPCPackageTest, TheThrowerUsesTheProtectedModelMessages)
{
    const ProtectedModelExceptionThrower thrower;
    // Pairs each call with the last part of its message id; the common prefix is added in the
    // loop. The file name must be the first argument in all five.
    const std::vector<std::pair<std::function<void()>, std::string>> cases{
        {[&] { thrower.throwCorruptedFileException(u"f.vnxp"); }, "protectedModelChangedOrCorrupted"},
        {[&] { thrower.throwCorruptedFileExceptionDetailed(u"f.vnxp", opc::Exception("bad zip")); },
         "protectedModelChangedOrCorruptedDetailed"},
        {[&] { thrower.throwUnableToFindFile(u"f.vnxp"); }, "unableToFindProtectedModelFile"},
        {[&] { thrower.throwNoReadPermissions(u"f.vnxp"); }, "noReadPermissions"},
        {[&] { thrower.throwNoWritePermissions(u"f.vnxp"); }, "noWritePermissions"},
    };
    for (const auto& [call, id] : cases) {
        const pkgtest::Raised r = pkgtest::raisedBy(call);
        EXPECT_EQ(r.id, "Vantric:protectedModel:" + id);
        ASSERT_FALSE(r.textArguments.empty());
        EXPECT_EQ(r.textArguments[0], u"f.vnxp");
    }
    // The detailed message alone is checked for a second argument, the text of the underlying
    // exception. at(1) throws if it is absent, so the test fails rather than reading beyond the
    // list.
    EXPECT_EQ(pkgtest::raisedBy([&] { thrower.throwCorruptedFileExceptionDetailed(u"f", opc::Exception("bad zip")); })
                  .textArguments.at(1),
              u"bad zip");
}
