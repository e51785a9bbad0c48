#include "platform/modeling/mdf/io/JsonParser.hpp"

#include "messages/mdf/messages.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/uuid_hash.hpp>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace mdf::core::io {

namespace {

using Json = nlohmann::json;
namespace msg = mdf::messages;

template <class Msg, class... A>
[[noreturn]] void fail(A&&... arguments)
{
    throw fl::except::Exception<Msg>(std::forward<A>(arguments)...);
}

// A text of the input, cut for a message (at a character boundary; the input is valid UTF-8).
std::string shorten(const std::string& text)
{
    constexpr std::size_t kMax = 120;
    if (text.size() <= kMax) {
        return text;
    }
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut) + "...";
}

std::string pointerToken(const std::string& key)
{
    std::string out;
    for (const char c : shorten(key)) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// The place of element i, or of its property key, or of item k of that property.
std::string where(std::size_t i, const std::string* key = nullptr, std::size_t k = std::string::npos)
{
    // Appended piece by piece: g++ 12 warns falsely about the temporaries of "text" + string at -O3.
    std::string place = "/elements/";
    place += std::to_string(i);
    if (key != nullptr) {
        place += "/properties/";
        place += pointerToken(*key);
        if (k != std::string::npos) {
            place += '/';
            place += std::to_string(k);
        }
    }
    return place;
}

// Arrays and objects nest at most maxDepth levels; checked on the bytes before the document is built.
void checkDepth(std::string_view text, std::uint32_t maxDepth)
{
    std::uint32_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth) {
                fail<msg::JsonTooDeep>(static_cast<std::int64_t>(maxDepth), "byte " + std::to_string(i));
            }
            break;
        case ']':
        case '}':
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
}

int hexDigit(char c) noexcept
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The canonical lower-case 8-4-4-4-12 form only, so that equal ids are equal texts.
bool parseId(const std::string& text, boost::uuids::uuid& out) noexcept
{
    if (text.size() != 36) {
        return false;
    }
    std::size_t byte = 0;
    for (std::size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') {
                return false;
            }
            ++i;
            continue;
        }
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        out.data[byte++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

const Json& member(const Json& object, const char* key, const std::string& place)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        fail<msg::JsonWrongKind>(std::string("a member \"") + key + "\"", place);
    }
    return *it;
}

const std::string& textOf(const Json& value, const char* what, const std::string& place)
{
    if (!value.is_string()) {
        fail<msg::JsonWrongKind>(what, place);
    }
    return value.get_ref<const std::string&>();
}

class Reader {
public:
    Reader(const JsonParser& parser, const Json& doc) : mRemap(parser.getShouldRemapUuids()), mLimits(parser.getLimits()), mDoc(doc)
    {
    }

    Model read()
    {
        if (!mDoc.is_object()) {
            fail<msg::JsonWrongKind>("an object", "/");
        }
        const std::string& format = textOf(member(mDoc, "format", "/"), "a format name", "/format");
        if (format != kJsonFormatName) {
            fail<msg::JsonWrongFormat>(shorten(format), std::string(kJsonFormatName));
        }
        const Json& version = member(mDoc, "version", "/");
        if (!version.is_number_integer()) {
            fail<msg::JsonWrongKind>("a version number", "/version");
        }
        if (version.is_number_unsigned() ? version.get<std::uint64_t>() != static_cast<std::uint64_t>(kJsonFormatVersion)
                                         : version.get<std::int64_t>() != kJsonFormatVersion) {
            const std::int64_t found = version.is_number_unsigned()
                                           ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                 version.get<std::uint64_t>(),
                                                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
                                           : version.get<std::int64_t>();
            fail<msg::JsonWrongVersion>(found, kJsonFormatVersion);
        }
        const std::string& modelId = textOf(member(mDoc, "model", "/"), "a model id", "/model");
        boost::uuids::uuid id{};
        if (!parseId(modelId, id)) {
            fail<msg::JsonBadId>(shorten(modelId), "/model");
        }
        const Json& elements = member(mDoc, "elements", "/");
        if (!elements.is_array()) {
            fail<msg::JsonWrongKind>("an array of elements", "/elements");
        }
        if (elements.size() > mLimits.maxElements) {
            fail<msg::JsonTooManyElements>(static_cast<std::int64_t>(mLimits.maxElements));
        }

        Model model = Model::create(mRemap ? boost::uuids::nil_uuid() : id);
        create(*model.get(), elements);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            fill(i, elements[i]);
        }
        return model;
    }

private:
    const meta::Class& classOf(const std::string& name, const std::string& place)
    {
        const auto cached = mClasses.find(name);
        if (cached != mClasses.end()) {
            return *cached->second;
        }
        const meta::Class* found = meta::Class::find(name);
        if (found == nullptr) {
            fail<msg::JsonUnknownMetaClass>(shorten(name), place);
        }
        if (found->isAbstract()) {
            fail<msg::JsonAbstractMetaClass>(shorten(name), place);
        }
        mClasses.emplace(name, found);
        return *found;
    }

    void create(ModelImpl& model, const Json& elements)
    {
        mMade.reserve(elements.size());
        mById.reserve(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Json& e = elements[i];
            if (!e.is_object()) {
                fail<msg::JsonWrongKind>("an element object", where(i));
            }
            const meta::Class& cls = classOf(textOf(member(e, "metaclass", where(i)), "a metaclass name", where(i) + "/metaclass"), where(i) + "/metaclass");
            const std::string& idText = textOf(member(e, "id", where(i)), "an element id", where(i) + "/id");
            boost::uuids::uuid id{};
            if (!parseId(idText, id)) {
                fail<msg::JsonBadId>(shorten(idText), where(i) + "/id");
            }
            if (!mById.emplace(id, i).second) {
                fail<msg::JsonDuplicateId>(idText, where(i) + "/id");
            }
            const std::string& name = textOf(member(e, "name", where(i)), "a name text", where(i) + "/name");
            mMade.emplace_back(model.createElement(cls, mRemap ? boost::uuids::nil_uuid() : id), adoptReference);
            if (!name.empty()) {
                mMade.back()->setName(fl::i18n::to_ustring(name));
            }
        }
    }

    ElementImpl* target(const Json& value, const meta::Property& property, std::size_t i, const std::string& key,
                        std::size_t k)
    {
        if (!value.is_string()) {
            fail<msg::JsonWrongKind>("an element id", where(i, &key, k));
        }
        const std::string& idText = value.get_ref<const std::string&>();
        boost::uuids::uuid id{};
        if (!parseId(idText, id)) {
            fail<msg::JsonBadId>(shorten(idText), where(i, &key, k));
        }
        const auto found = mById.find(id);
        if (found == mById.end()) {
            fail<msg::JsonDanglingReference>(idText, where(i, &key, k));
        }
        ElementImpl* made = mMade[found->second].get();
        if (!made->isA(*property.getElementType())) {
            fail<msg::JsonWrongElementType>(idText, property.getElementType()->getQualifiedName(), where(i, &key, k));
        }
        return made;
    }

    Value attribute(const Json& value, const meta::Property& property, std::size_t i, const std::string& key)
    {
        switch (property.getValueType()) {
        case meta::ValueType::Bool:
            if (value.is_boolean()) {
                return Value(property, value.get<bool>());
            }
            fail<msg::JsonWrongKind>("a truth value", where(i, &key));
        case meta::ValueType::Integer:
            if (value.is_number_integer() &&
                (!value.is_number_unsigned() ||
                 value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
                return Value(property, value.get<std::int64_t>());
            }
            fail<msg::JsonWrongKind>("a 64-bit integer", where(i, &key));
        case meta::ValueType::String:
            if (value.is_string()) {
                return Value(property, fl::i18n::to_ustring(value.get_ref<const std::string&>()));
            }
            fail<msg::JsonWrongKind>("a text", where(i, &key));
        case meta::ValueType::Words: {
            if (!value.is_array()) {
                fail<msg::JsonWrongKind>("an array of 32-bit words", where(i, &key));
            }
            Words words;
            words.reserve(value.size());
            for (std::size_t k = 0; k < value.size(); ++k) {
                const Json& w = value[k];
                if (!w.is_number_unsigned() || w.get<std::uint64_t>() > 0xFFFFFFFFULL) {
                    fail<msg::JsonWrongKind>("an unsigned 32-bit word", where(i, &key, k));
                }
                words.push_back(static_cast<std::uint32_t>(w.get<std::uint64_t>()));
            }
            return Value(property, std::move(words));
        }
        case meta::ValueType::Element:
            break;
        }
        fail<msg::JsonWrongKind>("a value", where(i, &key));
    }

    void fill(std::size_t i, const Json& e)
    {
        const auto props = e.find("properties");
        if (props == e.end()) {
            return;
        }
        if (!props->is_object()) {
            fail<msg::JsonWrongKind>("an object of properties", where(i) + "/properties");
        }
        ElementImpl& element = *mMade[i].get();
        const meta::Class& cls = element.getMetaClass();
        for (const auto& [key, value] : props->items()) {
            const meta::Property* property = cls.findProperty(key);
            if (property == nullptr) {
                fail<msg::JsonUnknownProperty>(cls.getQualifiedName(), shorten(key), where(i, &key));
            }
            if (!property->isReference()) {
                element.setValue(*property, attribute(value, *property, i, key));
            } else if (!property->isMany()) {
                element.setValue(*property, Value(*property, Element(target(value, *property, i, key, std::string::npos))));
            } else {
                if (!value.is_array()) {
                    fail<msg::JsonWrongKind>("an array of element ids", where(i, &key));
                }
                for (std::size_t k = 0; k < value.size(); ++k) {
                    element.insertValue(*property, Value(*property, Element(target(value[k], *property, i, key, k))));
                }
            }
        }
    }

    bool mRemap;
    JsonLimits mLimits;
    const Json& mDoc;
    std::vector<Element> mMade;
    std::unordered_map<boost::uuids::uuid, std::size_t, boost::hash<boost::uuids::uuid>> mById;
    std::unordered_map<std::string, const meta::Class*> mClasses;
};

// nlohmann's text without its "[json.exception.parse_error.101] " tag.
std::string reasonOf(const Json::exception& e)
{
    std::string reason = e.what();
    if (const auto close = reason.find("] "); reason.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
        reason.erase(0, close + 2);
    }
    return reason;
}

} // namespace

Model JsonParser::parseString(std::string_view text) const
{
    if (text.size() > mLimits.maxBytes) {
        fail<msg::JsonTooLarge>(static_cast<std::int64_t>(std::min<std::uint64_t>(
                                    text.size(), static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))),
                                static_cast<std::int64_t>(mLimits.maxBytes));
    }
    checkDepth(text, mLimits.maxDepth);
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // nlohmann counts the bytes it read; the place is the offset (from 0) of the one it stopped at.
        fail<msg::JsonNotJson>(reasonOf(e), "byte " + std::to_string(e.byte > 0 ? e.byte - 1 : 0));
    } catch (const Json::exception& e) {
        // A number beyond the range of a double, and the like.
        fail<msg::JsonNotJson>(reasonOf(e), "the text");
    }
    return Reader(*this, doc).read();
}

} // namespace mdf::core::io
