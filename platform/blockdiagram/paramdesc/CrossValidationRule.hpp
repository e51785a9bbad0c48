#pragma once
// A rule that relates several parameters of a block kind; a descriptor list keeps its rules.
//
// The two rule kinds the descriptor library makes read the block's evaluated values of the
// parameters they name (VNBlock::getEvaledDlgPrmValue), each a numeric array; a parameter without
// an evaluated value takes no part. A one-element value stands for every element (scalar
// expansion).
//   dimension match: the values with more than one element must have the same dimensions; the
//     callback is then given those dimensions as output and input dimensions (width 1 when every
//     value is a scalar) and the vector mode.
//   less or equal: each value, element by element, must not exceed the next one in the list.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <vector>

class VNBlock;
class VnDims;
class vnsvDiagnosticImpl;

// How a rule settled the dimensions of the values it matched: all scalars, a vector (one dimension
// above one element), or a matrix (more dimensions).
enum vnVectorMode_tag : int {
    VN_VECTOR_MODE_SCALAR = 0,
    VN_VECTOR_MODE_VECTOR = 1,
    VN_VECTOR_MODE_MATRIX = 2,
};

class VN_EXPORT CrossValidationRule {
public:
    // What a rule hands the block kind once it has settled the dimensions.
    using DimsCallback = void (*)(VNBlock* block, const VnDims& outputDims, const VnDims& inputDims,
                                  vnVectorMode_tag mode);

    CrossValidationRule() = default;
    CrossValidationRule(std::vector<std::string> names, DimsCallback callback);
    virtual ~CrossValidationRule();
    // Adds the rule (self is a handle to it) to the list's rule sequence.
    virtual void registerRule(std::shared_ptr<CrossValidationRule> self,
                              std::vector<std::shared_ptr<CrossValidationRule>>& rules);
    // Checks the block's evaluated values; null when they pass, else a new diagnostic (the caller
    // owns it). The base rule accepts everything.
    virtual vnsvDiagnosticImpl* validate(VNBlock* block) const;

    // The rule that the named values agree in their dimensions, and the rule that they are in
    // non-decreasing order; both hand the settled dimensions to the callback (null: none).
    static std::shared_ptr<CrossValidationRule> CreateDimMatchRule(std::vector<std::string> names,
                                                                   DimsCallback callback);
    static std::shared_ptr<CrossValidationRule> CreateLERule(std::vector<std::string> names, DimsCallback callback);

    const std::vector<std::string>& getParamNames() const noexcept { return mNames; }
    DimsCallback getCallback() const noexcept { return mCallback; }

private:
    std::vector<std::string> mNames;
    DimsCallback mCallback = nullptr;
};
