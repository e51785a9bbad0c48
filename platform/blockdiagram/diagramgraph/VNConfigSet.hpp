#pragma once
// A configuration set: the named options of a diagram's active configuration (boolean and integer
// options), with the dialog details the set gives its settings.

#include "buildinfo/vn_export.hpp"
#include <map>
#include <string>

class VN_EXPORT VNConfigSet {
public:
    void setBoolProp(const std::string& name, bool value) { mBool[name] = value; }
    // Whether the option exists; its value through `value`.
    bool getBoolProp(const std::string& name, bool& value) const;

    // --- integer options and dialog details
    void setIntProp(const std::string& name, int value) { mInt[name] = value; }
    // Whether the option exists; its value through `value`.
    bool getIntProp(const std::string& name, int& value) const;
    // How the configuration dialog shows a setting: its prompt and the dialog path of the pane.
    struct DialogDetails {
        std::string prompt;
        std::string path;
    };
    // Gives the setting details of this set's own (they win over the configuration library's).
    void setDialogDetails(const std::string& setting, DialogDetails details) { mDetails[setting] = std::move(details); }
    // The set's own details of the setting, or null.
    const DialogDetails* findDialogDetails(const std::string& setting) const;

private:
    std::map<std::string, bool> mBool;
    std::map<std::string, int> mInt;
    std::map<std::string, DialogDetails> mDetails;
};

// The value of a boolean option; false for an option the set does not have (or no set).
bool vnoGetConfigSetBoolPropValue(const VNConfigSet* configSet, const char* name);
// The value of an integer option; the fallback for an option the set does not have (or no set).
VN_EXPORT int vnoGetConfigSetIntPropValue(const VNConfigSet* configSet, const char* name, int fallback);
