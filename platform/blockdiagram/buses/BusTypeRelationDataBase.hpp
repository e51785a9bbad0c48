#pragma once
// The engine's record of how the ports of a compiled diagram relate by bus type: each port that
// takes part is entered as a non-bus signal or as a non-virtual bus output (with the engine's
// flag).

#include "buildinfo/vn_export.hpp"

#include <vector>

class vnPort;

class VN_EXPORT BusTypeRelationDataBase {
public:
    struct Entry {
        const vnPort* port = nullptr;
        bool nonVirtualBus = false;
        bool flag = false;
    };

    void initNonBusSignal(const vnPort* port) { mEntries.push_back({port, false, false}); }
    void initNonVirtualBusOutput(const vnPort* port, bool flag) { mEntries.push_back({port, true, flag}); }
    const std::vector<Entry>& getEntries() const noexcept { return mEntries; }

private:
    std::vector<Entry> mEntries;
};
