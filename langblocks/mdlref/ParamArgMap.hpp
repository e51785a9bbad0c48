#pragma once
// The parameter-argument values of a model block by argument name (the instance values the block
// gives the referenced model's arguments). A copy is deep: the two maps share nothing.

#include "buildinfo/vn_export.hpp"

#include <map>
#include <string>

namespace mdlref {

class VN_EXPORT ParamArgMap {
public:
    ParamArgMap() = default;
    ParamArgMap(const ParamArgMap&) = default;
    ParamArgMap& operator=(const ParamArgMap&) = default;
    virtual ~ParamArgMap();

    void set(const std::u16string& name, const std::u16string& value) { mValues[name] = value; }
    // The value of the argument, or null when the map has none.
    const std::u16string* find(const std::u16string& name) const;
    std::size_t size() const noexcept { return mValues.size(); }
    bool empty() const noexcept { return mValues.empty(); }
    const std::map<std::u16string, std::u16string>& values() const noexcept { return mValues; }

private:
    std::map<std::u16string, std::u16string> mValues;
};

} // namespace mdlref
