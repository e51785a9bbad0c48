#pragma once
// The run-time parameter an Outport of variable-size output with an empty initial condition needs:
// its initial output, registered with the engine so that the empty value can be given at run time.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnsvDiagnosticImpl;

// Registers, through the Outport's block context, the run-time parameter "InitialOutput": no
// elements (dimensions 0 by 0), the compiled data type of the Outport's input. Answers the
// context's diagnostic, or null (also for a block without a context).
VN_EXPORT vnsvDiagnosticImpl* OutportRegRunTimeParamForVarDimsEmptyIC(VNBlock* outport);
