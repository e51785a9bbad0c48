/*
 * Builds a single empty-element tag in the caller's string from the first top-level element of a
 * model. serialize walks the metaclass's properties in their own order and appends one attribute
 * for each that has a text form and a value. Text values pass through escaped; names and numbers
 * are plain ASCII and only need widen.
 */
#include "platform/modeling/mdf/io/XmlSerializer.hpp"

#include "platform/modeling/mdf/Element.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/MetaProperty.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/Value.hpp"

#include <stdexcept>

namespace mdf::core::io {

namespace {

// Each byte becomes one UTF-16 unit with no decoding, so this is right for ASCII only; a two-byte
// UTF-8 letter would come out as two wrong characters.
std::u16string widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// Works character by character, so an ampersand it adds is not escaped again: a<b&c becomes
// a&lt;b&amp;c. Tab, line feed and carriage return need character references because an XML parser
// turns the literal ones in an attribute value into spaces.
void escaped(std::u16string& out, const std::u16string& text)
{
    for (const char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\t': out += u"&#9;"; break;
        case u'\n': out += u"&#10;"; break;
        case u'\r': out += u"&#13;"; break;
        default: out += c;
        }
    }
}

} // namespace

void XmlSerializer::serialize(const Model& model, SerializationOutput& output) const
{
    if (!model) {
        throw std::logic_error("XmlSerializer: an empty model handle");
    }
    std::u16string& text = output.target();
    // Cleared before the model is looked at, so a model without elements leaves an empty string
    // rather than the caller's old text.
    text.clear();
    const std::vector<Element> top = model->getTopLevelElements();
    if (top.empty()) {
        return;
    }
    const ElementImpl& element = *top.front().get();
    const meta::Class& metaClass = element.getMetaClass();
    // Metaclass and property names are plain ASCII identifiers.
    text += u'<';
    text += widen(metaClass.getQualifiedName());
    for (const meta::Property* property : metaClass.getProperties()) {
        if (property->isReference()) {
            continue;
        }
        const meta::ValueType type = property->getValueType();
        // The same three types that valueOf in XmlParser.cpp accepts; widening one side alone
        // would write attributes that the parser refuses.
        if (type != meta::ValueType::String && type != meta::ValueType::Bool && type != meta::ValueType::Integer) {
            continue;
        }
        const Value value = element.getValue(*property);
        if (value.isEmpty()) {
            continue;
        }
        text += u' ';
        text += widen(property->getName());
        text += u"=\"";
        if (type == meta::ValueType::String) {
            escaped(text, value.asString());
        } else if (type == meta::ValueType::Bool) {
            text += value.asBool() ? u"true" : u"false";
        } else {
            text += widen(std::to_string(value.asInteger()));
        }
        text += u"\"";
    }
    text += u"/>";
}

} // namespace mdf::core::io
