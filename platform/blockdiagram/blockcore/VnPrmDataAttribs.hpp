#pragma once
// The data part of a run-time parameter's attributes: whether a value is present, how many elements
// it has, its base data type, whether it is real, and the values themselves (as doubles).

#include "buildinfo/vn_export.hpp"

#include <vector>

class VNRootBlock;

class VN_EXPORT VnPrmDataAttribs {
public:
    VnPrmDataAttribs() = default;
    VnPrmDataAttribs(const VnPrmDataAttribs&) = delete;
    VnPrmDataAttribs& operator=(const VnPrmDataAttribs&) = delete;
    virtual ~VnPrmDataAttribs();

    bool isPresent() const noexcept { return mPresent; }
    int getCount() const noexcept { return static_cast<int>(mValues.size()); }
    int getBaseType() const noexcept { return mBaseType; }
    bool isReal() const noexcept { return mReal; }
    const std::vector<double>& getValues() const noexcept { return mValues; }
    // Stores the values (present from then on) of the base data type.
    void setValues(std::vector<double> values, int baseType, bool real);

    // The first value; 0 when there is none.
    double GetScalar() const noexcept;
    // Whether every value is a whole number (true for no values).
    bool IsIntVector() const noexcept;

private:
    bool mPresent = false;
    int mBaseType = -1;
    bool mReal = true;
    std::vector<double> mValues;
};

// The data attributes of the evaluated value of dialog parameter i of the block: its elements (real
// parts, logicals as 0 and 1), its evaluated data type (-1 when the evaluation recorded none; a
// logical value counts as boolean) and whether it is real. False, with the attributes untouched,
// when the parameter has no evaluated value.
VN_EXPORT bool getGrEvaluatedPrmDataAttribs(const VNRootBlock* block, int index, VnPrmDataAttribs& attribs);
