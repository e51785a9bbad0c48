#pragma once
// The Discrete-Time Integrator's fixed-point run-time methods: the output methods with and without
// coverage, for an internal or an external initial condition, and the update method.

#include "buildinfo/vn_export.hpp"

class DiscreteIntegratorBlock;
class vnsvDiagnosticImpl;
struct vnSimBlock_tag;

VN_EXPORT vnsvDiagnosticImpl* DintgFixptInternalICOutputFcnCov(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT vnsvDiagnosticImpl* DintgFixptExternalICOutputFcnCov(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT vnsvDiagnosticImpl* DintgFixptInternalICOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT vnsvDiagnosticImpl* DintgFixptExternalICOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT vnsvDiagnosticImpl* DintgFixptCompiledUpdateFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);

// Between the state and output port 0 (output-width elements of output 0's data-type size): true
// copies the output into the state; false the state into the output, updating the min/max log of
// the block's properties in fixed point.
VN_EXPORT void DintgCopyStateAndOutput(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock, bool outputToState);
