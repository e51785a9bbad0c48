#pragma once
// Code-generation helpers for block states (work vectors): the check of a state's name, and the
// code-generation variable kept for each of a block's work vectors.

#include "buildinfo/vn_export.hpp"

class VNBlock;
namespace CG {
class Var;
}

class VN_EXPORT XCGUtil {
public:
    // The name is not null, has at least two characters and starts with "rt".
    static bool IdentifierHasRTPrefix(const char* name) noexcept;
    // A name that is no C identifier raises Vantric:DWork:DWorkInvalidIdentifier (the name, the
    // block's path): thrown through the block, except that a name starting with "rt" raises what
    // the diagram's RTPrefix setting says (0 nothing, 1 a warning, 2 the error).
    static void ValidateStateName(const VNBlock* block, const char* name);
    // The code-generation variable of the block's work vector (through its global index in the
    // compiled diagram's table); null when there is none.
    static CG::Var* GetBlockDWorkCGVar(const VNBlock* block, int dworkIndex);
    static void SetBlockDWorkCGVar(const VNBlock* block, int dworkIndex, CG::Var* var);
};
