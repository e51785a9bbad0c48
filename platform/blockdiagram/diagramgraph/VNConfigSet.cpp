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
    return configSet != nullptr && name != nullptr && configSet->getBoolProp(name, value) && value;
}
