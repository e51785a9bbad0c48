#pragma once
// The free query interface of the model block (block type 83): what kind of model block a block is,
// which model it references, its mismatch flags and the numbering of the compiled model blocks.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

#include <string>

// A model block in normal mode may use a solver of its own (on when not 0; 0 by default).
VN_DECLARE_FEATURE(MultiSolverSimulationSupport);

class VNBlock;
class VNRootBD;
class vnsvDiagnosticImpl;

namespace mdlref {

// The trigger-type value that stands for "no trigger port" (an empty TriggerPortTriggerType).
constexpr int NO_TRIGGER_PORT = 4;

// Selects one of the two mismatch flags of a block's graphical record (0 the first, any other the
// second).
enum ModelRefDiagnosticsType : int { IOMismatch = 0, VersionMismatch = 1 };

// True when the block type is 83.
VN_EXPORT bool IsModelRefBlock(const VNBlock* block);
// 4 when TriggerPortTriggerType is empty, else the trigger-type value of its text.
VN_EXPORT int get_modelref_trigport_trigger_type_enum(const VNBlock* block);
// A model block whose trigger port is a function-call trigger.
VN_EXPORT bool IsFcnCallModelRefBlock(const VNBlock* block);

// ModelName, and NormalModeModelName, as UTF-16 text.
VN_EXPORT std::u16string GetModelRefName(const VNBlock* block);
VN_EXPORT std::u16string GetModelRefNormalModeModelName(const VNBlock* block);
// Stores the name in NormalModeModelName (an empty name stays empty).
VN_EXPORT void SetModelRefNormalModeModelName(VNBlock* block, const std::u16string& name);

// The block's mismatch flag of the type.
VN_EXPORT bool GetBlockMismatch(const VNBlock* block, ModelRefDiagnosticsType type) noexcept;
VN_EXPORT void SetBlockMismatch(VNBlock* block, ModelRefDiagnosticsType type, bool value) noexcept;
// Sets or clears the flag on the block and brings the enclosing subsystems in line: setting marks
// every enclosing subsystem; clearing clears them upwards until one still holds a marked model block
// or subsystem directly inside it.
VN_EXPORT void UpdateBlockAndParentMismatchFlags(VNBlock* block, bool value, ModelRefDiagnosticsType type);
// Passes the command to the block's signal-logging selector; null when the desktop shows none.
VN_EXPORT vnsvDiagnosticImpl* ModelRefCallSigLoggingDialog(VNBlock* block, const char* command);

// Whether the SIL and PIL model blocks can run in the diagram's current compile, and whether the
// block runs in SIL or PIL mode in it.
VN_EXPORT bool vnIsContextSupportedForSILOrPIL(const VNRootBD* root);
VN_EXPORT bool vnIsMdlRefBlkSILOrPILModeBasedOnContext(const VNBlock* block);

// Neither of the two lowest bits of the block's graphical state word is set.
VN_EXPORT bool isValidModelBlock(const VNBlock* block) noexcept;

} // namespace mdlref

// The number of valid model blocks in the compiled diagram's model-block list.
VN_EXPORT int vnGetNumNonVirtualMdlRefBlocks(const VNRootBD* root);
