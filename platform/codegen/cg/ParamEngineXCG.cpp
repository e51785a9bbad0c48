#include "platform/codegen/cg/ParamEngineXCG.hpp"

#include "platform/blockdiagram/paramengine/vnParam.hpp"

vnParam_tag* gast_TermWSParamForXCG(const vnEvaledDlgPrm* edp) noexcept
{
    return edp == nullptr ? nullptr : edp->terminalWSParam;
}

CG::Var* gsp_dataConnectorVar(const vnParam_tag* param) noexcept
{
    return param == nullptr ? nullptr : param->dataConnectorVar;
}

CG::Var* gsp_cgVar(const vnParam_tag* param) noexcept
{
    return param == nullptr ? nullptr : param->cgVar;
}
