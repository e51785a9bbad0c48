#pragma once
// The argument-count check of native commands (output count, output slots, input count, inputs).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"

// A new diagnostic when more outputs are asked for than `maxOutputs`, or when the input count lies
// outside `minInputs` to `maxInputs`; null when the counts fit. The caller owns the diagnostic.
VN_EXPORT vnsvDiagnosticImpl* vnCheckNumArgs(int numOutputs, int maxOutputs, int numInputs, int minInputs,
                                             int maxInputs);
