#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <mutex>
#include <unordered_map>

struct vnsvString::Rep {
    std::u16string text;
};

namespace {

// The intern pool: one entry per live text, keyed by a view of the text it holds. An entry leaves
// the pool when its last handle goes; a new string of the same text may already have replaced it.
struct Pool {
    struct Entry {
        const void* rep;
        std::weak_ptr<const void> handle;
    };
    std::mutex mutex;
    std::unordered_map<std::u16string_view, Entry> entries;
};

Pool& pool()
{
    static Pool* p = new Pool; // outlives every library's static strings
    return *p;
}

const std::u16string& emptyText()
{
    static const std::u16string* empty = new std::u16string;
    return *empty;
}

} // namespace

vnsvString::vnsvString(std::u16string_view text)
{
    if (text.empty()) {
        return;
    }
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    if (auto it = p.entries.find(text); it != p.entries.end()) {
        if (auto alive = it->second.handle.lock()) {
            mRep = std::static_pointer_cast<const Rep>(alive);
            return;
        }
        p.entries.erase(it); // its last handle is going; its releaser will find the entry gone
    }
    auto* rep = new Rep{std::u16string(text)};
    std::shared_ptr<const Rep> shared(rep, [](const Rep* r) {
        {
            Pool& pl = pool();
            std::lock_guard l(pl.mutex);
            if (auto it = pl.entries.find(r->text); it != pl.entries.end() && it->second.rep == r) {
                pl.entries.erase(it);
            }
        }
        delete r;
    });
    p.entries.emplace(std::u16string_view(rep->text), Pool::Entry{rep, shared});
    mRep = std::move(shared);
}

const std::u16string& vnsvString::ustring() const noexcept
{
    return mRep == nullptr ? emptyText() : mRep->text;
}

std::strong_ordering vnsvString::operator<=>(const vnsvString& other) const noexcept
{
    if (mRep == other.mRep) {
        return std::strong_ordering::equal;
    }
    return ustring().compare(other.ustring()) <=> 0;
}

std::size_t hash_value(const vnsvString& s) noexcept
{
    return std::hash<std::u16string_view>()(s.ustring());
}
