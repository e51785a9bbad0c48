#pragma once
// What the engine asks of S-Function blocks around their compilation: the frame-setting protocol of
// input ports, the naming and building of the S-function before compilation, and the check of its
// exported functions after propagation. Each answers a diagnostic (the caller's) or null.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

class VNBlock;
class vnsvDiagnosticImpl;

// "BuildAllSFunctions": at 1 every S-function is built through the product's S-function builder
// before compilation.
VN_DECLARE_TESTING_HOOK(BuildAllSFunctions);
// Whether an S-function whose native code is missing may be built silently before compilation
// (above 0). Off by default: building and loading native code found by a model's function name is
// an explicit decision of the user.
VN_DECLARE_FEATURE(AllowSilentSFcnBuild);

// Asks the S-function to decide the frame setting of input port `port` (the request is *frameData;
// `second` goes to the engine default unchanged) and checks what it decided.
VN_EXPORT vnsvDiagnosticImpl* SFcnSetCompiledInputPortFrameData(VNBlock* block, int port, int second,
                                                                const int* frameData);
// Names the S-function before compilation and, where allowed, builds it (the name is the engine's).
VN_EXPORT vnsvDiagnosticImpl* ComplileSFunction(VNBlock* block);
// Takes the S-function's function name from dialog parameter 0 (evaluated when it is no name) and
// its second text from parameter 13 into the record.
VN_EXPORT vnsvDiagnosticImpl* UpdateFcnNameInSubclass(VNBlock* block);
// Every function-call input of an S-function that exports functions has an exported function, and
// every exported function belongs to a function-call input.
VN_EXPORT vnsvDiagnosticImpl* SFcnPostPropVerifyExportedFcns(VNBlock* block);
