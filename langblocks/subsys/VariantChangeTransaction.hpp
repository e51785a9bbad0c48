#pragma once
// The variant-change transaction: every change of a variant subsystem's active choice is collected
// while a scope is open, and the engine's connectivity is told about the changes once the outermost
// scope closes, so that a choice switched back and forth within one operation costs nothing.
//
// State is process-wide and unguarded (all variant work runs on the engine's thread): a nesting
// counter and, ordered by subsystem handle, the active choice's handle before the first change and
// the latest one.

#include "buildinfo/vn_export.hpp"

#include <map>
#include <utility>

class VN_EXPORT VariantChangeTransaction {
public:
    // Opens a scope.
    VariantChangeTransaction() noexcept;
    // Closes it; closing the outermost one announces and forgets the collected changes. A failing
    // announcement ends the process (it runs in a destructor).
    ~VariantChangeTransaction();
    VariantChangeTransaction(const VariantChangeTransaction&) = delete;
    VariantChangeTransaction& operator=(const VariantChangeTransaction&) = delete;

    // Records that the subsystem's active choice became `latest`: a subsystem already in the map
    // keeps the handle it had before its first change. Handles are -1.0 for none.
    static void recordChange(double subsystem, double before, double latest);

    // The state, for tests.
    static int getCounter() noexcept;
    static const std::map<double, std::pair<double, double>>& getPendingChanges() noexcept;

private:
    static void flush() noexcept;
};
