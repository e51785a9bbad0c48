#pragma once
// A block's mask: the dialog and type a user gave a block on top of its own. The platform's mask
// keeps far more; here it holds its type text and the names of its dialog parameters.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VN_EXPORT VNMaskInterface {
public:
    VNMaskInterface() = default;
    VNMaskInterface(std::u16string type, std::vector<std::u16string> parameterNames)
        : mType(std::move(type)), mParameters(std::move(parameterNames))
    {}

    const std::u16string& getMaskType() const noexcept { return mType; }
    void setMaskType(std::u16string type) { mType = std::move(type); }
    // The mask-type test: whether the mask's type is the given text.
    bool isMaskOfType(const std::u16string& type) const noexcept { return mType == type; }

    // The dialog parameter list.
    const std::vector<std::u16string>& getParameterNames() const noexcept { return mParameters; }
    void addParameter(std::u16string name) { mParameters.push_back(std::move(name)); }
    bool param_exists(const std::u16string& name) const noexcept;

private:
    std::u16string mType;
    std::vector<std::u16string> mParameters;
};
