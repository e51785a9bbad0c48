#pragma once
// A workspace variable as the parameter engine describes it to the blocks: its name, the shape of
// its array value, and the blocks it is known to be used by.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <utility>
#include <vector>

class VN_EXPORT VnVariable {
public:
    VnVariable(std::string name, std::vector<int> valueDims, bool valueComplex)
        : mName(std::move(name)), mValueDims(std::move(valueDims)), mValueComplex(valueComplex)
    {
    }
    virtual ~VnVariable();

    const std::string& getName() const noexcept { return mName; }
    // The dimensions and complexity of the variable's array value.
    const std::vector<int>& getValueDims() const noexcept { return mValueDims; }
    bool getValueIsComplex() const noexcept { return mValueComplex; }
    // The paths of the blocks that use the variable as one text (empty: no use known).
    const std::string& getUsedByText() const noexcept { return mUsedBy; }
    void setUsedByText(std::string text) { mUsedBy = std::move(text); }

private:
    std::string mName;
    std::vector<int> mValueDims;
    bool mValueComplex;
    std::string mUsedBy;
};
