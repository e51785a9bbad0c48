/*
 * Turns array values into <V> elements and reads them back. encode and decode are mirror images
 * that call themselves for the contents of cells and structures, so a change to the form on one
 * side needs the same change on the other. Numbers travel as words separated by blanks, in the
 * order in which the array stores them, and dims alone carries the shape. On reading, the
 * dimensions are parsed first, and the amount of content is then checked against their product.
 * Failures found here are thrown as opc::Exception.
 */
#include "platform/blockdiagram/modelfileio/vnsDxArrayXml.hpp"

#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace vnsDxArrayXml {

namespace {

using opc::xml::XMLHelper;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// More elements than this in one array are refused on reading (the file's size bounds the rest).
constexpr std::size_t kMaxElements = std::size_t{1} << 24;

std::u16string u16(const std::string& text)
{
    return fl::i18n::to_ustring(text);
}

std::string bytes(const std::u16string& text)
{
    return fl::i18n::to_string(text);
}

std::u16string dimsText(const dxArray_tag* value)
{
    std::string text;
    const std::size_t* dims = dxGetDimensions(value);
    for (std::size_t i = 0; i < dxGetNumberOfDimensions(value); ++i) {
        if (i != 0) {
            text += ' ';
        }
        text += std::to_string(dims[i]);
    }
    return u16(text);
}

// Without a precision, std::to_chars writes the shortest text that reads back as the same double:
// 0.1 becomes "0.1", and no bits are lost between save and load. That text is far shorter than 64
// characters, so the result's error code needs no test. NaN and the infinities get fixed
// spellings, which parseNumber looks for.
std::string numberText(double x)
{
    if (std::isnan(x)) {
        return "NaN";
    }
    if (std::isinf(x)) {
        return x > 0 ? "Inf" : "-Inf";
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), x);
    return std::string(buffer, result.ptr);
}

[[noreturn]] void bad(const std::string& what)
{
    throw opc::Exception("an array value " + what);
}

// Splits at any run of white space. An empty text gives no words, which is how the empty value of
// a 0-by-0 array comes to match its count of zero.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

double parseNumber(const std::string& word)
{
    if (word == "NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (word == "Inf") {
        return std::numeric_limits<double>::infinity();
    }
    if (word == "-Inf") {
        return -std::numeric_limits<double>::infinity();
    }
    double x = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), x);
    // The whole word has to be consumed, so "1.5x" is refused instead of being read as 1.5. A
    // number outside the range of double, such as "1e999", sets the error code and is refused too.
    if (error != std::errc() || end != word.data() + word.size()) {
        bad("holds '" + word + "', which is no number");
    }
    return x;
}

std::vector<std::size_t> parseDims(const xercesc::DOMElement& element)
{
    const std::vector<std::string> parts = words(bytes(XMLHelper::getAttribute(element, u"dims")));
    if (parts.size() < 2 || parts.size() > 32) {
        bad("needs two to 32 dimensions");
    }
    std::vector<std::size_t> dims;
    std::size_t count = 1;
    for (const std::string& part : parts) {
        std::size_t d = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), d);
        // An unsigned std::from_chars takes no minus sign, so "-1" ends here and does not wrap to
        // a huge size.
        if (error != std::errc() || end != part.data() + part.size() || d > kMaxElements) {
            bad("has the dimension '" + part + "'");
        }
        // Dividing the bound avoids a product that could overflow. With the bound 16777216, "4096
        // 4096" passes, since 16777216 / 4096 is 4096 and the count so far is not above it; "4096
        // 4097" fails, since the quotient is then 4095. A zero dimension skips the division, and
        // once the count is zero the later dimensions cannot exceed the bound.
        if (d != 0 && count > kMaxElements / d) {
            bad("has more than " + std::to_string(kMaxElements) + " elements");
        }
        count *= d;
        dims.push_back(d);
    }
    return dims;
}

// Expects dimensions that parseDims has accepted; its bound keeps this product from overflowing.
std::size_t countOf(const std::vector<std::size_t>& dims)
{
    std::size_t count = 1;
    for (std::size_t d : dims) {
        count *= d;
    }
    return count;
}

// Takes ownership at once, so that a check failing later in decode frees the array, and turns a
// failed allocation into the same kind of exception as bad content.
Owned made(dxArray_tag* array)
{
    if (array == nullptr) {
        bad("cannot be made: out of memory");
    }
    return Owned(array);
}

std::vector<const xercesc::DOMElement*> valueChildren(const xercesc::DOMElement& element)
{
    std::vector<const xercesc::DOMElement*> out;
    for (xercesc::DOMElement* child : XMLHelper::getChildElements(element)) {
        if (XMLHelper::getLocalName(*child) != u"V") {
            bad("holds an element <" + bytes(XMLHelper::getLocalName(*child)) + ">");
        }
        out.push_back(child);
    }
    return out;
}

// The number of words must equal the element count exactly. The callers rely on this when they
// copy the result into an array made for count elements.
std::vector<double> numbers(const xercesc::DOMElement& element, const char16_t* attribute, std::size_t count)
{
    std::vector<double> out;
    for (const std::string& word : words(bytes(XMLHelper::getAttribute(element, attribute)))) {
        out.push_back(parseNumber(word));
    }
    if (out.size() != count) {
        bad("holds " + std::to_string(out.size()) + " numbers for " + std::to_string(count) + " elements");
    }
    return out;
}

} // namespace

void checkWritableText(const std::u16string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool control = c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        // A low surrogate seen here is unpaired, because the low half of a proper pair is stepped
        // over below. A high one needs a low one right after it; the size is tested first, so a
        // high surrogate at the end of the text is refused without reading past it. For example
        // D83D DE00 passes, while either half alone throws.
        if (control || c == 0xFFFE || c == 0xFFFF || low || (high && (i + 1 >= text.size() || text[i + 1] < 0xDC00 ||
                                                                       text[i + 1] > 0xDFFF))) {
            throw opc::Exception("a text holds the character U+" + std::to_string(static_cast<unsigned>(c)) +
                                 ", which a model file cannot carry");
        }
        if (high) {
            ++i;
        }
    }
}

// The new element belongs to the document but is not attached to it; the caller puts it in its
// place. When a nested value throws, the elements made so far stay with the document until that is
// released.
xercesc::DOMElement* encode(xercesc::DOMDocument& document, const dxArray_tag* value)
{
    xercesc::DOMElement* element = document.createElement(u"V");
    if (value == nullptr) {
        XMLHelper::setAttribute(*element, u"class", u"double");
        XMLHelper::setAttribute(*element, u"dims", u"0 0");
        XMLHelper::setAttribute(*element, u"value", u"");
        return element;
    }
    XMLHelper::setAttribute(*element, u"dims", dimsText(value));
    const std::size_t count = dxGetNumberOfElements(value);
    // Tested ahead of the class switch, so that an object is refused whatever class ID it reports
    // and is not saved as plain data without its class.
    if (dxIsObject(value)) {
        throw opc::Exception(std::string("a value of class '") + dxGetClassName(value) +
                             "' has no model-file form here");
    }
    switch (dxGetClassID(value)) {
    case dxCHAR_CLASS: {
        // The length comes from the element count, not from a terminator, so a zero character
        // inside the array reaches checkWritableText and is refused there instead of cutting the
        // text short.
        const std::u16string text(dxGetChars(value), count);
        checkWritableText(text);
        XMLHelper::setAttribute(*element, u"class", u"char");
        XMLHelper::setAttribute(*element, u"value", text);
        break;
    }
    case dxDOUBLE_CLASS: {
        XMLHelper::setAttribute(*element, u"class", u"double");
        const auto join = [&](const double* data) {
            std::string text;
            for (std::size_t i = 0; i < count; ++i) {
                if (i != 0) {
                    text += ' ';
                }
                text += numberText(data[i]);
            }
            return u16(text);
        };
        XMLHelper::setAttribute(*element, u"value", join(dxGetPr(value)));
        // The presence of this attribute is what marks a value as complex for decode. It is
        // therefore written even when all imaginary parts are zero, and the value stays complex
        // after loading.
        if (dxIsComplex(value)) {
            XMLHelper::setAttribute(*element, u"imag", join(dxGetPi(value)));
        }
        break;
    }
    case dxLOGICAL_CLASS:
    case dxINT8_CLASS: {
        const bool logical = dxGetClassID(value) == dxLOGICAL_CLASS;
        XMLHelper::setAttribute(*element, u"class", logical ? u"logical" : u"int8");
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            const int x = logical ? (dxGetLogicals(value)[i] ? 1 : 0) : dxGetInt8s(value)[i];
            if (i != 0) {
                text += ' ';
            }
            text += std::to_string(x);
        }
        XMLHelper::setAttribute(*element, u"value", u16(text));
        break;
    }
    case dxCELL_CLASS:
        XMLHelper::setAttribute(*element, u"class", u"cell");
        for (std::size_t i = 0; i < count; ++i) {
            const dxArray_tag* cell = dxGetCell(value, i);
            // An unset cell is written as class "null" without dims, which keeps it apart from a
            // cell holding an empty double. decode refuses such an element when called on it, so
            // the branch that reads a container tests for it first.
            if (cell == nullptr) {
                xercesc::DOMElement* none = document.createElement(u"V");
                XMLHelper::setAttribute(*none, u"class", u"null");
                element->appendChild(none);
            } else {
                element->appendChild(encode(document, cell));
            }
        }
        break;
    case dxSTRUCT_CLASS: {
        XMLHelper::setAttribute(*element, u"class", u"struct");
        const int fields = dxGetNumberOfFields(value);
        // Blanks separate the names, and decode splits at them again; the position of a name in
        // this list is the field number used there.
        std::string names;
        for (int f = 0; f < fields; ++f) {
            if (f != 0) {
                names += ' ';
            }
            names += dxGetFieldNameByNumber(value, f);
        }
        XMLHelper::setAttribute(*element, u"fields", u16(names));
        // The values run element by element and, within each, field by field. Two elements with
        // fields a and b give a, b of the first and then a, b of the second; decode counts through
        // its children in the same order.
        for (std::size_t i = 0; i < count; ++i) {
            for (int f = 0; f < fields; ++f) {
                const dxArray_tag* field = dxGetFieldByNumber(value, i, f);
                if (field == nullptr) {
                    xercesc::DOMElement* none = document.createElement(u"V");
                    XMLHelper::setAttribute(*none, u"class", u"null");
                    element->appendChild(none);
                } else {
                    element->appendChild(encode(document, field));
                }
            }
        }
        break;
    }
    default:
        throw opc::Exception(std::string("a value of class '") + dxGetClassName(value) +
                             "' has no model-file form here");
    }
    return element;
}

dxArray_tag* decode(const xercesc::DOMElement& element)
{
    if (XMLHelper::getLocalName(element) != u"V") {
        bad("is expected, not <" + bytes(XMLHelper::getLocalName(element)) + ">");
    }
    const std::string cls = bytes(XMLHelper::getAttribute(element, u"class"));
    if (cls == "null") {
        bad("of class 'null' stands only in a cell or structure");
    }
    const std::vector<std::size_t> dims = parseDims(element);
    const std::size_t count = countOf(dims);
    // Owns the array while it is being filled, so an exception from a later check or from a nested
    // decode frees it.
    Owned out;
    if (cls == "char") {
        const std::u16string text = XMLHelper::getAttribute(element, u"value");
        // Both sides count UTF-16 units, so a character written as a surrogate pair counts as two
        // elements.
        if (text.size() != count) {
            bad("of " + std::to_string(count) + " characters holds " + std::to_string(text.size()));
        }
        out = made(dxCreateCharArray(dims.size(), dims.data()));
        std::copy(text.begin(), text.end(), dxGetChars(out.get()));
    } else if (cls == "double") {
        const bool complex = XMLHelper::hasAttribute(element, u"imag");
        out = made(dxCreateNumericArray(dims.size(), dims.data(), dxDOUBLE_CLASS, complex ? dxCOMPLEX : dxREAL));
        // The numbers are parsed and counted before anything is copied, so the copy cannot run
        // past the end of the new array.
        const std::vector<double> re = numbers(element, u"value", count);
        std::copy(re.begin(), re.end(), dxGetPr(out.get()));
        if (complex) {
            const std::vector<double> im = numbers(element, u"imag", count);
            std::copy(im.begin(), im.end(), dxGetPi(out.get()));
        }
    } else if (cls == "logical" || cls == "int8") {
        const bool logical = cls == "logical";
        out = made(dxCreateNumericArray(dims.size(), dims.data(), logical ? dxLOGICAL_CLASS : dxINT8_CLASS));
        const std::vector<double> values = numbers(element, u"value", count);
        for (std::size_t i = 0; i < count; ++i) {
            const double x = values[i];
            // NaN fails both tests: it differs from 0 and from 1, and it does not equal its own
            // floor. Infinity equals its floor but fails the range test. What is left for int8 is
            // a whole number from -128 to 127, which the cast below keeps exactly.
            if (logical ? (x != 0 && x != 1) : (x != std::floor(x) || x < -128 || x > 127)) {
                bad("of class '" + cls + "' holds " + numberText(x));
            }
            if (logical) {
                dxGetLogicals(out.get())[i] = x == 1;
            } else {
                dxGetInt8s(out.get())[i] = static_cast<signed char>(x);
            }
        }
    } else if (cls == "cell") {
        const std::vector<const xercesc::DOMElement*> children = valueChildren(element);
        // Has to come before the loop, which indexes the children by cell number.
        if (children.size() != count) {
            bad("of " + std::to_string(count) + " cells holds " + std::to_string(children.size()));
        }
        out = made(dxCreateCellArray(dims.size(), dims.data()));
        for (std::size_t i = 0; i < count; ++i) {
            // A "null" child is skipped, which leaves its cell as dxCreateCellArray made it.
            if (bytes(XMLHelper::getAttribute(*children[i], u"class")) != "null") {
                dxSetCell(out.get(), i, decode(*children[i]));
            }
        }
    } else if (cls == "struct") {
        const std::vector<std::string> names = words(bytes(XMLHelper::getAttribute(element, u"fields")));
        // These pointers refer to the strings in names, which must stay alive and unchanged until
        // the structure has been created.
        std::vector<const char*> fieldNames;
        for (const std::string& name : names) {
            if (!dxIsValidMatName(name.c_str())) {
                bad("has the field name '" + name + "'");
            }
            fieldNames.push_back(name.c_str());
        }
        const std::vector<const xercesc::DOMElement*> children = valueChildren(element);
        // Two elements with three fields need six children. A structure without fields needs none,
        // whatever its dimensions are.
        if (children.size() != count * names.size()) {
            bad("of " + std::to_string(count) + " elements with " + std::to_string(names.size()) + " fields holds " +
                std::to_string(children.size()) + " values");
        }
        out = made(dxCreateStructArray(dims.size(), dims.data(), static_cast<int>(fieldNames.size()),
                                       fieldNames.data()));
        // A repeated name shows up as fewer fields than names. The loop below uses positions in
        // names as field numbers, so the two counts have to agree before it runs.
        if (dxGetNumberOfFields(out.get()) != static_cast<int>(names.size())) {
            bad("names a field twice");
        }
        std::size_t k = 0;
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t f = 0; f < names.size(); ++f, ++k) {
                if (bytes(XMLHelper::getAttribute(*children[k], u"class")) != "null") {
                    dxSetFieldByNumber(out.get(), i, static_cast<int>(f), decode(*children[k]));
                }
            }
        }
    } else {
        bad("has the class '" + cls + "', which a model file does not hold");
    }
    // Nested values come through this line as well, in their own decode call, so the arrays inside
    // a container get the same scope as the container.
    dxSetArrayScope(out.get(), DX_SCOPE_PERSISTENT);
    return out.release();
}

} // namespace vnsDxArrayXml
