/*
 * Checks how struct arrays that describe a package's contents become part and relationship
 * definitions, and how part definitions then become parts of an open package. A description goes
 * into extractParts or extractRelationships, which append to a vector the caller owns, and the
 * tests look behind an entry that was there before. The field names of the struct decide between
 * the cache classes and the protected ones. The last test skips extraction: it builds definitions
 * directly, calls createPart on a package open for writing and reads back content types and bytes.
 */
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/PackagedModelOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelUtils.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCPartDefinition.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCRelationshipDefinition.hpp"
#include "tests/langblocks/mdlref_packaged/PackageTestSupport.hpp"

#include <gtest/gtest.h>

using namespace mdlref;
using pkgtest::raisedBy;
using PartDefs = std::vector<std::unique_ptr<ModelRefOPCPartDefinition>>;
using RelDefs = std::vector<std::unique_ptr<ModelRefOPCRelationshipDefinition>>;

namespace {

// Output vectors that already hold one definition each.
struct Outputs {
    // The entry put into each vector lets a test tell appending from replacing, and a failed call
    // from one that emptied its output. New entries start at index 1.
    Outputs()
    {
        // The constructor takes the purpose before the type, while the rows given to partsArray
        // name the type first. Here u"p" is the purpose and u"t" the type.
        parts.push_back(std::make_unique<PackagedModelOPCPartDefinition>(u"s", u"/d", u"p", u"t",
                                                                         std::vector<vnsvString>{}));
        relationships.push_back(std::make_unique<PackagedModelOPCRelationshipDefinition>(u"/d", u"2015", u"n"));
    }
    PartDefs parts;
    RelDefs relationships;
};

// Builds a 1-by-n struct array whose fields start without values, so a test can leave a field
// present but unset. The field count is taken from the vector, so count and names cannot disagree.
matrix::unique_dxarray_ptr structOf(const std::vector<const char*>& fields, std::size_t n = 1)
{
    return matrix::unique_dxarray_ptr(dxCreateStructMatrix(1, n, static_cast<int>(fields.size()), fields.data()));
}

// The element index comes last and defaults to 0 so that calls on one-element structs can leave it
// out; dxSetField itself wants it second.
void set(dxArray* s, const char* field, dxArray* value, std::size_t i = 0)
{
    dxSetField(s, i, field, value);
}

} // namespace

// Emptiness is judged before the class of the array: the 0-by-0 double matrix is no struct, yet it
// counts as nothing to add. A 1-by-1 double, by contrast, raises PackageDescriptionNotStruct in
// MissingOrNonTextFieldsAreDiagnosed.
TEST(ModelRefOPCDefinitions, EmptyDescriptionsAppendNothing)
{
    Outputs out;
    const char* fields[] = {"source"};
    // This struct has no dest, type or purpose field. With zero elements there is nothing to
    // convert, so the absent fields raise no error.
    const matrix::unique_dxarray_ptr empty(dxCreateStructMatrix(1, 0, 1, fields));
    const matrix::unique_dxarray_ptr zeros(dxCreateDoubleMatrix(0, 0));
    for (const dxArray* a : std::vector<const dxArray*>{nullptr, empty.get(), zeros.get()}) {
        extractParts(a, out.parts);
        extractRelationships(a, out.relationships);
    }
    EXPECT_EQ(out.parts.size(), 1u);
    EXPECT_EQ(out.relationships.size(), 1u);
}

TEST(ModelRefOPCDefinitions, CacheElementsInOrder)
{
    Outputs out;
    // A row gives source, destination, type, purpose and a list of name and value pairs. The two
    // rows differ in type and properties, so swapped fields or a list carried over from one
    // element to the next would show.
    const auto parts = pkgtest::partsArray({
        {"/src/a.bin", "/sim/a.bin", "", "simTarget", {{"release", "2016.1"}, {"platform", "macx64"}}},
        {"/src/b.xml", "/info/b.xml", "xml", "buildInfo", {}},
    });
    extractParts(parts.get(), out.parts);
    // One seeded entry plus two rows gives three. The count is asserted because the indexing below
    // would run past the end of a shorter vector.
    ASSERT_EQ(out.parts.size(), 3u);
    const ModelRefOPCPartDefinition& a = *out.parts[1];
    // The pointer form of dynamic_cast yields null for another class, where the reference form
    // would throw, so a wrong class shows as a plain failed expectation.
    EXPECT_NE(dynamic_cast<const PackagedModelOPCPartDefinition*>(&a), nullptr);
    EXPECT_EQ(a.getSource(), vnsvString(u"/src/a.bin"));
    EXPECT_EQ(a.getDestination(), vnsvString(u"/sim/a.bin"));
    EXPECT_EQ(a.getPurpose(), vnsvString(u"simTarget"));
    EXPECT_EQ(a.getType(), vnsvString(u""));
    // Each pair is joined with an equals sign in the order given: {"release", "2016.1"} becomes
    // release=2016.1. The order matters because createPart puts the parameters into the content
    // type one after another.
    EXPECT_EQ(a.getParameters(), (std::vector<vnsvString>{u"release=2016.1", u"platform=macx64"}));
    EXPECT_TRUE(out.parts[2]->getParameters().empty());

    const auto relationships = pkgtest::relationshipsArray({{"/sim/a.bin", "2016", "simTarget"}});
    extractRelationships(relationships.get(), out.relationships);
    ASSERT_EQ(out.relationships.size(), 2u);
    const ModelRefOPCRelationshipDefinition& r = *out.relationships[1];
    EXPECT_NE(dynamic_cast<const PackagedModelOPCRelationshipDefinition*>(&r), nullptr);
    EXPECT_EQ(r.getTarget(), vnsvString(u"/sim/a.bin"));
    EXPECT_EQ(r.getName(), vnsvString(u"simTarget"));
    // The row lists target, year and name, but getRelationshipType takes name, year and category.
    // The category follows from the class of the definition, as no field of the description holds
    // it.
    EXPECT_EQ(r.getRelationshipType(), getRelationshipType(u"simTarget", u"2016", u"vantriccache"));
    // The cache layout has no hash or iv field, so both getters must answer with an empty string
    // and not with an error.
    EXPECT_TRUE(r.getHash().empty());
    EXPECT_TRUE(r.getIV().empty());
}

// The field names settle the layout, not the number of fields. The first struct has five and is
// protected because of encryptedsource; the second has six and still yields a cache definition.
TEST(ModelRefOPCDefinitions, ProtectedLayoutIsToldByItsFields)
{
    // Five fields only (no "properties"): still the protected layout.
    const auto parts = structOf({"source", "dest", "type", "purpose", "encryptedsource"});
    set(parts.get(), "source", dxCreateString("/plain.bin"));
    set(parts.get(), "dest", dxCreateString("/sim/p.bin"));
    set(parts.get(), "type", dxCreateString(""));
    set(parts.get(), "purpose", dxCreateString("simTarget"));
    set(parts.get(), "encryptedsource", dxCreateString("/ciphered.bin"));
    // Six fields without "encryptedsource": the cache layout.
    const auto six = structOf({"source", "dest", "type", "purpose", "properties", "extra"});
    // The fields properties and extra stay without a value. Extraction must accept an unset
    // properties field and pass over a field it does not know.
    for (const char* f : {"source", "dest", "type", "purpose"}) {
        set(six.get(), f, dxCreateString("/x"));
    }
    PartDefs defs;
    extractParts(parts.get(), defs);
    extractParts(six.get(), defs);
    ASSERT_EQ(defs.size(), 2u);
    const auto* p = dynamic_cast<const ProtectedModelOPCPartDefinition*>(defs[0].get());
    ASSERT_NE(p, nullptr);
    // With both paths present, getSource names the ciphered file, whose bytes go into the package.
    // The unencrypted path moves to getPlainSource.
    EXPECT_EQ(p->getSource(), vnsvString(u"/ciphered.bin"));
    EXPECT_EQ(p->getPlainSource(), vnsvString(u"/plain.bin"));
    EXPECT_NE(dynamic_cast<const PackagedModelOPCPartDefinition*>(defs[1].get()), nullptr);

    // For relationships, hash and iv do what encryptedsource does for parts: their presence
    // selects the protected class.
    const auto rels = structOf({"dest", "year", "name", "hash", "iv"});
    for (const char* f : {"dest", "year", "name"}) {
        set(rels.get(), f, dxCreateString("x"));
    }
    set(rels.get(), "hash", dxCreateString("H"));
    set(rels.get(), "iv", dxCreateString("I"));
    RelDefs relDefs;
    extractRelationships(rels.get(), relDefs);
    ASSERT_EQ(relDefs.size(), 1u);
    ASSERT_NE(dynamic_cast<const ProtectedModelOPCRelationshipDefinition*>(relDefs[0].get()), nullptr);
    EXPECT_EQ(relDefs[0]->getHash(), vnsvString(u"H"));
    EXPECT_EQ(relDefs[0]->getIV(), vnsvString(u"I"));
    // Name and year both hold "x" here, so this line cannot tell them apart. What it does
    // establish is the category, protected instead of vantriccache.
    EXPECT_EQ(relDefs[0]->getRelationshipType(), getRelationshipType(u"x", u"x", u"protected"));
}

TEST(ModelRefOPCDefinitions, MissingOrNonTextFieldsAreDiagnosed)
{
    // A case's run is handed both vectors even if it uses one of them. Of the listed arguments the
    // first is compared, and an empty list means that the error's arguments are not checked.
    struct Case {
        const char* what;
        std::function<void(PartDefs&, RelDefs&)> run;
        const char* id;
        std::vector<std::u16string> arguments;
    };
    // Starts from two valid elements and lets the change spoil one. The raw pointer leaves
    // ownership with a, which is then moved out to the caller.
    const auto partsWith = [](const std::function<void(dxArray*)>& change) {
        auto a = pkgtest::partsArray({{"/a", "/a", "", "p", {}}, {"/b", "/b", "", "p", {}}});
        change(a.get());
        return a;
    };
    const std::vector<Case> cases = {
        {"no dest field",
         [](PartDefs& p, RelDefs&) {
             // The fields source, type and purpose exist but hold no value. The absent field has
             // to be the one reported, so dest is the expected argument.
             const auto a = structOf({"source", "type", "purpose"});
             extractParts(a.get(), p);
         },
         "Vantric:modelReference:PackageDescriptionFieldMissing", {u"dest"}},
        {"number as source",
         [&](PartDefs& p, RelDefs&) {
             // Index 1 is the second element. The first converts without trouble, so the size
             // check at the end of the loop shows that it is not kept when a later element fails.
             const auto a = partsWith([](dxArray* s) { dxSetField(s, 1, "source", dxCreateDoubleScalar(3)); });
             extractParts(a.get(), p);
         },
         "Vantric:modelReference:PackageDescriptionFieldNotText", {u"source"}},
        {"property value not text",
         [&](PartDefs& p, RelDefs&) {
             const auto a = pkgtest::partsArray({{"/a", "/a", "", "p", {{"k", "v"}}}});
             // The nested struct is altered in place inside a, so extractParts meets a logical
             // where it expects the text of the property.
             dxSetField(dxGetField(a.get(), 0, "properties"), 0, "value", dxCreateLogicalScalar(true));
             extractParts(a.get(), p);
         },
         "Vantric:modelReference:PackageDescriptionFieldNotText", {u"value"}},
        {"no struct", [](PartDefs& p, RelDefs&) {
             const matrix::unique_dxarray_ptr a(dxCreateDoubleScalar(1));
             extractParts(a.get(), p);
         },
         "Vantric:modelReference:PackageDescriptionNotStruct", {}},
        {"hash without iv",
         [](PartDefs&, RelDefs& r) {
             // A hash without an iv is an error, not a reason to fall back to the cache class.
             const auto a = structOf({"dest", "year", "name", "hash"});
             for (const char* f : {"dest", "year", "name", "hash"}) {
                 dxSetField(a.get(), 0, f, dxCreateString("x"));
             }
             extractRelationships(a.get(), r);
         },
         "Vantric:modelReference:PackageDescriptionFieldMissing", {u"iv"}},
    };
    for (const Case& c : cases) {
        Outputs out;
        const pkgtest::Raised raised = raisedBy([&] { c.run(out.parts, out.relationships); });
        EXPECT_EQ(raised.id, c.id) << c.what;
        if (!c.arguments.empty()) {
            // Ends the test when the error carries no text argument, as calling front() on an
            // empty vector is undefined.
            ASSERT_FALSE(raised.textArguments.empty()) << c.what;
            EXPECT_EQ(raised.textArguments.front(), c.arguments.front()) << c.what;
        }
        // Nothing is appended when an element fails.
        EXPECT_EQ(out.parts.size(), 1u) << c.what;
        EXPECT_EQ(out.relationships.size(), 1u) << c.what;
    }
}

TEST(ModelRefOPCDefinitions, FieldHelpers)
{
    // Two elements, with rapid and Release set on the first alone, give a set and an unset value
    // of the same field.
    const auto s = structOf({"SIM", "rapid", "Release"}, 2);
    set(s.get(), "SIM", dxCreateLogicalScalar(true), 0);
    set(s.get(), "SIM", dxCreateDoubleScalar(1), 1);
    set(s.get(), "rapid", dxCreateLogicalScalar(false), 0);
    set(s.get(), "Release", dxCreateString("2016.1"), 0);
    EXPECT_EQ(getBoolFieldValueAsVnsvString(s.get(), 0, "SIM"), vnsvString(u"true"));
    // The value has to be a logical. A double 1 counts as false, just like a logical false and a
    // field that does not exist, and none of the three raises an error.
    EXPECT_EQ(getBoolFieldValueAsVnsvString(s.get(), 1, "SIM"), vnsvString(u"false"));
    EXPECT_EQ(getBoolFieldValueAsVnsvString(s.get(), 0, "rapid"), vnsvString(u"false"));
    EXPECT_EQ(getBoolFieldValueAsVnsvString(s.get(), 0, "absent"), vnsvString(u"false"));
    EXPECT_EQ(getStringFieldValue(s.get(), 0, "Release"), vnsvString(u"2016.1"));
    EXPECT_EQ(getStringFieldValue(s.get(), 1, "Release"), vnsvString()); // unset
}

TEST(ModelRefOPCDefinitions, PartsInAPackage)
{
    vntest::TempFolder dir;
    vntest::writeFile(dir / "plain.bin", "plain bytes");
    vntest::writeFile(dir / "ciphered.bin", "ciphered bytes");
    const ModelRefOPCHelper helper;
    // The ciphered path comes first and the plain one second. Both have the same type, so swapping
    // them would still compile and would store the unencrypted bytes.
    const ProtectedModelOPCPartDefinition protectedPart(pkgtest::text(dir / "ciphered.bin"),
                                                        pkgtest::text(dir / "plain.bin"), u"/sim/p.bin", u"simTarget",
                                                        u"", {u"release=2016.1", u"platform=macx64"});
    const PackagedModelOPCPartDefinition plainPart(pkgtest::text(dir / "plain.bin"), u"/info/b.xml", u"buildInfo",
                                                   u"xml", {});
    // The hash comes from the plain file although the part will hold the ciphered bytes, so a
    // comparison with it needs the decrypted content.
    EXPECT_EQ(protectedPart.getPartContentHash(helper), getHashForFile(pkgtest::text(dir / "plain.bin"),
                                                                        getPartChecksumSalt()));
    pkgtest::OpenPackage p(dir / "p.zip", opc::interfaces::OPEN_WRITE, helper);
    protectedPart.createPart(p.package, u"protected");
    plainPart.createPart(p.package, u"vantriccache");
    const opc::model::Part& sim = p.package.getPart(opc::model::PartName(u"/sim/p.bin"));
    // Composed of the category protected, the purpose simTarget and a semicolon before each
    // parameter. Without a type there is no suffix, in contrast to buildInfo+xml below.
    EXPECT_EQ(sim.getContentType().toString(),
              u"application/vnd.korbelt.vantric.protected.simTarget;release=2016.1;platform=macx64");
    EXPECT_EQ(sim.getBytes(), "ciphered bytes");
    const opc::model::Part& info = p.package.getPart(opc::model::PartName(u"/info/b.xml"));
    EXPECT_EQ(info.getContentType().toString(), u"application/vnd.korbelt.vantric.vantriccache.buildInfo+xml");

    // An unreadable source fails the part and leaves none behind.
    const PackagedModelOPCPartDefinition missing(pkgtest::text(dir / "missing.bin"), u"/m.bin", u"x", u"", {});
    const pkgtest::Raised raised = raisedBy([&] { missing.createPart(p.package, u"vantriccache"); });
    EXPECT_EQ(raised.id, "Vantric:protectedModel:CouldNotReadFile");
    EXPECT_EQ(raised.textArguments, (std::vector<std::u16string>{pkgtest::text(dir / "missing.bin").ustring()}));
    EXPECT_FALSE(p.package.getOPCPackagePtr()->hasPart(opc::model::PartName(u"/m.bin")));
    // On Linux a folder can be opened for reading and fails at the first read, so knowing that the
    // open worked is not enough for createPart.
    const PackagedModelOPCPartDefinition folder(pkgtest::text(dir.path()), u"/f.bin", u"x", u"", {});
    EXPECT_EQ(raisedBy([&] { folder.createPart(p.package, u"vantriccache"); }).id,
              "Vantric:protectedModel:CouldNotReadFile");
    EXPECT_FALSE(p.package.getOPCPackagePtr()->hasPart(opc::model::PartName(u"/f.bin")));
    p.package.getOPCPackagePtr()->close(true);
}
