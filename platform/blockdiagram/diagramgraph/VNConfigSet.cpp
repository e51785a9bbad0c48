/*
 * Looks options up in separate maps for booleans and integers, so one name may exist in both. The
 * getters write to their output only when the option is found; the free functions add null checks
 * and a default.
 */
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"

bool VNConfigSet::getBoolProp(const std::string& name, bool& value) const
{
    const auto it = mBool.find(name);
    if (it == mBool.end()) {
        return false;
    }
    value = it->second;
    return true;
}

bool vnoGetConfigSetBoolPropValue(const VNConfigSet* configSet, const char* name)
{
    bool value = false;
    // The last operand is read after getBoolProp has filled value, so the order matters.
    return configSet != nullptr && name != nullptr && configSet->getBoolProp(name, value) && value;
}

// --- integer options and dialog details

bool VNConfigSet::getIntProp(const std::string& name, int& value) const
{
    const auto it = mInt.find(name);
    if (it == mInt.end()) {
        return false;
    }
    value = it->second;
    return true;
}

const VNConfigSet::DialogDetails* VNConfigSet::findDialogDetails(const std::string& setting) const
{
    const auto it = mDetails.find(setting);
    // The pointer leads into the map, so setting this setting's details again changes what it
    // shows.
    return it == mDetails.end() ? nullptr : &it->second;
}

int vnoGetConfigSetIntPropValue(const VNConfigSet* configSet, const char* name, int fallback)
{
    int value = fallback;
    if (configSet == nullptr || name == nullptr || !configSet->getIntProp(name, value)) {
        return fallback;
    }
    return value;
}
