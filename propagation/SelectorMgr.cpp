/*
 * Gathers a maximum width block by block, sizes one buffer from it and expands run-length lists
 * into it, so updates must precede AllocInputBuff, which must precede InitInputBuff.
 */
#include "propagation/SelectorMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <algorithm>

namespace vn_propagation {

void PropMgr::TypesProp::SelectorMgr::UpdateMaxElms(const VNBlock* block)
{
    if (block == nullptr || block->getGrNumInputPorts() < 1 || block->getGrNumOutputPorts() < 1) {
        return;
    }
    const VneActSrcs* sources = vneGetActSrcs(block, 0);
    if (sources == nullptr || sources->empty()) {
        return;
    }
    // Both must exceed ten: 11 elements from 10 sources are skipped.
    if (block->getCompOutputPortWidth(0) <= 10 || sources->size() <= 10) {
        return;
    }
    mMaxElms = std::max(mMaxElms, block->getCompInputPortWidth(0));
}

void PropMgr::TypesProp::SelectorMgr::AllocInputBuff()
{
    // Without a qualifying block the size stays 0 and InitInputBuff writes nothing.
    if (mMaxElms > 0) {
        mBuffer = std::make_unique<int[]>(static_cast<std::size_t>(mMaxElms));
        mBufferSize = mMaxElms;
    }
}

void PropMgr::TypesProp::SelectorMgr::InitInputBuff(const vnTypeInfo* list, int)
{
    int at = 0;
    // Value 7 twice, then 9 three times, fills four slots with 7, 7, 9, 9; a shorter list leaves
    // the tail untouched.
    for (const vnTypeInfo* r = list; r != nullptr && at < mBufferSize; r = r->next) {
        for (int i = 0; i < r->count && at < mBufferSize; ++i) {
            mBuffer[static_cast<std::size_t>(at++)] = r->value;
        }
    }
}

void PropMgr::TypesProp::SelectorMgr::FreeInputBuff() noexcept
{
    mBuffer.reset();
    mBufferSize = 0;
    mMaxElms = 0;
}

} // namespace vn_propagation

VN_FILE_STATICS();
