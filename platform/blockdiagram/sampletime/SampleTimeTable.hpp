#pragma once
// An engine sample-time table: the distinct rates that blocks add while the engine builds its task
// list, in the order first added. A rate equal to one already held (same object, or same kind and
// comparing equal) is not added again.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <cstddef>
#include <vector>

namespace vnexec::execspec::sampletime::legacy {

class VN_EXPORT SampleTimeTable {
public:
    using SampleTimeHandle = util::Handle<const SampleTime>;

    // The rate's index in the table: the entry that holds an equal rate, else a new last entry. An
    // empty handle is not a rate and answers -1.
    int addTsToTable(const SampleTimeHandle& rate);

    std::size_t size() const noexcept { return mRates.size(); }
    const SampleTimeHandle& at(std::size_t index) const { return mRates.at(index); }
    const std::vector<SampleTimeHandle>& getSampleTimes() const noexcept { return mRates; }

private:
    std::vector<SampleTimeHandle> mRates;
};

} // namespace vnexec::execspec::sampletime::legacy
