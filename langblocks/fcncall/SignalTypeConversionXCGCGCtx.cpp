/*
 * Supplies the code constructor's hook, which assigns the expression of input 0 to the variable of
 * output 0.
 */
#include "langblocks/fcncall/SignalTypeConversionXCGCGCtx.hpp"

#include "messages/FileStatics.hpp"

SignalTypeConversionXCGCGCtx::SignalTypeConversionXCGCGCtx(void* codeGenerationBlock) : XCGCGCtx(codeGenerationBlock) {}

SignalTypeConversionXCGCGCtx::~SignalTypeConversionXCGCGCtx() = default;

void SignalTypeConversionXCGCGCtx::unnamedHook08()
{
    assign(getOutputVar(0), getInputExpr(0));
}

VN_FILE_STATICS();
