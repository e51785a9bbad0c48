/*
 * Fixes both the single port and the matching interface object at construction, from the type
 * code; later lookups hand out that same object.
 */
#include "platform/testing/StateAccessorTestBlock.hpp"

#include "platform/testing/StateReadAccessStateInterface.hpp"
#include "platform/testing/StateWriteAccessStateInterface.hpp"

namespace vntest {

StateAccessorTestBlock::StateAccessorTestBlock(InternalBlockTypeEnum type) : TestBlock(type)
{
    if (type == STATEREADER_BLOCK) {
        setGrNumOutputPorts(1);
        mInterface = std::make_unique<StateReadAccessStateInterface>(this);
    } else if (type == STATEWRITER_BLOCK) {
        setGrNumInputPorts(1);
        mInterface = std::make_unique<StateWriteAccessStateInterface>(this);
    }
}

BlockAccess::AccessStateInterface* StateAccessorTestBlock::getAccessStateInterface(const std::u16string&)
{
    // The block keeps ownership. The state name plays no part, and other type codes yield null.
    return mInterface.get();
}

} // namespace vntest
