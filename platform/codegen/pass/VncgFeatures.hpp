#pragma once
// Feature switches of the code generator that its pass drivers read. Each read counts one use.

#include "platform/blockdiagram/VnFeature.hpp"

VN_DECLARE_FEATURE(VNCGEliminateAnonymousStructTypes);
VN_DECLARE_FEATURE(StructExplosion);
VN_DECLARE_FEATURE(UseIRModelInitCode);
VN_DECLARE_FEATURE(ReusableFcnInIR);
VN_DECLARE_FEATURE(XCGCGSubsysReturnByValue);
VN_DECLARE_FEATURE(RemoveSize1MatrixTypes);
VN_DECLARE_FEATURE(XCGCGPruneModuleTypes);
VN_DECLARE_FEATURE(ReplaceSymbDivByDummyCallExpr);
VN_DECLARE_FEATURE(CGIRPreMatrixFlatteningOpt);
VN_DECLARE_FEATURE(Memcpy);
VN_DECLARE_FEATURE(ModRefForGlobalsToLocals);
VN_DECLARE_FEATURE(VantricGlobalReuse);
VN_DECLARE_FEATURE(VNPRVCheckOverflowFlag);
VN_DECLARE_FEATURE(EliminateConstBlockIOAssignments);
VN_DECLARE_FEATURE(vncgUseInterProcDeadCode);
