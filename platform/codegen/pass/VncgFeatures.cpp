/*
 * Defines the switches that the code generator's pass drivers read, through one local macro. The
 * macro gives them the same source path, category and trailing arguments, so an entry differs from
 * its neighbours only in name and description.
 */
#include "platform/codegen/pass/VncgFeatures.hpp"

// The path is a plain string, so it must be changed by hand if the file moves. Each name used
// below also needs its VN_DECLARE_FEATURE line in the header.
#define VNCG_SWITCH(Name, description) \
    VN_DEFINE_FEATURE(Name, description, "codegen/pass/VncgFeatures", "Code generation", 0, 0, nullptr)

VNCG_SWITCH(VNCGEliminateAnonymousStructTypes, "Eliminate anonymous structure types after phase 1 (on at 1)");
VNCG_SWITCH(StructExplosion, "Explode structures into their fields (on above 0; above 1 also explodes references)");
VNCG_SWITCH(UseIRModelInitCode, "Build the model's initialisation code in the IR (on above 0)");
VNCG_SWITCH(ReusableFcnInIR, "Bind arguments of reusable functions in the IR (on above 0)");
VNCG_SWITCH(XCGCGSubsysReturnByValue, "Move subsystem outputs to return values (on above 0)");
VNCG_SWITCH(RemoveSize1MatrixTypes, "Remove matrix types of size 1 (on above 0)");
VNCG_SWITCH(XCGCGPruneModuleTypes, "Prune unused module types (on above 0)");
VNCG_SWITCH(ReplaceSymbDivByDummyCallExpr, "Replace symbolic divisions by dummy calls in fixed-point lowering (on above 0)");
// From here on the descriptions say non-zero instead of above 0, so by their wording -1 means on
// here and off above.
VNCG_SWITCH(CGIRPreMatrixFlatteningOpt, "Flatten matrices after the loop optimisations (on when non-zero)");
VNCG_SWITCH(Memcpy, "Rewrite copies and fills as memcpy and memset (on when non-zero)");
VNCG_SWITCH(ModRefForGlobalsToLocals, "Update mod-ref information for globals moved to locals (on when non-zero)");
VNCG_SWITCH(VantricGlobalReuse, "Reuse global variables (on when non-zero)");
VNCG_SWITCH(VNPRVCheckOverflowFlag, "Set the overflow flag for design verification (on when non-zero)");
VNCG_SWITCH(EliminateConstBlockIOAssignments, "Eliminate assignments of constant block inputs and outputs (on when non-zero)");
VNCG_SWITCH(vncgUseInterProcDeadCode, "Use inter-procedural dead-code elimination (on when non-zero)");
