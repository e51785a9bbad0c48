#include "platform/blockdiagram/units/UnitTable.hpp"

#include "platform/blockdiagram/units/UnitSystem.hpp"

#include <algorithm>

namespace VNUnitSys {

namespace {
const std::string kNoExpression;
}

UnitTable::UnitTable()
{
    Unit empty;
    empty.quantity = "";
    empty.builtIn = true;
    mUnits.push_back(empty);
    mByExpression.emplace("", 0);
}

const UnitTable::Unit* UnitTable::getUnit(int id) const noexcept
{
    return isUnitIdValid(id) ? &mUnits[static_cast<std::size_t>(id)] : nullptr;
}

int UnitTable::addUnit(const std::string& expression, const std::string& quantity, double scale, double offset,
                       bool builtIn)
{
    Unit u{expression, quantity, scale, offset, builtIn, true};
    if (const int existing = getUnitId(expression); existing >= 0) {
        if (existing != 0) {
            mUnits[static_cast<std::size_t>(existing)] = u;
        }
        return existing;
    }
    mUnits.push_back(u);
    const int id = getNumUnits() - 1;
    mByExpression.emplace(expression, id);
    return id;
}

int UnitTable::addUnresolvedUnit(const std::string& expression)
{
    if (const int existing = getUnitId(expression); existing >= 0) {
        return existing;
    }
    Unit u;
    u.expression = expression;
    u.resolved = false;
    mUnits.push_back(u);
    const int id = getNumUnits() - 1;
    mByExpression.emplace(expression, id);
    return id;
}

int UnitTable::getUnitId(const std::string& expression) const noexcept
{
    const auto it = mByExpression.find(expression);
    return it == mByExpression.end() ? -1 : it->second;
}

void UnitTable::resolveUnresolvedUnits()
{
    ++mResolveCalls;
    for (Unit& u : mUnits) {
        if (u.resolved) {
            continue;
        }
        u.resolved = true;
        if (const auto it = mKnown.find(u.expression); it != mKnown.end()) {
            u.quantity = it->second.quantity;
            u.scale = it->second.scale;
            u.offset = it->second.offset;
        }
    }
}

void UnitTable::addKnownUnit(const std::string& expression, const std::string& quantity, double scale, double offset)
{
    mKnown[expression] = Unit{expression, quantity, scale, offset, false, true};
}

const std::string& UnitTable::getUnitSymbolExpr(int id) const noexcept
{
    const Unit* u = getUnit(id);
    return u == nullptr ? kNoExpression : u->expression;
}

int UnitTable::equivalentUnits(int a, int b) const noexcept
{
    if (const auto it = mExplicitCodes.find({std::min(a, b), std::max(a, b)}); it != mExplicitCodes.end()) {
        return it->second;
    }
    if (a == b) {
        return 0;
    }
    const Unit* x = getUnit(a);
    const Unit* y = getUnit(b);
    if (x == nullptr || y == nullptr || a == 0 || b == 0 || x->quantity.empty() || x->quantity != y->quantity) {
        return 1;
    }
    if (x->offset != y->offset) {
        return 6;
    }
    return x->scale == y->scale ? 0 : 4;
}

void UnitTable::setEquivalence(int a, int b, int code)
{
    mExplicitCodes[{std::min(a, b), std::max(a, b)}] = code;
}

bool UnitTable::isOnlyBuiltIn() const noexcept
{
    return std::all_of(mUnits.begin(), mUnits.end(), [](const Unit& u) { return u.builtIn; });
}

bool UnitTable::isUndefinedUnit(int id) const noexcept
{
    const Unit* u = getUnit(id);
    return u != nullptr && id != 0 && u->quantity.empty();
}

bool UnitTable::isUnitCompatibleWithUnitSystems(int id, const std::vector<const UnitSystem*>& systems) const
{
    ++mCompatibilityQueries;
    mLastSystems = systems;
    if (id == 0) {
        return true;
    }
    const std::string& expression = getUnitSymbolExpr(id);
    return std::any_of(systems.begin(), systems.end(),
                       [&](const UnitSystem* system) { return system != nullptr && system->hasUnit(expression); });
}

} // namespace VNUnitSys
