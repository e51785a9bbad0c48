/*
 * Answers a model block's questions about its referenced model's interface parameters by
 * forwarding them to the parameter interface of the block's compile target. The forwarding queries
 * go through prmIntfOf, which throws when that interface cannot be reached, so they work only once
 * the block has a compile target.
 */
#include "langblocks/mdlref/ModelRefIntfParamQueries.hpp"

#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string>

namespace {

const vnMdlRefCompPrmIntf& prmIntfOf(const VNBlock* block, const char* operation)
{
    const vnMdlRefCompTgt* target = getCompTgtFromBlock(block);
    // The target and its parameter interface are checked together, so either one missing gives the
    // same error, prefixed with the calling query's name.
    if (target == nullptr || target->getPrmIntf() == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError(std::string(operation) + ": the block has no compile target")));
    }
    return *target->getPrmIntf();
}

} // namespace

int mrpi_GetNumIntfParams(const VNBlock* block, ModelRefIntfParamType type)
{
    return prmIntfOf(block, "mrpi_GetNumIntfParams").getNumIntfParams(type);
}

const char* mrpi_GetName(const VNBlock* block, ModelRefIntfParamType type, int index)
{
    return prmIntfOf(block, "mrpi_GetName").getName(type, index);
}

int mrpi_GetDataType(const VNBlock* block, ModelRefIntfParamType type, int index)
{
    return prmIntfOf(block, "mrpi_GetDataType").getDataType(type, index);
}

namespace mdlref {

bool mrpi_IsModelParamArgUsed(const VNBlock* block, int argumentIndex)
{
    return prmIntfOf(block, "mrpi_IsModelParamArgUsed").isModelParamArgUsed(argumentIndex);
}

int ModelRefGetLogicalDlgParamIdx(int index) noexcept
{
    // Plain offset without a range check: index 3 becomes 80.
    return index + NUM_DIALOG_PARAMS;
}

int ModelRefGetCorrectModelPrmArgIdx(const VNBlock* block, int argumentIndex)
{
    // With 2 test-pointed parameters, argument 0 maps to combined index 2 and argument 1 to 3. The
    // argument index itself is not checked here.
    return argumentIndex +
           prmIntfOf(block, "ModelRefGetCorrectModelPrmArgIdx").getNumIntfParams(MDLREF_INTF_TESTPOINT_PARAM);
}

} // namespace mdlref
