#include "langblocks/mdlref/ParamArgMap.hpp"

namespace mdlref {

ParamArgMap::~ParamArgMap() = default;

const std::u16string* ParamArgMap::find(const std::u16string& name) const
{
    auto it = mValues.find(name);
    return it == mValues.end() ? nullptr : &it->second;
}

} // namespace mdlref
