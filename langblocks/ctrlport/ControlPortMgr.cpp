/*
 * Holds one constant record for each of the four control-port kinds plus an invalid one, and
 * derives from them the tables used to look kinds up. InitializeRegistry has to run before
 * Registry or fPortSignalTypeLookup contain anything; until then a lookup by port type code gives
 * the invalid record. entryForKind works at once, since it reads the constant records directly.
 * The tables hold plain pointers to those constants, so rebuilding them frees nothing.
 */
#include "langblocks/ctrlport/ControlPortMgr.hpp"

#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <algorithm>

ControlPortMgr::RegistryEntry::~RegistryEntry() = default;

void ControlPortMgr::RegistryEntry::throwDoublePortError(const std::u16string&) const {}

bool ControlPortMgr::RegistryEntry::unnamedQuery() const
{
    return false;
}

void ControlPortMgr::EnablePortRegistryEntry::throwDoublePortError(const std::u16string& graphPath) const
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::blocks::EnablePortExists(graphPath), ""));
}

void ControlPortMgr::TriggerPortRegistryEntry::throwDoublePortError(const std::u16string& graphPath) const
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::blocks::TriggerPortExists(graphPath), ""));
}

void ControlPortMgr::ActionPortRegistryEntry::throwDoublePortError(const std::u16string& graphPath) const
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::blocks::ActionPortExists(graphPath), ""));
}

void ControlPortMgr::ResetPortRegistryEntry::throwDoublePortError(const std::u16string& graphPath) const
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::blocks::ResetPortExists(graphPath), ""));
}

// Everything here is constant-initialised, so the registry can be built by another file's
// initialiser before this file's runs.
constinit const ControlPortMgr::EnablePortRegistryEntry REGISTRY_ENTRY_ENABLE_PORT{
    0, 41, 1, "Enable", "enable", "Enable", "e    ", "Enable Port", 2};
// The third number is the slot in fPortSignalTypeLookup and the last one the slot in
// fCompPortFieldNames: this record is found under code 2 and writes field name 3.
constinit const ControlPortMgr::TriggerPortRegistryEntry REGISTRY_ENTRY_TRIGGER_PORT{
    1, 140, 2, "Trigger", "trigger", "Trigger", "t    ", "Trigger Port", 3};
constinit const ControlPortMgr::ActionPortRegistryEntry REGISTRY_ENTRY_ACTION_PORT{
    2, 2, 4, "Action", "ifaction", "Ifaction", "if   ", "Action Port", 7};
constinit const ControlPortMgr::ResetPortRegistryEntry REGISTRY_ENTRY_RESET_PORT{
    3, 111, 5, "Reset", "Reset", "Reset", "r    ", "Reset Port", 8};
// Code 6 and slot -1 lie outside both tables, so this record must not be put into fRegistry, whose
// loops index with them.
constinit const ControlPortMgr::RegistryEntry REGISTRY_ENTRY_INVALID{
    4, 0, 6, nullptr, nullptr, nullptr, nullptr, nullptr, -1};

constinit std::vector<const ControlPortMgr::RegistryEntry*> ControlPortMgr::fRegistry;
const std::vector<const ControlPortMgr::RegistryEntry*>& ControlPortMgr::Registry = ControlPortMgr::fRegistry;
constinit std::vector<const ControlPortMgr::RegistryEntry*> ControlPortMgr::fPortSignalTypeLookup;
// Slots 2, 3, 7 and 8 already hold the texts that InitializeRegistry writes there again from the
// records.
constinit std::array<const char*, 9> ControlPortMgr::fCompPortFieldNames = {
    "Inport", "Outport", "Enable", "Trigger", "State", "LConn", "RConn", "Ifaction", "Reset"};

void ControlPortMgr::InitializeRegistry()
{
    fRegistry = {&REGISTRY_ENTRY_ENABLE_PORT, &REGISTRY_ENTRY_TRIGGER_PORT, &REGISTRY_ENTRY_ACTION_PORT,
                 &REGISTRY_ENTRY_RESET_PORT};
    for (const RegistryEntry* entry : fRegistry) {
        fCompPortFieldNames[static_cast<std::size_t>(entry->fPortVectorIndex)] = entry->fCompPortFieldName;
    }
    // Six slots cover codes 0 to 5. Filling them first means that a code no kind claims gives the
    // invalid record, not a null that lookupPortSignalType would dereference.
    fPortSignalTypeLookup.assign(6, &REGISTRY_ENTRY_INVALID);
    for (const RegistryEntry* entry : fRegistry) {
        fPortSignalTypeLookup[entry->fPortSignalType] = entry;
    }
    // The reset kind is dropped only after both tables were filled from all four records, so
    // isRegistered(3) turns false while its port type code still resolves.
    if (VNFEAT_ResettableSubsystem->value() < 1) {
        fRegistry.erase(std::remove_if(fRegistry.begin(), fRegistry.end(),
                                       [](const RegistryEntry* entry) { return entry->fIndex == 3; }),
                        fRegistry.end());
    }
}

const ControlPortMgr::RegistryEntry& ControlPortMgr::entryForKind(unsigned kind) noexcept
{
    // Indexed by fIndex, so the order here must follow the first number of the records.
    static constexpr const RegistryEntry* kinds[] = {&REGISTRY_ENTRY_ENABLE_PORT, &REGISTRY_ENTRY_TRIGGER_PORT,
                                                     &REGISTRY_ENTRY_ACTION_PORT, &REGISTRY_ENTRY_RESET_PORT};
    return kind < 4 ? *kinds[kind] : REGISTRY_ENTRY_INVALID;
}

const ControlPortMgr::RegistryEntry& ControlPortMgr::lookupPortSignalType(int portSignalType) noexcept
{
    if (portSignalType < 0 || static_cast<std::size_t>(portSignalType) >= fPortSignalTypeLookup.size()) {
        return REGISTRY_ENTRY_INVALID;
    }
    return *fPortSignalTypeLookup[static_cast<std::size_t>(portSignalType)];
}

bool ControlPortMgr::isRegistered(int kind) noexcept
{
    return std::any_of(Registry.begin(), Registry.end(),
                       [kind](const RegistryEntry* entry) { return static_cast<int>(entry->fIndex) == kind; });
}

int GetNumPortTypes() noexcept
{
    // Gives 9 with all four kinds registered and 8 without the reset kind.
    return static_cast<int>(ControlPortMgr::Registry.size()) + 5;
}

VN_FILE_STATICS();
