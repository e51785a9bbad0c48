/*
 * Keeps the allowed unit systems of a graph in three forms: a name list held in the block, a
 * comma-separated text and an allow-all flag, the last two stored as block parameters. The static
 * setters, called through the parameter descriptors, each take one form, bring the dependent ones
 * in step and end by telling the engine, whose diagnostic becomes their result. An IException
 * inside a setter comes back as a diagnostic, which setAllUnitSystemsAllowed turns into a throw
 * again. The factory attaches the dialog information and the values record before it writes the
 * defaults.
 */
#include "langblocks/config/UnitConfiguratorBlock.hpp"

#include "langblocks/config/UnitConfiguratorBlockPrmDescs.hpp"
#include "langblocks/foreach/VNMatrixPrmUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Unit.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/units/UnitSystem.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>

namespace {

constexpr InternalBlockTypeEnum kTypeCode = NAMED_BLOCK;
constexpr std::uint32_t kConfiguratorKindFlag = 0x4000;
constexpr int kCapabilitySet = 9;
// Used twice: the factory registers the icon under this key and getBlockIconKey returns it. The
// two must agree, or the registered picture is not the one asked for.
constexpr const char* kIconKey = "BlockIcon.UnitConfiguration";

// Looked up once and then shared by every block built through the first constructor. The name must
// stay equal to the one UnitConfiguratorBlockMgr::IsUnitConfiguratorBlock compares with, since the
// manager recognises its blocks by type name.
const VNBlockTypeRecord* typeRecord()
{
    static const VNBlockTypeRecord* record = VNBlockTypeRecord::get(kTypeCode, vnsvString(u"UnitConfiguration"));
    return record;
}

// The separator goes between names only: "A" and "B" with "," give "A,B", one name gives just that
// name, and an empty list gives an empty text.
std::u16string join(const std::vector<std::u16string>& names, const char16_t* separator)
{
    std::u16string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i != 0) {
            text += separator;
        }
        text += names[i];
    }
    return text;
}

// What the engine says once a setter stored its values: the setter's result.
vnsvDiagnosticImpl* settingsStored(VNBlock* block)
{
    return VnGrClasses::GetVNContext().unitConfigurationChanged(block);
}

// Null for a block of another kind. The setters test for that, and then still write the parameters
// but have no list to fill.
UnitConfiguratorBlock* unitBlock(VNBlock* block)
{
    return dynamic_cast<UnitConfiguratorBlock*>(block);
}

} // namespace

UnitConfiguratorBlock::UnitConfiguratorBlock(InternalBlockTypeEnum type, VnBlockContext* context)
    : ConfiguratorBlock(type, context)
{
    setTypeRecord(typeRecord());
}

// Copies just the name list; everything else, the parameter values included, is left to the base's
// copy constructor.
UnitConfiguratorBlock::UnitConfiguratorBlock(const UnitConfiguratorBlock* other)
    : ConfiguratorBlock(other),
      mAllowedUnitSys(other->mAllowedUnitSys)
{
}

UnitConfiguratorBlock::~UnitConfiguratorBlock() = default;

UnitConfiguratorBlock* UnitConfiguratorBlock::CreateCoreDefaultUnitConfiguratorBlock(VnBlockContext* context)
{
    static const std::u16string defaultName(u"Unit System Configuration");

    // Held by a unique_ptr until the end because later steps can throw, setDynamicDialogInfo for
    // one when memory runs out; the half-built block is then deleted.
    auto block = std::unique_ptr<UnitConfiguratorBlock>(new UnitConfiguratorBlock(kTypeCode, context));
    block->setGrName(defaultName);
    block->setGrNumInputPorts(0);
    block->setGrNumOutputPorts(0);
    UnitConfiguratorBlockPrmDescs::getInstance();
    UnitConfiguratorBlockPrmDescs::setStaticDialogInfo(block.get());
    UnitConfiguratorBlockPrmDescs::setDynamicDialogInfo(block.get());
    // Comes after setDynamicDialogInfo, which gives the block the record for its parameter values,
    // and leaves the block with an empty list, the keyword as text and the flag on.
    UnitConfiguratorBlockPrmDescs::setDefaultGrPrmValues(block.get());
    // The kind's own help key replaces the one the dialog information starts with.
    BlockUtilities::DialogInfoUtilities::setBlockDescription(block->getDialogInfo(),
                                                             UnitConfiguratorBlockPrmDescs::getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(block->getDialogInfo(), "UNITSYSTEMCONFIGURATION");
    block->setBlockTypeFlag(kConfiguratorKindFlag, true);
    VNBlockIcon::registerBlockIconFromResource(
        kIconKey, fl::filesystem::get_install_path() + u"/toolbox/vantric/vantric/resources/UnitConfiguration.svg",
        {});
    return block.release();
}

// ---- operations of the block base ----------------------------------------------------------------

VNExecBlock* UnitConfiguratorBlock::CreateExecutionBlock()
{
    return nullptr;
}

VNBlock* UnitConfiguratorBlock::Clone() const
{
    return new UnitConfiguratorBlock(this);
}

// All four members are written on each call, unused ones as empty texts, so no name from an
// earlier and longer list stays in the icon data. A null data pointer is ignored.
void UnitConfiguratorBlock::PrepareIconData(VNBlockIcon::IconData* data)
{
    if (data == nullptr) {
        return;
    }
    UnitConfiguratorBlockPrmDescs::getInstance();
    std::u16string members[4];
    if (getAllUnitSystemsAllowed()) {
        members[0] = VNUnitSys::UnitSystem::ALL_UNIT_SYSTEMS;
    } else {
        const std::size_t n = mAllowedUnitSys.size();
        for (std::size_t i = 0; i < 4 && i < n; ++i) {
            members[i] = mAllowedUnitSys[i];
        }
        // With five names the loop has already put the fourth into members[3]; it is overwritten
        // here, so the icon shows names one to three and "...". With exactly four names all of
        // them are shown.
        if (n > 4) {
            members[3] = u"...";
        }
    }
    const char* names[4] = {"unitSys1", "unitSys2", "unitSys3", "unitSys4"};
    for (int i = 0; i < 4; ++i) {
        data->parameters.setMember(names[i], members[i]);
    }
}

void UnitConfiguratorBlock::DialogCallback(int index)
{
    UnitConfiguratorBlockPrmDescs::getInstance();
    UnitConfiguratorBlockPrmDescs::DialogCallback(this, index);
}

const char* UnitConfiguratorBlock::getDialogController() const
{
    return "Vantric.UIFSource_UnitConfigurator";
}

const VnBlockCapabilities* UnitConfiguratorBlock::getCapabilities() const
{
    // The cast is needed because this getter is const while AllocCapabilities is called on a block
    // that may be changed.
    VnBlockCapabilities* capabilities = const_cast<UnitConfiguratorBlock*>(this)->AllocCapabilities(kCapabilitySet);
    capabilities->add(11, 1, nullptr);
    capabilities->add(12, 1, nullptr);
    return capabilities;
}

std::string UnitConfiguratorBlock::getBlockIconKey() const
{
    return kIconKey;
}

// The same index under which UnitConfiguratorBlockMgr asks a graph for its manager, so block and
// manager have to return the same value.
ConfiguratorBlockIndex UnitConfiguratorBlock::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_UNIT_CONFIGURATION;
}

// ---- the settings --------------------------------------------------------------------------------

void UnitConfiguratorBlock::setAllowedUnitSys(const std::vector<std::u16string>& names)
{
    // getAllowedUnitSys hands out a reference to this very vector, so a caller may pass it back;
    // there is nothing to copy then.
    if (&names != &mAllowedUnitSys) {
        mAllowedUnitSys = names;
    }
}

// The flag alone decides, not the list: a block can keep its names while the flag is on, and they
// count again once it is turned off.
bool UnitConfiguratorBlock::getAllUnitSystemsAllowed() const
{
    UnitConfiguratorBlockPrmDescs::getInstance();
    return getGrParamIntValue(PRM_ALLOW_ALL_UNIT_SYSTEMS) != 0;
}

// For callers that expect exceptions: a null result means success, anything else is thrown.
void UnitConfiguratorBlock::setAllUnitSystemsAllowed(bool allowed)
{
    if (vnsvDiagnosticImpl* diagnostic = setAllowAllUnitSystems(this, allowed)) {
        ThrowException(diagnostic);
    }
}

// ---- the descriptors' callbacks ------------------------------------------------------------------

vnsvDiagnosticImpl* UnitConfiguratorBlock::setUnitSystemsValue(VNBlock* block, const dxArray_tag* value, int)
{
    try {
        UnitConfiguratorBlockPrmDescs* list = UnitConfiguratorBlockPrmDescs::getInstance();
        const std::string prompt =
            fl::i18n::to_string(list->getUnitSystemsDesc()->getPrompt().getDisplayText().ustring());
        if (vnsvDiagnosticImpl* refused = VNMatrixPrmUtil::CharDxArrayDiag(block, prompt.c_str(), value)) {
            return refused;
        }
        std::vector<std::u16string> names;
        std::vector<std::u16string> missing;
        const std::size_t n = dxGetNumberOfElements(value);
        for (std::size_t i = 0; i < n; ++i) {
            const dxArray_tag* element = dxGetCell(value, i);
            // Empty elements are skipped rather than refused; if nothing else is in the array,
            // names stays empty and the value is refused below.
            if (element == nullptr || dxIsEmpty(element)) {
                continue;
            }
            std::u16string name = dxArrayToUString(element);
            // An unknown name is copied to missing before the move below empties the variable. It
            // is still added to names, so it stays in the block's list.
            if (VNUnitSys::GetUnitSystem(name) == nullptr) {
                missing.push_back(name);
            }
            names.push_back(std::move(name));
        }
        // One warning names all unknown systems together. Each missing name is also in names, so a
        // value that is refused as empty below has raised no warning.
        if (!missing.empty()) {
            block->ReportWarning(vnsvCreateDiagnostic(
                Vantric::Unit::UnitSystemNotInDatabase(join(missing, u", "), block->getFullPath(false)), ""));
        }
        if (names.empty()) {
            return block->CreateDiagnostic(Vantric::Unit::AllowedUnitSystemsCannotBeEmpty(block->getFullPath(false)),
                                           "");
        }
        UnitConfiguratorBlock* unit = unitBlock(block);
        if (unit != nullptr) {
            unit->mAllowedUnitSys = std::move(names);
        }
        // With the flag on, the text stays the keyword although the new names are stored; they
        // reach the text when setAllowAllUnitSystems turns the flag off. The text is joined from
        // the block's list because names has been moved from by now.
        const bool all = getAllowAllUnitSystems(block);
        block->setGrParamValue(PRM_UNIT_SYSTEMS_STR,
                               all || unit == nullptr ? VNUnitSys::UnitSystem::ALL_UNIT_SYSTEMS
                                                      : join(unit->mAllowedUnitSys, u","));
        return settingsStored(block);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
}

// Reports the stored names whatever the flag says. A block with an empty list, as after the
// defaults, or of another kind reports every system of the database instead.
dxArray_tag* UnitConfiguratorBlock::getUnitSystemsValue(const VNBlock* block, int)
{
    std::vector<std::u16string> names;
    const auto* unit = dynamic_cast<const UnitConfiguratorBlock*>(block);
    if (unit != nullptr && !unit->mAllowedUnitSys.empty()) {
        names = unit->mAllowedUnitSys;
    } else {
        for (const VNUnitSys::UnitSystem* system : VNUnitSys::GetAllUnitSystems()) {
            names.push_back(system->getName());
        }
    }
    dxArray_tag* cell = dxCreateCellMatrix(names.size(), 1);
    if (cell == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        dxArray_tag* element = dxCreateString_UTF16(names[i]);
        if (element == nullptr) {
            // Nobody else holds the partly filled array yet, so it has to be destroyed before the
            // throw.
            dxDestroyArray(cell);
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
        }
        dxSetArrayScope(element, DX_SCOPE_PERSISTENT);
        dxSetCell(cell, i, element);
    }
    dxSetArrayScope(cell, DX_SCOPE_TEMPORARY);
    return cell;
}

// Takes the text apart and derives the flag and the list from it. No name is looked up here:
// unknown ones go into the list without a warning, and UnitConfiguratorBlockMgr skips them when it
// turns names into systems.
vnsvDiagnosticImpl* UnitConfiguratorBlock::setUnitSystemsStr(VNBlock* block, const std::u16string& text)
{
    try {
        UnitConfiguratorBlockPrmDescs::getInstance();
        std::vector<std::u16string> entries;
        std::size_t start = 0;
        while (true) {
            // For "A, B" the comma is found at 1, giving "A"; start becomes 2, no further comma is
            // found, and the rest " B" is trimmed to "B". The last piece is added before the loop
            // ends, so even an empty text yields one entry.
            const std::size_t comma = text.find(u',', start);
            entries.push_back(vnsvTrimUString(std::u16string_view(text).substr(
                start, comma == std::u16string::npos ? std::u16string::npos : comma - start)));
            if (comma == std::u16string::npos) {
                break;
            }
            start = comma + 1;
        }
        // The keyword stands for every system; it is no name of the list.
        std::vector<std::u16string> names;
        bool all = false;
        for (std::u16string& entry : entries) {
            if (entry == VNUnitSys::UnitSystem::ALL_UNIT_SYSTEMS) {
                all = true;
            } else {
                names.push_back(std::move(entry));
            }
        }
        // Written in both cases, so a text without the keyword turns the flag off. "A" together
        // with the keyword gives the list A with the flag on; the keyword alone leaves the list
        // empty.
        block->setGrBooleanParamValue(PRM_ALLOW_ALL_UNIT_SYSTEMS, all);
        if (UnitConfiguratorBlock* unit = unitBlock(block)) {
            unit->mAllowedUnitSys = std::move(names);
        }
        block->setGrParamValue(PRM_UNIT_SYSTEMS_STR, fl::i18n::to_string(text).c_str());
        return settingsStored(block);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
}

// A parameter without stored text reads as an empty text, because the conversion is not called
// with null.
std::u16string UnitConfiguratorBlock::getUnitSystemsStr(const VNBlock* block)
{
    const char* text = block->getGrParamStoredText(PRM_UNIT_SYSTEMS_STR);
    return text == nullptr ? std::u16string() : fl::i18n::to_ustring(text);
}

// Changes the flag and rebuilds the text from it, but leaves the list alone. With the list A, B,
// turning the flag on makes the text the keyword, and turning it off again brings back "A,B". An
// empty list gives an empty text when the flag goes off.
vnsvDiagnosticImpl* UnitConfiguratorBlock::setAllowAllUnitSystems(VNBlock* block, bool allowed)
{
    try {
        UnitConfiguratorBlockPrmDescs::getInstance();
        block->setGrBooleanParamValue(PRM_ALLOW_ALL_UNIT_SYSTEMS, allowed);
        const UnitConfiguratorBlock* unit = unitBlock(block);
        const std::u16string text = allowed ? VNUnitSys::UnitSystem::ALL_UNIT_SYSTEMS
                                  : unit == nullptr ? std::u16string()
                                                    : join(unit->mAllowedUnitSys, u",");
        block->setGrParamValue(PRM_UNIT_SYSTEMS_STR, fl::i18n::to_string(text).c_str());
        return settingsStored(block);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
}

bool UnitConfiguratorBlock::getAllowAllUnitSystems(const VNBlock* block)
{
    return block->getGrParamIntValue(PRM_ALLOW_ALL_UNIT_SYSTEMS) != 0;
}

VN_FILE_STATICS();
