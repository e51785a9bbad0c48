/*
 * Describes the three dialog parameters of the unit configuration block and connects each one to a
 * static setter and getter of UnitConfiguratorBlock, which do the real work. The descriptors live
 * in one shared list that getInstance makes on first use. Preparing a block takes three steps:
 * attach the shared description, give the block its own values record, then write the defaults.
 * regBlockDialog runs them in that order for an existing block, while the block's factory calls
 * them one by one.
 */
#include "langblocks/config/UnitConfiguratorBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "langblocks/config/UnitConfiguratorBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/units/UnitSystem.hpp"

namespace {

using ArrayDesc = VNDxArrayPrmDesc<VNBlock>;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;

constexpr VNPrmAttribs kCommon = VNPrmAttribs::create(0x1, 0x4, 0x10, 0x400000, 0x4000000, 0x100000000, 0x200000000,
                                                      0x1000000000, 0x40000000000000, 0);
// Derived from kCommon, so a change to the common attributes reaches the text parameter too.
constexpr VNPrmAttribs kText = VNPrmAttribs(kCommon.word() | 0x1000);

constexpr const char* kGroup = "Vantric:dialog:Main";
constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;

template <class Prompt>
vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Prompt>());
}

} // namespace

UnitConfiguratorBlockPrmDescs* UnitConfiguratorBlockPrmDescs::mpUnitConfiguratorBlockPrmDescs = nullptr;

// UnitSystems and UnitSystemsStr share one prompt because they are two forms of the same setting,
// a cell array and a text. The lambdas adapt the signatures, for instance by dropping the index
// that the block's functions do not take.
UnitConfiguratorBlockPrmDescs::UnitConfiguratorBlockPrmDescs()
{
    mUnitSystems = std::make_unique<ArrayDesc>(
        "UnitSystems", nullptr, 0, kGroup, prompt<Vantric::blkprm_prompts::SubsysUnitSystemsAllowed>(), kCommon,
        nullptr, VNFEAT_VNUnit, kCategory, ArrayDesc::Setter(&UnitConfiguratorBlock::setUnitSystemsValue),
        ArrayDesc::Getter([](VNBlock* block, int index) -> const dxArray_tag* {
            return UnitConfiguratorBlock::getUnitSystemsValue(block, index);
        }));
    mUnitSystemsStr = std::make_unique<VNStringPrmDesc>(
        "UnitSystemsStr", nullptr, 0, kGroup, prompt<Vantric::blkprm_prompts::SubsysUnitSystemsAllowed>(), kText,
        nullptr, VNFEAT_VNUnit, kCategory,
        VNStringPrmDesc::Setter([](VNBlock* block, const std::u16string& text, int) {
            return UnitConfiguratorBlock::setUnitSystemsStr(block, text);
        }),
        VNStringPrmDesc::Getter([](VNBlock* block, int) { return UnitConfiguratorBlock::getUnitSystemsStr(block); }));
    mAllowAllUnitSystems = std::make_unique<OnOffDesc>(
        "AllowAllUnitSystems", nullptr, 0, kGroup, prompt<Vantric::blkprm_prompts::SubsysAllowAllUnitSystems>(),
        kCommon, nullptr, VNFEAT_VNUnit, kCategory,
        OnOffDesc::Setter([](VNBlock* block, bool allowed, int) {
            return UnitConfiguratorBlock::setAllowAllUnitSystems(block, allowed);
        }),
        OnOffDesc::Getter([](VNBlock* block, int) { return UnitConfiguratorBlock::getAllowAllUnitSystems(block); }),
        prmdesc::UndefinedDefGetter<VNBlock, bool>());
    // The order must match UnitConfiguratorBlock::Param (0, 1, 2), because the block reads and
    // writes its values by those numbers. With two entries swapped, the flag's number would refer
    // to another parameter's descriptor.
    for (VNPrmDesc* desc : {mUnitSystems.get(), mUnitSystemsStr.get(), mAllowAllUnitSystems.get()}) {
        addPrmDesc(desc);
    }
}

// The unique_ptr members own the descriptors, while the list was given plain pointers to them.
// They are released in the reverse order of their creation.
UnitConfiguratorBlockPrmDescs::~UnitConfiguratorBlockPrmDescs()
{
    mAllowAllUnitSystems.reset();
    mUnitSystemsStr.reset();
    mUnitSystems.reset();
}

// Each call returns the same object. Several callers ignore the result and call it just to have
// the descriptors in place before they touch parameters.
UnitConfiguratorBlockPrmDescs* UnitConfiguratorBlockPrmDescs::getInstance()
{
    if (mpUnitConfiguratorBlockPrmDescs == nullptr) {
        mpUnitConfiguratorBlockPrmDescs = new UnitConfiguratorBlockPrmDescs(); // kept for the process
    }
    return mpUnitConfiguratorBlockPrmDescs;
}

const vnsvStringOrID& UnitConfiguratorBlockPrmDescs::getBlockDescription()
{
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_UNITCONFIG>());
    return description;
}

// Each block's dialog information gets pointers to the one shared list, which therefore has to
// outlive all blocks. The help key set here stays for blocks prepared by regBlockDialog; the
// factory replaces it afterwards.
void UnitConfiguratorBlockPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    UnitConfiguratorBlockPrmDescs* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "UNITCONFIGURATION");
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
    BlockUtilities::DialogInfoUtilities::setPrmDescList(dialog, list);
}

// The record is sized by the number of descriptors, three here, one for each dialog parameter.
// Unlike the shared dialog list, it is made anew for the block.
void UnitConfiguratorBlockPrmDescs::setDynamicDialogInfo(VNBlock* block)
{
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getInstance()->getNumPrmDescs());
    if (info == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
    block->setGrDynamicInfo(info);
}

// Sets list, text and flag to one consistent state: no names, the keyword, and everything allowed.
// The values are written directly and not through the setters, so the engine is not told of a
// change. UnitSystems itself gets no text, since its names live in the block's list.
void UnitConfiguratorBlockPrmDescs::setDefaultGrPrmValues(VNBlock* block)
{
    getInstance();
    if (auto* unit = dynamic_cast<UnitConfiguratorBlock*>(block)) {
        unit->clearAllowedUnitSys();
    }
    block->setGrParamValue(UnitConfiguratorBlock::PRM_UNIT_SYSTEMS, static_cast<const char*>(nullptr));
    block->setGrParamValue(UnitConfiguratorBlock::PRM_UNIT_SYSTEMS_STR, VNUnitSys::UnitSystem::ALL_UNIT_SYSTEMS);
    block->setGrBooleanParamValue(UnitConfiguratorBlock::PRM_ALLOW_ALL_UNIT_SYSTEMS, true);
}

// The defaults come last because they write parameter values, for which setDynamicDialogInfo has
// to supply the record first.
void UnitConfiguratorBlockPrmDescs::regBlockDialog(VNBlock* block)
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

// Nothing to do for any index: the setters in UnitConfiguratorBlock already update the dependent
// values themselves.
void UnitConfiguratorBlockPrmDescs::DialogCallback(VNBlock*, int) {}

VN_FILE_STATICS();
