/*
 * Stores one argument's entry whole: a second update for a name replaces both its value and its
 * flag.
 */
#include "langblocks/mdlref/ParamArgMap.hpp"

#include "messages/FileStatics.hpp"

namespace mdlref {

ParamArgMap::~ParamArgMap() = default;

void ParamArgMap::updateValue(const std::u16string& name, const std::u16string& value,
                              const std::u16string& usingDefault)
{
    mEntries.insert_or_assign(name, ParamArgData(value, usingDefault));
}

} // namespace mdlref

VN_FILE_STATICS();
