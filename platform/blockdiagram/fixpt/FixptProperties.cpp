/*
 * Builds data-type properties from a block's type table, normalises their slopes and registers
 * scaled types back into that table. It also keeps the process-wide set of blocks that asked for
 * fixed-point logging. That set holds bare block addresses and owns none of them, so an entry has
 * to be removed before its block goes away.
 */
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include <cmath>
#include <sstream>

#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <unordered_set>

namespace {

std::unordered_set<const VNBlock*>& loggingRequests()
{
    static std::unordered_set<const VNBlock*> requests;
    return requests;
}

} // namespace

// Clearing the pointer makes a second call harmless.
void fxpArrayProp_FreeValues(fxpArrayProp_tag* prop) noexcept
{
    if (prop != nullptr && prop->pValues != nullptr) {
        utFree(prop->pValues);
        prop->pValues = nullptr;
    }
}

bool fxpBlockFixptLoggingDesired(const VNBlock* block) noexcept
{
    return block != nullptr && loggingRequests().count(block) != 0;
}

void fxpSetBlockFixptLoggingDesired(const VNBlock* block, bool on)
{
    if (block == nullptr) {
        return;
    }
    if (on) {
        loggingRequests().insert(block);
    } else {
        loggingRequests().erase(block);
    }
}

// Without this, a new block allocated at the same address would inherit the old block's logging
// request.
void fxpForgetBlock(const VNBlock* block) noexcept
{
    loggingRequests().erase(block);
}

// Scaling is read from the type behind any alias, while dataTypeId keeps the id passed in. Without
// a table, or for a negative id, slope 1 and bias 0 remain.
fxpDataTypeProp fxpGetDataTypeProperties(const VNBlock* block, int dataType)
{
    fxpDataTypeProp prop;
    prop.dataTypeId = dataType;
    const VNTypeSys::DataTypeTable* table = block == nullptr ? nullptr : block->getGrDataTypeTable();
    if (table != nullptr && dataType >= 0) {
        const int id = table->getDataTypeAliasedThruTo(dataType);
        prop.fracSlope = table->getDataTypeFixptSlope(id);
        prop.bias = table->getDataTypeFixptBias(id);
    }
    fxpSlopeNormalize(&prop);
    return prop;
}

void fxpSlopeNormalize(fxpDataTypeProp* prop) noexcept
{
    if (prop == nullptr || !(prop->fracSlope > 0.0) || !std::isfinite(prop->fracSlope)) {
        return;
    }
    int e = 0;
    const double f = std::frexp(prop->fracSlope, &e); // f in [0.5, 1)
    prop->fracSlope = f * 2.0;
    prop->exponent += e - 1;
}

vnsvDiagnosticImpl* fxpDataTypeRegisterWithCheck(const VNBlock* block, const fxpDataTypeProp& prop, int* dataTypeId)
{
    VNTypeSys::DataTypeTable* table = block == nullptr ? nullptr : block->getGrDataTypeTable();
    const double slope = prop.fracSlope * std::ldexp(1.0, prop.exponent);
    if (table == nullptr || !(slope > 0.0) || !std::isfinite(slope) || !std::isfinite(prop.bias)) {
        return block == nullptr ? nullptr
                                : block->CreateDiagnostic(Vantric::General::InternalError("fxpDataTypeRegisterWithCheck"), "");
    }
    int container = prop.dataTypeId < 0 ? 0 : table->getDataTypeBaseId(table->getDataTypeAliasedThruTo(prop.dataTypeId));
    if (container == VN_DTYPE_BOOLEAN) {
        container = VN_DTYPE_UINT8;
    }
    // Trivial scaling needs no new entry, so the built-in id itself is returned.
    if (slope == 1.0 && prop.bias == 0.0 && table->checkForBuiltInDataType(container)) {
        *dataTypeId = container;
        return nullptr;
    }
    std::ostringstream name;
    // Seventeen significant digits tell any two doubles apart, so slopes differing only in their
    // last bit get different type names.
    name.precision(17);
    name << "fixpt(" << VNTypeSys::DataTypeTable::nameOfBuiltInDataType(container) << ",S" << slope << ",B"
         << prop.bias << ")";
    const int id = table->registerDataType(name.str(), 0);
    if (VNTypeSys::DataType* entry = table->getDataType(id)) {
        entry->category = VNTypeSys::DT_CATEGORY_FIXPT;
        entry->baseId = container;
        entry->fixptSlope = slope;
        entry->fixptBias = prop.bias;
        entry->isUnsigned = !table->isSignedDataType(container);
    }
    *dataTypeId = id;
    return nullptr;
}
