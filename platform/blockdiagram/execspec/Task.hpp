#pragma once
// An execution task of the model's execution set-up: its name, whether that name was given
// explicitly, and its rates in order (each a kind code and a period in seconds).

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace vnexec::execspec::task {

struct VN_EXPORT TaskRate {
    std::uint8_t kind = 0;
    double period = 0.0;
};

class VN_EXPORT Task {
public:
    Task() = default;
    Task(std::u16string name, bool explicitName, std::vector<TaskRate> rates)
        : mName(std::move(name)), mExplicitName(explicitName), mRates(std::move(rates))
    {}

    const std::u16string& getName() const noexcept { return mName; }
    bool hasExplicitName() const noexcept { return mExplicitName; }
    const std::vector<TaskRate>& getRates() const noexcept { return mRates; }

private:
    std::u16string mName;
    bool mExplicitName = false;
    std::vector<TaskRate> mRates;
};

} // namespace vnexec::execspec::task
