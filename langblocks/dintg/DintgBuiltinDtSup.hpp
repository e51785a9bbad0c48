#pragma once
// The Discrete-Time Integrator's run-time methods for the floating-point data paths: one class
// template over the element type (double or float) and a coverage policy. The post-propagation
// set-up installs one output method and the update method in the block.

#include "buildinfo/vn_export.hpp"

class DiscreteIntegratorBlock;
class vnsvDiagnosticImpl;
struct vnSimBlock_tag;

// Records each decision outcome with the block's coverage recorder.
struct VN_EXPORT CoverageDecision {};
// Records none.
struct VN_EXPORT CoverageDecisionDummy {};

template <typename T, typename Cov>
class VN_EXPORT DintgBuiltinDtSup {
public:
    static vnsvDiagnosticImpl* DintgBuiltinInternalICOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    static vnsvDiagnosticImpl* DintgBuiltinExternalICOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    // Only with CoverageDecisionDummy: the update never records coverage.
    static vnsvDiagnosticImpl* DintgBuiltinCompiledUpdateFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
};

extern template class DintgBuiltinDtSup<double, CoverageDecision>;
extern template class DintgBuiltinDtSup<double, CoverageDecisionDummy>;
extern template class DintgBuiltinDtSup<float, CoverageDecision>;
extern template class DintgBuiltinDtSup<float, CoverageDecisionDummy>;
