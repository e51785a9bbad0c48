#include "langblocks/dintg/DintgBuiltinDtSup.hpp"

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "messages/Vantric/General.hpp"

// The arithmetic of these methods comes with the run-time work of the block: until then each call
// fails loudly, naming itself.
namespace {
[[noreturn]] void notYetAvailable(const DiscreteIntegratorBlock* block, const char* what)
{
    block->CreateDiagnosticAndThrow(Vantric::General::InternalError(what), "");
}
} // namespace

template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinInternalICOutputFcn(DiscreteIntegratorBlock* block,
                                                                                vnSimBlock_tag*)
{
    notYetAvailable(block, "DintgBuiltinDtSup::DintgBuiltinInternalICOutputFcn is not available");
}

template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinExternalICOutputFcn(DiscreteIntegratorBlock* block,
                                                                                vnSimBlock_tag*)
{
    notYetAvailable(block, "DintgBuiltinDtSup::DintgBuiltinExternalICOutputFcn is not available");
}

template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinCompiledUpdateFcn(DiscreteIntegratorBlock* block,
                                                                              vnSimBlock_tag*)
{
    notYetAvailable(block, "DintgBuiltinDtSup::DintgBuiltinCompiledUpdateFcn is not available");
}

template class DintgBuiltinDtSup<double, CoverageDecision>;
template class DintgBuiltinDtSup<double, CoverageDecisionDummy>;
template class DintgBuiltinDtSup<float, CoverageDecision>;
template class DintgBuiltinDtSup<float, CoverageDecisionDummy>;
