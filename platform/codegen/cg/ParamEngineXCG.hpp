#pragma once
// The parameter engine's side of code generation: the workspace parameter an evaluated dialog
// parameter ends in, and that parameter's variables in generated code.

#include "buildinfo/vn_export.hpp"

namespace CG {
class Var;
}
struct vnEvaledDlgPrm;
struct vnParam_tag;

// The terminal workspace parameter of the evaluated parameter (null for null or when there is none).
VN_EXPORT vnParam_tag* gast_TermWSParamForXCG(const vnEvaledDlgPrm* edp) noexcept;
// The parameter's data-connector variable (null for null or when it has none).
VN_EXPORT CG::Var* gsp_dataConnectorVar(const vnParam_tag* param) noexcept;
// The parameter's code-generation variable (null for null).
VN_EXPORT CG::Var* gsp_cgVar(const vnParam_tag* param) noexcept;
