/*
 * Finds the unit systems that apply to a block by going from the block to its graph, to the
 * graph's manager of the unit kind and on to the block that manager serves. Where this chain ends
 * in null, the allowed systems come from the diagram's comma-separated setting. Names are turned
 * into system objects through the unit database, and the compatibility check hands those objects
 * to the block's unit table. The queries keep no results, so each call works from the current
 * settings.
 */
#include "langblocks/config/UnitConfiguratorBlockMgr.hpp"

#include "langblocks/config/UnitConfiguratorBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/blockdiagram/units/UnitSystem.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"

#include <algorithm>

VN_DEFINE_TESTING_HOOK(VantricUnitsDiagnostics, "Force diagnostic checking for Vantric Units",
                       "config/UnitConfiguratorBlockMgr", "Vantric Engine [Units]", 0, nullptr);

namespace {

// The block's context is asked first; the block's own graph pointer is used only when there is no
// context. A null block gives a null graph, which unitMgrOf and servedBlock pass on as null, so
// the callers can chain the three without tests.
const vnGraph* graphOf(const VNBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr ? context->getGraph(block) : block->getGraph();
}

ConfiguratorBlockMgr* unitMgrOf(const vnGraph* graph)
{
    return graph == nullptr ? nullptr : graph->getConfiguratorBlockMgr(CONFIGURATOR_UNIT_CONFIGURATION);
}

// Null when there is no manager, when the manager serves no block, or when its block is of another
// class.
UnitConfiguratorBlock* servedBlock(const ConfiguratorBlockMgr* mgr)
{
    return mgr == nullptr ? nullptr : dynamic_cast<UnitConfiguratorBlock*>(mgr->mConfiguratorBlock);
}

// Empty entries are kept: "A,,B" gives "A", an empty entry and "B". The result has at least one
// entry, even for an empty text.
std::vector<std::u16string> splitTrimmed(const std::u16string& text)
{
    std::vector<std::u16string> entries;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(u',', start);
        entries.push_back(vnsvTrimUString(std::u16string_view(text).substr(
            start, comma == std::u16string::npos ? std::u16string::npos : comma - start)));
        if (comma == std::u16string::npos) {
            return entries;
        }
        start = comma + 1;
    }
}

// The diagram's allowed-unit-systems setting of the block's diagram.
std::u16string diagramSetting(const VNBlock* block)
{
    // A missing setting becomes an empty text, since a string must not be built from a null
    // pointer.
    const char16_t* text = VNRootBDAPI::getAllowedUnitSystems(VNRootBlockPlatformInfo::getGrBlockDiagram(block));
    return text == nullptr ? std::u16string() : std::u16string(text);
}

} // namespace

UnitConfiguratorBlockMgr::~UnitConfiguratorBlockMgr() = default;

void UnitConfiguratorBlockMgr::GrCheckIncompatibleBlocks(const vnGraph*, const ConfiguratorBlock*) const {}

void UnitConfiguratorBlockMgr::GrCheckBlockCanAddToGraph(const VNBlock*, const vnGraph*) {}

void UnitConfiguratorBlockMgr::GrCheckBlockCanUncommentInGraph(const VNBlock*) {}

ConfiguratorBlockIndex UnitConfiguratorBlockMgr::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_UNIT_CONFIGURATION;
}

bool UnitConfiguratorBlockMgr::configuratorBlockTypeMatchesMgr(const VNBlock* block) const
{
    return IsUnitConfiguratorBlock(block);
}

bool UnitConfiguratorBlockMgr::IsUnitConfiguratorBlock(const VNBlock* block)
{
    static const vnsvString name(u"UnitConfiguration");
    return block != nullptr && block->getBlockTypeName() == name;
}

ConfiguratorBlockMgr* UnitConfiguratorBlockMgr::getConfiguratorBlockMgrFromBlock(const VNBlock* block)
{
    return unitMgrOf(graphOf(block));
}

// Goes straight to the root graph, so a unit configuration block placed in a subsystem on the way
// is not considered.
ConfiguratorBlockMgr* UnitConfiguratorBlockMgr::getConfiguratorBlockMgrFromRootGraph(const VNBlock* block)
{
    const vnGraph* graph = graphOf(block);
    return unitMgrOf(graph == nullptr ? nullptr : graph->getRootGraph());
}

UnitConfiguratorBlock* UnitConfiguratorBlockMgr::GetConfiguratorBlockForBlock(const VNBlock* block)
{
    return servedBlock(getConfiguratorBlockMgrFromBlock(block));
}

// Keeps the order of the names, and a name given twice gives its system twice. An empty list gives
// an empty result, not every system.
UnitConfiguratorBlockMgr::UnitSystems UnitConfiguratorBlockMgr::UnitSystemNamesToObjects(
    const std::vector<std::u16string>& names)
{
    // The keyword wins wherever it stands: "A" together with the keyword gives every system, and
    // "A" is not even looked up.
    if (std::find(names.begin(), names.end(), VNUnitSys::UnitSystem::ALL_UNIT_SYSTEMS) != names.end()) {
        return VNUnitSys::GetAllUnitSystems();
    }
    UnitSystems systems;
    for (const std::u16string& name : names) {
        if (const VNUnitSys::UnitSystem* system = VNUnitSys::GetUnitSystem(name)) {
            systems.push_back(system);
        }
    }
    return systems;
}

UnitConfiguratorBlockMgr::UnitSystems UnitConfiguratorBlockMgr::UnitSystemStringToObjects(const std::u16string& text)
{
    return UnitSystemNamesToObjects(splitTrimmed(text));
}

UnitConfiguratorBlockMgr::UnitSystems UnitConfiguratorBlockMgr::getDefaultAllowedUnitSystems()
{
    return VNUnitSys::GetAllUnitSystems();
}

// A configuration block replaces the diagram's setting completely. If its flag is off and its list
// is empty, the result is empty and the diagram is not asked.
UnitConfiguratorBlockMgr::UnitSystems UnitConfiguratorBlockMgr::GetAllowedUnitSystems(const VNBlock* block)
{
    if (const UnitConfiguratorBlock* configurator = GetConfiguratorBlockForBlock(block)) {
        if (configurator->getAllUnitSystemsAllowed()) {
            return VNUnitSys::GetAllUnitSystems();
        }
        return UnitSystemNamesToObjects(configurator->getAllowedUnitSys());
    }
    return UnitSystemStringToObjects(vnsvTrimUString(diagramSetting(block)));
}

// Built from the system objects and not from the stored text, so unknown names are gone and, when
// everything is allowed, each system is spelled out.
std::u16string UnitConfiguratorBlockMgr::GetAllowedUnitSystemsStr(const VNBlock* block)
{
    std::u16string text;
    for (const VNUnitSys::UnitSystem* system : GetAllowedUnitSystems(block)) {
        if (!text.empty()) {
            text += u',';
        }
        text += system->getName();
    }
    return text;
}

// With a configuration block only its flag counts. Without one, the keyword has to be among the
// entries of the diagram's setting; "A" plus the keyword is enough.
bool UnitConfiguratorBlockMgr::IsUsingDefaultAllowedUnitSystems(const VNBlock* block)
{
    if (const UnitConfiguratorBlock* configurator = GetConfiguratorBlockForBlock(block)) {
        return configurator->getAllUnitSystemsAllowed();
    }
    const std::vector<std::u16string> entries = splitTrimmed(diagramSetting(block));
    return std::find(entries.begin(), entries.end(), VNUnitSys::UnitSystem::ALL_UNIT_SYSTEMS) != entries.end();
}

// The block must not be null, because its unit table is read from it once the first test has
// failed.
bool UnitConfiguratorBlockMgr::CheckUnitCompatibleWithAllowedUnitSystems(const VNBlock* block, int unitId)
{
    // Everything fits when every system is allowed: no lookup at all.
    if (IsUsingDefaultAllowedUnitSystems(block)) {
        return true;
    }
    const UnitSystems systems = GetAllowedUnitSystems(block);
    const VNUnitSys::UnitTable* table = block->getGrUnitTable();
    // A block without a unit table counts as compatible as well, so false comes only from the
    // table's own verdict on an id it knows.
    if (table != nullptr && table->isUnitIdValid(unitId)) {
        return table->isUnitCompatibleWithUnitSystems(unitId, systems);
    }
    return true;
}

// Compares the configuration in effect here with the one in effect for the graph that holds this
// graph's owner. A subsystem that inherits its configuration finds the same block twice and gives
// false; one with a block of its own gives true. Without a manager here the answer is false at
// once.
bool UnitConfiguratorBlockMgr::CheckAllowedUnitSystemsDifferentFromParent(const VNBlock* block)
{
    const vnGraph* graph = graphOf(block);
    const ConfiguratorBlockMgr* mgr = unitMgrOf(graph);
    if (mgr == nullptr) {
        return false;
    }
    const UnitConfiguratorBlock* own = servedBlock(mgr);
    // A graph of type 0 is treated as having no owner, so with a manager it is reported as
    // different.
    const VNBlock* owner = graph->GraphGetType() != 0 ? graph->GraphGetOwner() : nullptr;
    if (owner == nullptr) {
        return true;
    }
    const ConfiguratorBlockMgr* parent = unitMgrOf(graphOf(owner));
    if (parent == nullptr) {
        return true;
    }
    // Compares the blocks' identity and not their settings: two separate blocks that allow the
    // same systems still count as different.
    return own != servedBlock(parent);
}

// The block is ignored, so every block gets the value that getDefaultUnitDisplayFormat returns;
// the two have to be changed together.
int UnitConfiguratorBlockMgr::GetUnitDisplayFormat(const VNBlock*)
{
    return 2;
}

int UnitConfiguratorBlockMgr::getDefaultUnitDisplayFormat()
{
    return 2;
}

int UnitConfiguratorBlockMgr::getDefaultUnitMismatchMode()
{
    return 2;
}

VN_FILE_STATICS();
