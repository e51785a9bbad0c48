#include "langblocks/dintg/DintgFixptRunTime.hpp"

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "messages/Vantric/General.hpp"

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
