#pragma once
// The dialog details of a configuration setting as the configuration library builds them for a
// configuration set: named fields ("Prompt", "Path"), each a list of texts.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>

class VNConfigSet;

class VN_EXPORT vnConfigSetDialogDetails {
public:
    // The details of the setting for the set: the set's own when it gives the setting some, else
    // the library's; a setting the library does not know is prompted by its name, with no path.
    vnConfigSetDialogDetails(const std::string& setting, const VNConfigSet* configSet);

    // Element `element` of the named field; empty for a field or element the details do not have.
    std::string getField(std::string_view field, int element = 0) const;

    // The prompt of the setting (element 0 of "Prompt") without a trailing ':'.
    static std::string getPromptName(const std::string& setting, const VNConfigSet* configSet);

private:
    std::string mPrompt;
    std::string mPath;
};
