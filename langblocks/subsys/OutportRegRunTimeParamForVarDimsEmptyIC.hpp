#pragma once
// The run-time initial output of an Outport whose input is variable-size and whose initial output
// is empty: the engine needs a value of the input's type (or, in owners that give one, an untyped
// parameter) under the code name "Y0".

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnsvDiagnosticImpl;

// Registers the Outport's run-time initial-output parameter and hands it to the engine; answers the
// diagnostic of a reset Outport without an initial output, of a bus input, or of the registration
// (nothing is registered then), else what the engine's registration answers.
VN_EXPORT vnsvDiagnosticImpl* OutportRegRunTimeParamForVarDimsEmptyIC(VNBlock* outport);
