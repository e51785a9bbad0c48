/*
 * Stores the core properties of a package as an XML part and reads them back, driven in both
 * directions by one table of fields. Writing removes the old relationships and their parts, builds
 * a DOM from the fields that are set, writes it to a new part and links that part to the package.
 * Reading follows the one relationship to its part, checks the root element and hands each known
 * child's text to the matching setter. The part is found by its relationship, so reading doesn't
 * depend on the fixed name used for writing.
 */
#include "platform/modeling/opc/CorePropertiesManager.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <ctime>
#include <istream>
#include <ostream>

namespace opc::props {

namespace {

const std::u16string cpNamespace = u"http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
const std::u16string dcNamespace = u"http://purl.org/dc/elements/1.1/";
const std::u16string dctermsNamespace = u"http://purl.org/dc/terms/";
const std::u16string xsiNamespace = u"http://www.w3.org/2001/XMLSchema-instance";
const std::u16string partName = u"/docProps/core.xml";

// One row per property. Writing uses qualifiedName and get; reading matches ns and localName, then
// calls set, so a file with other prefixes is read as well. A property without a row is neither
// written nor read.
struct Field {
    const std::u16string* ns;
    const char16_t* qualifiedName;
    const char16_t* localName;
    const std::optional<std::u16string>& (CoreProperties::*get)() const;
    void (CoreProperties::*set)(std::u16string);
};

const Field fields[] = {
    {&cpNamespace, u"cp:contentType", u"contentType", &CoreProperties::getContentType, &CoreProperties::setContentType},
    {&dcNamespace, u"dc:title", u"title", &CoreProperties::getTitle, &CoreProperties::setTitle},
    {&dcNamespace, u"dc:creator", u"creator", &CoreProperties::getCreator, &CoreProperties::setCreator},
    {&dctermsNamespace, u"dcterms:created", u"created", &CoreProperties::getCreated, &CoreProperties::setCreated},
    {&cpNamespace, u"cp:revision", u"revision", &CoreProperties::getRevision, &CoreProperties::setRevision},
    {&cpNamespace, u"cp:version", u"version", &CoreProperties::getVersion, &CoreProperties::setVersion},
};

} // namespace

std::u16string CoreProperties::getCurrentTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Fills the caller's own struct, where gmtime would use a buffer shared between threads. The
    // text has 20 characters for a four-digit year, so it fits with its terminator; time 0 gives
    // 1970-01-01T00:00:00Z.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return fl::i18n::to_ustring(text);
}

const std::u16string& CorePropertiesManager::relationshipType()
{
    // Built at the first call, so it can be used during static initialisation elsewhere; the
    // returned reference stays good until the program ends.
    static const std::u16string type =
        u"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
    return type;
}

const std::u16string& CorePropertiesManager::contentType()
{
    static const std::u16string type = u"application/vnd.openxmlformats-package.core-properties+xml";
    return type;
}

void CorePropertiesManager::setCoreProperties(const CoreProperties& properties)
{
    using namespace opc::model;
    for (const Relationship& r : mPackage.getRelationshipsByType(relationshipType())) {
        // The target is taken before the relationship is deleted. The hasPart test covers a target
        // that isn't there, as when two relationships name the same part and the first round has
        // already deleted it. All this comes before createPart, so that a replaced part no longer
        // occupies the fixed name.
        const PartName target = r.getTargetPartName();
        mPackage.deleteRelationship(r.getId());
        if (mPackage.hasPart(target)) {
            mPackage.deletePart(target);
        }
    }
    const auto document = opc::xml::XMLHelper::createDocument();
    (*document)->setXmlStandalone(true);
    xercesc::DOMElement* root = (*document)->createElementNS(cpNamespace.c_str(), u"cp:coreProperties");
    (*document)->appendChild(root);
    // The prefixes are declared once on the root for all children. dcterms is also used inside the
    // value of xsi:type below, where it has a meaning only if the prefix is declared.
    root->setAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns:dc", dcNamespace.c_str());
    root->setAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns:dcterms", dctermsNamespace.c_str());
    root->setAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns:xsi", xsiNamespace.c_str());
    for (const Field& f : fields) {
        const std::optional<std::u16string>& value = (properties.*f.get)();
        // An unset property gets no element, while one set to empty text gets an empty element;
        // reading keeps the two apart.
        if (!value) {
            continue;
        }
        xercesc::DOMElement* e = (*document)->createElementNS(f.ns->c_str(), f.qualifiedName);
        // Compares addresses, not texts: this works because the table rows point at these very
        // constants. Only the created field carries the date type.
        if (f.ns == &dctermsNamespace) {
            e->setAttributeNS(xsiNamespace.c_str(), u"xsi:type", u"dcterms:W3CDTF");
        }
        e->appendChild((*document)->createTextNode(value->c_str()));
        root->appendChild(e);
    }
    Part& part = mPackage.createPart(PartName(partName), ContentType(contentType()),
                                     StandardPartInfo(interfaces::COMPRESSION_NORMAL, 0));
    opc::xml::XMLHelper::write(*document->get(), part.getOutputStream());
    // Comes last because it needs the URI of the finished part; without the relationship,
    // getCoreProperties would report no properties.
    mPackage.createRelationship(relationshipType(), part.getURI(), u"");
}

CoreProperties CorePropertiesManager::getCoreProperties() const
{
    using namespace opc::model;
    CoreProperties properties;
    const std::vector<Relationship> relationships = mPackage.getRelationshipsByType(relationshipType());
    if (relationships.empty()) {
        return properties;
    }
    if (relationships.size() > 1) {
        throw opc::Exception("The package has more than one set of core properties");
    }
    const Part& part = mPackage.getPart(relationships.front().getTargetPartName());
    const auto in = part.getInputStream();
    const auto document = opc::xml::XMLHelper::parse(*in, fl::i18n::to_string(part.getName().toString()));
    const xercesc::DOMElement& root = *document->getDocumentElement();
    // Checks name and namespace but not the prefix, so a root bound to another prefix passes.
    if (opc::xml::XMLHelper::getLocalName(root) != u"coreProperties" ||
        opc::xml::XMLHelper::getNamespace(root) != cpNamespace) {
        throw opc::Exception("The core-properties part holds no core properties");
    }
    for (const xercesc::DOMElement* e : opc::xml::XMLHelper::getChildElements(root)) {
        for (const Field& f : fields) {
            // Children that match no row are ignored, and if an element occurs twice the later one
            // overwrites the earlier.
            if (opc::xml::XMLHelper::getLocalName(*e) == f.localName && opc::xml::XMLHelper::getNamespace(*e) == *f.ns) {
                const XMLCh* text = e->getTextContent();
                (properties.*f.set)(text != nullptr ? std::u16string(text) : std::u16string());
            }
        }
    }
    return properties;
}

} // namespace opc::props
