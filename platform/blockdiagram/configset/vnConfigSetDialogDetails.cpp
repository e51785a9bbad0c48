#include "platform/blockdiagram/configset/vnConfigSetDialogDetails.hpp"

#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"

#include <array>
#include <string_view>

namespace {

struct LibraryDetails {
    std::string_view setting;
    std::string_view prompt;
    std::string_view path;
};

constexpr std::string_view kDevicePane = "Hardware Implementation/Device details";

// The settings whose dialog details the model-reference checks show.
constexpr std::array<LibraryDetails, 18> kLibraryDetails{{
    {"ProdBitPerChar", "Number of bits: char:", kDevicePane},
    {"ProdBitPerShort", "Number of bits: short:", kDevicePane},
    {"ProdBitPerInt", "Number of bits: int:", kDevicePane},
    {"ProdBitPerLong", "Number of bits: long:", kDevicePane},
    {"ProdBitPerFloat", "Number of bits: float:", kDevicePane},
    {"ProdBitPerDouble", "Number of bits: double:", kDevicePane},
    {"ProdBitPerPointer", "Number of bits: pointer:", kDevicePane},
    {"ProdBitPerSizeT", "Number of bits: size_t:", kDevicePane},
    {"ProdBitPerPtrDiffT", "Number of bits: ptrdiff_t:", kDevicePane},
    {"ProdIntDivRoundTo", "Signed integer division rounds to:", kDevicePane},
    {"ProdEndianess", "Byte ordering:", kDevicePane},
    {"ProdWordSize", "Native word size:", kDevicePane},
    {"ProdShiftRightIntArith", "Shift right on a signed integer as arithmetic shift", kDevicePane},
    {"ProdLargestAtomicInteger", "Largest atomic size: integer:", kDevicePane},
    {"ProdLargestAtomicFloat", "Largest atomic size: floating-point:", kDevicePane},
    {"ProdBitPerLongLong", "Number of bits: long long:", kDevicePane},
    {"ProdLongLongMode", "Support long long", kDevicePane},
    {"UseDivisionForNetSlopeComputation", "Use division for fixed-point net slope computation:",
     "Optimization/Fixed-point"},
}};

} // namespace

vnConfigSetDialogDetails::vnConfigSetDialogDetails(const std::string& setting, const VNConfigSet* configSet)
    : mPrompt(setting)
{
    if (configSet != nullptr) {
        if (const VNConfigSet::DialogDetails* own = configSet->findDialogDetails(setting)) {
            mPrompt = own->prompt;
            mPath = own->path;
            return;
        }
    }
    for (const LibraryDetails& details : kLibraryDetails) {
        if (details.setting == setting) {
            mPrompt = details.prompt;
            mPath = details.path;
            return;
        }
    }
}

std::string vnConfigSetDialogDetails::getField(std::string_view field, int element) const
{
    if (element != 0) {
        return {};
    }
    if (field == "Prompt") {
        return mPrompt;
    }
    if (field == "Path") {
        return mPath;
    }
    return {};
}

std::string vnConfigSetDialogDetails::getPromptName(const std::string& setting, const VNConfigSet* configSet)
{
    std::string prompt = vnConfigSetDialogDetails(setting, configSet).getField("Prompt");
    if (!prompt.empty() && prompt.back() == ':') {
        prompt.pop_back();
    }
    return prompt;
}
