#include "platform/blockdiagram/units/UnitSystem.hpp"

#include <array>
#include <memory>

namespace VNUnitSys {

const std::u16string UnitSystem::ALL_UNIT_SYSTEMS = u"all";

UnitSystem::UnitSystem(std::u16string name, std::set<std::string> units)
    : mName(std::move(name)),
      mUnits(std::move(units))
{
}

namespace {

int gLookups = 0;

// The database, made on first use and kept for the process.
const std::vector<std::unique_ptr<UnitSystem>>& database()
{
    static const std::vector<std::unique_ptr<UnitSystem>> systems = [] {
        std::vector<std::unique_ptr<UnitSystem>> v;
        v.push_back(std::make_unique<UnitSystem>(
            u"SI", std::set<std::string>{"m", "kg", "s", "A", "K", "mol", "cd", "N", "J", "W", "Pa", "V", "Hz"}));
        v.push_back(std::make_unique<UnitSystem>(
            u"SI (extended)", std::set<std::string>{"m", "kg", "s", "A", "K", "mol", "cd", "N", "J", "W", "Pa", "V",
                                                    "Hz", "km", "km/h", "min", "h", "degC", "L"}));
        v.push_back(std::make_unique<UnitSystem>(
            u"English", std::set<std::string>{"ft", "in", "mi", "lbm", "lbf", "s", "degF", "mph", "gal"}));
        v.push_back(std::make_unique<UnitSystem>(u"CGS", std::set<std::string>{"cm", "g", "s", "dyn", "erg", "K"}));
        return v;
    }();
    return systems;
}

} // namespace

const UnitSystem* GetUnitSystem(const std::u16string& name)
{
    ++gLookups;
    for (const auto& system : database()) {
        if (system->getName() == name) {
            return system.get();
        }
    }
    return nullptr;
}

std::vector<const UnitSystem*> GetAllUnitSystems()
{
    std::vector<const UnitSystem*> all;
    for (const auto& system : database()) {
        all.push_back(system.get());
    }
    return all;
}

int getUnitSystemLookupCount() noexcept
{
    return gLookups;
}

void resetUnitSystemLookupCount() noexcept
{
    gLookups = 0;
}

} // namespace VNUnitSys
