/*
 * Exercises XMLHelper in both directions: a small DOM is written to a string that is compared
 * character by character and then parsed back, and documents the parser must turn away are fed to
 * it one at a time. The rejection checks go through a helper that turns the exception text into a
 * plain string, so an empty result means the parse succeeded. The last check lowers the default
 * limits and afterwards puts the saved ones back.
 */
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <string>

using opc::xml::XMLHelper;

namespace {

// Catches opc::Exception alone, so an exception of another type escapes and fails the test instead
// of counting as a refusal.
std::string refusal(const std::string& document)
{
    try {
        XMLHelper::parse(document, "test.xml");
    } catch (const opc::Exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(OpcXml, WritesDeclarationNamespacesAndAttributesInOrder)
{
    const auto document = XMLHelper::createDocument();
    (*document)->setXmlStandalone(true);
    xercesc::DOMElement* root = (*document)->createElementNS(u"http://x.org/ns", u"signatures");
    (*document)->appendChild(root);
    for (const char16_t* name : {u"/b.bin", u"/a&<\">.bin"}) {
        // The null namespace differs from the root's default one, so the writer has to put
        // xmlns="" on each child; without it a reader would place the children in the root's
        // namespace.
        xercesc::DOMElement* e = (*document)->createElementNS(nullptr, u"signature");
        XMLHelper::setAttribute(*e, u"part", name);
        XMLHelper::setAttribute(*e, u"md5", u"QUJD==");
        root->appendChild(e);
    }
    EXPECT_EQ(XMLHelper::writeToString(*document->get()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<signatures xmlns=\"http://x.org/ns\">"
              "<signature xmlns=\"\" part=\"/b.bin\" md5=\"QUJD==\"/>"
              "<signature xmlns=\"\" part=\"/a&amp;&lt;&quot;&gt;.bin\" md5=\"QUJD==\"/>"
              "</signatures>");

    const auto parsed = XMLHelper::parse(XMLHelper::writeToString(*document->get()), "round-trip");
    const auto found = XMLHelper::getElementsByTagName(*parsed->getDocumentElement(), u"signature");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(XMLHelper::getAttribute(*found[1], u"part"), u"/a&<\">.bin");
    EXPECT_EQ(XMLHelper::getNamespace(*parsed->getDocumentElement()), u"http://x.org/ns");
    EXPECT_EQ(XMLHelper::getNamespace(*found[0]), u"");
}

TEST(OpcXml, RefusesWhatAPlainDocumentDoesNotNeed)
{
    struct Case {
        const char* what;
        std::string document;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
         "document type declaration"},
        {"external document type", "<!DOCTYPE r SYSTEM \"http://example.com/r.dtd\"><r/>", "document type declaration"},
        {"entity expansion",
         "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><r>&b;&b;&b;</r>",
         "document type declaration"},
        {"undeclared entity", "<r>&x;</r>", "refused"},
        {"not well formed", "<r><a></r>", "refused"},
        {"no root", "<?xml version=\"1.0\"?>", "refused"},
    };
    for (const Case& c : cases) {
        const std::string error = refusal(c.document);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("test.xml"), std::string::npos) << c.what;
    }

    std::string deep;
    for (int i = 0; i < 300; ++i) {
        deep += "<a>";
    }
    // The closing tags make the document well formed, which leaves its depth of 300 as the only
    // ground for refusal.
    for (int i = 0; i < 300; ++i) {
        deep += "</a>";
    }
    EXPECT_NE(refusal(deep).find("nested deeper than 256"), std::string::npos);
    std::string shallow;
    for (int i = 0; i < 200; ++i) {
        shallow += "<a/>";
    }
    EXPECT_EQ(refusal("<r>" + shallow + "</r>"), ""); // many empty siblings are no nesting

    opc::xml::XmlLimits small = opc::xml::getDefaultXmlLimits();
    const opc::xml::XmlLimits saved = small;
    small.maxBytes = 16;
    opc::xml::setDefaultXmlLimits(small);
    // The document has 6 + 10 + 7 = 23 bytes, over the limit of 16.
    EXPECT_NE(refusal("<root>0123456789</root>").find("larger than 16 bytes"), std::string::npos);
    // The check above is an EXPECT, so this line runs even when it fails, and later parses do not
    // inherit the 16-byte limit.
    opc::xml::setDefaultXmlLimits(saved);
}
