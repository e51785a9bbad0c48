/*
 * Reads message catalogue files into one process-wide table and turns message identifiers into
 * text. A lookup goes through get_message, which takes the lock, lets catalogues() load the
 * install tree if nothing is loaded yet, and copies the text out; fill_holes or fallback_text then
 * builds the answer without the lock. MessageCatalogInit replaces the whole table at once, so
 * catalogues from two directories are never mixed. The automatic load is tried once, but
 * MessageCatalogInit can still succeed after it has failed.
 */
#include "platform/dxruntime/i18n/MessageCatalog.hpp"

#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

namespace fl::i18n {

namespace {

using Catalogue = std::map<std::string, std::optional<std::u16string>, std::less<>>;
using Catalogues = std::map<std::string, Catalogue, std::less<>>;

// Shared by all lookups; the other members are read and written only while mutex is held.
struct State {
    std::mutex mutex;
    bool initialised = false;
    // Set before the read is tried, so a missing install tree costs one directory scan and not one
    // per lookup.
    bool triedInstallPath = false;
    Catalogues catalogues;
};

State& state()
{
    static State* s = new State; // outlives every static object that may still look a text up
    return *s;
}

// Relaxed ordering is enough because the counter guards no other data.
std::atomic<long> lookups{0};

std::string unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            switch (text[i + 1]) {
            case 'n':
                out.push_back('\n');
                ++i;
                continue;
            case 't':
                out.push_back('\t');
                ++i;
                continue;
            case 'r':
                out.push_back('\r');
                ++i;
                continue;
            case '\\':
                out.push_back('\\');
                ++i;
                continue;
            default:
                break;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// One catalogue file: "catalogue <id>" first, then "key" or "key<TAB>text" lines; '#' starts a
// comment line. Lines that fit neither are skipped.
bool readCatalogue(const std::filesystem::path& file, Catalogues& into)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string line;
    Catalogue* catalogue = nullptr;
    while (std::getline(in, line)) {
        // The stream is binary, so a file with CRLF line ends leaves a carriage return on each
        // line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (catalogue == nullptr) {
            constexpr std::string_view head = "catalogue ";
            // The first line that is neither empty nor a comment must be the header with a
            // non-empty id; otherwise the file is refused before it has added anything.
            if (line.compare(0, head.size(), head) != 0 || line.size() == head.size()) {
                return false;
            }
            // Two files with the same id fill the same catalogue, and a key read later replaces
            // the earlier one. The pointer stays good because map elements do not move.
            catalogue = &into[line.substr(head.size())];
            continue;
        }
        const auto tab = line.find('\t');
        const std::string key = line.substr(0, tab);
        if (key.empty()) {
            continue;
        }
        // A key without a tab is stored as known but without text, which leads get_message to the
        // fallback. A key followed by a tab and nothing else has an empty text, which is returned
        // as such.
        if (tab == std::string::npos) {
            (*catalogue)[key] = std::nullopt;
        } else {
            (*catalogue)[key] = to_ustring(unescape(std::string_view(line).substr(tab + 1)));
        }
    }
    return catalogue != nullptr;
}

// Builds a fresh table and gives nullopt when the path is empty or no directory, the scan fails,
// or no file holds a catalogue. Callers can therefore keep their old table on failure.
std::optional<Catalogues> readDirectory(const std::u16string& installPath)
{
    if (installPath.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path dir = std::filesystem::path(installPath) / "resources" / "messages";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return std::nullopt;
    }
    std::vector<std::filesystem::path> files;
    // The error_code overloads report a failed scan through ec instead of throwing; the check
    // after the loop then drops the partial list.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".msgs" && it->is_regular_file(ec)) {
            files.push_back(it->path());
        }
    }
    if (ec) {
        return std::nullopt;
    }
    // Directory order is unspecified; sorting fixes which file wins when two define the same key:
    // with a.msgs and b.msgs, it is b.msgs.
    std::sort(files.begin(), files.end());
    Catalogues catalogues;
    bool any = false;
    for (const auto& file : files) {
        // The call stands left of the || so that every file is read, even after one has succeeded.
        any = readCatalogue(file, catalogues) || any;
    }
    if (!any) {
        return std::nullopt;
    }
    return catalogues;
}

// With the state's lock held: the catalogues, read from the install tree on first use.
const Catalogues& catalogues(State& s)
{
    if (!s.initialised && !s.triedInstallPath) {
        s.triedInstallPath = true;
        if (auto read = readDirectory(fl::filesystem::get_install_path())) {
            s.catalogues = std::move(*read);
            s.initialised = true;
        }
    }
    return s.catalogues;
}

// Index 0 is written as a number, 1 is converted from UTF-8 and 2 is appended as UTF-16. The
// quoted flag affects the two string kinds only.
void appendArgument(std::u16string& out, const resource_core::MsgArgument& argument, bool quoted)
{
    switch (argument.index()) {
    case 0:
        out += to_ustring(std::to_string(std::get<0>(argument)));
        break;
    case 1:
        if (quoted) {
            out += u'"';
        }
        out += to_ustring(std::get<1>(argument));
        if (quoted) {
            out += u'"';
        }
        break;
    default:
        if (quoted) {
            out += u'"';
        }
        out += std::get<2>(argument);
        if (quoted) {
            out += u'"';
        }
        break;
    }
}

} // namespace

bool MessageCatalog::MessageCatalogInit(const std::u16string& installPath)
{
    // The files are read before the lock is taken, so lookups on other threads do not wait for the
    // disk.
    auto read = readDirectory(installPath);
    if (!read) {
        return false;
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.catalogues = std::move(*read);
    s.initialised = true;
    return true;
}

std::u16string MessageCatalog::get_message(const resource_core::BaseMsgID& message, const KrLocale& /*locale*/)
{
    lookups.fetch_add(1, std::memory_order_relaxed);
    std::optional<std::u16string> text;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        const Catalogues& all = catalogues(s);
        if (auto c = all.find(message.getCatalog()); c != all.end()) {
            if (auto k = c->second.find(message.getKey()); k != c->second.end()) {
                // This may copy a nullopt, so a key without text ends in the same fallback as an
                // unknown key.
                text = k->second;
            }
        }
    }
    if (!text) {
        return fallback_text(message);
    }
    return fill_holes(*text, message.getArguments());
}

bool MessageCatalog::has_message(std::string_view catalog, std::string_view key)
{
    lookups.fetch_add(1, std::memory_order_relaxed);
    State& s = state();
    std::lock_guard lock(s.mutex);
    const Catalogues& all = catalogues(s);
    auto c = all.find(catalog);
    return c != all.end() && c->second.find(key) != c->second.end();
}

// Works from the message alone: it takes no lock and does not count as a lookup.
std::u16string MessageCatalog::fallback_text(const resource_core::BaseMsgID& message)
{
    std::u16string out = to_ustring(message.getCatalog()) + u":" + to_ustring(message.getKey());
    const auto& arguments = message.getArguments();
    if (!arguments.empty()) {
        out += u'(';
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (i > 0) {
                out += u", ";
            }
            appendArgument(out, arguments[i], true);
        }
        out += u')';
    }
    return out;
}

// Makes one pass, so braces inside an inserted argument are not expanded again. With the arguments
// 4 and "x", "{1} of {2}" gives "4 of x", while "{0}", "{}" and "{3}" stay as written.
std::u16string MessageCatalog::fill_holes(std::u16string_view text, const std::vector<resource_core::MsgArgument>& arguments)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'{') {
            std::size_t j = i + 1;
            std::size_t hole = 0;
            bool overflow = false;
            while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') {
                hole = hole * 10 + static_cast<std::size_t>(text[j] - u'0');
                // The flag stays set once the number passes the argument count, so a long run of
                // digits that wraps around cannot come back as a valid hole. With two arguments,
                // "{12}" sets it at the second digit.
                overflow = overflow || hole > arguments.size();
                ++j;
            }
            if (j > i + 1 && j < text.size() && text[j] == u'}' && !overflow && hole >= 1 && hole <= arguments.size()) {
                appendArgument(out, arguments[hole - 1], false);
                // Leaves i on the closing brace, which the loop's own increment then steps over.
                i = j;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

long MessageCatalog::lookup_count()
{
    return lookups.load(std::memory_order_relaxed);
}

} // namespace fl::i18n
