/*
 * Gives each distinct rate an index by a linear search that appends on a miss; entries are never
 * removed or reordered, so an index stays valid.
 */
#include "platform/blockdiagram/sampletime/SampleTimeTable.hpp"

namespace vnexec::execspec::sampletime::legacy {

int SampleTimeTable::addTsToTable(const SampleTimeHandle& rate)
{
    if (!rate) {
        return -1;
    }
    for (std::size_t i = 0; i < mRates.size(); ++i) {
        const SampleTimeHandle& held = mRates[i];
        // Kinds are tested before compare, so rates of different kinds keep separate entries.
        if (held == rate || (held->getKind() == rate->getKind() && held->compare(*rate) == 0)) {
            return static_cast<int>(i);
        }
    }
    mRates.push_back(rate);
    return static_cast<int>(mRates.size() - 1);
}

} // namespace vnexec::execspec::sampletime::legacy
