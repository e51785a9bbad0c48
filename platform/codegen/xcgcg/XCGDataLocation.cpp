/*
 * Keeps code-generation records in one process-wide table keyed by block address, and holds the
 * fixed tables of custom-code function names. A block is only a key here and is never
 * dereferenced.
 */
#include "platform/codegen/xcgcg/XCGDataLocation.hpp"

#include <map>
#include <memory>

namespace {

std::map<const VNBlock*, std::unique_ptr<XCGDataLocation>>& records()
{
    // Built on first use, so it is ready even when called during static initialisation.
    static std::map<const VNBlock*, std::unique_ptr<XCGDataLocation>> table;
    return table;
}

} // namespace

const char* const CustCodeSystemFuncs[NUM_CUST_CODE_SYSTEM_FUNCS] = {
    "SystemStartFcn", "SystemInitializeFcn", "SystemOutputFcn", "SystemUpdateFcn",
    "SystemDerivativesFcn", "SystemEnableFcn", "SystemDisableFcn"};
const char* const CustCodeSubsystemFuncs[NUM_CUST_CODE_SYSTEM_FUNCS] = {
    "SubsystemStartFcn", "SubsystemInitializeFcn", "SubsystemOutputFcn", "SubsystemUpdateFcn",
    "SubsystemDerivativesFcn", "SubsystemEnableFcn", "SubsystemDisableFcn"};
const char* const CustCodeModelTypes[NUM_CUST_CODE_MODEL_TYPES] = {
    "ModelHeader", "ModelSource", "ModelTypes", "ModelPrivate", "ModelData", "ModelParams",
    "ModelExports", "ModelRegistration", "ModelStart", "ModelInitialize", "ModelTerminate",
    "ModelOutput", "ModelUpdate"};

XCGDataLocation* XCGDataLocation::get(const VNBlock* block)
{
    const auto it = records().find(block);
    return it == records().end() ? nullptr : it->second.get();
}

XCGDataLocation& XCGDataLocation::attach(const VNBlock* block)
{
    auto& slot = records()[block];
    // Replacing the record destroys the earlier one, so pointers from a previous get or attach on
    // this block must not be used afterwards.
    slot = std::make_unique<XCGDataLocation>();
    return *slot;
}

void XCGDataLocation::detach(const VNBlock* block)
{
    records().erase(block);
}

bool HasXCGCustomCodeFunction(const XCGDataLocation* data, const char* name)
{
    // The name is checked before count, which would otherwise build a std::string from null.
    return data != nullptr && name != nullptr && data->customCodeFunctions.count(name) != 0;
}
