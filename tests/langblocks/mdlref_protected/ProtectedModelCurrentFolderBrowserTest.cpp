// The current-folder-browser part of a protected model: the facts read from the creator object, the
// supports derived from the exact modes text, truth texts only from logical scalars, and the
// document's element order, namespace and content.

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_protected/ProtectedModelCurrentFolderBrowser.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace mdlref;
namespace fs = std::filesystem;

namespace {

using Properties = std::vector<std::pair<std::string, std::function<dxArray*()>>>;

std::function<dxArray*()> textValue(const std::string& value)
{
    return [value] { return dxCreateString(value.c_str()); };
}

std::function<dxArray*()> logicalValue(bool value)
{
    return [value] { return dxCreateLogicalScalar(value); };
}

std::function<dxArray*()> numberValue(double value)
{
    return [value] { return dxCreateDoubleScalar(value); };
}

matrix::unique_dxarray_ptr creatorObject(const Properties& properties)
{
    std::vector<const char*> names;
    for (const auto& p : properties) {
        names.push_back(p.first.c_str());
    }
    dxArray* fields = dxCreateStructMatrix(1, 1, static_cast<int>(names.size()), names.data());
    for (const auto& p : properties) {
        dxSetField(fields, 0, p.first.c_str(), p.second());
    }
    return matrix::unique_dxarray_ptr(dxCreateObjectArray("Vantric.ModelReference.ProtectedModel.Creator", fields));
}

Properties fullCreator(const std::string& modes)
{
    return {{"Webview", logicalValue(true)},         {"Modes", textValue(modes)},
            {"isSimEncrypted", logicalValue(true)},  {"isXCGEncrypted", logicalValue(false)},
            {"isViewEncrypted", logicalValue(true)}, {"isModifyEncrypted", logicalValue(true)}};
}

// The document's children of the root as (name, text) in file order.
struct Written {
    std::u16string rootName;
    std::u16string rootNamespace;
    std::vector<std::pair<std::string, std::string>> children;
    std::string xml;
    bool anyAttribute = false;

    std::string valueOf(const std::string& name) const
    {
        for (const auto& c : children) {
            if (c.first == name) {
                return c.second;
            }
        }
        return "<absent>";
    }
};

class ProtectedModelCurrentFolderBrowserTest : public ::testing::Test {
protected:
    ProtectedModelCurrentFolderBrowserTest()
        : targets("getSupportedTargetsStr", [this](int, dxArray** out, int n, const dxArray* const* in) {
              ++targetCalls;
              const dxArray* modes = n > 0 && in[0] != nullptr ? dxGetProperty(in[0], 0, "Modes") : nullptr;
              seenModes = modes == nullptr ? "<none>" : matrix::get_string(modes);
              out[0] = dxCreateString("ert, grt");
          })
    {
    }

    Written write(const ProtectedModelCurrentFolderBrowser& browser)
    {
        const fs::path file = dir.path() / ("browser" + std::to_string(++files) + ".zip");
        {
            opc::zippackage::ZipPhysicalPackage physical(fl::i18n::to_ustring(file.string()), true);
            opc::model::Package package(physical);
            package.open(opc::interfaces::OPEN_WRITE);
            opc::model::Part& part = package.createPart(
                getCurrentFolderBrowserPartName(), getCurrentFolderBrowserPartContentType(getProtectedVnsvString()),
                opc::model::StandardPartInfo(opc::interfaces::COMPRESSION_NONE, 0));
            browser.writePart(part);
            package.close(false);
        }
        opc::zippackage::ZipPhysicalPackage physical(fl::i18n::to_ustring(file.string()), true);
        opc::model::Package package(physical);
        package.open(opc::interfaces::OPEN_READ);
        const auto in = package.getPart(getCurrentFolderBrowserPartName()).getInputStream();
        std::stringstream bytes;
        bytes << in->rdbuf();
        Written w;
        w.xml = bytes.str();
        const auto document = opc::xml::XMLHelper::parse(std::string_view(w.xml), "browser");
        const xercesc::DOMElement& root = *document->getDocumentElement();
        w.rootName = opc::xml::XMLHelper::getLocalName(root);
        w.rootNamespace = opc::xml::XMLHelper::getNamespace(root);
        for (const xercesc::DOMElement* child : opc::xml::XMLHelper::getChildElements(root)) {
            EXPECT_TRUE(opc::xml::XMLHelper::getNamespace(*child).empty());
            // Namespace declarations aside (the serialiser undeclares the root's default namespace).
            const xercesc::DOMNamedNodeMap* attributes = child->getAttributes();
            for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
                const std::u16string attribute = attributes->item(i)->getNodeName();
                w.anyAttribute = w.anyAttribute || attribute.rfind(u"xmlns", 0) != 0;
            }
            const char16_t* content = child->getTextContent();
            w.children.emplace_back(fl::i18n::to_string(opc::xml::XMLHelper::getLocalName(*child)),
                                    fl::i18n::to_string(content == nullptr ? u"" : content));
        }
        package.close(true);
        return w;
    }

    vntest::TempFolder dir;
    std::shared_ptr<ProtectedModelOPCHelper> helper = std::make_shared<ProtectedModelOPCHelper>();
    int targetCalls = 0;
    std::string seenModes;
    int files = 0;

private:
    interp::ScopedFunction targets;
};

} // namespace

TEST_F(ProtectedModelCurrentFolderBrowserTest, TheElementsFollowTheFileOrderWithTheFactsOfTheCreatorAndTheHelper)
{
    const auto creator = creatorObject(fullCreator("CodeGeneration"));
    const ProtectedModelCurrentFolderBrowser browser(creator.get(), helper);
    EXPECT_EQ(targetCalls, 1);
    EXPECT_EQ(seenModes, "CodeGeneration"); // the helper is asked with (a copy of) the creator

    const Written w = write(browser);
    EXPECT_EQ(w.rootName, u"currentFolderBrowser");
    EXPECT_EQ(w.rootNamespace, getSchemaBaseURI().ustring() + u"vantric/2013/partCurrentFolderBrowser");
    EXPECT_NE(w.xml.find("standalone=\"yes\""), std::string::npos);
    EXPECT_FALSE(w.anyAttribute);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"VantricVersion", fl::i18n::to_string(helper->getVantricVersion().ustring())},
        {"Platform", fl::i18n::to_string(helper->getPlatform().ustring())},
        {"Target", "ert, grt"},
        {"SimEncryption", "true"},
        {"XCGEncryption", "false"},
        {"ViewEncryption", "true"},
        {"SimSupport", "true"},
        {"XCGSupport", "true"},
        {"ViewSupport", "true"}};
    EXPECT_EQ(w.children, expected);
    EXPECT_FALSE(helper->getVantricVersion().empty());
}

TEST_F(ProtectedModelCurrentFolderBrowserTest, TheSupportsComeFromTheExactModesText)
{
    struct Case {
        std::string modes;
        std::string sim;
        std::string xcg;
    };
    const std::vector<Case> cases = {{"ViewOnly", "false", "false"},     {"Normal", "true", "false"},
                                     {"Accelerator", "true", "false"},   {"CodeGeneration", "true", "true"},
                                     {"accelerator", "", ""},            {"ACCELERATOR", "", ""},
                                     {"Accelerator ", "", ""},           {"", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modes);
        const auto creator = creatorObject(fullCreator(c.modes));
        const Written w = write(ProtectedModelCurrentFolderBrowser(creator.get(), helper));
        // Present even when empty.
        EXPECT_EQ(w.valueOf("SimSupport"), c.sim);
        EXPECT_EQ(w.valueOf("XCGSupport"), c.xcg);
    }
}

TEST_F(ProtectedModelCurrentFolderBrowserTest, OnlyALogicalTrueIsTrue)
{
    struct Case {
        std::string label;
        std::function<dxArray*()> value;
        std::string expected;
    };
    const std::vector<Case> cases = {{"logical true", logicalValue(true), "true"},
                                     {"logical false", logicalValue(false), "false"},
                                     {"number 1", numberValue(1), "false"},
                                     {"text true", textValue("true"), "false"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto creator = creatorObject({{"Modes", textValue("Normal")}, {"isViewEncrypted", c.value}});
        const Written w = write(ProtectedModelCurrentFolderBrowser(creator.get(), helper));
        EXPECT_EQ(w.valueOf("ViewEncryption"), c.expected);
        // Missing properties are false, not errors.
        EXPECT_EQ(w.valueOf("SimEncryption"), "false");
        EXPECT_EQ(w.valueOf("ViewSupport"), "false");
    }
}

TEST_F(ProtectedModelCurrentFolderBrowserTest, TheModifySettingReachesOnlyTheGetterNeverThePart)
{
    for (const bool modify : {true, false}) {
        Properties properties = fullCreator("Normal");
        properties.back().second = logicalValue(modify);
        const auto creator = creatorObject(properties);
        const ProtectedModelCurrentFolderBrowser browser(creator.get(), helper);
        EXPECT_EQ(browser.getModifyEncryption().ustring(), modify ? u"true" : u"false");
        const Written w = write(browser);
        EXPECT_EQ(w.children.size(), 9u);
        EXPECT_EQ(w.xml.find("odify"), std::string::npos);
        EXPECT_EQ(w.xml.find("Modes"), std::string::npos);
    }
}

TEST_F(ProtectedModelCurrentFolderBrowserTest, TheDefaultRecordWritesEveryElementEmpty)
{
    const ProtectedModelCurrentFolderBrowser browser;
    EXPECT_TRUE(browser.getModifyEncryption().empty());
    const Written w = write(browser);
    ASSERT_EQ(w.children.size(), 9u);
    for (const auto& c : w.children) {
        EXPECT_EQ(c.second, "") << c.first;
    }
    EXPECT_EQ(w.children.front().first, "VantricVersion");
    EXPECT_EQ(w.children.back().first, "ViewSupport");
}

TEST_F(ProtectedModelCurrentFolderBrowserTest, TheReadersOfTheCreatorPropertiesTakeElementZero)
{
    const auto creator = creatorObject({{"Modes", textValue("Accelerator")}, {"Webview", logicalValue(true)}});
    const ProtectedModelCurrentFolderBrowser browser;
    EXPECT_EQ(browser.extractCreatorStringProperty(creator.get(), vnsvString(u"Modes")).ustring(), u"Accelerator");
    EXPECT_EQ(browser.extractCreatorStringProperty(creator.get(), vnsvString(u"Missing")).ustring(), u"");
    EXPECT_EQ(browser.extractCreatorBooleanProperty(creator.get(), vnsvString(u"Webview")).ustring(), u"true");
    EXPECT_EQ(browser.extractCreatorBooleanProperty(creator.get(), vnsvString(u"Missing")).ustring(), u"false");
    EXPECT_EQ(browser.extractCreatorBooleanProperty(nullptr, vnsvString(u"Webview")).ustring(), u"false");
}
