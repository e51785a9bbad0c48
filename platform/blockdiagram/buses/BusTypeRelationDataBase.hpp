#pragma once
// The engine's record of how the ports of a compiled diagram relate by bus type: each port that
// takes part is entered as a non-bus signal or as a non-virtual bus output (with the engine's
// flag).

#include "buildinfo/vn_export.hpp"

#include <utility>
#include <vector>

class VNBlock;
class vnPort;

class VN_EXPORT BusTypeRelationDataBase {
public:
    // How an input port was entered (outputs are entered by the two init operations, kind OUTPUT).
    enum InputKind { OUTPUT = 0, INPUT_NON_VIRTUAL_BUS, INPUT_PURE_VIRTUAL_BUS, NON_BUS_SIGNAL, TRANSITION, PURE_VIRTUAL_OUTPUT };
    struct Entry {
        const vnPort* port = nullptr;
        bool nonVirtualBus = false;
        bool flag = false;
        InputKind kind = OUTPUT;
    };

    void initNonBusSignal(const vnPort* port) { mEntries.push_back({port, false, false}); }
    void initNonVirtualBusOutput(const vnPort* port, bool flag) { mEntries.push_back({port, true, flag}); }
    // An output that carries a pure virtual bus (with the engine's flag): kind OUTPUT, not a non-virtual
    // bus; the kind PURE_VIRTUAL_OUTPUT tells it from a non-bus output.
    void initPureVirtualBusOutput(const vnPort* port, bool flag) { mEntries.push_back({port, false, flag, PURE_VIRTUAL_OUTPUT}); }
    // An input port that takes a non-virtual bus, a pure virtual bus, a port (of either side) that
    // carries no bus, and a port at a bus-type transition (with the engine's flag).
    void initializeInputPortAsNonVirtualBus(const vnPort* port) { mEntries.push_back({port, true, false, INPUT_NON_VIRTUAL_BUS}); }
    void initializeInputPortAsPureVirtualBus(const vnPort* port) { mEntries.push_back({port, false, false, INPUT_PURE_VIRTUAL_BUS}); }
    void initializePortAsNonBusSignal(const vnPort* port) { mEntries.push_back({port, false, false, NON_BUS_SIGNAL}); }
    void initializePortTransition(const vnPort* port, bool flag) { mEntries.push_back({port, false, flag, TRANSITION}); }
    // An output port that gives out a non-virtual bus (with the engine's flag).
    void initializeOutputPortAsNonVirtualBus(const vnPort* port, bool flag) { mEntries.push_back({port, true, flag, OUTPUT}); }
    // Every output port of a block whose outputs are non-virtual buses (the engine's flag clear).
    void initializeNVBOutputBlock(const VNBlock* block);
    const std::vector<Entry>& getEntries() const noexcept { return mEntries; }
    // Two ports that must end up with the same bus type (a port that carries another's signal on).
    void addEquivalentRelationship(const vnPort* a, const vnPort* b) { mEquivalent.emplace_back(a, b); }
    const std::vector<std::pair<const vnPort*, const vnPort*>>& getEquivalentRelationships() const noexcept
    {
        return mEquivalent;
    }

private:
    std::vector<Entry> mEntries;
    std::vector<std::pair<const vnPort*, const vnPort*>> mEquivalent;
};
