/*
 * Parses package XML into Xerces DOM trees under size and depth limits, and writes trees back as
 * UTF-8 text. Reading runs through a restricted DOM parser whose callbacks throw an internal type
 * that parse turns into opc::Exception; a Document then owns the tree. That wrapper registers
 * itself in the DOM's user data, so that setAttribute and the writer, which hold only DOM
 * pointers, can find the recorded attribute order. The library must be running before a document
 * is created or parsed, and both operations see to that themselves.
 */
#include "platform/modeling/opc/XMLHelper.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <istream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <utility>

using namespace xercesc;

namespace opc::xml {

namespace {

// Guards gDefaultLimits. Limits are copied in and out under the lock, so a reader never sees half
// of an update.
std::mutex gLimitsMutex;
XmlLimits gDefaultLimits;

// Xerces uses null for an absent prefix, namespace or value. Null becomes an empty view here, so
// callers can compare without checking.
std::u16string_view view(const XMLCh* text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

std::string utf8(const XMLCh* text)
{
    return fl::i18n::to_string(view(text));
}

// The library stays up from first use to the end of the process.
struct Platform {
    Platform() { XMLPlatformUtils::Initialize(); }
    // Runs when the static object in XMLHelper::initialize is destroyed; DOM documents must be
    // released before that.
    ~Platform() { XMLPlatformUtils::Terminate(); }
};

// Raised from inside the parser's callbacks; turned into opc::Exception by parse.
struct Refused {
    std::string what;
};

// Ends the parse at the first error by throwing its position and message. Warnings are dropped.
class Errors final : public ErrorHandler {
public:
    void warning(const SAXParseException&) override {}
    void error(const SAXParseException& e) override { raise(e); }
    void fatalError(const SAXParseException& e) override { raise(e); }
    void resetErrors() override {}

private:
    [[noreturn]] static void raise(const SAXParseException& e)
    {
        throw Refused{"line " + std::to_string(e.getLineNumber()) + ", column " + std::to_string(e.getColumnNumber()) +
                      ": " + utf8(e.getMessage())};
    }
};

// Nothing outside the document is ever read.
class NoEntities final : public XMLEntityResolver {
public:
    InputSource* resolveEntity(XMLResourceIdentifier* id) override
    {
        throw Refused{"a reference to the outside entity '" + utf8(id != nullptr ? id->getSystemId() : nullptr) + "'"};
    }
};

// Checks well-formedness and namespaces but validates nothing, so unknown elements pass. The
// overridden callbacks refuse a document type declaration and limit nesting. parse makes a new
// instance each time, so the depth count starts at zero.
class PlainDocumentParser final : public XercesDOMParser {
public:
    explicit PlainDocumentParser(std::size_t maxDepth) : mMaxDepth(maxDepth)
    {
        setValidationScheme(Val_Never);
        setDoNamespaces(true);
        setDoSchema(false);
        setLoadExternalDTD(false);
        setSkipDTDValidation(true);
        // Keeps Xerces from opening a system identifier by itself when the resolver supplies no
        // source.
        setDisableDefaultEntityResolution(true);
        setCreateEntityReferenceNodes(false);
        // Comments are dropped on reading, so a parsed document loses them when written back; the
        // writer's comment case serves nodes added through the DOM.
        setCreateCommentNodes(false);
        // The parser does not own its handlers, so they are members that last through the parse.
        setXMLEntityResolver(&mNoEntities);
        setErrorHandler(&mErrors);
    }

    void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool, const bool) override
    {
        // Thrown whatever the declaration holds, so one with only an internal subset is refused as
        // well.
        throw Refused{"a document type declaration"};
    }

    void startElement(const XMLElementDecl& decl, const unsigned int urlId, const XMLCh* const prefix,
                      const RefVectorOf<XMLAttr>& attributes, const XMLSize_t count, const bool isEmpty,
                      const bool isRoot) override
    {
        // Checked before the base class builds the node, so an element beyond the limit never
        // enters the tree. With a limit of 256, level 256 still passes.
        if (++mDepth > mMaxDepth) {
            throw Refused{"elements nested deeper than " + std::to_string(mMaxDepth)};
        }
        XercesDOMParser::startElement(decl, urlId, prefix, attributes, count, isEmpty, isRoot);
        if (isEmpty) {
            --mDepth;
        }
    }

    void endElement(const XMLElementDecl& decl, const unsigned int urlId, const bool isRoot,
                    const XMLCh* const prefix) override
    {
        --mDepth;
        XercesDOMParser::endElement(decl, urlId, isRoot, prefix);
    }

private:
    std::size_t mMaxDepth;
    std::size_t mDepth = 0;
    Errors mErrors;
    NoEntities mNoEntities;
};

// ---- writer ----------------------------------------------------------------------------------------

void escape(std::u16string_view text, bool attribute, std::u16string& out)
{
    // The output must read back as the same characters. A parser turns a raw carriage return into
    // a line feed, and a raw tab or line feed in an attribute into a space, so these become
    // character references. Quotes need escaping only in attributes, which are written in double
    // quotes. Escaping ">" everywhere keeps "]]>" out of text, where XML forbids it.
    for (char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"':
            out += attribute ? u"&quot;" : u"\"";
            break;
        case u'\r': out += u"&#13;"; break;
        case u'\n':
            out += attribute ? u"&#10;" : u"\n";
            break;
        case u'\t':
            out += attribute ? u"&#9;" : u"\t";
            break;
        default:
            out += c;
        }
    }
}

// Walks a tree depth first and appends UTF-16 text to the caller's buffer, which must outlive the
// writer. mScope is a stack of the namespace bindings in force: each element pushes its own and
// cuts the stack back at its end, so its siblings do not see them.
class Writer {
public:
    explicit Writer(std::u16string& out) : mOut(out) {}

    void node(const DOMNode& n)
    {
        switch (n.getNodeType()) {
        case DOMNode::ELEMENT_NODE:
            element(static_cast<const DOMElement&>(n));
            break;
        case DOMNode::TEXT_NODE:
        case DOMNode::CDATA_SECTION_NODE:
            // A CDATA section comes out as escaped text: its content is kept, its markers are not.
            escape(view(n.getNodeValue()), false, mOut);
            break;
        case DOMNode::COMMENT_NODE:
            mOut += u"<!--";
            mOut += view(n.getNodeValue());
            mOut += u"-->";
            break;
        case DOMNode::PROCESSING_INSTRUCTION_NODE:
            mOut += u"<?";
            mOut += view(n.getNodeName());
            if (!view(n.getNodeValue()).empty()) {
                mOut += u' ';
                mOut += view(n.getNodeValue());
            }
            mOut += u"?>";
            break;
        // Node types not listed above are left out without an error.
        default:
            break;
        }
    }

private:
    using Scope = std::vector<std::pair<std::u16string, std::u16string>>; // prefix, namespace

    // Searches from the innermost binding outwards, so a redeclared prefix hides the outer one. An
    // unbound prefix gives empty text, which equals "no namespace"; an unprefixed root without a
    // namespace therefore gets no xmlns.
    std::u16string bound(std::u16string_view prefix) const
    {
        for (auto it = mScope.rbegin(); it != mScope.rend(); ++it) {
            if (it->first == prefix) {
                return it->second;
            }
        }
        return {};
    }

    // Writes a declaration and records it, so that descendants using the same binding do not
    // repeat it. Prefix "w" with "urn:x" gives xmlns:w="urn:x"; an empty prefix sets the default
    // namespace.
    void declare(std::u16string_view prefix, std::u16string_view ns)
    {
        mOut += prefix.empty() ? u" xmlns" : u" xmlns:";
        mOut += prefix;
        mOut += u"=\"";
        escape(ns, true, mOut);
        mOut += u'"';
        mScope.emplace_back(prefix, ns);
    }

    void element(const DOMElement& e)
    {
        // Bindings pushed beyond this size belong to this element and are dropped at its end.
        const std::size_t depth = mScope.size();
        mOut += u'<';
        mOut += view(e.getTagName());
        const DOMNamedNodeMap* attributes = e.getAttributes();
        const XMLSize_t count = attributes != nullptr ? attributes->getLength() : 0;
        // Declarations the element carries as attributes come first, so that the checks below see them.
        for (XMLSize_t i = 0; i < count; ++i) {
            const DOMNode* a = attributes->item(i);
            if (view(a->getNamespaceURI()) == view(XMLUni::fgXMLNSURIName)) {
                const std::u16string_view name = view(a->getNodeName());
                // The local name of a plain xmlns attribute is "xmlns" too, so the node name has
                // to show that it stands for the empty prefix.
                declare(name == u"xmlns" ? std::u16string_view() : view(a->getLocalName()), view(a->getNodeValue()));
            }
        }
        const std::u16string prefix(view(e.getPrefix()));
        const std::u16string ns(view(e.getNamespaceURI()));
        // Elements created through the DOM may carry a namespace without a declaration attribute.
        // This also writes xmlns="" for an element without a namespace below one that set a
        // default namespace.
        if (bound(prefix) != ns) {
            declare(prefix, ns);
        }
        // Attributes set in a known order first, then the rest in the DOM's order.
        std::vector<const DOMNode*> ordered;
        const Document* wrapper = Document::of(e.getOwnerDocument());
        const std::vector<std::u16string>* order = wrapper != nullptr ? wrapper->findAttributeOrder(&e) : nullptr;
        if (order != nullptr) {
            for (const std::u16string& name : *order) {
                // A recorded attribute may have been removed since; it is then skipped.
                if (const DOMNode* a = e.getAttributeNode(name.c_str())) {
                    ordered.push_back(a);
                }
            }
        }
        for (XMLSize_t i = 0; i < count; ++i) {
            const DOMNode* a = attributes->item(i);
            // Compares node pointers, so an attribute already taken from the recorded order is not
            // written twice.
            if (std::find(ordered.begin(), ordered.end(), a) == ordered.end()) {
                ordered.push_back(a);
            }
        }
        for (const DOMNode* a : ordered) {
            // declare has already written these.
            if (view(a->getNamespaceURI()) == view(XMLUni::fgXMLNSURIName)) {
                continue;
            }
            const std::u16string aPrefix(view(a->getPrefix()));
            const std::u16string aNs(view(a->getNamespaceURI()));
            // An attribute without a prefix is in no namespace, whatever the default is, and "xml"
            // is bound by the standard, so neither needs a declaration.
            if (!aPrefix.empty() && aPrefix != u"xml" && bound(aPrefix) != aNs) {
                declare(aPrefix, aNs);
            }
            mOut += u' ';
            mOut += view(a->getNodeName());
            mOut += u"=\"";
            escape(view(a->getNodeValue()), true, mOut);
            mOut += u'"';
        }
        const DOMNode* child = e.getFirstChild();
        if (child == nullptr) {
            mOut += u"/>";
        } else {
            mOut += u'>';
            for (; child != nullptr; child = child->getNextSibling()) {
                node(*child);
            }
            mOut += u"</";
            mOut += view(e.getTagName());
            mOut += u'>';
        }
        mScope.resize(depth);
    }

    std::u16string& mOut;
    Scope mScope;
};

} // namespace

XmlLimits getDefaultXmlLimits()
{
    std::lock_guard lock(gLimitsMutex);
    return gDefaultLimits;
}

void setDefaultXmlLimits(const XmlLimits& limits)
{
    std::lock_guard lock(gLimitsMutex);
    gDefaultLimits = limits;
}

namespace {
// Document's constructor and Document::of must use the same key to find the wrapper.
const XMLCh documentKey[] = u"opc:document";
} // namespace

// Takes over the DOM document, which may be null, and stores its own address in it. The wrapper
// must therefore stay at one address; the deleted copy operations also rule out moves.
Document::Document(xercesc::DOMDocument* document) : mDocument(document)
{
    if (mDocument != nullptr) {
        mDocument->setUserData(documentKey, this, nullptr);
    }
}

// Unlike attributeOrder, this adds no entry for an unknown element. The pointer stays valid until
// that element's entry or the wrapper is gone.
const std::vector<std::u16string>* Document::findAttributeOrder(const xercesc::DOMElement* element) const
{
    const auto it = mOrder.find(element);
    return it == mOrder.end() ? nullptr : &it->second;
}

Document* Document::of(const xercesc::DOMDocument* document)
{
    return document == nullptr ? nullptr : static_cast<Document*>(document->getUserData(documentKey));
}

// Releasing the DOM frees its nodes, so element pointers obtained from this document become
// invalid here.
Document::~Document()
{
    if (mDocument != nullptr) {
        mDocument->release();
    }
}

DOMElement* Document::getDocumentElement() const noexcept
{
    return mDocument != nullptr ? mDocument->getDocumentElement() : nullptr;
}

void XMLHelper::initialize()
{
    // A local static is built on the first call only, and C++ makes concurrent first calls wait
    // for it.
    static Platform platform;
}

std::unique_ptr<Document> XMLHelper::createDocument()
{
    initialize();
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"Core");
    return std::make_unique<Document>(implementation->createDocument());
}

std::unique_ptr<Document> XMLHelper::parse(std::istream& in, const std::string& source)
{
    const XmlLimits limits = getDefaultXmlLimits();
    std::string bytes;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block of up to 64 KiB, so an oversized stream is given up at most one
        // block past the limit instead of being read to its end.
        if (bytes.size() > limits.maxBytes) {
            throw opc::Exception("XML document '" + source + "' is larger than " + std::to_string(limits.maxBytes) +
                                 " bytes");
        }
    }
    // The loop also ends on a normal end of input, which sets failbit; only badbit means that
    // reading failed.
    if (in.bad()) {
        throw opc::Exception("Cannot read XML document '" + source + "'");
    }
    return parse(bytes, source);
}

std::unique_ptr<Document> XMLHelper::parse(std::string_view bytes, const std::string& source)
{
    initialize();
    const XmlLimits limits = getDefaultXmlLimits();
    if (bytes.size() > limits.maxBytes) {
        throw opc::Exception("XML document '" + source + "' is larger than " + std::to_string(limits.maxBytes) +
                             " bytes");
    }
    PlainDocumentParser parser(limits.maxDepth);
    const std::u16string systemId = fl::i18n::to_ustring(source);
    // The false argument leaves the bytes with the caller: they are read in place and must last
    // until the parse ends. The system identifier only labels the input.
    MemBufInputSource input(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), systemId.c_str(), false);
    try {
        // XMLException and DOMException share no base class that could be caught here, so each has
        // its own handler beside Refused.
        parser.parse(input);
    } catch (const Refused& refused) {
        throw opc::Exception("XML document '" + source + "' refused: " + refused.what);
    } catch (const XMLException& e) {
        throw opc::Exception("XML document '" + source + "' refused: " + utf8(e.getMessage()));
    } catch (const DOMException& e) {
        throw opc::Exception("XML document '" + source + "' refused: " + utf8(e.getMessage()));
    }
    // adoptDocument takes the tree out of the parser, which would otherwise delete it when this
    // function returns.
    auto document = std::make_unique<Document>(parser.adoptDocument());
    if (document->getDocumentElement() == nullptr) {
        throw opc::Exception("XML document '" + source + "' has no root element");
    }
    return document;
}

void XMLHelper::write(const DOMDocument& document, std::ostream& out)
{
    // The text is complete before the first byte goes out, so an exception while serialising
    // leaves the stream untouched.
    out << writeToString(document);
    if (!out) {
        throw opc::Exception("Cannot write an XML document");
    }
}

std::string XMLHelper::writeToString(const DOMDocument& document)
{
    std::u16string text = u"<?xml version=\"1.0\" encoding=\"UTF-8\"";
    if (document.getXmlStandalone()) {
        text += u" standalone=\"yes\"";
    }
    text += u"?>";
    Writer writer(text);
    // Visits all top-level nodes, so comments and processing instructions around the root are
    // written in their places.
    for (const DOMNode* child = document.getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        writer.node(*child);
    }
    return fl::i18n::to_string(text);
}

std::vector<DOMElement*> XMLHelper::getElementsByTagName(const DOMElement& element, std::u16string_view tagName)
{
    // Xerces needs text that ends in a null, which a view does not promise, so the name is copied.
    // The attribute functions below do the same.
    const std::u16string name(tagName);
    // The DOM's list follows later changes to the tree; this vector is a fixed copy, so callers
    // can alter the tree while walking it.
    std::vector<DOMElement*> found;
    const DOMNodeList* list = element.getElementsByTagName(name.c_str());
    for (XMLSize_t i = 0; list != nullptr && i < list->getLength(); ++i) {
        found.push_back(static_cast<DOMElement*>(list->item(i)));
    }
    return found;
}

void XMLHelper::setAttribute(DOMElement& element, std::u16string_view name, std::u16string_view value)
{
    const std::u16string key(name);
    const std::u16string text(value);
    element.setAttribute(key.c_str(), text.c_str());
    if (Document* document = Document::of(element.getOwnerDocument())) {
        std::vector<std::u16string>& order = document->attributeOrder(&element);
        // Setting an attribute again changes its value but keeps its first place: setting b, a, b
        // writes b before a.
        if (std::find(order.begin(), order.end(), key) == order.end()) {
            order.push_back(key);
        }
    }
}

// An attribute with empty text and a missing one look the same here; hasAttribute tells them
// apart.
std::u16string XMLHelper::getAttribute(const DOMElement& element, std::u16string_view name)
{
    const std::u16string key(name);
    return std::u16string(view(element.getAttribute(key.c_str())));
}

bool XMLHelper::hasAttribute(const DOMElement& element, std::u16string_view name)
{
    const std::u16string key(name);
    return element.hasAttribute(key.c_str());
}

std::u16string XMLHelper::getLocalName(const DOMElement& element)
{
    // Null for elements created without the DOM's namespace methods; the whole tag name then
    // stands in, including any prefix.
    const XMLCh* local = element.getLocalName();
    return std::u16string(view(local != nullptr ? local : element.getTagName()));
}

std::u16string XMLHelper::getNamespace(const DOMElement& element)
{
    return std::u16string(view(element.getNamespaceURI()));
}

// Skips text, comments and processing instructions, and stays one level deep, whereas
// getElementsByTagName searches all levels below the element.
std::vector<DOMElement*> XMLHelper::getChildElements(const DOMElement& element)
{
    std::vector<DOMElement*> children;
    for (DOMElement* child = element.getFirstElementChild(); child != nullptr; child = child->getNextElementSibling()) {
        children.push_back(child);
    }
    return children;
}

} // namespace opc::xml
