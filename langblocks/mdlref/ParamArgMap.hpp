#pragma once
// The parameter-argument values of a model block by argument name: for each argument the value the
// block gives it and whether that value is the argument's default from the model. A copy is deep:
// the two maps share nothing.

#include "buildinfo/vn_export.hpp"

#include <map>
#include <string>

namespace mdlref {

// One argument's value expression and its using-default flag ("1": the model's default value,
// "0": a value the user gave).
class VN_EXPORT ParamArgData {
public:
    ParamArgData() = default;
    ParamArgData(std::u16string value, std::u16string usingDefault)
        : mValue(std::move(value)), mUsingDefault(std::move(usingDefault))
    {
    }
    ParamArgData(const ParamArgData&) = default;
    ParamArgData& operator=(const ParamArgData&) = default;

    const std::u16string& getValue() const noexcept { return mValue; }
    const std::u16string& getUsingDefault() const noexcept { return mUsingDefault; }

private:
    std::u16string mValue;
    std::u16string mUsingDefault;
};

class VN_EXPORT ParamArgMap {
public:
    // Names compare code unit by code unit.
    using Entries = std::map<std::u16string, ParamArgData>;

    ParamArgMap() = default;
    ParamArgMap(const ParamArgMap&) = default;
    ParamArgMap& operator=(const ParamArgMap&) = default;
    virtual ~ParamArgMap();

    // Sets the name's entry, inserting it when absent.
    void updateValue(const std::u16string& name, const std::u16string& value, const std::u16string& usingDefault);
    bool hasValue(const std::u16string& name) const { return mEntries.count(name) != 0; }
    // A copy of the name's entry; a name without entry throws std::out_of_range (callers ask
    // hasValue first).
    ParamArgData getValue(const std::u16string& name) const { return mEntries.at(name); }
    bool empty() const noexcept { return mEntries.empty(); }
    std::size_t size() const noexcept { return mEntries.size(); }
    // The entries in name order.
    const Entries& entries() const noexcept { return mEntries; }

private:
    Entries mEntries;
};

} // namespace mdlref
