#pragma once
// The unit table of a block diagram. Id 0 is the empty (default) unit. A unit has a symbol
// expression ("m", "km/h") and, once defined, a quantity it measures with a scale and an offset
// against that quantity's reference unit. Two units relate by an equivalence code:
//   0  equivalent (the same unit, or the same quantity with the same scale and offset)
//   4  the same quantity at another scale (convertible by a factor)
//   6  the same quantity with another offset (convertible by a factor and an offset)
//   1  incompatible (another quantity, or a unit without a quantity)
// and a pair may be given another code explicitly (for example 7). Units named by expression only
// start unresolved; resolveUnresolvedUnits gives each the definition that the table's catalogue of
// known units holds for its expression.

#include "buildinfo/vn_export.hpp"
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VNUnitSys {

class UnitSystem;

class VN_EXPORT UnitTable {
public:
    struct Unit {
        std::string expression;
        std::string quantity; // empty: not defined
        double scale = 1.0;
        double offset = 0.0;
        bool builtIn = false;
        bool resolved = true;
    };

    UnitTable(); // the empty unit, id 0
    UnitTable(const UnitTable&) = delete;
    UnitTable& operator=(const UnitTable&) = delete;

    int getNumUnits() const noexcept { return static_cast<int>(mUnits.size()); }
    bool isUnitIdValid(int id) const noexcept { return id >= 0 && id < getNumUnits(); }
    const Unit* getUnit(int id) const noexcept;

    // Defines a unit of a quantity; a known expression answers its id (and defines it if it was not).
    int addUnit(const std::string& expression, const std::string& quantity, double scale = 1.0, double offset = 0.0,
                bool builtIn = false);
    // A unit named by expression only; it stays unresolved until resolveUnresolvedUnits.
    int addUnresolvedUnit(const std::string& expression);
    // The id of an expression, or -1.
    int getUnitId(const std::string& expression) const noexcept;

    // Teaches the table how to resolve an expression (no entry is made).
    void addKnownUnit(const std::string& expression, const std::string& quantity, double scale = 1.0,
                      double offset = 0.0);
    // Every unresolved unit takes the definition the known units give for its expression and counts as
    // resolved; one the catalogue does not know stays undefined. Each call counts.
    void resolveUnresolvedUnits();
    int numResolveCalls() const noexcept { return mResolveCalls; }

    // The symbol expression; empty for an id without an entry.
    const std::string& getUnitSymbolExpr(int id) const noexcept;
    // The expression the user wrote for the unit (the symbol expression in this table).
    const std::string& getUserSpecifiedUnitExpr(int id) const noexcept { return getUnitSymbolExpr(id); }

    int equivalentUnits(int a, int b) const noexcept;
    void setEquivalence(int a, int b, int code);

    // True when the table holds nothing but built-in units.
    bool isOnlyBuiltIn() const noexcept;
    bool isInUse() const noexcept { return mInUse; }
    void setInUse(bool inUse) noexcept { mInUse = inUse; }
    // A unit that no quantity defines (the empty unit is defined).
    bool isUndefinedUnit(int id) const noexcept;

    // Whether the unit may be used under the systems: the empty unit always, any other when one of
    // the systems lists its expression (none for an empty list). Each call is kept: its count and
    // the systems of the last one.
    bool isUnitCompatibleWithUnitSystems(int id, const std::vector<const UnitSystem*>& systems) const;
    int numCompatibilityQueries() const noexcept { return mCompatibilityQueries; }
    const std::vector<const UnitSystem*>& lastCompatibilitySystems() const noexcept { return mLastSystems; }

private:
    std::vector<Unit> mUnits;
    std::unordered_map<std::string, int> mByExpression;
    std::unordered_map<std::string, Unit> mKnown;
    std::map<std::pair<int, int>, int> mExplicitCodes;
    int mResolveCalls = 0;
    bool mInUse = false;
    mutable int mCompatibilityQueries = 0;
    mutable std::vector<const UnitSystem*> mLastSystems;
};

} // namespace VNUnitSys
