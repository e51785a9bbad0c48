#pragma once
// The unit-system database: named systems of units ("SI", "English", ...), each listing the unit
// expressions that belong to it. The database is fixed for the process and lists its systems in a
// fixed order; callers hold plain pointers to its systems.
//
// The keyword ALL_UNIT_SYSTEMS stands for every system where a list of system names is expected;
// it is compared by exact, case-sensitive equality.

#include "buildinfo/vn_export.hpp"

#include <set>
#include <string>
#include <vector>

namespace VNUnitSys {

class VN_EXPORT UnitSystem {
public:
    static const std::u16string ALL_UNIT_SYSTEMS;

    UnitSystem(std::u16string name, std::set<std::string> units);
    UnitSystem(const UnitSystem&) = delete;
    UnitSystem& operator=(const UnitSystem&) = delete;

    const std::u16string& getName() const noexcept { return mName; }
    // Whether the unit expression belongs to the system.
    bool hasUnit(const std::string& expression) const { return mUnits.count(expression) != 0; }

private:
    std::u16string mName;
    std::set<std::string> mUnits;
};

// The system of that name, or null. Each call counts one lookup.
VN_EXPORT const UnitSystem* GetUnitSystem(const std::u16string& name);
// Every system of the database, in the database's order.
VN_EXPORT std::vector<const UnitSystem*> GetAllUnitSystems();

// The number of GetUnitSystem calls since the last reset (what the tests read).
VN_EXPORT int getUnitSystemLookupCount() noexcept;
VN_EXPORT void resetUnitSystemLookupCount() noexcept;

} // namespace VNUnitSys
