/*
 * Writes a model as JSON text that the parser can read back. A Writer first tables the ids of the
 * model's elements, then emits a header and appends the elements one at a time. For each element
 * it picks the properties to write, leaves out unset ones and turns references into ids through
 * the table. Text with no UTF-8 form and references to elements outside the table raise an
 * exception instead of being written.
 */
#include "platform/modeling/mdf/io/JsonSerializer.hpp"

#include "messages/mdf/messages.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace mdf::core::io {

namespace {

using Json = nlohmann::ordered_json;

// Whether the property is written, or restored from the other end of its two-way reference.
bool isWritten(const meta::Property& property)
{
    // Both ends of a two-way reference come through here, and the tests must give opposite answers
    // for them. A containing property is written and its way back is not; a collection wins over a
    // single reference; otherwise the lesser qualified name wins, so "a.B.x" is written and
    // "a.C.y" is restored from it.
    const meta::Property* other = property.getOpposite();
    if (other == nullptr) {
        return true;
    }
    if (other->isContainment()) {
        return false;
    }
    if (property.isContainment()) {
        return true;
    }
    if (property.isMany() != other->isMany()) {
        return property.isMany();
    }
    return property.getQualifiedName() < other->getQualifiedName();
}

// Surrogates must come as a high one followed by a low one: D83D DE00 passes, while D83D at the
// end or DE00 alone fails.
bool isValidUtf16(const std::u16string& text) noexcept
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return false;
            }
            // Steps over the low half, which would otherwise be refused as a lone one.
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

// "the name of <class> '<id>'" with the property, for messages.
std::string placeOf(const ElementImpl& element, const meta::Property* property)
{
    std::string place = element.getMetaClass().getQualifiedName() + " '" + boost::uuids::to_string(element.getUuid()) + "'";
    if (property != nullptr) {
        place += " (" + property->getName() + ")";
    }
    return place;
}

// Checks before converting, so the exception can name the element and, unless it is the name
// itself, the property.
std::string utf8(const std::u16string& text, const ElementImpl& element, const meta::Property* property)
{
    if (!isValidUtf16(text)) {
        throw fl::except::Exception<mdf::messages::JsonInvalidText>(placeOf(element, property));
    }
    return fl::i18n::to_string(text);
}

// Holds raw pointers to the elements, so the model must stay alive and unchanged while it works.
class Writer {
public:
    explicit Writer(const ModelImpl& model) : mElements(model.getElements())
    {
        mIds.reserve(mElements.size());
        for (const ElementImpl* e : mElements) {
            mIds.emplace(e, boost::uuids::to_string(e->getUuid()));
        }
    }

    // Each element is made and written on its own, so that the document is never held whole.
    std::string write(const ModelImpl& model, bool pretty) const
    {
        // The ordered JSON type keeps the keys in the order given here.
        const Json header = {{"format", kJsonFormatName}, {"version", kJsonFormatVersion},
                             {"model", boost::uuids::to_string(model.getUuid())}};
        std::string out = header.dump(pretty ? 2 : -1);
        // Reopen the header object for the element array.
        out.erase(out.find_last_of('}'));
        // The indented form leaves a line break before the removed brace; the compact form has
        // nothing to strip.
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) {
            out.pop_back();
        }
        out += pretty ? ",\n  \"elements\": [" : ",\"elements\":[";
        bool first = true;
        for (const ElementImpl* e : mElements) {
            const std::string text = element(*e).dump(pretty ? 2 : -1);
            if (!pretty) {
                out += first ? "" : ",";
                out += text;
            } else {
                out += first ? "\n    " : ",\n    ";
                // Every line break is the element's own layout (texts carry theirs escaped): the
                // lines move in by the two levels the element sits at.
                std::size_t from = 0;
                // An element's own two-space indent becomes six spaces, and its closing brace
                // moves to four.
                for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', from)) {
                    out.append(text, from, nl + 1 - from);
                    out += "    ";
                    from = nl + 1;
                }
                out.append(text, from, std::string::npos);
            }
            first = false;
        }
        // Without elements the array closes on the same line, as [].
        out += pretty ? (first ? "]\n}" : "\n  ]\n}") : "]}";
        return out;
    }

private:
    // The table doubles as the membership test: a target that is not among the model's listed
    // elements, null included, has no id here and raises JsonForeignReference with the holder and
    // property.
    const std::string& idOf(const ElementImpl* target, const ElementImpl& holder, const meta::Property& property) const
    {
        const auto it = mIds.find(target);
        if (it == mIds.end()) {
            throw fl::except::Exception<mdf::messages::JsonForeignReference>(placeOf(holder, &property));
        }
        return it->second;
    }

    // Builds one element's object. "properties" is written even when it ends up empty.
    Json element(const ElementImpl& e) const
    {
        Json out = Json::object();
        out["metaclass"] = e.getMetaClass().getQualifiedName();
        out["id"] = mIds.at(&e);
        out["name"] = utf8(e.getName(), e, nullptr);
        Json properties = Json::object();
        const auto& all = e.getMetaClass().getProperties();
        // The name comes first among the root's properties and is written above.
        for (std::size_t i = 1; i < all.size(); ++i) {
            const meta::Property& p = *all[i];
            if (!isWritten(p)) {
                continue;
            }
            if (p.isMany()) {
                // An empty collection is left out, which the parser reads the same way as an empty
                // array.
                const std::size_t n = e.getCount(p);
                if (n == 0) {
                    continue;
                }
                Json ids = Json::array();
                ids.get_ref<Json::array_t&>().reserve(n);
                for (std::size_t k = 0; k < n; ++k) {
                    ids.push_back(idOf(e.getAt(p, k).get(), e, p));
                }
                properties[p.getName()] = std::move(ids);
                continue;
            }
            const Value v = e.getValue(p);
            switch (v.getKind()) {
            // An unset attribute or empty reference gets no key; the parser would refuse a null.
            case Value::Kind::Empty:
                break;
            case Value::Kind::Bool:
                properties[p.getName()] = v.asBool();
                break;
            case Value::Kind::Integer:
                properties[p.getName()] = v.asInteger();
                break;
            case Value::Kind::String:
                properties[p.getName()] = utf8(v.asString(), e, &p);
                break;
            case Value::Kind::Words:
                properties[p.getName()] = v.asWords();
                break;
            case Value::Kind::Element:
                properties[p.getName()] = idOf(v.asElement().get(), e, p);
                break;
            }
        }
        out["properties"] = std::move(properties);
        return out;
    }

    std::vector<ElementImpl*> mElements;
    std::unordered_map<const ElementImpl*, std::string> mIds;
};

} // namespace

// The writer and its id table live for this one call, so a later call sees the model as it is
// then.
std::string JsonSerializer::serializeToString(const Model& model) const
{
    const ModelImpl& impl = *model.operator->();
    return Writer(impl).write(impl, mPretty);
}

} // namespace mdf::core::io
