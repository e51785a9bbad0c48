/*
 * Builds the IconDisplay parameter on one file-level list of choices and keeps a port block's name
 * display consistent with the value it stores. The constructor hands the base class the address of
 * that list and choices() returns the same object, so both see the same entries. The setter works
 * in a fixed order: leave if nothing changes, gather the shadows, switch the names, store the
 * value, then invalidate the drawing.
 */
#include "langblocks/portutil/PortBlockIconDisplayOptPrmDesc.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"

#include <vector>

namespace {

template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

EnumMsgIdPairs gIconDisplayPairs[3] = {
    {msg<Vantric::dialog::Signal_name_CB>(), 1, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Port_number_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Port_number_and_signal_name_CB>(), 2, ENUM_STR_VISIBLE},
};
// The count must equal the number of rows above. The list follows the table because objects in one
// source file are initialised in order of definition, and this one is built from the table.
EnumMsgIds gIconDisplayChoices(3, gIconDisplayPairs, false);

const VNPrmAttribs ICON_DISPLAY_ATTRIBS =
    VNPrmAttribs::create(0x1, 0x4, 0x10, 0x8000, 0x4000000, 0x100000000, 0x200000000, 0);

} // namespace

PortBlockIconDisplayOptPrmDesc::PortBlockIconDisplayOptPrmDesc()
    : VNEnumPrmDesc<VNBlock, int, VNBlock>("IconDisplay", "IconDisplayOpt", 0, "Vantric:dialog:Main",
                                           msg<Vantric::blkprm_prompts::IconDisplay>(), ICON_DISPLAY_ATTRIBS,
                                           &gIconDisplayChoices, nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG)
{}

PortBlockIconDisplayOptPrmDesc::~PortBlockIconDisplayOptPrmDesc() = default;

const EnumMsgIds& PortBlockIconDisplayOptPrmDesc::choices()
{
    return gIconDisplayChoices;
}

vnsvDiagnosticImpl* PortBlockIconDisplayOptPrmDesc::setEnumValue(VNSVKRObjectBase* object, int index, int value,
                                                                 bool flag) const
{
    // A null object, or one that is not a block, makes the cast null and is left to the base class
    // setter.
    auto* block = dynamic_cast<VNBlock*>(object);
    if (block == nullptr) {
        return VNEnumPrmDesc<VNBlock, int, VNBlock>::setEnumValue(object, index, value, flag);
    }
    if (block->getGrEnumPrmValue(index) == value) {
        return nullptr;
    }
    std::vector<VNBlock*> shadows;
    if (block->getBlockType() == INPORT_BLOCK) {
        const utSet* set = GetShadowedInports(block);
        // Passing null yields the first element and passing the element just returned yields the
        // next; null ends the walk.
        for (void* e = utGetNextSetElement(set, nullptr); e != nullptr; e = utGetNextSetElement(set, e)) {
            shadows.push_back(static_cast<VNBlock*>(e));
        }
    }
    // Read from the block alone, before DisplayName runs; the shadows follow this answer, not
    // their own state. Going from 0 to 1 with the name shown hides it, while going from 1 to 2
    // with it already hidden takes neither branch and just stores 2.
    const bool nameShown = (block->getGrFlagWord() & VNRootBlock::GR_FLAG_NAME_SHOWN) != 0;
    if (value != 0 && nameShown) {
        block->DisplayName(false);
        for (VNBlock* shadow : shadows) {
            shadow->DisplayName(false);
        }
    } else if (value == 0) {
        block->DisplayName(true);
        for (VNBlock* shadow : shadows) {
            shadow->DisplayName(true);
        }
    }
    // The value comes first here and the index second, the reverse of this method's own
    // parameters; both are int, so a swap would still compile.
    block->setGrEnumPrmValue(value, index);
    blk_Invalidate(block);
    BlockInvalidateParentSubsystem(block, VN_INVALIDATE_IF_PORT_LABELS);
    return nullptr;
}

VNPrmDesc* PortBlockIconDisplayOptPrmDesc::clone() const
{
    return new PortBlockIconDisplayOptPrmDesc(*this);
}

bool PortBlockIconDisplayOptPrmDesc::isOkayToSaveInBlkPrmDefaultsElementImpl() const
{
    return false;
}

PortBlockIconDisplayOptPrmDesc* CreatePortBlockIconDisplayOptPrmDesc()
{
    return new PortBlockIconDisplayOptPrmDesc();
}

VN_FILE_STATICS();
