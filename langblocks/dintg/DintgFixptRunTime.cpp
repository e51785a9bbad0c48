#include "langblocks/dintg/DintgFixptRunTime.hpp"

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"

#include <algorithm>
#include <cstring>

// The fixed-point arithmetic comes with the block's fixed-point run-time work: until then each
// call fails loudly, naming itself.
#define VN_DINTG_NOT_YET(name)                                                                               \
    vnsvDiagnosticImpl* name(DiscreteIntegratorBlock* block, vnSimBlock_tag*)                               \
    {                                                                                                        \
        block->CreateDiagnosticAndThrow(Vantric::General::InternalError(#name " is not available"), "");    \
    }

VN_DINTG_NOT_YET(DintgFixptInternalICOutputFcnCov)
VN_DINTG_NOT_YET(DintgFixptExternalICOutputFcnCov)
VN_DINTG_NOT_YET(DintgFixptInternalICOutputFcn)
VN_DINTG_NOT_YET(DintgFixptExternalICOutputFcn)
VN_DINTG_NOT_YET(DintgFixptCompiledUpdateFcn)

void DintgCopyStateAndOutput(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock, bool outputToState)
{
    const vnSimPortSignal* out = simBlock->getOutputSignal(0);
    void* state = block->mStateDWorkIdx < 0 ? nullptr : simBlock->getDWork(block->mStateDWorkIdx);
    if (out == nullptr || out->address == nullptr || state == nullptr) {
        return;
    }
    const int type = out->dataType >= 0 ? out->dataType : block->getCompOutputPortDataType(0);
    const std::size_t bytes =
        static_cast<std::size_t>(std::max(block->getCompOutputPortWidth(0), 0)) * vnuDataTypeElementSize(type);
    if (outputToState) {
        std::memmove(state, out->address, bytes);
        return;
    }
    std::memmove(out->address, state, bytes);
    if (block->isInFixptMode() && block->mFixptRec != nullptr) {
        // The min/max log of the fixed-point output comes with the fixed-point run-time work.
        block->CreateDiagnosticAndThrow(
            Vantric::General::InternalError("DintgCopyStateAndOutput: fixed-point min/max logging is not available"), "");
    }
}
