#pragma once
// The process-wide registry of the control-port kinds (enable, trigger, action, reset): one record
// per kind telling which block type makes it, which port type code marks its subsystem input ports,
// and how its port is named. The subsystem block, the port blocks and the graph utilities look kinds
// up in it by kind index (Registry) or by port type code (fPortSignalTypeLookup).
//
// InitializeRegistry builds the tables; the library builds them once at load, after the switch
// ResettableSubsystem exists, and anything that changes the switch rebuilds them. The reset kind is
// registered only while that switch is at 1 or more.

#include "buildinfo/vn_export.hpp"

#include <array>
#include <string>
#include <vector>

class VN_EXPORT ControlPortMgr {
public:
    class VN_EXPORT RegistryEntry {
    public:
        constexpr RegistryEntry(unsigned index, unsigned blockType, unsigned portSignalType, const char* name,
                                const char* portTypeName, const char* compPortFieldName, const char* shortLabel,
                                const char* blockName, int portVectorIndex) noexcept
            : fIndex(index),
              fBlockType(blockType),
              fPortSignalType(portSignalType),
              fName(name),
              fPortTypeName(portTypeName),
              fCompPortFieldName(compPortFieldName),
              fShortLabel(shortLabel),
              fBlockName(blockName),
              fPortVectorIndex(portVectorIndex)
        {}
        virtual ~RegistryEntry();
        // Reports a second control port of the kind in the graph of that path; the invalid record
        // reports nothing.
        virtual void throwDoublePortError(const std::u16string& graphPath) const;
        virtual bool unnamedQuery() const; // false

        unsigned fIndex;          // the kind (ControlPortType); 4 for the invalid record
        unsigned fBlockType;      // the block type code of the kind's block
        unsigned fPortSignalType; // the port type code of the subsystem input port the kind adds
        const char* fName;
        const char* fPortTypeName;
        const char* fCompPortFieldName;
        const char* fShortLabel;
        const char* fBlockName;
        int fPortVectorIndex; // slot in fCompPortFieldNames
    };

    // The records of the four kinds; each throws the kind's double-port message.
    class EnablePortRegistryEntry;
    class TriggerPortRegistryEntry;
    class ActionPortRegistryEntry;
    class ResetPortRegistryEntry;

    // Builds the registry and the lookup tables from scratch (nothing accumulates).
    static void InitializeRegistry();
    static int GetNumCompPortFieldNames() noexcept { return static_cast<int>(fCompPortFieldNames.size()); }

    // The registered kinds in kind order; read it through Registry.
    static std::vector<const RegistryEntry*> fRegistry;
    static const std::vector<const RegistryEntry*>& Registry;
    // By port type code (0 to 5): the kind's record, REGISTRY_ENTRY_INVALID for codes 0 and 3. The
    // reset record is here whatever the switch says.
    static std::vector<const RegistryEntry*> fPortSignalTypeLookup;
    // The field names of the compiled port records, by port vector index.
    static std::array<const char*, 9> fCompPortFieldNames;

    // The record of a kind (ControlPortType) from the fixed table of the four, whether or not the
    // kind is registered (REGISTRY_ENTRY_INVALID for any other value). A block of a kind that is
    // left out of Registry still finds its own record here.
    static const RegistryEntry& entryForKind(unsigned kind) noexcept;
    // The record of a port type code (REGISTRY_ENTRY_INVALID for a code outside the table).
    static const RegistryEntry& lookupPortSignalType(int portSignalType) noexcept;
    // Whether a kind (ControlPortType) is registered.
    static bool isRegistered(int kind) noexcept;
};

class VN_EXPORT ControlPortMgr::EnablePortRegistryEntry final : public ControlPortMgr::RegistryEntry {
public:
    using RegistryEntry::RegistryEntry;
    void throwDoublePortError(const std::u16string& graphPath) const override;
};
class VN_EXPORT ControlPortMgr::TriggerPortRegistryEntry final : public ControlPortMgr::RegistryEntry {
public:
    using RegistryEntry::RegistryEntry;
    void throwDoublePortError(const std::u16string& graphPath) const override;
};
class VN_EXPORT ControlPortMgr::ActionPortRegistryEntry final : public ControlPortMgr::RegistryEntry {
public:
    using RegistryEntry::RegistryEntry;
    void throwDoublePortError(const std::u16string& graphPath) const override;
};
class VN_EXPORT ControlPortMgr::ResetPortRegistryEntry final : public ControlPortMgr::RegistryEntry {
public:
    using RegistryEntry::RegistryEntry;
    void throwDoublePortError(const std::u16string& graphPath) const override;
};

VN_EXPORT extern const ControlPortMgr::EnablePortRegistryEntry REGISTRY_ENTRY_ENABLE_PORT;
VN_EXPORT extern const ControlPortMgr::TriggerPortRegistryEntry REGISTRY_ENTRY_TRIGGER_PORT;
VN_EXPORT extern const ControlPortMgr::ActionPortRegistryEntry REGISTRY_ENTRY_ACTION_PORT;
VN_EXPORT extern const ControlPortMgr::ResetPortRegistryEntry REGISTRY_ENTRY_RESET_PORT;
VN_EXPORT extern const ControlPortMgr::RegistryEntry REGISTRY_ENTRY_INVALID;

// The number of registered kinds plus the five port types that are not control ports.
VN_EXPORT int GetNumPortTypes() noexcept;
