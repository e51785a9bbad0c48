#pragma once
// The Discrete-Time Integrator's fixed-point run-time methods: the output methods with and without
// coverage, for an internal or an external initial condition, and the update method.

#include "buildinfo/vn_export.hpp"

class DiscreteIntegratorBlock;
class vnsvDiagnosticImpl;
struct vnSimBlock_tag;
struct DintgFixptRec;
struct fxpArrayProp_tag;
struct fxpBlockProperties;
struct fxpOperationChoices;

VN_EXPORT vnsvDiagnosticImpl* DintgFixptInternalICOutputFcnCov(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT vnsvDiagnosticImpl* DintgFixptExternalICOutputFcnCov(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT vnsvDiagnosticImpl* DintgFixptInternalICOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT vnsvDiagnosticImpl* DintgFixptExternalICOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT vnsvDiagnosticImpl* DintgFixptCompiledUpdateFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);

// Between the state and output port 0 (output-width elements of output 0's data-type size): true
// copies the output into the state; false the state into the output, updating the min/max log of
// the block's properties in fixed point.
VN_EXPORT void DintgCopyStateAndOutput(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock, bool outputToState);

// The steps the output and update methods are made of, each answering a diagnostic or null.
// Right after an enable (or while the initial condition loads from its port): x from the IC port,
// then y from x; clears *outputPending once y is written.
VN_EXPORT vnsvDiagnosticImpl* DintgFixptSysJustEnabledOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock,
                                                                bool* outputPending);
// y from x and u by method.
VN_EXPORT vnsvDiagnosticImpl* DintgFixptComputeOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
// The block's reset flags from the reset input and "PrevResetState"; the coverage form also
// records the reset decision per element.
VN_EXPORT vnsvDiagnosticImpl* DintgFixptCheckReset(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT vnsvDiagnosticImpl* DintgFixptCheckResetCov(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
// Clamps y to the limits and writes the saturation port; the coverage form records the limit
// decision's two conditions per element.
VN_EXPORT vnsvDiagnosticImpl* DintgFixptLimitFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT vnsvDiagnosticImpl* DintgFixptLimitFcnCov(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
// Clamps one element: at or above the upper limit it takes the upper value (+1 on the saturation
// element, when given), at or below the lower the lower value (-1), else stays (0).
VN_EXPORT vnsvDiagnosticImpl* DintgFixptSaturate(DintgFixptRec* rec, fxpBlockProperties* props, void* element,
                                                 const fxpArrayProp_tag* elementProp, const void* upper,
                                                 const fxpArrayProp_tag* upperProp, const void* lower,
                                                 const fxpArrayProp_tag* lowerProp, void* satElement);
// Clamps x to the limits.
VN_EXPORT vnsvDiagnosticImpl* DintgFixptLimitState(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
// x from the IC port (unless states may not be overwritten), clamped when the block limits.
VN_EXPORT vnsvDiagnosticImpl* DintgFixptLoadIcFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);
// dst = acc + weight x u (+ or - the run-time bias) per output element, on stored integers, where
// the reset flags allow; useElapsed weights by the elapsed time, update says which call it is.
VN_EXPORT vnsvDiagnosticImpl* DintgFixptIntegrate(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock,
                                                  fxpBlockProperties* props, void* dst,
                                                  const fxpArrayProp_tag* dstProp, const void* acc,
                                                  const fxpArrayProp_tag* uProp, const fxpOperationChoices& choices,
                                                  bool useElapsed, bool update);
