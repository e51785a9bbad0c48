#include "langblocks/message/ObserverIntrf.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"

#include <algorithm>
#include <functional>
#include <string_view>

namespace vnmsg {

ObserverIntrf::~ObserverIntrf() = default;

void ObserverIntrf::addToStructuralChecksum(const VNBlock* block, vnChecksumInfoRec* rec) const
{
    // The checksum record's item kind of an observing function.
    constexpr int OBSERVING_FUNCTION_ITEM = 19;
    if (rec == nullptr || (contextBlock != nullptr && contextBlock->getCompIsDisabled())) {
        return;
    }
    rec->addToChecksum(block, OBSERVING_FUNCTION_ITEM, "Observing Function", functionName);
}

namespace {

std::u16string pathOf(const ObserverIntrf* observer)
{
    const auto* block = dynamic_cast<const VNBlock*>(observer);
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

// The order of two observers known by their paths and names; null first.
bool ordered(const ObserverIntrf* a, std::u16string_view pathA, std::string_view nameA, const ObserverIntrf* b,
             std::u16string_view pathB, std::string_view nameB) noexcept
{
    if (a == b) {
        return false;
    }
    // A null entry (which the checksum walks skip) orders before every observer.
    if (a == nullptr || b == nullptr) {
        return a == nullptr;
    }
    // Code unit by code unit, a proper prefix first: the standard lexicographic order.
    if (const int c = pathA.compare(pathB); c != 0) {
        return c < 0;
    }
    // Byte strings compare through char_traits<char>, which orders as unsigned bytes.
    if (const int c = nameA.compare(nameB); c != 0) {
        return c < 0;
    }
    return std::less<const ObserverIntrf*>()(a, b);
}

} // namespace

bool ObserverCompareFcn::operator()(const ObserverIntrf* a, const ObserverIntrf* b) const
{
    if (a == b || a == nullptr || b == nullptr) {
        return ordered(a, {}, {}, b, {}, {});
    }
    return ordered(a, pathOf(a), a->functionName, b, pathOf(b), b->functionName);
}

// ---- the set of a send port's observers -------------------------------------------------------------

ObserverSet::Entry ObserverSet::entryOf(ObserverIntrf* observer)
{
    return observer == nullptr ? Entry{nullptr, {}, {}} : Entry{observer, pathOf(observer), observer->functionName};
}

bool ObserverSet::before(const Entry& a, const Entry& b) noexcept
{
    return ordered(a.observer, a.path, a.functionName, b.observer, b.path, b.functionName);
}

ObserverSet::const_iterator ObserverSet::find(const ObserverIntrf* observer) const noexcept
{
    // By address: a block renamed since it joined still finds its entry.
    return const_iterator(std::find_if(mEntries.begin(), mEntries.end(),
                                       [observer](const Entry& e) { return e.observer == observer; }));
}

std::pair<ObserverSet::const_iterator, bool> ObserverSet::insert(ObserverIntrf* observer)
{
    if (const const_iterator at = find(observer); at != end()) {
        return {at, false};
    }
    Entry entry = entryOf(observer);
    const auto at = std::upper_bound(mEntries.begin(), mEntries.end(), entry, before);
    return {const_iterator(mEntries.insert(at, std::move(entry))), true};
}

void ObserverSet::insertAll(std::vector<ObserverIntrf*>& observers)
{
    // Each observer once, then the new ones read and sorted together and merged in.
    std::sort(observers.begin(), observers.end(), std::less<ObserverIntrf*>());
    observers.erase(std::unique(observers.begin(), observers.end()), observers.end());
    const std::size_t kept = mEntries.size();
    for (ObserverIntrf* observer : observers) {
        const auto old = mEntries.begin() + static_cast<std::ptrdiff_t>(kept);
        if (std::none_of(mEntries.begin(), old, [observer](const Entry& e) { return e.observer == observer; })) {
            mEntries.push_back(entryOf(observer));
        }
    }
    const auto added = mEntries.begin() + static_cast<std::ptrdiff_t>(kept);
    std::sort(added, mEntries.end(), before);
    std::inplace_merge(mEntries.begin(), added, mEntries.end(), before);
}

std::size_t ObserverSet::erase(const ObserverIntrf* observer) noexcept
{
    const auto at = std::find_if(mEntries.begin(), mEntries.end(),
                                 [observer](const Entry& e) { return e.observer == observer; });
    if (at == mEntries.end()) {
        return 0;
    }
    mEntries.erase(at);
    return 1;
}

} // namespace vnmsg
