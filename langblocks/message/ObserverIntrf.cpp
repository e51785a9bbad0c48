#include "langblocks/message/ObserverIntrf.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"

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

} // namespace

bool ObserverCompareFcn::operator()(const ObserverIntrf* a, const ObserverIntrf* b) const
{
    if (a == b) {
        return false;
    }
    // A null entry (which the checksum walks skip) orders before every observer.
    if (a == nullptr || b == nullptr) {
        return a == nullptr;
    }
    // Code unit by code unit, a proper prefix first: the standard lexicographic order.
    const std::u16string pa = pathOf(a);
    const std::u16string pb = pathOf(b);
    if (const int c = pa.compare(pb); c != 0) {
        return c < 0;
    }
    // std::string compares through char_traits<char>, which orders as unsigned bytes.
    if (const int c = a->functionName.compare(b->functionName); c != 0) {
        return c < 0;
    }
    return std::less<const ObserverIntrf*>()(a, b);
}

} // namespace vnmsg
