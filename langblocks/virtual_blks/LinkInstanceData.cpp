#include "langblocks/virtual_blks/LinkInstanceData.hpp"

#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The legacy Bitwise Logical Operator blocks of the standard library, and what they become.
const std::u16string SHIFT_TARGET = u"vantric/Logic and Bit\nOperations/Shift\nArithmetic";
const std::u16string BITWISE_TARGET = u"vantric/Logic and Bit\nOperations/Bitwise\nOperator";

struct LegacyBlock {
    std::u16string reference;
    const std::u16string* otherOperatorsBecome; // null: the reference stays
};

const std::array<LegacyBlock, 3>& legacyBlocks()
{
    static const std::array<LegacyBlock, 3> table = {{
        {u"vantric/Math\nOperations/Bitwise\nLogical Operator", nullptr},
        {u"vantric/Logic and Bit\nOperations/Bitwise\nLogical Operator", &BITWISE_TARGET},
        {u"vantric3/Math/Bitwise\nLogical Operator", &BITWISE_TARGET},
    }};
    return table;
}

std::u16string instanceValue(const VNBlock* block, const char16_t* name)
{
    const InstanceDataParam* param = get_param_instance_data(block, name);
    return param == nullptr ? std::u16string() : param->value;
}

// The shift amount of a legacy shift: a quoted hexadecimal operand ('0A) in decimal, else the
// operand itself; a left shift is the negated right shift. The hexadecimal value is read as a 32-bit
// integer and negated in 64 bits, so that the smallest 32-bit value ('80000000) does not overflow.
std::u16string shiftAmount(const std::u16string& operand, bool left)
{
    if (!operand.empty() && operand.front() == u'\'') {
        const std::string digits = fl::i18n::to_string(operand.substr(1));
        const auto value = static_cast<std::int64_t>(static_cast<std::int32_t>(std::strtol(digits.c_str(), nullptr, 16)));
        return fl::i18n::to_ustring(std::to_string(left ? -value : value));
    }
    if (!left) {
        return operand;
    }
    std::u16string negated = u"-(";
    negated += operand;
    negated += u")";
    return negated;
}

} // namespace

vnsvDiagnosticImpl* CheckForMorphingBlock(VNBlock* block)
{
    if (block == nullptr || block->getGrIsInPlaceLink()) {
        return nullptr;
    }
    for (const LegacyBlock& legacy : legacyBlocks()) {
        if (ReferenceBlock::getReferenceString(block) != legacy.reference) {
            continue;
        }
        const std::u16string op = instanceValue(block, u"Operator");
        if (op == u"SHIFT_RIGHT" || op == u"SHIFT_LEFT") {
            const std::u16string shift = shiftAmount(instanceValue(block, u"Operand2"), op == u"SHIFT_LEFT");
            if (vnsvDiagnosticImpl* d = CreateNewInstanceData(block)) {
                // Without new instance data the block keeps its legacy reference and values.
                return d;
            }
            LinkInfo* info = getBlockLinkInfo(block, true);
            info->setInstanceDataParam(u"nBitShiftRight", shift, false);
            info->setInstanceDataParam(u"nBinPtShiftRight", u"0", false);
            ReferenceBlock::SetRefBlockLibName(block, SHIFT_TARGET.c_str());
        } else if (legacy.otherOperatorsBecome != nullptr) {
            ReferenceBlock::SetRefBlockLibName(block, legacy.otherOperatorsBecome->c_str());
        }
        break;
    }
    return nullptr;
}

vnsvDiagnosticImpl* CreateNewInstanceData(VNBlock* block)
{
    std::unique_ptr<InstanceData> fresh = LinkInfo::allocateInstanceData();
    if (fresh == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    LinkInfo* info = getBlockLinkInfo(block, true);
    if (info == nullptr) {
        return nullptr;
    }
    info->setGrInstanceData(std::move(*fresh));
    return nullptr;
}

const std::u16string* InstanceDataGetParamFcn(const VNBlock* block, const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    const InstanceDataParam* param = get_param_instance_data(block, fl::i18n::to_ustring(std::string(name)));
    return param == nullptr ? nullptr : &param->value;
}

VN_FILE_STATICS();
