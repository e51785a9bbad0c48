/*
 * Turns the document element of an XML text into a model with one element. parseString goes from
 * UTF-16 to UTF-8 bytes, to a DOM, to a metaclass found by tag name, and to a list of typed values
 * built by valueOf. Only then does it create the model and apply the list. An opc::Exception from
 * the parse leaves here as XmlNotPlainXml.
 */
#include "platform/modeling/mdf/io/XmlParser.hpp"

#include "messages/mdf/messages.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <xercesc/dom/DOM.hpp>

#include <charconv>
#include <string>

namespace mdf::core::io {

namespace {

namespace msg = mdf::messages;

// The view is built by scanning to the terminating zero, so the text must be non-null and
// terminated. The cast relies on XMLCh being a 16-bit code unit.
std::string bytesOf(const XMLCh* text)
{
    return fl::i18n::to_string(std::u16string_view(reinterpret_cast<const char16_t*>(text)));
}

Value valueOf(const meta::Class& metaClass, const meta::Property& property, const std::string& text)
{
    // Never returns; the Value return type only lets each branch below write "return bad()".
    const auto bad = [&]() -> Value {
        throw fl::except::Exception<msg::XmlBadValue>(metaClass.getQualifiedName() + "." + property.getName(), text);
    };
    switch (property.getValueType()) {
    case meta::ValueType::String:
        return Value(property, fl::i18n::to_ustring(text));
    case meta::ValueType::Bool:
        if (text == "true" || text == "false") {
            return Value(property, text == "true");
        }
        return bad();
    case meta::ValueType::Integer: {
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops quietly at the first character it can't use, so the end must be checked
        // too: "-7" is taken, while "12x", "+5", " 5" and 9223372036854775808 (one past the
        // largest int64) are refused.
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
            return bad();
        }
        return Value(property, number);
    }
    default:
        // Words and references have no attribute form.
        return bad();
    }
}

} // namespace

Model XmlParser::parseString(std::u16string_view text) const
{
    const std::string bytes = fl::i18n::to_string(text);
    // Declared outside the try block because the nodes read further down belong to the document
    // and live only as long as it does.
    std::unique_ptr<opc::xml::Document> document;
    try {
        // The bound counts UTF-8 bytes, not UTF-16 units, hence the check after the conversion; a
        // text of exactly mMaxBytes still passes.
        if (bytes.size() > mMaxBytes) {
            throw fl::except::Exception<msg::XmlNotPlainXml>("the text has " + std::to_string(bytes.size()) +
                                                             " bytes; at most " + std::to_string(mMaxBytes) +
                                                             " are read");
        }
        document = opc::xml::XMLHelper::parse(std::string_view(bytes), "model reference information");
    } catch (const opc::Exception& e) {
        throw fl::except::Exception<msg::XmlNotPlainXml>(std::string(e.what()));
    }
    const xercesc::DOMElement* rootNode = document->getDocumentElement();
    if (rootNode == nullptr) {
        throw fl::except::Exception<msg::XmlNotPlainXml>("the text holds no element");
    }
    const std::string className = bytesOf(rootNode->getTagName());
    const meta::Class* metaClass = meta::Class::find(className);
    if (metaClass == nullptr || metaClass->isAbstract()) {
        throw fl::except::Exception<msg::XmlUnknownMetaClass>(className);
    }

    // Every value is checked before the model is made, so a refused text makes nothing.
    std::vector<Value> values;
    const xercesc::DOMNamedNodeMap* attributes = rootNode->getAttributes();
    const XMLSize_t count = attributes == nullptr ? 0 : attributes->getLength();
    for (XMLSize_t i = 0; i < count; ++i) {
        const xercesc::DOMNode* attribute = attributes->item(i);
        const std::string name = bytesOf(attribute->getNodeName());
        // Namespace declarations show up as ordinary attributes in the DOM; without this skip they
        // would be refused as unknown properties. rfind from position 0 matches only at the start
        // of the name.
        if (name == "xmlns" || name.rfind("xmlns:", 0) == 0) {
            continue;
        }
        const meta::Property* property = metaClass->findProperty(name);
        if (property == nullptr || property->isReference()) {
            throw fl::except::Exception<msg::XmlUnknownProperty>(className, name);
        }
        values.push_back(valueOf(*metaClass, *property, bytesOf(attribute->getNodeValue())));
    }

    Model model = Model::create(boost::uuids::nil_uuid());
    ElementImpl* element = model->createElement(*metaClass, boost::uuids::nil_uuid());
    for (const Value& value : values) {
        element->setValue(*value.getProperty(), value);
    }
    // Must stay after the last use of element, since the reference that createElement handed out
    // is given up here.
    element->removeRef(); // the model holds it
    return model;
}

} // namespace mdf::core::io
