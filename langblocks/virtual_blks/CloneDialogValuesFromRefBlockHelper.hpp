#pragma once
// Sets the parameter values a Reference block recorded in its link instance data on the block that
// replaces it, one value at a time: the new block's mask parameters first, then its own dialog
// parameters, then parameters of older files that are ignored. A value the new block does not know
// or refuses becomes one warning; other failures go back to the caller.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>

class VNBlock;
class vnsvDiagnosticImpl;
struct dxArray_tag;

class VN_EXPORT CloneDialogValuesFromRefBlockHelper {
public:
    // The block-type flag (flag word of the type record) of types whose port maps older files carry.
    static constexpr std::uint32_t TYPE_FLAG_PORT_MAP = 0x00200000U;
    // Attribute bits of the destination's own descriptors.
    static constexpr std::uint64_t ATTR_BIT_20 = std::uint64_t{1} << 20;
    static constexpr std::uint64_t ATTR_BIT_21 = std::uint64_t{1} << 21;
    static constexpr std::uint64_t ATTR_BIT_22 = std::uint64_t{1} << 22;
    static constexpr std::uint64_t ATTR_BIT_24 = std::uint64_t{1} << 24;

    CloneDialogValuesFromRefBlockHelper(const VNBlock* source, VNBlock* destination);

    // Copies every instance value; needsEvaluation receives whether the new block must be evaluated
    // again.
    vnsvDiagnosticImpl* clone(bool& needsEvaluation);
    // Copies one value.
    vnsvDiagnosticImpl* clone(const std::string& name, const dxArray_tag* value);

    bool interceptMaskDialog(const std::string& name, const dxArray_tag* value, vnsvDiagnosticImpl*& out);
    bool interceptIntrinsicDialog(const std::string& name, const dxArray_tag* value, vnsvDiagnosticImpl*& out);
    bool interceptBackwardsCompatibility(const std::string& name, const dxArray_tag* value, vnsvDiagnosticImpl*& out);

private:
    const VNBlock* mSource;
    VNBlock* mDestination;
    bool mHasMaskParams;
    int mCallbacksRunUpTo = 0;
    bool mNeedsEvaluation = false;
};
