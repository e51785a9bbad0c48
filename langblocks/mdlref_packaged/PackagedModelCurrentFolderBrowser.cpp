/*
 * Turns an array of release records into an XML document and writes it to a package part. The
 * array is copied once at construction; writePart builds the root, calls createReleaseGroup once
 * per element in array order, and serializes the finished tree. Records are not merged, so two
 * elements for the same release give two Release groups.
 */
#include "langblocks/mdlref_packaged/PackagedModelCurrentFolderBrowser.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCDefinitions.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "messages/FileStatics.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/modeling/opc/Part.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <string>

namespace mdlref {

PackagedModelCurrentFolderBrowser::PackagedModelCurrentFolderBrowser(const dxArray* releases)
    : releases(matrix::detail::shared_copy(releases))
{
    // A null input is accepted and stays null. Only a null copy of a non-null input means that the
    // copy failed.
    if (releases != nullptr && this->releases == nullptr) {
        throw fl::except::bad_alloc();
    }
}

PackagedModelCurrentFolderBrowser::~PackagedModelCurrentFolderBrowser() = default;

void PackagedModelCurrentFolderBrowser::writePart(opc::model::Part& part) const
{
    const auto document = opc::xml::XMLHelper::createDocument();
    (*document)->setXmlStandalone(true);
    const std::u16string ns = getSchemaBaseURI().ustring() + u"vantric/2016/partCurrentFolderBrowser";
    xercesc::DOMElement* root = (*document)->createElementNS(ns.c_str(), u"currentFolderBrowser");
    (*document)->appendChild(root);
    const std::size_t count = dxGetNumberOfElements(releases.get());
    // With zero elements the loop does not run, and the part holds just the root element.
    for (std::size_t i = 0; i < count; ++i) {
        createReleaseGroup(*document->get(), *root, i);
    }
    opc::xml::XMLHelper::write(*document->get(), part.getOutputStream());
}

void PackagedModelCurrentFolderBrowser::createReleaseGroup(xercesc::DOMDocument& document, xercesc::DOMElement& root,
                                                           std::size_t index) const
{
    // All four fields are read before a node is created, so an exception from a read leaves no
    // half-built group under the root.
    const vnsvString release = getStringFieldValue(releases.get(), index, "Release");
    const vnsvString platform = getStringFieldValue(releases.get(), index, "Platform");
    const vnsvString sim = getBoolFieldValueAsVnsvString(releases.get(), index, "SIM");
    const vnsvString rapid = getBoolFieldValueAsVnsvString(releases.get(), index, "rapid");

    // The null namespace puts this element and those below it in no namespace, unlike the root.
    // The document owns each node it creates, so nothing here is freed by hand.
    xercesc::DOMElement* releaseElement = document.createElementNS(nullptr, u"Release");
    opc::xml::XMLHelper::setAttribute(*releaseElement, u"value", release.ustring());
    root.appendChild(releaseElement);
    xercesc::DOMElement* platformElement = document.createElementNS(nullptr, u"Platform");
    opc::xml::XMLHelper::setAttribute(*platformElement, u"value", platform.ustring());
    releaseElement->appendChild(platformElement);
    xercesc::DOMElement* simElement = document.createElementNS(nullptr, u"SimSupport");
    // The two flags are written as text content, whereas release and platform are "value"
    // attributes.
    simElement->appendChild(document.createTextNode(sim.c_str()));
    platformElement->appendChild(simElement);
    xercesc::DOMElement* rapidElement = document.createElementNS(nullptr, u"RapidSupport");
    rapidElement->appendChild(document.createTextNode(rapid.c_str()));
    platformElement->appendChild(rapidElement);
}

} // namespace mdlref

VN_FILE_STATICS();
