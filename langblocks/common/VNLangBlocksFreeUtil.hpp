#pragma once
// Free block utilities of the language-blocks library that many block kinds and the engine call
// (the static ones are VNLangBlocksUtil's). Every one is exported. Queries on a null block answer
// false (or null) where noted; the others need a block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"

#include <vector>

class VNBlock;
class vnsvDiagnosticImpl;
enum vnZcSignalType : int;
namespace vn::fcncall {
class GraphFunctionCatalog;
}

// ---- variant choices, hierarchy ------------------------------------------------------------------
// The next choice among the blocks of a variant subsystem's graph after the previous one (null: from
// the start); null at the end, or when the previous block is not among them. A candidate is a model
// block or a subsystem (or a reference block with includeReferenceBlocks); return type 0 keeps
// subsystems and reference blocks, 1 model blocks, any other every candidate; commented-out choices
// are passed over unless includeCommentedOut.
VN_EXPORT VNBlock* GetNextChildBlockInVariantSubsystem(const std::vector<VNBlock*>& blocks, const VNBlock* previous,
                                                       VSSChoiceBlockReturnType returnType,
                                                       bool includeReferenceBlocks, bool includeCommentedOut);
// The block lies in a diagram, its graph's owner is a variant subsystem and the walk above over the
// owner's graph returns it.
VN_EXPORT bool IsChoiceBlockOfVariantSubsystem(const VNBlock* block, VSSChoiceBlockReturnType returnType,
                                               bool includeReferenceBlocks, bool includeCommentedOut);
// A model block or subsystem that is a choice of a variant subsystem and not its active one (for
// code variants, when the parent is configured for them: whether it is commented out); null: false.
VN_EXPORT bool BlockIsInactiveVariant(const VNBlock* block, bool forCodeVariants);
// Redraws the owner of the graph holding the block: always (type 0), or only when it shows port
// labels (type 1).
VN_EXPORT void BlockInvalidateParentSubsystem(const VNBlock* block, vnBlockInvalidateType type);
// The nearest conditionally executed subsystem above the block in the compiled system hierarchy,
// or null.
VN_EXPORT VNBlock* AncestorConditionallyExecedSys(const VNBlock* block);
// The priority of a category-2 block whose class supplies one, else the priority stored with the
// block (INT32_MAX: none).
VN_EXPORT int GetBlockPriority(const VNBlock* block);

// ---- state charts and callable functions ---------------------------------------------------------
// A subsystem that is state-chart based or whose mask is of type "Quillan"; other blocks false.
VN_EXPORT bool BlockIsQuillan(const VNBlock* block);
VN_EXPORT bool BlockIsQuillanOrChild(const VNBlock* block);
VN_EXPORT bool BlockIsChildOfQuillanChart(const VNBlock* block);
VN_EXPORT bool BlockIsGrandChildOfQuillanChart(const VNBlock* block);
// The owner block of the graph holding the block.
VN_EXPORT VNBlock* BlockGetParentQuillanChart(const VNBlock* block);
// The block to name in an error: its graph's owner when that is a state chart, else the block.
VN_EXPORT const VNBlock* GetBlkForErrDisp(const VNBlock* block);
VN_EXPORT bool BlockIsVantricFunction(const VNBlock* block);
VN_EXPORT bool BlockIsScopedFunction(const VNBlock* block);
VN_EXPORT bool BlockIsUtilityFunction(const VNBlock* block);
// The nearest enclosing graph owner that is a callable function, or null.
VN_EXPORT VNBlock* BlockInsideVantricFunction(const VNBlock* block);
// Tells the state-chart product that the chart's port numbers changed; its failure is returned.
VN_EXPORT vnsvDiagnosticImpl* vnNotifyQuillanPortNumsChanged(const VNBlock* block);
// Registers the functions the chart exports (failures of the chart product are thrown).
VN_EXPORT void vnNotifyQuillanRegisterGraphFunctions(VNBlock* block, vn::fcncall::GraphFunctionCatalog& catalog);

// ---- library links ------------------------------------------------------------------------------
VN_EXPORT bool BlockIsImplicitLink(const VNBlock* block);
VN_EXPORT bool BlockIsLinkable(const VNBlock* block);
VN_EXPORT bool IsLinkedBlockForLiveLinksForStalenessChecking(const VNBlock* block);
VN_EXPORT bool IsLinkedBlockForLiveLinksForBumpingTS(const VNBlock* block);
// Among the block and the blocks above it that are linked or configurable instances: the top-most
// stale one, or null.
VN_EXPORT VNBlock* FindTopMostStaleLinkedParent(VNBlock* block);
// Makes the blocks of a subsystem's graph implicit links of the subsystem, down the hierarchy.
VN_EXPORT void CreateImplicitLinksInBlock(VNBlock* block);
// --- library-link instantiation
// The nearest block above the block (not the block itself) that is linked or a configurable
// instance, or null.
VN_EXPORT VNBlock* FindNearestLinkedParent(const VNBlock* block);
// Whether the block is a link into a library that is not one of the built-in libraries (an open
// library marked built-in in its edit parameters); false for a block without a reference.
VN_EXPORT bool BlockIsUserLink(const VNBlock* block);

// ---- physical-modelling blocks and connection ports -----------------------------------------------
VN_EXPORT bool BlockIsPhysMod(const VNBlock* block);
VN_EXPORT bool BlockIsPMBlock(const VNBlock* block);
VN_EXPORT bool BlockIsPMOrIsInPM(const VNBlock* block);
VN_EXPORT bool BlockHasConnectionPort(const VNBlock* block);

// ---- run-time methods (a compiled suppression mark makes each false) ------------------------------
VN_EXPORT bool BlockUpdateMethodExists(const VNBlock* block);
VN_EXPORT bool BlockDerivMethodExists(const VNBlock* block);
VN_EXPORT bool BlockConstraintsMethodExists(const VNBlock* block);
VN_EXPORT bool BlockForcingFunctionMethodExists(const VNBlock* block);
VN_EXPORT bool BlockMassMatrixMethodExists(const VNBlock* block);
VN_EXPORT bool BlockProjectionMethodExists(const VNBlock* block);
VN_EXPORT bool BlockComputeZcSignalMethodExists(const VNBlock* block, vnZcSignalType type);
// An action source: whether an active destination of any of its outputs computes zero-crossing
// signals of the type.
VN_EXPORT bool vnActionComputeZcSignalMethodExists(const VNBlock* block, vnZcSignalType type);

// ---- synthesized blocks, code generation -----------------------------------------------------------
VN_EXPORT bool IsVectorConcatToReplaceMux(const VNBlock* block);
VN_EXPORT bool IsConcatForVirtualRootOutport(const VNBlock* block);
// Whether the block's code-generation data holds a custom-code function of any of the name tables.
VN_EXPORT bool IsXCGCustomCodeBlock(const VNBlock* block);

// Deletes every element of the vector that is not null, then the vector; null does nothing.
VN_EXPORT void DestroyAvailSigsVector(VnAvailSigsVector* vector) noexcept;
