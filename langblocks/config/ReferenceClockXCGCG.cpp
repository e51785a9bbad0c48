/*
 * Ties the code constructor to its block, raising the last error when there is none, and leaves
 * the output step empty.
 */
#include "langblocks/config/ReferenceClockXCGCG.hpp"

#include "messages/FileStatics.hpp"

ReferenceClockXCGCG::ReferenceClockXCGCG(SFun_Block_Impl* impl) : mImpl(impl, this)
{
    mBlock = SFun_Block_getVnBlock(mImpl.get());
    if (mBlock == nullptr) {
        XCG::raiseLastError();
    }
}

ReferenceClockXCGCG::~ReferenceClockXCGCG() = default;

void ReferenceClockXCGCG::cgOutput() {}

VN_FILE_STATICS();
