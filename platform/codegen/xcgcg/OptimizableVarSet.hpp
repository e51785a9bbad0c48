#pragma once

namespace XCGCG {

// The variables that code generation may optimise away; the drivers only ask whether it exists.
class OptimizableVarSet {};

} // namespace XCGCG
