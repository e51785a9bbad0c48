// The cache writer: core properties, the current-folder-browser part and the signatures part of a new
// package, and the messages of a write that fails (which leaves no package and no temporary file).

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"
#include "tests/langblocks/mdlref_packaged/CacheTestSupport.hpp"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

using namespace mdlref;
using pkgtest::raisedBy;
using pkgtest::text;
namespace fs = std::filesystem;

namespace {

std::string utf8(std::u16string_view s)
{
    return fl::i18n::to_string(s);
}

// The XML of a part of the package.
std::unique_ptr<opc::xml::Document> partXml(const fs::path& file, const char16_t* partName)
{
    const ModelRefOPCHelper helper;
    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    const auto in = p.package.getPart(opc::model::PartName(partName)).getInputStream();
    return opc::xml::XMLHelper::parse(*in, "part");
}

// The current-folder-browser groups as text: "Release(value)/Platform(value)/Child=text,Child=text;".
std::string groupsOf(const fs::path& file)
{
    const auto document = partXml(file, u"/info/currentFolderBrowser.xml");
    const xercesc::DOMElement* root = document->getDocumentElement();
    std::string out = utf8(opc::xml::XMLHelper::getLocalName(*root)) + " ";
    for (const xercesc::DOMElement* release : opc::xml::XMLHelper::getChildElements(*root)) {
        out += utf8(opc::xml::XMLHelper::getLocalName(*release)) + "(" +
               utf8(opc::xml::XMLHelper::getAttribute(*release, u"value")) + ")";
        for (const xercesc::DOMElement* platform : opc::xml::XMLHelper::getChildElements(*release)) {
            out += '/'; // apart: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + string
            out += utf8(opc::xml::XMLHelper::getLocalName(*platform)) + "(" +
                   utf8(opc::xml::XMLHelper::getAttribute(*platform, u"value")) + ")/";
            for (const xercesc::DOMElement* support : opc::xml::XMLHelper::getChildElements(*platform)) {
                out += utf8(opc::xml::XMLHelper::getLocalName(*support)) + "=" +
                       utf8(std::u16string(support->getTextContent())) + ",";
            }
        }
        out += ";";
    }
    return out;
}

void writeCache(const fs::path& file, const dxArray* parts, const dxArray* relationships, const dxArray* releases)
{
    ModelRefOPCWriter writer(u"model", text(file), parts, relationships, releases);
    writer.createOPC();
}

const matrix::unique_dxarray_ptr& none()
{
    static const matrix::unique_dxarray_ptr empty(dxCreateDoubleMatrix(0, 0));
    return empty;
}

} // namespace

TEST(ModelRefOPCWriter, WithoutPartsStillWritesPropertiesBrowserAndSignatures)
{
    vntest::TempFolder dir;
    const fs::path file = dir / "empty.vnxc";
    const auto releases =
        cachetest::releasesArray({{"2025.1", "linuxx64", cachetest::logical(true), cachetest::logical(false)}});
    writeCache(file, none().get(), none().get(), releases.get());

    const ModelRefOPCHelper helper;
    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    const opc::props::CoreProperties properties =
        opc::props::CorePropertiesManager(*p.package.getOPCPackagePtr()).getCoreProperties();
    const std::u16string release = vnsVantricVersions::getCurrentReleaseName().ustring();
    EXPECT_EQ(properties.getContentType(), u"application/vnd.korbelt.vantric.vantriccache");
    EXPECT_EQ(properties.getTitle(), u"Vantric Cache");
    EXPECT_EQ(properties.getCreator(), release);
    EXPECT_EQ(properties.getVersion(), release);
    ASSERT_TRUE(properties.getCreated().has_value());
    EXPECT_EQ(properties.getCreated()->size(), 20u); // "2016-03-01T12:00:00Z"

    const auto browsers = p.package.getRelationshipsByType(getCurrentFolderBrowserPartRelationship(u"vantriccache"));
    ASSERT_EQ(browsers.size(), 1u);
    EXPECT_NE(browsers[0].getRelationshipType().find(u"/2016/relationships/currentFolderBrowser"), std::u16string::npos);
    const opc::model::Part& browser = p.package.getPart(browsers[0].getTargetPartName());
    EXPECT_EQ(browser.getName().toString(), u"/info/currentFolderBrowser.xml");
    EXPECT_EQ(browser.getContentType(), getCurrentFolderBrowserPartContentType(u"vantriccache"));
    // The browser part has no checksum, so the signatures part lists nothing.
    EXPECT_EQ(p.package.getStoredChecksumForPart(browser), vnsvString());
    const auto signatures = partXml(file, u"/info/partSignatures.xml");
    EXPECT_TRUE(
        opc::xml::XMLHelper::getElementsByTagName(*signatures->getDocumentElement(), u"signature").empty());
    EXPECT_EQ(p.package.getRelationshipsByType(getSignaturePartRelationship(u"vantriccache")).size(), 1u);
}

TEST(ModelRefOPCWriter, BrowserPartHasOneReleaseGroupPerElementInOrder)
{
    vntest::TempFolder dir;
    struct Case {
        const char* what;
        matrix::unique_dxarray_ptr releases;
        std::string expected;
    };
    // A 2-by-2 array: its elements in linear order (down the first column first).
    matrix::unique_dxarray_ptr square = [] {
        const char* fields[] = {"Release", "Platform", "SIM", "rapid"};
        matrix::unique_dxarray_ptr a(dxCreateStructMatrix(2, 2, 4, fields));
        for (std::size_t i = 0; i < 4; ++i) {
            // Appended, not "R" + text: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
            std::string release(1, 'R');
            release += std::to_string(i);
            dxSetField(a.get(), i, "Release", dxCreateString(release.c_str()));
            dxSetField(a.get(), i, "Platform", dxCreateString("p"));
            dxSetField(a.get(), i, "SIM", dxCreateLogicalScalar(i % 2 == 0));
        }
        return a;
    }();
    std::vector<Case> cases;
    cases.push_back({"two elements",
                     cachetest::releasesArray({{"2025.1", "linuxx64", cachetest::logical(true), cachetest::logical(false)},
                                               {"2024.2", "maci64", cachetest::logical(false), cachetest::logical(true)}}),
                     "currentFolderBrowser Release(2025.1)/Platform(linuxx64)/SimSupport=true,RapidSupport=false,;"
                     "Release(2024.2)/Platform(maci64)/SimSupport=false,RapidSupport=true,;"});
    cases.push_back({"flags that are numbers, texts or missing",
                     cachetest::releasesArray({{"r", "p", [] { return dxCreateDoubleScalar(1); },
                                                [] { return dxCreateString("true"); }},
                                               {"r", "p", [] { return nullptr; },
                                                [] { return dxCreateLogicalMatrix(1, 2); }}}),
                     "currentFolderBrowser Release(r)/Platform(p)/SimSupport=false,RapidSupport=false,;"
                     "Release(r)/Platform(p)/SimSupport=false,RapidSupport=false,;"});
    cases.push_back({"an empty array", cachetest::releasesArray({}), "currentFolderBrowser "});
    cases.push_back({"no array", nullptr, "currentFolderBrowser "});
    cases.push_back({"a 2-by-2 array", std::move(square),
                     "currentFolderBrowser Release(R0)/Platform(p)/SimSupport=true,RapidSupport=false,;"
                     "Release(R1)/Platform(p)/SimSupport=false,RapidSupport=false,;"
                     "Release(R2)/Platform(p)/SimSupport=true,RapidSupport=false,;"
                     "Release(R3)/Platform(p)/SimSupport=false,RapidSupport=false,;"});
    for (const Case& c : cases) {
        const fs::path file = dir / "cache.vnxc";
        writeCache(file, none().get(), none().get(), c.releases.get());
        EXPECT_EQ(groupsOf(file), c.expected) << c.what;
    }
    // The root carries the browser namespace; the groups carry none.
    const auto document = partXml(dir / "cache.vnxc", u"/info/currentFolderBrowser.xml");
    EXPECT_EQ(opc::xml::XMLHelper::getNamespace(*document->getDocumentElement()),
              getSchemaBaseURI().ustring() + u"vantric/2016/partCurrentFolderBrowser");
    const std::string xml = vntest::runCommand("unzip -p '" + (dir / "cache.vnxc").string() +
                                               "' info/currentFolderBrowser.xml");
    EXPECT_NE(xml.find("standalone=\"yes\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Release xmlns=\"\" value=\"R0\"><Platform value=\"p\"><SimSupport>true</SimSupport>"), std::string::npos)
        << xml;
}

TEST(ModelRefOPCWriter, FailedWritesLeaveNoPackageAndNoTemporaryFile)
{
    vntest::TempFolder dir;
    vntest::writeFile(dir / "a.bin", "a");
    const fs::path earlier = dir / "earlier.vnxc";
    writeCache(earlier, none().get(), none().get(), nullptr);
    const std::string earlierBytes = vntest::readFile(earlier);
    struct Case {
        const char* what;
        matrix::unique_dxarray_ptr parts;
        const char* expected;
    };
    std::vector<Case> cases;
    cases.push_back({"an unreadable source",
                     pkgtest::partsArray({{(dir / "missing.bin").string(), "/simTarget/a.bin", "", "simTarget", {}}}),
                     "Vantric:protectedModel:CouldNotReadFile"});
    cases.push_back({"two parts of one name",
                     pkgtest::partsArray({{(dir / "a.bin").string(), "/simTarget/a.bin", "", "simTarget", {}},
                                          {(dir / "a.bin").string(), "/simTarget/A.bin", "", "simTarget", {}}}),
                     "Vantric:cache:cannotWriteVantricCache"});
    cases.push_back({"a part over the browser part",
                     pkgtest::partsArray({{(dir / "a.bin").string(), "/info/currentFolderBrowser.xml", "", "x", {}}}),
                     "Vantric:cache:cannotWriteVantricCache"});
    for (const Case& c : cases) {
        for (const fs::path& file : {dir / "new.vnxc", earlier}) {
            const pkgtest::Raised raised = raisedBy([&] { writeCache(file, c.parts.get(), none().get(), nullptr); });
            EXPECT_EQ(raised.id, c.expected) << c.what;
            ASSERT_FALSE(raised.textArguments.empty()) << c.what;
            if (raised.id != "Vantric:protectedModel:CouldNotReadFile") {
                EXPECT_EQ(raised.textArguments[0], text(file).ustring()) << c.what;
            }
        }
        EXPECT_FALSE(fs::exists(dir / "new.vnxc")) << c.what;
        EXPECT_EQ(vntest::readFile(earlier), earlierBytes) << c.what;
        EXPECT_TRUE(cachetest::temporaryFilesIn(dir.path()).empty()) << c.what;
    }
    // A failure while the container is written.
    opc::zippackage::testing::failNextCommit();
    EXPECT_EQ(raisedBy([&] { writeCache(dir / "new.vnxc", none().get(), none().get(), nullptr); }).id,
              "Vantric:cache:cannotWriteVantricCache");
    EXPECT_FALSE(fs::exists(dir / "new.vnxc"));
    EXPECT_TRUE(cachetest::temporaryFilesIn(dir.path()).empty());
}

TEST(ModelRefOPCWriter, ReadOnlyFolderGivesThePermissionMessage)
{
    vntest::TempFolder dir;
    cachetest::openToOthers(dir.path());
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const fs::path file = dir / "locked/cache.vnxc";
    const bool refused = cachetest::runUnprivileged([&] {
        const pkgtest::Raised raised = raisedBy([&] { writeCache(file, none().get(), none().get(), nullptr); });
        return raised.id == "Vantric:cache:cannotWriteVantricCachePermissionDenied" &&
               raised.textArguments == std::vector<std::u16string>{text(file).ustring()};
    });
    EXPECT_TRUE(refused);
    EXPECT_TRUE(fs::is_empty(dir / "locked"));
    fs::permissions(dir / "locked", fs::perms::owner_all);
}
