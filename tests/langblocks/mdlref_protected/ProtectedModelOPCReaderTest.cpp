// The protected-model reader: capabilities and stored values of the extra information, the four
// consistency checks, the graphical interface with the package's revision, the simulation targets
// and their extraction (trusted folders only; wrong passwords, blanked records and 2015.1 layouts),
// the global-variable checksum, and damaged packages.

#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"

#include <gtest/gtest.h>

using namespace mdlref;
using namespace prottest;
using pkgtest::raisedBy;
using pkgtest::text;

namespace {

// Used both as the relationship's type and as the folder above the platform folders, giving part
// names such as /modelReferenceSimTarget/win64/child_msf.win64.
const std::string kTarget = "modelReferenceSimTarget";

// What goes into a test package.
struct Layout {
    // Tests name only the members they change, and designated initializers must follow the
    // declaration order, so moving a member here can stop those calls from compiling. An unset
    // release or revision is passed on unset, which is how tests get a package without one.
    std::optional<std::string> release = "2025.1";
    std::optional<std::string> revision = "7.2";
    // Left empty, it is filled with standardExtra() by package(), so a test cannot ask for extra
    // information without properties this way.
    Properties extra{};
    std::vector<std::string> platforms{"linuxx64", "win64"};
    // These two counts are 1 in a well-formed package; tests use 0 and 2 to make one the reader
    // must reject.
    int extraCount = 1;
    int interfaceCount = 1;
    bool encipher = true;
    // Hash and vector fit the fixed "pw" and "iv1" that package() enciphers with, so a default
    // package can be deciphered once the product knows "pw".
    std::string hash = fakeHash("pw");
    std::string iv = "iv1";
    // Changes the file's name only. The stored model name stays "child" and the target files stay
    // "child_msf", which lets tests tell which of the names a message uses.
    std::string stem = "child";
    const char* extraClass = "Vantric.ModelReference.ProtectedModel.Information";
    // Stored as the graphical-interface part instead of a written record.
    std::optional<std::string> interfaceText = std::nullopt;
};

// The prefix followed by the number.
std::string numbered(std::string prefix, long n)
{
    // Used for file stems and folders, for example "build" and 1 give "build1". The prefix came by
    // value, so the caller's text is untouched.
    prefix += std::to_string(n);
    return prefix;
}

// Values that pass the consistency checks: the stored name equals the default stem, the mode is
// Normal and the project version is the one the fake product reports by default. Tests change
// single entries through with() so that one check fails at a time.
Properties standardExtra()
{
    return {{"modelName", textValue("child")},
            {"modes", textValue("Normal")},
            {"webview", logicalValue(false)},
            {"codeInterface", textValue("Model reference")},
            {"hasSILSupport", logicalValue(true)},
            {"hasPILSupport", logicalValue(false)},
            {"vnprjVersion", textValue("4.0")},
            {"modelRefInformationSim", textValue("<info/>")}};
}

// Works on its own copy of the list. A known name has its value replaced where it stands, an
// unknown one is appended: changing "modes" in the standard list leaves 8 entries, adding
// "interfaceVariableChecksum" makes 9.
Properties with(Properties p, const std::string& name, std::function<dxArray*()> value)
{
    for (auto& entry : p) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return p;
        }
    }
    p.emplace_back(name, std::move(value));
    return p;
}

vnsGraphicalInterface sampleInterface()
{
    vnsGraphicalInterface r;
    const GraphicalInterface::Inport in(vnsvString(u"In1"), vnsvString(u"u"), vnsvString(u"inherit"), vnsvString(),
                                        vnsvString(), GraphicalInterface::Inport::NO_LATCH, false);
    r.addInport(&in);
    const GraphicalInterface::Outport out(vnsvString(u"Out1"), vnsvString(u"y"), vnsvString(u"m"), vnsvString(),
                                          vnsvString(), false);
    r.addOutport(&out);
    // Differs on purpose from the default package revision "7.2", so a test can see whether the
    // reader returned the stored version or the package's.
    r.modelVersion = vnsvString(u"1.0");
    return r;
}

class ProtectedModelOPCReaderTest : public ::testing::Test {
protected:
    // The cache folder is only named, not created, so its absence later proves that nothing was
    // extracted. The trusted folder is the one package() writes into; without it no target would
    // be written in any test.
    ProtectedModelOPCReaderTest() : tmp(dir.path() / "tmp")
    {
        product.cacheFolder = (dir.path() / "cache").string();
        setTrustedProtectedModelFolders({text(dir.path() / "models")});
    }
    // The trusted folders are set through a free function and outlive the fixture, so they are
    // emptied here to keep one test's setting from reaching the next.
    ~ProtectedModelOPCReaderTest() override { setTrustedProtectedModelFolders({}); }

    // The text differs by platform, so the content of an extracted file shows which part it came
    // from.
    std::string targetBytes(const std::string& platform) const { return "target for " + platform; }

    // The platform serves as the extension, which leaves the stem "child_msf" the same for all
    // platforms.
    static std::string targetFile(const std::string& platform) { return "child_msf." + platform; }

    fs::path package(Layout layout)
    {
        if (layout.extra.empty()) {
            layout.extra = standardExtra();
        }
        // A new build folder for each call, so that several packages in one test do not overwrite
        // each other's source files.
        const fs::path build = dir.path() / (numbered("build", ++count));
        std::vector<ProtectedPart> parts;
        std::vector<ProtectedRelationship> relationships;
        for (const std::string& platform : layout.platforms) {
            vntest::writeFile(build / targetFile(platform), targetBytes(platform));
            vntest::writeFile(build / (targetFile(platform) + ".enc"), keyedXor(targetBytes(platform), "pw", "iv1"));
            const std::string dest = "/" + kTarget + "/" + platform + "/" + targetFile(platform);
            parts.push_back({build / targetFile(platform),
                             layout.encipher ? build / (targetFile(platform) + ".enc") : fs::path(), dest, kTarget,
                             {{"platform", platform}}});
            // Without enciphering, hash and vector are both empty, so the relationship gets no
            // record at all. That differs from a blanked record, which tests add afterwards with
            // replaceEncryptionPart.
            relationships.push_back({dest, "2012", kTarget, layout.encipher ? layout.hash : "",
                                     layout.encipher ? layout.iv : ""});
        }
        writeExtraInformation(build / "extra.dvf", layout.extra, layout.extraClass);
        // The same source file is stored under numbered part names, all with one relationship
        // type. A count of 2 therefore gives two extraInformation relationships, and 0 gives none.
        for (int i = 0; i < layout.extraCount; ++i) {
            const std::string dest = "/info/extraInformation" + std::to_string(i) + ".dvf";
            parts.push_back({build / "extra.dvf", {}, dest, "extraInformation", {}});
            relationships.push_back({dest, "2012", "extraInformation", "", ""});
        }
        if (layout.interfaceText) {
            vntest::writeFile(build / "gi.xml", *layout.interfaceText);
        } else {
            writeGraphicalInterface(build / "gi.xml", sampleInterface());
        }
        for (int i = 0; i < layout.interfaceCount; ++i) {
            const std::string dest = "/info/graphicalInterface" + std::to_string(i) + ".xml";
            parts.push_back({build / "gi.xml", {}, dest, "graphicalInterface", {}});
            relationships.push_back({dest, "2012", "graphicalInterface", "", ""});
        }
        // The file depends on the stem alone, so two packages open in the same test need different
        // stems.
        const fs::path file = dir.path() / "models" / (layout.stem + ".vnxp");
        fs::create_directories(file.parent_path());
        writeProtectedPackage(file, parts, relationships, layout.release, layout.revision, writerHelper);
        return file;
    }

    // Constructing the reader already opens the package: a missing or damaged file raises its
    // error here, not at the first question.
    std::unique_ptr<ProtectedModelOPCReader> open(const fs::path& file)
    {
        return std::make_unique<ProtectedModelOPCReader>(text(file));
    }

    // Must come before the temporary-folder object, which is built from its path and is destroyed
    // before it.
    vntest::TempFolder dir;
    ScopedTmpdir tmp;
    FakeProduct product;
    ProtectedModelOPCHelper writerHelper;
    int count = 0;
};

} // namespace

TEST_F(ProtectedModelOPCReaderTest, CapabilitiesAndStoredValuesComeFromTheExtraInformation)
{
    const auto reader = open(package({}));
    EXPECT_FALSE(reader->hasProtectedModelWebview());
    // Follows from the stored modes: "Normal" gives simulation without code generation, while
    // "ViewOnly" below gives no simulation.
    EXPECT_TRUE(reader->hasSimulationSupport());
    EXPECT_FALSE(reader->hasCodeGenerationSupport());
    EXPECT_FALSE(reader->hasCodeGenSupport());
    EXPECT_TRUE(reader->hasModelReferenceCodeInterface());
    EXPECT_TRUE(reader->hasSILSupport());
    EXPECT_FALSE(reader->hasPILSupport());
    EXPECT_EQ(reader->getModelName().ustring(), u"child");
    EXPECT_EQ(reader->getVnprjVersion().ustring(), u"4.0");
    EXPECT_EQ(reader->getModelRefInfoFromExtraInformation().ustring(), u"<info/>");
    // An absent property is answered with a null pointer rather than an error, so callers have to
    // test the result before using it.
    EXPECT_EQ(reader->getFieldFromExtraInformation(u"noSuchProperty"), nullptr);
    EXPECT_EQ(dxArrayToStdString(reader->getFieldFromExtraInformation(u"modes").get()), "Normal");
    // The standard list has no entry about inline variants, and its absence is read as false.
    EXPECT_FALSE(reader->haveInlineVariantBlock());
    EXPECT_TRUE(dxIsA(reader->getExtraInformation().get(), "Vantric.ModelReference.ProtectedModel.Information"));

    const auto viewOnly =
        open(package({.extra = with(with(standardExtra(), "modes", textValue("ViewOnly")), "webview",
                                    logicalValue(true)),
                      .stem = "child2"}));
    EXPECT_FALSE(viewOnly->hasSimulationSupport());
    EXPECT_TRUE(viewOnly->hasProtectedModelWebview());
    const auto codeGeneration = open(package({.extra = with(standardExtra(), "modes", textValue("CodeGeneration")),
                                              .stem = "child3"}));
    EXPECT_TRUE(codeGeneration->hasCodeGenerationSupport());
    // Two differently named questions that agree in both packages asked here: false for "Normal"
    // and true for "CodeGeneration".
    EXPECT_TRUE(codeGeneration->hasCodeGenSupport());
}

TEST_F(ProtectedModelOPCReaderTest, VariantDetailsOfExpandedPorts)
{
    const auto cells = [](std::vector<std::function<dxArray*()>> values) {
        // Keeps the factories by copy because they run later, when package() writes the extra
        // information and the argument of the outer lambda no longer exists.
        return [values] {
            dxArray* c = dxCreateCellMatrix(1, values.size());
            for (std::size_t i = 0; i < values.size(); ++i) {
                dxSetCell(c, i, values[i]());
            }
            return c;
        };
    };
    const auto number = [](double v) { return [v] { return dxCreateDoubleScalar(v); }; };
    Properties extra = standardExtra();
    extra.emplace_back("haveInlineVariants", number(1));
    extra.emplace_back("variantInfoForInports", cells({textValue("a"), textValue("b"), textValue("c")}));
    // Entry i tells which original port the expanded port i came from. Here ports 0 and 1 come
    // from original 0, and port 2 from original 1, because 1.7 loses its fraction.
    extra.emplace_back("originalInportIndices", cells({number(0), number(0), number(1.7)}));
    extra.emplace_back("functionCallInitiator", cells({number(0), number(2)}));
    const auto reader = open(package({.extra = extra}));
    EXPECT_TRUE(reader->haveInlineVariantBlock());
    EXPECT_EQ(reader->getNumberOfInportsForVariants(), 3u);
    EXPECT_EQ(reader->getVariantInfoForVirBusExpInport(1).ustring(), u"b");
    // Original 0 is found at once at position 0, giving "a". Original 1 starts at position 1,
    // which holds 0, and matches at position 2, giving "c". Original 2 starts at position 2, which
    // holds 1, and original 3 starts past the end, so both give an empty text.
    EXPECT_EQ(reader->getVariantInfoForOriginalInport(0).ustring(), u"a");
    // Truncated to an integer, searched from k on.
    EXPECT_EQ(reader->getVariantInfoForOriginalInport(1).ustring(), u"c");
    EXPECT_TRUE(reader->getVariantInfoForOriginalInport(2).empty());
    EXPECT_TRUE(reader->getVariantInfoForOriginalInport(3).empty());
    EXPECT_FALSE(reader->getIsModelBlockInportFunctionCallInitiator(0));
    // The stored value is 2, so any non-zero number counts as true and not only 1.
    EXPECT_TRUE(reader->getIsModelBlockInportFunctionCallInitiator(1));
}

TEST_F(ProtectedModelOPCReaderTest, ReleaseCheck)
{
    struct Case {
        std::string release;
        int compatibility;
        bool passes;
    };
    // An equal release passes. With the switch on, 2015.1 passes as well, but 2019.2 does not: the
    // switch admits that one old release, not older releases in general.
    for (const Case& c : std::vector<Case>{{"2025.1", 0, true},
                                           {"2015.1", 0, false},
                                           {"2015.1", 1, true},
                                           {"2019.2", 1, false}}) {
        const vnfeature::ScopedValue compatibility(*VNFEAT_ProtectedModelVersionCompatibility, c.compatibility);
        // The count is read for the stem before package() raises it, so the first file is r0 while
        // its build folder is build1. The names still differ on each pass.
        const auto reader = open(package({.release = c.release, .stem = numbered("r", count)}));
        const pkgtest::Raised r = raisedBy([&] { reader->checkForUnsupportedVantricVersion(u"blockName", nullptr); });
        if (c.passes) {
            EXPECT_EQ(r.id, "") << c.release;
        } else {
            EXPECT_EQ(r.id, "Vantric:protectedModel:protectedModelVantricVersionMismatch") << c.release;
            // The block's name appears twice, around the package's release, because the message
            // takes it as first and third argument.
            EXPECT_EQ(r.textArguments, (std::vector<std::u16string>{u"blockName", u16(c.release), u"blockName"}));
        }
    }
}

TEST_F(ProtectedModelOPCReaderTest, EqualReleasesPassWithoutTheExtraInformation)
{
    const auto reader = open(package({.extraCount = 0}));
    // Equal releases settle the check before the extra information is needed. The next line shows
    // that this package really lacks it.
    EXPECT_EQ(raisedBy([&] { reader->checkForUnsupportedVantricVersion(u"child", nullptr); }).id, "");
    EXPECT_EQ(raisedBy([&] { reader->getModelName(); }).id, "Vantric:protectedModel:protectedModelChangedOrCorrupted");
}

TEST_F(ProtectedModelOPCReaderTest, CodeOfAnEarlierReleasePassesForSilWhenItsSwitchIsOn)
{
    // The same release 2019.2 fails in the test above; here this switch and the stored
    // hasSILSupport let it pass.
    const vnfeature::ScopedValue xil(*VNFEAT_XILSimulationOfCodeFromPreviousRelease, 1);
    const auto reader = open(package({.release = "2019.2"}));
    EXPECT_EQ(raisedBy([&] { reader->checkForUnsupportedVantricVersion(u"child", nullptr); }).id, "");
    ASSERT_FALSE(product.comparisons.empty());
    // The order matters to a comparison of releases: the package's comes first, the running
    // product's second.
    EXPECT_EQ(product.comparisons.back(), (std::pair<std::string, std::string>{"2019.2", "2025.1"}));
}

TEST_F(ProtectedModelOPCReaderTest, RenamedModelAndProjectFolderVersion)
{
    const auto reader = open(package({}));
    const pkgtest::Raised renamed = raisedBy([&] { reader->checkForProtectedModelRenamed(u"other", nullptr); });
    EXPECT_EQ(renamed.id, "Vantric:protectedModel:protectedModelRenamed");
    // The name in use comes first and the name stored in the package second.
    EXPECT_EQ(renamed.textArguments, (std::vector<std::u16string>{u"other", u"child"}));
    EXPECT_EQ(raisedBy([&] { reader->checkForProtectedModelRenamed(u"child", nullptr); }).id, "");
    EXPECT_EQ(raisedBy([&] { reader->checkForUnsupportedVnprjVersion(u"child", nullptr); }).id, "");

    // Changed while the reader is open, and the same reader then fails a check it has just passed,
    // so the product's version is asked for on each call and not remembered.
    product.latestVnprjVersion = "5.0";
    const pkgtest::Raised vnprj = raisedBy([&] { reader->checkForUnsupportedVnprjVersion(u"child", nullptr); });
    EXPECT_EQ(vnprj.id, "Vantric:protectedModel:protectedModelVnprjVersionMismatch");
    EXPECT_EQ(vnprj.textArguments, (std::vector<std::u16string>{u"child"}));
    // A 2015.1 package passes this check whatever the compatibility switch holds.
    const auto old = open(package({.release = "2015.1", .stem = "old"}));
    EXPECT_EQ(raisedBy([&] { old->checkForUnsupportedVnprjVersion(u"child", nullptr); }).id, "");
    // Without a release the package is damaged even when the versions agree.
    product.latestVnprjVersion = "4.0";
    const auto noRelease = open(package({.release = std::nullopt, .stem = "norelease"}));
    EXPECT_EQ(raisedBy([&] { noRelease->checkForUnsupportedVnprjVersion(u"child", nullptr); }).id,
              "Vantric:protectedModel:protectedModelChangedOrCorrupted");
}

TEST_F(ProtectedModelOPCReaderTest, PlatformCheck)
{
    struct Case {
        std::vector<std::string> platforms;
        bool webview;
        std::string modes;
        std::string id; // empty: passes
    };
    // Targets for other platforms fail only if the package can simulate. The message then depends
    // on two properties: CodeGeneration adds "CodeGen" and a web view adds "WithWebview", so
    // Normal without a web view gives the shortest id. A package with no targets passes, and so
    // does one whose list has linuxx64 in second place.
    const std::vector<Case> cases{
        {{}, false, "Normal", ""},
        {{"win64", "linuxx64"}, false, "Normal", ""},
        {{"win64", "maca64"}, true, "CodeGeneration", "protectedModelNatxWrongPlatformSimCodeGenWithWebview"},
        {{"win64", "maca64"}, true, "Normal", "protectedModelNatxWrongPlatformSimWithWebview"},
        {{"win64", "maca64"}, false, "CodeGeneration", "protectedModelNatxWrongPlatformSimCodeGen"},
        {{"win64", "maca64"}, false, "Normal", "protectedModelNatxWrongPlatformSim"},
        {{"win64", "maca64"}, false, "ViewOnly", ""},
    };
    for (const Case& c : cases) {
        const auto reader = open(package({.extra = with(with(standardExtra(), "modes", textValue(c.modes)), "webview",
                                                        logicalValue(c.webview)),
                                          .platforms = c.platforms,
                                          .stem = numbered("p", count)}));
        const pkgtest::Raised r = raisedBy([&] { reader->checkProtectedModelPlatform(u"blk", nullptr); });
        EXPECT_EQ(r.id, c.id.empty() ? "" : "Vantric:protectedModel:" + c.id) << c.modes << c.webview;
        if (!c.id.empty()) {
            // The platforms are joined in the order in which they were stored, and the joined text
            // is passed twice.
            EXPECT_EQ(r.textArguments, (std::vector<std::u16string>{u"blk", u"win64, maca64", u"win64, maca64"}));
        }
    }
}

TEST_F(ProtectedModelOPCReaderTest, AViewOnlyPackageWithAWebViewSkipsThePlatformCheck)
{
    const auto webOnly = open(package({.extra = with(with(standardExtra(), "modes", textValue("ViewOnly")), "webview",
                                                     logicalValue(true)),
                                       .platforms = {"win64"}}));
    EXPECT_EQ(raisedBy([&] { webOnly->performConsistencyChecks(u"child", nullptr); }).id, "");
    // The web view alone does not skip the platform check: this package is still Normal, so it
    // fails for its only target, win64.
    const auto simulating = open(package(
        {.extra = with(standardExtra(), "webview", logicalValue(true)), .platforms = {"win64"}, .stem = "sim"}));
    EXPECT_EQ(raisedBy([&] { simulating->performConsistencyChecks(u"child", nullptr); }).id,
              "Vantric:protectedModel:protectedModelNatxWrongPlatformSimWithWebview");
    // Same reader and same package, so the only difference is the platform check that this variant
    // leaves out.
    EXPECT_EQ(raisedBy([&] { simulating->performConsistencyChecksNoPlatform(u"child", nullptr); }).id, "");
}

TEST_F(ProtectedModelOPCReaderTest, TheGraphicalInterfaceCarriesThePackageRevision)
{
    const auto reader = open(package({}));
    const std::shared_ptr<vnsGraphicalInterface> record = reader->getGraphicalInterface();
    vnsGraphicalInterface expected = sampleInterface();
    // Only the version is exchanged: the ports must come back as stored, but "1.0" gives way to
    // the package's revision "7.2".
    expected.modelVersion = vnsvString(u"7.2");
    EXPECT_TRUE(*record == expected);
    // Compares pointers: the second call returns the record already built instead of reading the
    // part again, so its callers share one object.
    EXPECT_EQ(reader->getGraphicalInterface(), record);

    const auto noRevision = open(package({.revision = std::nullopt, .stem = "norev"}));
    // Without a revision the version becomes empty and does not fall back to the stored "1.0".
    EXPECT_TRUE(noRevision->getGraphicalInterface()->modelVersion.empty());
    // Reading the interface must leave no working files behind in the temporary folder.
    EXPECT_TRUE(fs::is_empty(dir.path() / "tmp"));
}

TEST_F(ProtectedModelOPCReaderTest, TwoOrNoInformationPartsMakeThePackageCorrupt)
{
    // The package opens in both cases, and the error comes only when the part is asked for. None
    // and two are treated alike: the reader does not pick one of two candidates.
    for (const int n : {0, 2}) {
        const auto interfaces = open(package({.interfaceCount = n, .stem = numbered("gi", n)}));
        const pkgtest::Raised r = raisedBy([&] { interfaces->getGraphicalInterface(); });
        EXPECT_EQ(r.id, "Vantric:protectedModel:protectedModelChangedOrCorrupted") << n;
        EXPECT_NE(r.textArguments.at(0).find(u"gi" + u16(std::to_string(n)) + u".vnxp"), std::u16string::npos);
        const auto extras = open(package({.extraCount = n, .stem = numbered("x", n)}));
        EXPECT_EQ(raisedBy([&] { extras->hasSILSupport(); }).id,
                  "Vantric:protectedModel:protectedModelChangedOrCorrupted")
            << n;
    }
    // Extra information of another class.
    const auto wrongClass = open(package({.stem = "wrongclass", .extraClass = "Vantric.SomethingElse"}));
    // The property asked for is present in this package; the class of the stored object alone
    // makes it count as damaged.
    EXPECT_EQ(raisedBy([&] { wrongClass->getModelName(); }).id,
              "Vantric:protectedModel:protectedModelChangedOrCorrupted");
}

TEST_F(ProtectedModelOPCReaderTest, AnUnreadableInterfacePartIsADamagedPackage)
{
    // A document type with an external entity is refused just like an unfinished tag, and not
    // expanded into the interface. The error is turned into the protected-model message with the
    // package's path, so the caller does not see the parser's own exception.
    const std::vector<std::string> texts{
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>",
        "<GraphicalInterface",
        "",
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto reader = open(package({.stem = numbered("bad", i), .interfaceText = texts[i]}));
        const pkgtest::Raised r = raisedBy([&] { reader->getGraphicalInterface(); });
        EXPECT_EQ(r.id, "Vantric:protectedModel:protectedModelChangedOrCorruptedDetailed") << i;
        ASSERT_FALSE(r.textArguments.empty());
        EXPECT_EQ(r.textArguments[0], u16((dir.path() / "models" / (numbered("bad", i) + ".vnxp")).string()));
    }
    // Failed reads have to clean up too, which a successful read alone would not show.
    EXPECT_TRUE(fs::is_empty(dir.path() / "tmp"));
}

TEST_F(ProtectedModelOPCReaderTest, DamagedOrMissingFilesGetTheProtectedMessagesWithTheFileName)
{
    const fs::path missing = dir.path() / "models/none.vnxp";
    const pkgtest::Raised notFound = raisedBy([&] { open(missing); });
    EXPECT_EQ(notFound.id, "Vantric:protectedModel:unableToFindProtectedModelFile");
    EXPECT_EQ(notFound.textArguments.at(0), u16(missing.string()));
    // Begins with the signature of a zip entry, but no archive follows. Recognizing the first
    // bytes is therefore not enough to accept the file.
    vntest::writeFile(dir.path() / "models/junk.vnxp", "PK\x03\x04 not really a package");
    const pkgtest::Raised junk = raisedBy([&] { open(dir.path() / "models/junk.vnxp"); });
    EXPECT_EQ(junk.id, "Vantric:protectedModel:protectedModelChangedOrCorruptedDetailed");
    EXPECT_EQ(junk.textArguments.at(0), u16((dir.path() / "models/junk.vnxp").string()));
}

TEST_F(ProtectedModelOPCReaderTest, SimulationTargetsByPlatform)
{
    const auto reader = open(package({}));
    EXPECT_EQ(reader->getSimTargetBaseName().ustring(), u"modelReferenceSimTarget");
    const std::vector<vnsvString> platforms = reader->getSimTargetPlatforms();
    ASSERT_EQ(platforms.size(), 2u);
    EXPECT_EQ(platforms[0].ustring(), u"linuxx64");
    EXPECT_EQ(platforms[1].ustring(), u"win64");
    ASSERT_TRUE(reader->getSimTargetPartForPlatform(u"win64").has_value());
    // Platform names are compared with regard to case.
    EXPECT_FALSE(reader->getSimTargetPartForPlatform(u"WIN64").has_value());
    // The platform folder of the part name is dropped:
    // /modelReferenceSimTarget/win64/child_msf.win64 goes directly into the cache folder.
    EXPECT_EQ(reader->getFileNameForSimTarget(reader->getSimTargetPartForPlatform(u"win64")->get()).ustring(),
              u16((dir.path() / "cache/child_msf.win64").string()));
    EXPECT_TRUE(reader->isRelationshipEncrypted(u"modelReferenceSimTarget", u"2012"));

    // The mode changes the base name, and with it the relationship type that is searched. This
    // package has no parts of that type, so its platforms disappear even though the file is
    // unchanged.
    reader->setXCGSimMode(true);
    EXPECT_EQ(reader->getSimTargetBaseName().ustring(), u"modelReferenceSimTargetCG_ert");
    EXPECT_TRUE(reader->getSimTargetPlatforms().empty());
}

TEST_F(ProtectedModelOPCReaderTest, TheTargetIsExtractedDecipheredIntoTheCacheFolder)
{
    product.relationshipPasswords["child/" + kTarget] = "pw";
    const auto reader = open(package({.platforms = {"linuxx64"}}));
    reader->writeSimTargetToFile(u"linuxx64");
    EXPECT_EQ(vntest::readFile(dir.path() / "cache" / targetFile("linuxx64")), targetBytes("linuxx64"));
    // The product is asked once to clear the target, by the file's stem and without its extension.
    EXPECT_EQ(product.cleared, (std::vector<std::string>{"child_msf"}));
    EXPECT_TRUE(fs::is_empty(dir.path() / "tmp"));
}

TEST_F(ProtectedModelOPCReaderTest, APackageOutsideTheTrustedFoldersGetsNoTargetWritten)
{
    product.relationshipPasswords["child/" + kTarget] = "pw";
    const auto reader = open(package({.platforms = {"linuxx64"}}));
    // No folder at all, a sibling, a folder below the package's, and "mod", which is only the
    // beginning of the name "models". The last one would pass if paths were compared as plain text
    // instead of folder by folder.
    for (const std::vector<vnsvString>& trusted :
         {std::vector<vnsvString>{}, std::vector<vnsvString>{text(dir.path() / "elsewhere")},
          std::vector<vnsvString>{text(dir.path() / "models/sub")}, std::vector<vnsvString>{text(dir.path() / "mod")}}) {
        // The list changes while the reader is already open, so trust is decided when a target is
        // written and not when the package is opened.
        setTrustedProtectedModelFolders(trusted);
        const pkgtest::Raised r = raisedBy([&] { reader->writeSimTargetToFile(u"linuxx64"); });
        EXPECT_EQ(r.id, "Vantric:protectedModel:ProtectedModelTargetNotTrusted");
        EXPECT_EQ(r.textArguments.at(0), u16((dir.path() / "models/child.vnxp").string()));
        // The password is known in this test, so trust alone stops the extraction, and it does so
        // before even the cache folder is created.
        EXPECT_FALSE(fs::exists(dir.path() / "cache"));
    }
    // A folder above the package's counts.
    setTrustedProtectedModelFolders({text(dir.path())});
    reader->writeSimTargetToFile(u"linuxx64");
    EXPECT_TRUE(fs::exists(dir.path() / "cache" / targetFile("linuxx64")));
}

TEST_F(ProtectedModelOPCReaderTest, AWrongPasswordGivesTheDetailedMessageWithTheDialogLink)
{
    const auto reader = open(package({.platforms = {"linuxx64"}}));
    // Placed there so that a failed extraction which damages or removes an existing target is
    // noticed.
    vntest::writeFile(dir.path() / "cache" / targetFile("linuxx64"), "older");
    for (const bool withPassword : {false, true}) {
        product.relationshipPasswords.clear();
        if (withPassword) {
            product.relationshipPasswords["child/" + kTarget] = "not it";
        }
        const pkgtest::Raised r = raisedBy([&] { reader->writeSimTargetToFile(u"linuxx64"); });
        // A missing and a wrong password give the same message; it replaces the general
        // wrong-password error that the package itself raises.
        EXPECT_EQ(r.id, "Vantric:protectedModel:ProtectedModelWrongPasswordDetailedSim");
        ASSERT_EQ(r.textArguments.size(), 2u);
        EXPECT_EQ(r.textArguments[0], u"child");
        EXPECT_EQ(r.textArguments[1],
                  u"<a href=\"dravex:Vantric.ModelReference.ProtectedModel.getPasswordFromDialogNonBlocking('child')\">"
                  u"Enter the password</a>");
        EXPECT_EQ(vntest::readFile(dir.path() / "cache" / targetFile("linuxx64")), "older");
    }
}

TEST_F(ProtectedModelOPCReaderTest, TheDialogLinkQuotesTheStemAndRefusesControlCharacters)
{
    struct Case {
        std::string stem;
        std::u16string link;
    };
    // The stem passes through two layers of quoting. Inside the single-quoted argument an
    // apostrophe is doubled, so it's becomes it''s; then the quotation mark and angle brackets
    // become entities because the whole call sits in an attribute. A line break has no accepted
    // form, so the link is left out.
    const std::vector<Case> cases{
        {"it's", u"<a href=\"dravex:Vantric.ModelReference.ProtectedModel.getPasswordFromDialogNonBlocking("
                 u"'it''s')\">Enter the password</a>"},
        {"a\"<b>", u"<a href=\"dravex:Vantric.ModelReference.ProtectedModel.getPasswordFromDialogNonBlocking("
                   u"'a&quot;&lt;b&gt;')\">Enter the password</a>"},
        {"x\ny", u""},
    };
    for (const Case& c : cases) {
        const auto reader = open(package({.platforms = {"linuxx64"}, .stem = c.stem}));
        const pkgtest::Raised r = raisedBy([&] { reader->writeSimTargetToFile(u"linuxx64"); });
        EXPECT_EQ(r.id, "Vantric:protectedModel:ProtectedModelWrongPasswordDetailedSim") << c.stem;
        // The second argument is present even when the link is empty, so the message keeps its two
        // places.
        ASSERT_EQ(r.textArguments.size(), 2u);
        EXPECT_EQ(r.textArguments[1], c.link) << c.stem;
    }
}

TEST_F(ProtectedModelOPCReaderTest, TargetExtractionRefusals)
{
    // Without simulation support.
    const auto viewOnly = open(package({.extra = with(standardExtra(), "modes", textValue("ViewOnly")), .stem = "v"}));
    const pkgtest::Raised unsupported = raisedBy([&] { viewOnly->writeSimTargetToFile(u"linuxx64"); });
    EXPECT_EQ(unsupported.id, "Vantric:protectedModel:ProtectedModelUnsupportedModeNormal");
    // The message names the file's stem "v", not the stored model name "child".
    EXPECT_EQ(unsupported.textArguments, (std::vector<std::u16string>{u"v"}));
    // No part for the platform.
    const auto winOnly = open(package({.platforms = {"win64"}, .stem = "w"}));
    EXPECT_EQ(raisedBy([&] { winOnly->writeSimTargetToFile(u"linuxx64"); }).id,
              "Vantric:protectedModel:protectedModelChangedOrCorrupted");
    // A target relationship whose record was blanked is not taken as plain, even when the plain
    // bytes are stored.
    const fs::path blankedFile = package({.platforms = {"linuxx64"}, .encipher = false, .stem = "b"});
    // The default package written without enciphering has no record, so a blanked one is put in.
    // The plain package class would extract such a part; the reader's rule for targets is
    // stricter.
    replaceEncryptionPart(blankedFile,
                          encryptionXml("<hash relationship=\"" + encryptionKey(kTarget) + "\" sha2=\"\" initVector=\"\"/>"));
    const auto blanked = open(blankedFile);
    EXPECT_EQ(raisedBy([&] { blanked->writeSimTargetToFile(u"linuxx64"); }).id,
              "Vantric:protectedModel:protectedModelChangedOrCorrupted");
    EXPECT_FALSE(fs::exists(dir.path() / "cache"));
    // None of the three refusals gets as far as asking for a password.
    EXPECT_TRUE(product.relationshipAsks.empty());
}

TEST_F(ProtectedModelOPCReaderTest, A2015PackageKeepsItsPlatformFolderOnlyWithTheCompatibilitySwitch)
{
    for (const int on : {0, 1}) {
        const vnfeature::ScopedValue compatibility(*VNFEAT_ProtectedModelVersionCompatibility, on);
        // Each pass has its own cache folder, so a file from the first cannot satisfy the check in
        // the second.
        product.cacheFolder = (dir.path() / (numbered("cache", on))).string();
        const auto reader =
            open(package({.release = "2015.1", .platforms = {"linuxx64"}, .encipher = false,
                          .stem = numbered("old", on)}));
        reader->writeSimTargetToFile(u"linuxx64");
        // With the switch on the target lands in cache1/linuxx64, with it off directly in cache0.
        // No password is set, because the package is plain and has no record.
        const fs::path expected = on != 0 ? fs::path(product.cacheFolder) / "linuxx64" / targetFile("linuxx64")
                                          : fs::path(product.cacheFolder) / targetFile("linuxx64");
        EXPECT_EQ(vntest::readFile(expected), targetBytes("linuxx64")) << on;
    }
}

TEST_F(ProtectedModelOPCReaderTest, OnlyAValidIdentifierIsHandedToClear)
{
    const auto reader = open(package({}));
    // Only this stem is an identifier. The others contain a semicolon, start with a digit or
    // contain a space, and are dropped without an error. The files need not exist, since only the
    // name is looked at.
    reader->clearNatxFile(fl::filesystem::path(u"/c/child_msf.lnx"));
    reader->clearNatxFile(fl::filesystem::path(u"/c/x;delete.lnx"));
    reader->clearNatxFile(fl::filesystem::path(u"/c/1abc.lnx"));
    reader->clearNatxFile(fl::filesystem::path(u"/c/a b.lnx"));
    EXPECT_EQ(product.cleared, (std::vector<std::string>{"child_msf"}));
}

TEST_F(ProtectedModelOPCReaderTest, GlobalVariableChecksum)
{
    const char* fields[] = {"variables", "checksum", "ignoreCSCs", "inlineParameters", "designDataLocation"};
    // Returns a factory that package() runs later. The checksum is kept by copy because the
    // argument is gone by then; the field names are kept by reference and must stay in scope until
    // the package is written.
    const auto record = [&fields](const std::string& checksum) {
        return [checksum, &fields] {
            dxArray* s = dxCreateStructMatrix(1, 1, 5, fields);
            const char* varFields[] = {"VarList"};
            dxArray* variables = dxCreateStructMatrix(1, 1, 1, varFields);
            dxSetField(variables, 0, "VarList", dxCreateString("k,g"));
            dxSetField(s, 0, "variables", variables);
            dxSetField(s, 0, "checksum", dxCreateString(checksum.c_str()));
            dxSetField(s, 0, "ignoreCSCs", dxCreateLogicalScalar(false));
            dxSetField(s, 0, "inlineParameters", dxCreateString("on"));
            dxSetField(s, 0, "designDataLocation", dxCreateString("base"));
            return s;
        };
    };
    // Declared before the registered function, which writes into it by reference.
    std::vector<std::string> inputs;
    const interp::ScopedFunction vnprivate("vnprivate", [&](int nlhs, dxArray** out, int n, const dxArray* const* in) {
        EXPECT_EQ(nlhs, 1);
        ASSERT_EQ(n, 8);
        // Takes the four text inputs: the function's name, the mode, and the inline-parameter and
        // data-location settings, which must match the stored record.
        inputs = {argText(in[0]), argText(in[2]), argText(in[4]), argText(in[6])};
        EXPECT_TRUE(dxIsLogicalScalarTrue(in[7]));
        // Plays the current checksum. A stored "sum1" equals it and passes silently, while "sum0"
        // in the second package raises the error.
        out[0] = dxCreateString("sum1");
    });
    const auto same = open(package({.extra = with(standardExtra(), "interfaceVariableChecksum", record("sum1"))}));
    same->checkIfGlobalVariableChecksumChanged();
    EXPECT_EQ(inputs, (std::vector<std::string>{"get_modelref_global_variable_checksum", "SIM", "on", "base"}));
    const fs::path changedFile = package(
        {.extra = with(standardExtra(), "interfaceVariableChecksum", record("sum0")), .stem = "changed"});
    const auto changed = open(changedFile);
    const pkgtest::Raised r = raisedBy([&] { changed->checkIfGlobalVariableChecksumChanged(); });
    EXPECT_EQ(r.id, "Vantric:protectedModel:protectedModelGlobalVariablesChanged");
    // Names the package by its full path, followed by the variable list taken from the stored
    // record.
    EXPECT_EQ(r.textArguments, (std::vector<std::u16string>{u16(changedFile.string()), u"k,g"}));
}
