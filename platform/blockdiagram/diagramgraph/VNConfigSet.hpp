#pragma once
// A configuration set: the named options of a diagram's active configuration (boolean options
// only, for now).

#include "buildinfo/vn_export.hpp"
#include <map>
#include <string>

class VN_EXPORT VNConfigSet {
public:
    void setBoolProp(const std::string& name, bool value) { mBool[name] = value; }
    // Whether the option exists; its value through `value`.
    bool getBoolProp(const std::string& name, bool& value) const;

private:
    std::map<std::string, bool> mBool;
};

// The value of a boolean option; false for an option the set does not have (or no set).
bool vnoGetConfigSetBoolPropValue(const VNConfigSet* configSet, const char* name);
