/*
 * Reads a library's forwarding table from JSON text and looks up where an old block path leads.
 * readFromText fills the entry list in file order; the lookups scan it from the front and stop at
 * the first entry that fits, so an earlier entry hides a later one for the same path. A found path
 * is not looked up again: with A to B and B to C, asking for A gives B.
 */
#include "platform/blockdiagram/modelfileio/vnsForwardingTable.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <nlohmann/json.hpp>

namespace {

// [1, 4] gives (1, 4); [1], [1, "4"] and [1.5, 0] throw. The error is one of the JSON library's
// own types, so that the handler in readFromText catches it together with the library's errors.
vnsForwardingTable::Version readVersion(const nlohmann::json& value)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer()) {
        throw nlohmann::json::type_error::create(302, "a version is [major, minor]", &value);
    }
    return {value[0].get<std::int32_t>(), value[1].get<std::int32_t>()};
}

vnsvString readText(const nlohmann::json& entry, const char* key)
{
    // An absent key gives an empty text, but a key whose value is no string makes get throw, which
    // readFromText reports as a malformed table.
    const auto it = entry.find(key);
    return it == entry.end() ? vnsvString() : vnsvString(fl::i18n::to_ustring(it->get<std::string>()));
}

} // namespace

vnsvString vnsForwardingTable::getForwardingBlockName(const vnsvString& path) const
{
    for (const Entry& e : mEntries) {
        // The version range is not looked at here, so an entry limited to some versions answers
        // too. Entries without a new path are passed over and the search goes on.
        if (e.oldPath == path && !e.newPath.empty()) {
            return e.newPath;
        }
    }
    return {};
}

vnsvString vnsForwardingTable::getForwardingBlockName(const vnsvString& path, const Version& blockVersion,
                                                      Version& entryVersion, vnsvString& fcnName) const
{
    for (const Entry& e : mEntries) {
        // An entry for versions (1, 0) to (1, 4) takes a block of (1, 2) and reports its target,
        // say (1, 5); a block of (1, 5) falls through to later entries. The first entry that
        // applies ends the search even when its new path is empty.
        if (e.oldPath == path && e.appliesTo(blockVersion)) {
            entryVersion = e.toVersion;
            fcnName = e.transformFcn;
            return e.newPath;
        }
    }
    entryVersion = {0, 0};
    fcnName = vnsvString();
    return {};
}

bool vnsForwardingTable::isTransformEntryPresent(const vnsvString& path) const
{
    for (const Entry& e : mEntries) {
        if (e.oldPath == path && !e.transformFcn.empty()) {
            return true;
        }
    }
    return false;
}

bool vnsForwardingTable::readFromText(const std::string& text)
{
    // With false as the last argument, broken JSON gives a discarded value instead of an
    // exception, so such text ends in a plain false.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("forwardingTable")) {
        return false;
    }
    try {
        std::vector<Entry> entries;
        for (const nlohmann::json& item : doc.at("forwardingTable")) {
            Entry e;
            e.oldPath = readText(item, "old");
            e.newPath = readText(item, "new");
            e.transformFcn = readText(item, "transform");
            if (const auto v = item.find("versions"); v != item.end()) {
                if (!v->is_array() || v->size() != 2) {
                    throw nlohmann::json::type_error::create(302, "versions is [from, until]", &*v);
                }
                e.anyVersion = false;
                e.fromVersion = readVersion((*v)[0]);
                e.untilVersion = readVersion((*v)[1]);
            }
            if (const auto v = item.find("toVersion"); v != item.end()) {
                e.toVersion = readVersion(*v);
            }
            entries.push_back(std::move(e));
        }
        // The member is replaced only after each item has been read, so a malformed table leaves
        // the earlier entries in place.
        mEntries = std::move(entries);
    } catch (const nlohmann::json::exception& e) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::InternalError(std::string("malformed forwarding table: ") + e.what()), ""));
    }
    return true;
}

VN_FILE_STATICS();
