#pragma once
// The free query interface of the model block (block type 83): what kind of model block a block is,
// which model it references and whether that name is acceptable, in which mode it runs in the
// current compile, its variants, its mismatch flags, what the referenced model's cached interface
// says about a port, and the questions passed on to its compile target. Most functions take a block
// the caller knows to be a model block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <iosfwd>
#include <string>

// A model block in normal mode may use a solver of its own (on when not 0; 0 by default).
VN_DECLARE_FEATURE(MultiSolverSimulationSupport);

class ModelRefVariants;
class VNBlock;
class VNCompBD;
class VNRootBD;
class VnBlockPortBasedColorInfo;
class VnGlobalWS;
class VnVarList;
class vnMdlRefCompPrmIntf;
class vnsvDiagnosticImpl;
struct dxArray_tag;
struct vnSimBlock_tag;

namespace mdlref {

enum ModelRefEvalType : int;

// The trigger-type value that stands for "no trigger port" (an empty TriggerPortTriggerType).
constexpr int NO_TRIGGER_PORT = 4;
// The longest model name a model block accepts (without its extension).
constexpr int MAX_MODEL_NAME_LENGTH = 59;

// Selects one of the two mismatch flags of a block's graphical record (0 the first, any other the
// second).
enum ModelRefDiagnosticsType : int { IOMismatch = 0, VersionMismatch = 1 };

// ---- kind and mode ---------------------------------------------------------------------------

// True when the block type is 83.
VN_EXPORT bool IsModelRefBlock(const VNBlock* block);
// 4 when TriggerPortTriggerType is empty, else the trigger-type value of its text (-1: no choice).
VN_EXPORT int get_modelref_trigport_trigger_type_enum(const VNBlock* block);
// A model block whose trigger port is a function-call trigger.
VN_EXPORT bool IsFcnCallModelRefBlock(const VNBlock* block);
// A trigger port that is not a function-call one (a text that is no choice counts as triggered).
VN_EXPORT bool IsTriggeredModelRefBlock(const VNBlock* block);
// One of the block's input ports is an enable port.
VN_EXPORT bool IsEnabledModelRefBlock(const VNBlock* block);
VN_EXPORT bool vnIsMdlRefBlkSILMode(const VNBlock* block);
VN_EXPORT bool vnIsMdlRefBlkPILMode(const VNBlock* block);
// How the block runs in the compile context of its diagram (the simulation mode when the diagram
// gives no answer).
VN_EXPORT bool vnIsMdlRefBlkAcceleratedModeBasedOnContext(const VNBlock* block);
VN_EXPORT bool vnIsMdlRefBlkNormalModeBasedOnContext(const VNBlock* block);
// Whether the SIL and PIL model blocks can run in the diagram's current compile, and whether the
// block runs in SIL or PIL mode in it.
VN_EXPORT bool vnIsContextSupportedForSILOrPIL(const VNRootBD* root);
VN_EXPORT bool vnIsMdlRefBlkSILOrPILModeBasedOnContext(const VNBlock* block);
// The current compile generates target code (not as the Accelerator-mode target of a model
// reference, not in a rapid-accelerator run).
VN_EXPORT bool isModelGeneratingTargetCode(const VNRootBD* root, const VNCompBD* compiled);
// UseLocalSolver while the multi-solver switch is on, else false.
VN_EXPORT bool getUseLocalSolver(const VNBlock* block);
// ProtectedModelFromRefresh is "on".
VN_EXPORT bool didModelBlockReferenceProtectedModelAtLastRefresh(const VNBlock* block);
// Neither of the two lowest bits of the block's graphical state word is set.
VN_EXPORT bool isValidModelBlock(const VNBlock* block) noexcept;
// A function-call model block; else false without a compile target; else whether it needs its
// root-level virtual buses expanded.
VN_EXPORT bool ModelRefBlockNeedsReplacement(const VNBlock* modelBlock);
VN_EXPORT bool ModelBlockNeedsVirtualBusExpansion(const VNBlock* modelBlock);

// ---- names -----------------------------------------------------------------------------------

// ModelName, and NormalModeModelName, as UTF-16 text.
VN_EXPORT std::u16string GetModelRefName(const VNBlock* block);
VN_EXPORT std::u16string GetModelRefNormalModeModelName(const VNBlock* block);
// Checks a non-empty name strictly and throws its diagnostic; stores the accepted name in
// NormalModeModelName (an empty name stays empty).
VN_EXPORT void SetModelRefNormalModeModelName(VNBlock* block, const std::u16string& name);
// Checks a model name typed into the block: null with the trimmed name (extension kept) in `out`,
// or the diagnostic (`out` unchanged).
VN_EXPORT vnsvDiagnosticImpl* StripCheckModelName(const VNBlock* block, const vnsvString& name, ModelRefEvalType type,
                                                  vnsvString& out);

// ---- variants --------------------------------------------------------------------------------

// OverrideUsingVariant is not empty.
VN_EXPORT bool GetModelBlockOverridesVariant(const VNBlock* block);
// The model block with code variants for which the engine expanded the subsystem, else null.
VN_EXPORT VNBlock* SubsysExpandedForModelVariant(const VNBlock* subsystem);
VN_EXPORT bool GetModelRefIsOrContainsVariants(const VNBlock* block, bool includePreEval);
// Null when the name is empty, the block has no variants or a variant has that name; else
// Vantric:Variants:CannotOverrideVariant.
VN_EXPORT vnsvDiagnosticImpl* ValidateOverrideUsingVariantForMdlRefVariant(const VNBlock* block, const std::string& name);
VN_EXPORT ModelRefVariants& GetModelRefVariants(VNBlock* block);
VN_EXPORT void ResetMdlRefActiveVariantName(VNBlock* block);
VN_EXPORT bool GetMdlRefIsCodeVariant(const VNBlock* block);
VN_EXPORT void SetMdlRefCodeVariantIndex(VNBlock* block, int index);
// The stored index while the code-variant flag is set, else -1.
VN_EXPORT int GetMdlRefCodeVariantIndex(const VNBlock* block);

// ---- mismatch flags --------------------------------------------------------------------------

// The block's mismatch flag of the type.
VN_EXPORT bool GetBlockMismatch(const VNBlock* block, ModelRefDiagnosticsType type) noexcept;
VN_EXPORT void SetBlockMismatch(VNBlock* block, ModelRefDiagnosticsType type, bool value) noexcept;
// Sets or clears the flag on the block and brings the enclosing subsystems in line: setting marks
// every enclosing subsystem; clearing clears them upwards until one still holds a marked model block
// or subsystem directly inside it. Each subsystem changed is redrawn unless the diagram's
// simulation status is 3.
VN_EXPORT void UpdateBlockAndParentMismatchFlags(VNBlock* block, bool value, ModelRefDiagnosticsType type);
// A model block or subsystem directly inside the subsystem has the flag.
VN_EXPORT bool SubsystemContainsBlocksWithMismatch(const VNBlock* subsystem, ModelRefDiagnosticsType type);
// Passes the command to the block's signal-logging selector; null when the desktop shows none.
VN_EXPORT vnsvDiagnosticImpl* ModelRefCallSigLoggingDialog(VNBlock* block, const char* command);

// ---- ports, from the cached interface of the referenced model ---------------------------------

VN_EXPORT std::u16string GetInportNameFromBlockPrmInSubclass(const VNBlock* block, int port);
VN_EXPORT std::u16string GetOutportNameFromBlockPrmInSubclass(const VNBlock* block, int port);
VN_EXPORT std::u16string GetLeftConnportNameFromBlockPrmInSubclass(const VNBlock* block, int port);
VN_EXPORT std::u16string GetRightConnportNameFromBlockPrmInSubclass(const VNBlock* block, int port);
VN_EXPORT std::u16string GetInportUnitFromBlockPrmInSubclass(const VNBlock* block, int port);
VN_EXPORT std::u16string GetOutportUnitFromBlockPrmInSubclass(const VNBlock* block, int port);
// The whole lists (the index is not used).
VN_EXPORT const dxArray_tag* get_modelref_inport_bus_object_names(const VNBlock* block, int index);
VN_EXPORT const dxArray_tag* get_modelref_outport_bus_object_names(const VNBlock* block, int index);
VN_EXPORT const dxArray_tag* get_modelref_output_bus_as_structs(const VNBlock* block, int index);
VN_EXPORT const dxArray_tag* get_modelref_input_latch_params(const VNBlock* block, int index);
VN_EXPORT const dxArray_tag* get_modelref_input_latch_outside_params(const VNBlock* block, int index);
VN_EXPORT std::string ModelRefGetInportBusObjectName(const VNBlock* block, int port);
VN_EXPORT std::string ModelRefGetOutportBusObjectName(const VNBlock* block, int port);
VN_EXPORT bool ModelRefGetBusOutputAsStruct(const VNBlock* block, int port);
// 2 latched by copying the inside signal, 1 by delaying the outside signal, 0 not latched.
VN_EXPORT int GetModelRefLatchInputParam(const VNBlock* block, int port);
VN_EXPORT bool ModelRefBlockSyncedFromDirtyModel(const VNBlock* block);
VN_EXPORT VnBlockPortBasedColorInfo* GetModelRefPortBasedColorInfo(const VNBlock* block);
VN_EXPORT int ModelRefSetPortSampleTimeColorsAndReturnIndex(VNBlock* block);

// ---- questions passed to the compile target (only while the block has one) --------------------

VN_EXPORT int GetModelRefSampleTimeInheritanceRule(const VNBlock* block);
VN_EXPORT int GetModelRefAutoSolverStatusFlags(const VNBlock* block);
VN_EXPORT bool GetModelRefConcurrentTaskSupport(const VNBlock* block);
VN_EXPORT double GetModelRefFixedStepSize(const VNBlock* block);
VN_EXPORT bool GetModelRefPreCompOutputPortBlkIOUpdatedInAnotherExecContext(const VNBlock* block, int port);
VN_EXPORT bool ModelRefOutputPortIsFedByBlockWithModesNoZCs(const VNBlock* block, int port);
VN_EXPORT bool ModelRefCheckDerivCacheResetFlag(const VNBlock* block);
VN_EXPORT bool ModelRefCheckZCCacheResetFlag(const VNBlock* block);
VN_EXPORT bool ModelRefCheckNonContDerivSigs(const VNBlock* block, int port);
VN_EXPORT void ModelRefWriteNonContSigSizeInBytes(const VNBlock* block, int port, std::ostream& out);
VN_EXPORT void ModelRefSetInputsOutputs(VNBlock* block, vnSimBlock_tag* simBlock);
VN_EXPORT bool ModelRefBlockInportIsVirtualBus(const VNBlock* block, int port);
VN_EXPORT bool ModelRefBlockOutportIsVirtualBus(const VNBlock* block, int port);
VN_EXPORT bool GetMdlRefInputPortIsNotDerivPort(const VNBlock* block, int port);
VN_EXPORT int GetModelRefInputPortStorageClass(const VNBlock* block, int port);
VN_EXPORT int GetModelRefOutputPortStorageClass(const VNBlock* block, int port);
VN_EXPORT std::string GetModelRefInputPortTypeQualifier(const VNBlock* block, int port);
VN_EXPORT std::string GetModelRefOutputPortTypeQualifier(const VNBlock* block, int port);
VN_EXPORT std::u16string GetModelRefInputPortCompiledSignalLabel(const VNBlock* block, int port);
VN_EXPORT std::u16string GetModelRefOutputPortCompiledSignalLabel(const VNBlock* block, int port);
VN_EXPORT bool MdlRefMassMatrixMethodExists(const VNBlock* block);
VN_EXPORT vnsvDiagnosticImpl* AddInlinedVarsFromRefModel(const VNBlock* block, VnGlobalWS* workspace, VnVarList& list);
VN_EXPORT const dxArray_tag* GetModelRefSimStructDlgParam(const VNBlock* block, int index);
VN_EXPORT int GetModelRefSimStructNumDlgParams(const VNBlock* block);
VN_EXPORT vnsvDiagnosticImpl* LoadModelRefSimStructDlgParams(VNBlock* block);
VN_EXPORT vnsvDiagnosticImpl* RelinkModelRefSimStructDlgParam(VNBlock* block, const void* data, int index);
// False without asking when the block has no compile target.
VN_EXPORT bool getHasSignalLogging(const VNBlock* block);
VN_EXPORT void* GetModelRefHiddenSFcnUserData(const VNBlock* block);
VN_EXPORT bool GetModelRefHasParallelForEachSubsystem(const VNBlock* block);
VN_EXPORT void SetModelRefHasParallelForEachSubsystem(VNBlock* block, bool value);
// False during a rapid-accelerator run of the block's diagram, else the target's flag.
VN_EXPORT bool IsModelRefOptimizedInitCode(const VNBlock* block);
VN_EXPORT bool IsModelRefRemoveDisableFunc(const VNBlock* block);
VN_EXPORT bool IsModelRefRemoveResetFunc(const VNBlock* block);
// The compile target's interface parameters.
VN_EXPORT vnMdlRefCompPrmIntf* GetModelRefParamInterface(const VNBlock* block);

} // namespace mdlref

// The number of valid model blocks in the compiled diagram's model-block list.
VN_EXPORT int vnGetNumNonVirtualMdlRefBlocks(const VNRootBD* root);
// The block the engine replaced with this one, when the compilation records replacements and the
// engine reports the block as one; else the block itself.
VN_EXPORT VNBlock* getOriginalBlockIfReplaced(VNBlock* modelBlock);
VN_EXPORT const VNBlock* getOriginalBlockIfReplaced(const VNBlock* modelBlock);
