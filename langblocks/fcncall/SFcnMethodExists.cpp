#include "langblocks/fcncall/SFcnMethodExists.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockMethods.hpp"

namespace {

bool declares(const VNBlock* block, std::uint32_t methods)
{
    return block != nullptr && (block->getDeclaredMethods() & methods) != 0;
}

} // namespace

bool SFcnUpdateMethodExists(const VNBlock* block)
{
    return declares(block, VN_METHOD_UPDATE);
}

bool SFcnDerivMethodExists(const VNBlock* block)
{
    return declares(block, VN_METHOD_DERIVATIVES);
}

bool SFcnConstraintsMethodExists(const VNBlock* block)
{
    return declares(block, VN_METHOD_CONSTRAINTS);
}

bool SFcnForcingFunctionMethodExists(const VNBlock* block)
{
    return declares(block, VN_METHOD_FORCING_FUNCTION | VN_METHOD_FORCING_FUNCTION_2);
}

bool SFcnMassMatrixMethodExists(const VNBlock* block)
{
    return declares(block, VN_METHOD_MASS_MATRIX);
}

bool SFcnProjectionMethodExists(const VNBlock* block)
{
    return declares(block, VN_METHOD_PROJECTION);
}

VN_FILE_STATICS();
