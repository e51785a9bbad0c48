/*
 * Checks several parameters of a block against each other, using their evaluated values. A rule
 * gathers the numeric values it names, in the order of its names, and stops at the first conflict
 * with a diagnostic that carries the block's path and the two parameter names. The dimension rule
 * compares shapes and then reports the settled shape to the callback; the ordering rule compares
 * neighbours element by element. The factories are the way to get either rule, as both classes are
 * local to this code.
 */
#include "platform/blockdiagram/paramdesc/CrossValidationRule.hpp"

#include "messages/Vantric/Parameters.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstddef>

namespace {

// Both pointers are borrowed: name points into the rule's own list and array to the block's
// evaluated value, so a Value is only good during one validate call.
struct Value {
    const std::string* name;
    const dxArray* array;
};

// The named values the block has, in the rule's order; non-numeric values take no part.
std::vector<Value> evaluatedValues(const VNBlock* block, const std::vector<std::string>& names)
{
    std::vector<Value> values;
    for (const std::string& name : names) {
        const dxArray* a = block->getEvaledDlgPrmValue(name);
        if (a != nullptr && dxIsNumeric(a)) {
            values.push_back({&name, a});
        }
    }
    return values;
}

// Gives a shape that ignores the orientation of vectors: 1-by-5 and 5-by-1 both become width 5 and
// so match, while 2-by-3 stays {2, 3} and differs from 3-by-2.
VnDims dimsOf(const dxArray* a)
{
    const std::size_t n = dxGetNumberOfDimensions(a);
    const std::size_t* d = dxGetDimensions(a);
    std::vector<int> sizes(d, d + n);
    // A row or column vector is a one-dimensional signal of its width.
    if (n == 2 && (sizes[0] == 1 || sizes[1] == 1)) {
        return VnDims(static_cast<int>(dxGetNumberOfElements(a)));
    }
    return VnDims(std::move(sizes));
}

class DimMatchRule final : public CrossValidationRule {
public:
    using CrossValidationRule::CrossValidationRule;

    vnsvDiagnosticImpl* validate(VNBlock* block) const override
    {
        const std::vector<Value> values = evaluatedValues(block, getParamNames());
        const Value* first = nullptr;
        for (const Value& v : values) {
            // A scalar fits any shape, so it neither sets the reference shape nor is compared with
            // it. An empty array is not a scalar and does take part.
            if (dxGetNumberOfElements(v.array) == 1) {
                continue;
            }
            // The first non-scalar becomes the reference. Comparing the later ones with it is
            // enough, since equal dimensions carry over from one to the next. The pointer stays
            // valid because values no longer changes.
            if (first == nullptr) {
                first = &v;
            } else if (!(dimsOf(first->array) == dimsOf(v.array))) {
                return block->CreateDiagnostic(
                    Vantric::Parameters::DimensionsDoNotMatch(block->getFullPath(), *first->name, *v.name), "");
            }
        }
        // Reached only when no pair conflicts, so the callback never sees dimensions that failed
        // the check.
        if (getCallback() != nullptr) {
            const VnDims dims = first == nullptr ? VnDims(1) : dimsOf(first->array);
            // The vector test has to mirror the one in dimsOf, so that a shape given as a single
            // width also gets the vector mode.
            const vnVectorMode_tag mode = first == nullptr                 ? VN_VECTOR_MODE_SCALAR
                                          : dxGetNumberOfDimensions(first->array) == 2 &&
                                                    (dxGetM(first->array) == 1 || dxGetN(first->array) == 1)
                                              ? VN_VECTOR_MODE_VECTOR
                                              : VN_VECTOR_MODE_MATRIX;
            getCallback()(block, dims, dims, mode);
        }
        return nullptr;
    }
};

class LERule final : public CrossValidationRule {
public:
    using CrossValidationRule::CrossValidationRule;

    vnsvDiagnosticImpl* validate(VNBlock* block) const override
    {
        const std::vector<Value> values = evaluatedValues(block, getParamNames());
        // Starts at 1 to pair each value with the one before it; fewer than two values pass.
        // Parameters left out by evaluatedValues close the gap: if the middle one of three has no
        // value, the first is compared with the third.
        for (std::size_t i = 1; i < values.size(); ++i) {
            const dxArray* lo = values[i - 1].array;
            const dxArray* hi = values[i].array;
            const std::size_t nLo = dxGetNumberOfElements(lo);
            const std::size_t nHi = dxGetNumberOfElements(hi);
            const std::size_t n = nLo > nHi ? nLo : nHi;
            for (std::size_t k = 0; k < n; ++k) {
                // Elements beyond a shorter non-scalar value are the dimension rule's to report.
                if ((nLo != 1 && k >= nLo) || (nHi != 1 && k >= nHi)) {
                    break;
                }
                // A scalar is read at element 0 for every k. With [1 2 3] against 2, k = 0 and k =
                // 1 pass, as equal values are allowed, and k = 2 fails because 3 > 2.
                if (dxGetPr(lo)[nLo == 1 ? 0 : k] > dxGetPr(hi)[nHi == 1 ? 0 : k]) {
                    return block->CreateDiagnostic(Vantric::Parameters::ValueExceedsNextValue(
                                                       block->getFullPath(), *values[i - 1].name, *values[i].name),
                                                   "");
                }
            }
        }
        return nullptr;
    }
};

} // namespace

// The order of the names matters: it is the ascending order for the less-or-equal rule and decides
// which value is the reference for the dimension rule.
CrossValidationRule::CrossValidationRule(std::vector<std::string> names, DimsCallback callback)
    : mNames(std::move(names)), mCallback(callback)
{
}

CrossValidationRule::~CrossValidationRule() = default;

// The list shares ownership of the rule, so the rule lives at least as long as its entry there.
void CrossValidationRule::registerRule(std::shared_ptr<CrossValidationRule> self,
                                       std::vector<std::shared_ptr<CrossValidationRule>>& rules)
{
    rules.push_back(std::move(self));
}

vnsvDiagnosticImpl* CrossValidationRule::validate(VNBlock*) const
{
    return nullptr;
}

std::shared_ptr<CrossValidationRule> CrossValidationRule::CreateDimMatchRule(std::vector<std::string> names,
                                                                             DimsCallback callback)
{
    return std::make_shared<DimMatchRule>(std::move(names), callback);
}

std::shared_ptr<CrossValidationRule> CrossValidationRule::CreateLERule(std::vector<std::string> names,
                                                                       DimsCallback callback)
{
    return std::make_shared<LERule>(std::move(names), callback);
}
