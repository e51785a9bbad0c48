/*
 * Turns JSON text into a model in two passes over one in-memory document. The text is first held
 * to the size and depth limits, then DocumentBuilder fills the document from parser events, and
 * Reader walks it. Reader makes all elements before it sets a property, so references can point
 * forward. An element's index in the "elements" array ties its JSON, its made object, its id entry
 * and its containment claim together. Errors leave through fail(), and the model is returned after
 * the last check has passed.
 */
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

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace mdf::core::io {

namespace {

using Json = nlohmann::json;
namespace msg = mdf::messages;

// Being noreturn, it lets a function or a switch case end in fail() without a return or break
// after it.
template <class Msg, class... A>
[[noreturn]] void fail(A&&... arguments)
{
    throw fl::except::Exception<Msg>(std::forward<A>(arguments)...);
}

// A text of the input, cut for a message (at a character boundary; the input is valid UTF-8).
std::string shorten(const std::string& text)
{
    // The limit counts bytes, not characters, and the dots come on top, so a result has at most
    // 123 bytes.
    constexpr std::size_t kMax = 120;
    if (text.size() <= kMax) {
        return text;
    }
    std::size_t cut = kMax;
    // Looks at the first byte to be dropped: while that is a continuation byte, the cut would
    // split a character. For a two-byte character at bytes 119 and 120 the cut moves from 120 to
    // 119 and the whole character goes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut) + "...";
}

// Escapes a key as a JSON pointer token, so that a slash in the key does not read as a level:
// "a/b~c" becomes "a~1b~0c". The key is shortened before escaping, so the cut cannot split an
// escape pair.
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
    // With key "ports", where(3) gives /elements/3, where(3, &key) gives
    // /elements/3/properties/ports and where(3, &key, 2) adds /2. The value npos for k means the
    // property as a whole.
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
    // Brackets inside strings do not count, hence the small string scanner. With maxDepth 1 the
    // text [[1]] fails at byte 1. A model in this format needs five levels: the root, the element
    // array, an element, its properties and a list in them.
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
            // A stray closing bracket must not wrap the unsigned counter. Unbalanced or mismatched
            // brackets are left for the JSON parser to report.
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
}

// Builds the document as nlohmann-json's own parser does, from the events of its SAX parser, but
// refuses an object that gives a key twice: the document would keep one of the values and drop
// the other without a word.
class DocumentBuilder {
public:
    // The root is borrowed and filled in place, so it must outlive the builder.
    explicit DocumentBuilder(Json& root) : mRoot(root) {}

    bool null()
    {
        put(nullptr);
        return true;
    }
    bool boolean(bool value)
    {
        put(value);
        return true;
    }
    bool number_integer(Json::number_integer_t value)
    {
        put(value);
        return true;
    }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        put(value);
        return true;
    }
    // The document keeps the double. No attribute kind accepts one, so a property given as 1.5 or
    // 1.0 is refused later as the wrong kind.
    bool number_float(Json::number_float_t value, const Json::string_t& /*text*/)
    {
        put(value);
        return true;
    }
    // Texts and keys are copied, not moved: they are the lexer's buffer, which keeps its room for the
    // next one only while it keeps its text.
    bool string(Json::string_t& value)
    {
        put(value);
        return true;
    }
    // The SAX interface demands this handler, though JSON text has no binary values and does not
    // raise it.
    bool binary(Json::binary_t& value)
    {
        put(std::move(value));
        return true;
    }
    bool start_object(std::size_t /*size*/)
    {
        open(Json::value_t::object);
        return true;
    }
    bool key(Json::string_t& key)
    {
        Json::object_t& object = mOpen.back().value->get_ref<Json::object_t&>();
        // try_emplace leaves an existing entry alone and reports it; a new key starts out as null
        // until its value arrives. The object is a std::map, whose nodes stay put, so the pointers
        // kept below survive later insertions.
        const auto [at, added] = object.try_emplace(key);
        if (!added) {
            fail<msg::JsonDuplicateKey>(shorten(key), placeOfOpen() + "/" + pointerToken(key));
        }
        mSlot = &at->second;
        mSlotKey = &at->first;
        return true;
    }
    bool end_object()
    {
        mOpen.pop_back();
        return true;
    }
    bool start_array(std::size_t /*size*/)
    {
        open(Json::value_t::array);
        return true;
    }
    bool end_array()
    {
        mOpen.pop_back();
        return true;
    }
    // Taking the error by its own type keeps that type when it is rethrown, so that parseString
    // can tell a syntax error from a number out of range.
    template <class Error>
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Error& error)
    {
        throw error;
    }

private:
    // An object or array being filled, and the key it sits under in its object (null in an array).
    struct Open {
        // Stays valid while the entry is open: a parent array gets no further item until the child
        // has been closed and popped.
        Json* value;
        const std::string* key;
    };

    // Stores a value where the parser currently stands: as the root, as the next item of the open
    // array, or in the slot that the last key() prepared. Returns its address, which open() needs
    // for a nested object or array.
    template <class V>
    Json* put(V&& value)
    {
        if (mOpen.empty()) {
            mRoot = Json(std::forward<V>(value));
            return &mRoot;
        }
        Json& into = *mOpen.back().value;
        if (into.is_array()) {
            Json::array_t& array = into.get_ref<Json::array_t&>();
            array.emplace_back(std::forward<V>(value));
            return &array.back();
        }
        *mSlot = Json(std::forward<V>(value));
        return mSlot;
    }

    // Puts an empty container in place first and then makes it the innermost one, so the values
    // that follow land inside it.
    void open(Json::value_t kind)
    {
        const bool inObject = !mOpen.empty() && mOpen.back().value->is_object();
        Json* value = put(kind);
        mOpen.push_back({value, inObject ? mSlotKey : nullptr});
    }

    // The JSON pointer of the innermost object or array being filled.
    std::string placeOfOpen() const
    {
        std::string place;
        // Starts at 1 because the root has no token of its own. Inside the first element of a
        // document, the open entries are the root, the array under "elements" and the object,
        // which gives /elements/0; a repeated "id" there is reported at /elements/0/id.
        for (std::size_t i = 1; i < mOpen.size(); ++i) {
            place += '/';
            // A value being filled inside an array is its last item.
            place += mOpen[i].key != nullptr ? pointerToken(*mOpen[i].key)
                                             : std::to_string(mOpen[i - 1].value->size() - 1);
        }
        return place;
    }

    Json& mRoot;
    // Outermost first. The start events push and the end events pop, so the last entry is the one
    // being filled.
    std::vector<Open> mOpen;
    // Set by key() and used for the one value that follows it; in an array it may be stale and is
    // not read.
    Json* mSlot = nullptr;
    const std::string* mSlotKey = nullptr;
};

// Returns -1 for anything else, upper-case A to F included, which is what keeps parseId to lower
// case.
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
    // The fixed length is checked first, so the indexing below stays inside the text.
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
        // The groups have 8, 4, 4, 4 and 12 digits, all even, so a pair does not straddle a dash
        // and i + 1 is at most 35. The pair "1f" gives 1 * 16 + 15 = 31. On failure, out may
        // already hold some of the bytes.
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

// Returns a required member as a reference into the document. If it is missing, the message
// carries the place of the object that should hold it, not of the member.
const Json& member(const Json& object, const char* key, const std::string& place)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        fail<msg::JsonWrongKind>(std::string("a member \"") + key + "\"", place);
    }
    return *it;
}

// Returns the string inside the document without copying it, or fails with what was expected
// there.
const std::string& textOf(const Json& value, const char* what, const std::string& place)
{
    if (!value.is_string()) {
        fail<msg::JsonWrongKind>(what, place);
    }
    return value.get_ref<const std::string&>();
}

// Does one read of one document. The order inside read() matters: create() fills the id table that
// references are resolved with, fill() records the containment claims, and the cycle check needs
// all of those claims.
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
        // True for signed and unsigned integers alike, but not for 1.0, which the parser delivers
        // as a double.
        if (!version.is_number_integer()) {
            fail<msg::JsonWrongKind>("a version number", "/version");
        }
        // The parser delivers non-negative numbers as unsigned. Comparing in the number's own type
        // avoids a conversion that could turn a huge version into a negative one.
        if (version.is_number_unsigned() ? version.get<std::uint64_t>() != static_cast<std::uint64_t>(kJsonFormatVersion)
                                         : version.get<std::int64_t>() != kJsonFormatVersion) {
            // The message takes a signed number, so a larger version is capped:
            // 18446744073709551615 is reported as 9223372036854775807.
            const std::int64_t found = version.is_number_unsigned()
                                           ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                 version.get<std::uint64_t>(),
                                                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
                                           : version.get<std::int64_t>();
            fail<msg::JsonWrongVersion>(found, kJsonFormatVersion);
        }
        const std::string& modelId = textOf(member(mDoc, "model", "/"), "a model id", "/model");
        boost::uuids::uuid id{};
        // The id must be well formed even when ids are remapped and its value goes unused.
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

        // The nil id asks for a fresh one.
        Model model = Model::create(mRemap ? boost::uuids::nil_uuid() : id);
        mElements = &elements;
        create(*model.get(), elements);
        // One claim per element, at the element's index. It must be sized before fill() runs,
        // since claim() indexes it directly.
        mClaims.resize(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            fill(i, elements[i]);
        }
        refuseContainmentCycles();
        return model;
    }

private:
    // Resolves a metaclass name once per read. A name enters the cache after both checks, so a hit
    // is known to exist and to be concrete.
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

    // First pass: makes the elements with their ids and names. Each round either appends one entry
    // to mMade or throws, so mMade[i] belongs to elements[i].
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
            // Keyed by the id in the text, even when remapping gives the element another one,
            // because the references in the text use the old ids.
            if (!mById.emplace(id, i).second) {
                fail<msg::JsonDuplicateId>(idText, where(i) + "/id");
            }
            const std::string& name = textOf(member(e, "name", where(i)), "a name text", where(i) + "/name");
            mMade.emplace_back(model.createElement(cls, mRemap ? boost::uuids::nil_uuid() : id), adoptReference);
            // The member "name" is required, but an empty text leaves the new element's name
            // unset.
            if (!name.empty()) {
                mMade.back()->setName(fl::i18n::to_ustring(name));
            }
        }
    }

    // The place in the text of the element a reference names.
    std::size_t target(const Json& value, const meta::Property& property, std::size_t i, const std::string& key,
                       std::size_t k)
    {
        // Resolves the id to an index in mMade. For a single reference k is npos, so the reported
        // place ends at the property.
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
        // Checked here so that a reference of the wrong type is reported with its place before the
        // model is asked to store it.
        if (!mMade[found->second]->isA(*property.getElementType())) {
            fail<msg::JsonWrongElementType>(idText, property.getElementType()->getQualifiedName(), where(i, &key, k));
        }
        return found->second;
    }

    // Converts by the property's declared type, not by what the JSON looks like. A null is refused
    // for each type: an unset attribute is expressed by leaving out its key.
    Value attribute(const Json& value, const meta::Property& property, std::size_t i, const std::string& key)
    {
        switch (property.getValueType()) {
        case meta::ValueType::Bool:
            if (value.is_boolean()) {
                return Value(property, value.get<bool>());
            }
            fail<msg::JsonWrongKind>("a truth value", where(i, &key));
        case meta::ValueType::Integer:
            // An unsigned number above the signed maximum would come out negative.
            // 9223372036854775807 passes and 9223372036854775808 is refused; negative numbers
            // arrive as signed and pass.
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
            // A count of 0 means that the property sets no fixed length.
            if (const std::size_t count = property.getWordCount(); count != 0 && value.size() != count) {
                fail<msg::JsonWrongWordCount>(static_cast<std::int64_t>(count), static_cast<std::int64_t>(value.size()),
                                              where(i, &key));
            }
            Words words;
            words.reserve(value.size());
            for (std::size_t k = 0; k < value.size(); ++k) {
                const Json& w = value[k];
                // Negative numbers are signed and 1.0 is a double, so both fail the first test.
                // 4294967295 is the largest word accepted.
                if (!w.is_number_unsigned() || w.get<std::uint64_t>() > 0xFFFFFFFFULL) {
                    fail<msg::JsonWrongKind>("an unsigned 32-bit word", where(i, &key, k));
                }
                words.push_back(static_cast<std::uint32_t>(w.get<std::uint64_t>()));
            }
            return Value(property, std::move(words));
        }
        // References are handled in fill(); an attribute declared with this type ends in the
        // failure below.
        case meta::ValueType::Element:
            break;
        }
        fail<msg::JsonWrongKind>("a value", where(i, &key));
    }

    // Second pass: sets the properties of element i. An element without a "properties" member
    // keeps the state it was created in.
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
                const std::size_t held = target(value, *property, i, key, std::string::npos);
                // Must come before setValue: a second owner has to be refused before the model
                // moves the element to it.
                claim(i, *property, held, std::string::npos);
                element.setValue(*property, Value(*property, mMade[held]));
            } else {
                if (!value.is_array()) {
                    fail<msg::JsonWrongKind>("an array of element ids", where(i, &key));
                }
                // An empty array sets nothing, the same as a missing key.
                for (std::size_t k = 0; k < value.size(); ++k) {
                    const std::size_t held = target(value[k], *property, i, key, k);
                    claim(i, *property, held, k);
                    element.insertValue(*property, Value(*property, mMade[held]));
                }
            }
        }
    }

    // Who the text says contains an element: the container and its containing property, and where
    // the text says so (from the container's side, from the element's way back, or both agreeing).
    // The model holds one container per element and moves an element to its latest one, so a text
    // that names two would load without a word and lose the first at the next save.
    struct Claim {
        // Marks a claim not yet made, and in the cycle walk an element without a container.
        static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
        std::size_t container = kNone;
        const meta::Property* containing = nullptr;
        std::size_t writtenBy = kNone; // the element whose property says it
        const meta::Property* writtenAs = nullptr;
        std::size_t item = std::string::npos;
        std::size_t order = 0; // as read: elements in text order, an element's properties by name
        bool fromContainer = false;
        bool fromWayBack = false;
    };

    std::string placeOf(const Claim& c) const
    {
        // Holds for recorded claims alone, as writtenAs is null before that.
        return where(c.writtenBy, &c.writtenAs->getName(), c.item);
    }

    const std::string& idTextOf(std::size_t i) const
    {
        // The lookup needs no check, since create() has already required a string "id" of each
        // element.
        return (*mElements)[i].find("id")->get_ref<const std::string&>();
    }

    // Records what element i's reference property says about a container, refusing a second one.
    void claim(std::size_t i, const meta::Property& property, std::size_t other, std::size_t item)
    {
        // Both directions are brought to one form. If element 0 lists element 1 in a containing
        // property, or element 1 names element 0 in the way back, the claim is stored at index 1
        // with container 0 and the same containing property. References that are neither are
        // ignored.
        const meta::Property* opposite = property.getOpposite();
        const bool fromContainer = property.isContainment();
        if (!fromContainer && (opposite == nullptr || !opposite->isContainment())) {
            return;
        }
        const std::size_t contained = fromContainer ? other : i;
        Claim next;
        next.container = fromContainer ? i : other;
        next.containing = fromContainer ? &property : opposite;
        next.writtenBy = i;
        next.writtenAs = &property;
        next.item = item;
        next.order = mClaimCount++;
        next.fromContainer = fromContainer;
        next.fromWayBack = !fromContainer;
        Claim& known = mClaims[contained];
        if (known.container == Claim::kNone) {
            known = next;
            return;
        }
        // The two ends of one containment may both be written; anything else is a second owner (or
        // the same owner listing the element twice, which the model would take once).
        const bool sameOwner = known.container == next.container && known.containing == next.containing;
        if (sameOwner && (fromContainer ? !known.fromContainer : !known.fromWayBack)) {
            // Merges the sides and keeps the place and order of the first reading. A third
            // statement finds its side already taken and fails.
            known.fromContainer = known.fromContainer || fromContainer;
            known.fromWayBack = known.fromWayBack || !fromContainer;
            return;
        }
        fail<msg::JsonOwnedTwice>(idTextOf(contained), placeOf(next), placeOf(known));
    }

    // A containment cycle (an element inside itself, through any number of containers) the model
    // would refuse link by link without a word; the claim named is the one that closes it, read last.
    void refuseContainmentCycles() const
    {
        // Works on the claims rather than the model, which may not hold the closing link. With one
        // container per element there is a single chain to follow upwards, and an element is
        // walked once in total.
        enum : std::uint8_t { Unseen, OnWalk, Done };
        std::vector<std::uint8_t> state(mClaims.size(), Unseen);
        std::vector<std::size_t> walk;
        for (std::size_t start = 0; start < mClaims.size(); ++start) {
            walk.clear();
            std::size_t at = start;
            while (at != Claim::kNone && state[at] == Unseen) {
                state[at] = OnWalk;
                walk.push_back(at);
                at = mClaims[at].container;
            }
            // Earlier walks are marked Done, so OnWalk means that this walk has come back to
            // itself. Reaching a Done element or the top means no cycle.
            if (at != Claim::kNone && state[at] == OnWalk) {
                std::size_t closing = at;
                // The walk may enter the cycle from outside. With containers 0 in 1, 1 in 2 and 2
                // in 1, the walk is 0, 1, 2 and stops at 1; the search begins at 1, so element 0
                // is not blamed.
                for (auto it = std::find(walk.begin(), walk.end(), at); it != walk.end(); ++it) {
                    if (mClaims[*it].order > mClaims[closing].order) {
                        closing = *it;
                    }
                }
                fail<msg::JsonContainmentCycle>(idTextOf(closing), placeOf(mClaims[closing]));
            }
            for (const std::size_t w : walk) {
                state[w] = Done;
            }
        }
    }

    bool mRemap;
    JsonLimits mLimits;
    // Borrowed: the document must outlive the reader, which keeps references and pointers into it.
    const Json& mDoc;
    const Json* mElements = nullptr;
    std::vector<Claim> mClaims;
    std::size_t mClaimCount = 0;
    std::vector<Element> mMade;
    // From the id in the text to the element's index.
    std::unordered_map<boost::uuids::uuid, std::size_t, boost::hash<boost::uuids::uuid>> mById;
    std::unordered_map<std::string, const meta::Class*> mClasses;
};

// nlohmann's text without its "[json.exception.parse_error.101] " tag.
std::string reasonOf(const Json::exception& e)
{
    std::string reason = e.what();
    // The tag is cut if the text starts with it, whatever its error number; other texts pass
    // unchanged.
    if (const auto close = reason.find("] "); reason.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
        reason.erase(0, close + 2);
    }
    return reason;
}

} // namespace

// Checks the size, then the depth, then builds and reads the document, so an oversized or too
// deeply nested text fails before memory is spent on a document. It keeps no state between calls
// beyond the settings.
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
        DocumentBuilder builder(doc);
        // The result can be ignored: the handlers return true or throw. A duplicate key leaves as
        // its own exception and passes both handlers below, which catch nlohmann's types.
        Json::sax_parse(text, &builder);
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
