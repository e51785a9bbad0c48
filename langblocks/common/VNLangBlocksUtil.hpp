#pragma once
// Block queries and hierarchy walks that the language blocks, the subsystem block and the engine
// share (the static part; the free functions are in VNLangBlocksFreeUtil.hpp). Everything is
// exported: the engine and the editor call most of it directly. The utilities keep no state.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>

#include <map>

class VNBlock;
class VNCompBD;
class VneCompilerDataMem;
class bdCompInfo;
namespace vnexec::execspec::task {
class Task;
}
class vnGraph;
class vnsvDiagnosticImpl;

class VN_EXPORT VNLangBlocksUtil {
public:
    // ---- hierarchy, comments and variants ----------------------------------------------------
    // The block or any block above it (walking the parent blocks up) is commented out; null: false.
    static bool BlockIsOrInsideCommentedBlock(const VNBlock* block);
    // The block or any block above it is commented out or an inactive variant choice
    // (BlockIsInactiveVariant with the same flag); null: false.
    static bool BlockIsOrInsideCommentedOrInactiveBlock(const VNBlock* block, bool forCodeVariants);
    // For a model block or a subsystem (others: false): its variant control is empty or starts with
    // "%", or a block above it (the block itself excluded) is commented out.
    static bool IsVariantSubsystemChildCommentedOut(const VNBlock* block);
    // The variant control of a variant choice, trimmed of white space at both ends: a subsystem
    // stands for the block the engine's variant mapping gives; a model block's and a subsystem's
    // "VariantControl" parameter; any other block's link instance data "VariantObject", else
    // "VariantControl" (a parameter in state 2 counts as absent).
    static std::string GetVariantControl(const VNBlock* block);
    // After sample-time propagation of the block's diagram: whether the block's compiled rate is an
    // initialize, reset or terminate event; before it: whether it lies in an initialize, terminate
    // or reset subsystem.
    static bool BlockIsWithinInitTermResetFunction(const VNBlock* block);
    // For a block diagram object: the compiled information record of its compiled diagram; for a
    // subsystem block that is not virtual (kind 2): its compiled information record; otherwise null.
    static bdCompInfo* convert_any_object_to_comp_info(void* object);

    // ---- zero crossings, synthesized blocks, logging -----------------------------------------
    // The old event code of an 8-bit zero-crossing event set: -1 when any of bits 3 to 5 is set, else
    // 1 when any of bits 0 to 2 is, else 0.
    static int vniConvertNewZCEventToOldZCEvent(std::uint8_t events);
    // The reason the engine synthesized the block, 0 for a block it did not.
    static int getGrSyntBlockReason(const VNBlock* block);
    // A synthesized To Workspace block of reason 1 or 19 (signal or dataset logging) ...
    static bool isToWksInsertedForSignalOrDatasetLogging(const VNBlock* block);
    // ... whose logging kind is root output logging (6).
    static bool isToWksInsertedForRootOutputLogging(const VNBlock* block);
    // Whether the block lets a composite sample time be inherited.
    static bool BlockAllowInheritCompositeTs(const VNBlock* block);

    // ---- port names ---------------------------------------------------------------------------
    // A port block of the graph (element type: its interface element type, 1/3 inports, 2/4
    // outports) was renamed from the old name to the new one: the same-named ports of the related
    // variant subsystems are renamed too (the choices of a variant owner, and a variant parent).
    // A platform exception on the way is undone and returned as a diagnostic; null when all went
    // well.
    static vnsvDiagnosticImpl* propagatePortNameChange(vnGraph* graph, int elementType, const std::u16string& oldName,
                                                       const std::u16string& newName);

    // ---- entry points and task names (VNLangBlocksUtilScheduling.cpp) -------------------------
    // With explicit partitioning on (the feature switch and the diagram's setting), the entry point
    // set on the block itself (a synthesized block answers for the block it stands for): a model
    // block's entry-point parameter, a function-call subsystem's graph entry point, another
    // subsystem's entry-point parameter; empty otherwise.
    static std::u16string GetBlockDirectEntryPointParameter(const VNBlock* block);
    // The direct entry point, else the entry point of the graph that holds the block.
    static std::u16string GetBlockEntryPointParameter(const VNBlock* block);
    // An explicit task name as it is; else the partitioning layer's default name, "_" and the period
    // of the task's first rate of kind 3 or 4 (else its last rate) in ns, us, ms or s.
    static std::u16string mapExecspecTaskToVntpTaskName(const vnexec::execspec::task::Task& task);
};

// ---- automatic step size ----------------------------------------------------------------------------
using SrcBlkMaxFreqMap = std::map<const VNBlock*, double>;
// The maximum source frequency of each source block in hertz, through normal-mode model references
// (their cached maps first) and with accelerated ones as single entries (-1.0: no usable frequency).
VN_EXPORT SrcBlkMaxFreqMap getExpandedSrcBlkMaxFreqMap(const VneCompilerDataMem& compilerData);
// A third of the fastest source period, shrunk so that it divides the span into whole steps; -1.0
// when no source has a positive frequency or the span holds no whole step. Refreshes the diagram's
// cache.
VN_EXPORT double getStepSizeBasedOnFreqOfSrcBlks(VNCompBD* compiled, const VNBlock* block);
// Warns (VerySmallMaxStepSize or VerySmallFixedStepSize) when the automatic solver picked a step that
// needs more than ten million steps.
VN_EXPORT void checkStepSizeAndWarnIfNeeded(const VNCompBD* compiled, double step);
