/*
 * Builds two groups of text descriptors, each returned through the VNStringPrmDesc base. The
 * bus-object pair are plain string descriptors that differ in name, alias and default. The three
 * For Each ones share a local subclass whose text getters and setter go to the engine context,
 * with a setting fixed at construction choosing the context call. That subclass keeps no block's
 * value itself; the block passed to each call says whose text is meant.
 */
#include "platform/blockdiagram/paramdesc/VNEnginePrmDescFactories.hpp"

#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <string>

namespace {
// The trailing 0 ends the list and the words before it OR to 0x104001050. Neither 0x1 nor 0x4 is
// among them, so the base isEvaluate() and isTunable() tests find nothing set.
const VNPrmAttribs HIDDEN_TEXT = VNPrmAttribs::create(0x10, 0x40, 0x1000, 0x4000000, 0x100000000, 0);
// ORs to 0x304000011: bit 0x1 marks the value as evaluated, while 0x4 is absent, so it is not
// marked tunable.
const VNPrmAttribs SIGNAL_TEXT = VNPrmAttribs::create(0x1, 0x10, 0x4000000, 0x100000000, 0x200000000, 0);
} // namespace

VNStringPrmDesc* vnpdCreateBusObjectSwitchPrmDesc()
{
    return new VNStringPrmDesc("UseBusObject", "UseBusObjectForOutput", 1, "Vantric:dialog:SignalAttributes",
                               vnsvStringOrID(), HIDDEN_TEXT, "off", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
}

VNStringPrmDesc* vnpdCreateBusObjectNamePrmDesc()
{
    return new VNStringPrmDesc("BusObject", nullptr, 1, "Vantric:dialog:SignalAttributes", vnsvStringOrID(),
                               HIDDEN_TEXT, "BusObject", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
}

namespace {
// A setting of the engine's hidden For Each blocks (the slice selector's partition dimension and
// width, the slice assignment's concatenation dimension): the value lives in the hidden block and
// is read and written through the engine context.
class HiddenBlockSettingPrmDesc : public VNStringPrmDesc {
public:
    enum Setting { SELECTOR_DIMENSION, SELECTOR_WIDTH, ASSIGNMENT_DIMENSION };

    HiddenBlockSettingPrmDesc(const char* name, Setting setting)
        : VNStringPrmDesc(name, nullptr, 0, nullptr, vnsvStringOrID(), SIGNAL_TEXT, "1", nullptr,
                          PARAM_CATEGORY_BLOCK_DIALOG),
          mSetting(setting)
    {}
    VNPrmDesc* clone() const override { return new HiddenBlockSettingPrmDesc(*this); }

    // Forwards so that both text getters give the same context text.
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override
    {
        return getUStringValue(object, index);
    }
    std::u16string getUStringValue(VNSVKRObjectBase* object, int) const override
    {
        const auto* block = dynamic_cast<const VNBlock*>(object);
        VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
        // Whatever is not one of the two selector settings falls through to the assignment
        // dimension, so a new enumerator needs its own branch here and in setUStringValue.
        const char* text = mSetting == SELECTOR_DIMENSION ? context.getSelectorDimensionText(block)
                           : mSetting == SELECTOR_WIDTH   ? context.getSelectorWidthText(block)
                                                          : context.getAssignmentDimensionText(block);
        // A null text from the context becomes an empty string; the descriptor's default "1" is
        // not substituted.
        return fl::i18n::to_ustring(text == nullptr ? "" : text);
    }
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int, const std::u16string& value,
                                        bool) const override
    {
        auto* block = dynamic_cast<VNBlock*>(object);
        // The converted text is a local, so the pointer handed to the context is valid only until
        // this method returns.
        const std::string text = fl::i18n::to_string(value);
        VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
        if (mSetting == SELECTOR_DIMENSION) {
            context.setSelectorDimensionText(block, text.c_str());
        } else if (mSetting == SELECTOR_WIDTH) {
            context.setSelectorWidthText(block, text.c_str());
        } else {
            context.setAssignmentDimensionText(block, text.c_str());
        }
        return nullptr;
    }

private:
    HiddenBlockSettingPrmDesc(const HiddenBlockSettingPrmDesc& other) = default;

    Setting mSetting;
};
} // namespace

VNStringPrmDesc* vnpdCreatePartitionDimensionPrmDesc()
{
    return new HiddenBlockSettingPrmDesc("PartitionDimensionValue", HiddenBlockSettingPrmDesc::SELECTOR_DIMENSION);
}

VNStringPrmDesc* vnpdCreatePartitionSizePrmDesc()
{
    return new HiddenBlockSettingPrmDesc("PartitionWidthValue", HiddenBlockSettingPrmDesc::SELECTOR_WIDTH);
}

VNStringPrmDesc* vnpdCreateConcatenationDimensionPrmDesc()
{
    return new HiddenBlockSettingPrmDesc("ConcatenationDimensionValue",
                                         HiddenBlockSettingPrmDesc::ASSIGNMENT_DIMENSION);
}
