#pragma once
// The Discrete-Time Integrator's run-time methods for the floating-point data paths: one class
// template over the element type (double or float) and a coverage policy. The post-propagation
// set-up installs one output method and the update method in the block; the execution block calls
// them at every sample hit, output first.

#include "buildinfo/vn_export.hpp"

class DiscreteIntegratorBlock;
class vnsvDiagnosticImpl;
struct vnSimBlock_tag;

// Passes each decision outcome to the block's coverage recorder: the reset decision to the single
// recorder or entry 0 of the list, the limit decisions to the single recorder or entry 1.
struct VN_EXPORT CoverageDecision {
    static void recordReset(const DiscreteIntegratorBlock* block, bool outcome, int element);
    static void recordLimit(const DiscreteIntegratorBlock* block, bool outcome, int condition, int element);
};
// The same calls, recording nothing.
struct VN_EXPORT CoverageDecisionDummy {
    static void recordReset(const DiscreteIntegratorBlock*, bool, int) noexcept {}
    static void recordLimit(const DiscreteIntegratorBlock*, bool, int, int) noexcept {}
};

template <typename T, typename Cov>
class VN_EXPORT DintgBuiltinDtSup {
public:
    static vnsvDiagnosticImpl* DintgBuiltinInternalICOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    static vnsvDiagnosticImpl* DintgBuiltinExternalICOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    // Only with CoverageDecisionDummy: the update never records coverage.
    static vnsvDiagnosticImpl* DintgBuiltinCompiledUpdateFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    // y from x, u and the weights, by method.
    static vnsvDiagnosticImpl* DintgBuiltinComputeOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    // Copies x into y right after an enable; true while y is still to be computed.
    static bool DintgBuiltinSysJustEnabledOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    // Fills the saturation port with its type's ground value.
    static void DintgInitSaturOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    // Clamps w values to the limits; the saturation port is written only when asked and present.
    static void DintgBuiltinLimitFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock, T* values,
                                     bool writeSatPort);
    // Loads the IC port into x while "IC_LOADING" is set.
    static vnsvDiagnosticImpl* DintgBuiltinLoadIcFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock,
                                                     bool* outputPending);
    static vnsvDiagnosticImpl* DintgBuiltinCheckReset(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    static vnsvDiagnosticImpl* DintgBuiltinCheckBooleanReset(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    static vnsvDiagnosticImpl* DintgBuiltinInternalICResetFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    static vnsvDiagnosticImpl* DintgBuiltinExternalICResetFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    // Has the engine compute the IC port now; its exception comes back as the diagnostic.
    static vnsvDiagnosticImpl* DintgExecuteIcPort(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    static void DintgUpdatePrevU(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
    static vnsvDiagnosticImpl* DintgBuiltinStorePrevResetVal(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
};

extern template class DintgBuiltinDtSup<double, CoverageDecision>;
extern template class DintgBuiltinDtSup<double, CoverageDecisionDummy>;
extern template class DintgBuiltinDtSup<float, CoverageDecision>;
extern template class DintgBuiltinDtSup<float, CoverageDecisionDummy>;
