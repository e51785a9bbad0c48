/*
 * Keeps a process-wide table from a diagram's address to its shared System, and each System's
 * parameters by name. Lookup, attach and detach share one mutex, which guards the table but not
 * the parameters inside a System. A lookup hands out its own shared pointer, so a System outlives
 * its detach while a caller holds it.
 */
#include "platform/blockdiagram/datadict/vnidSystem.hpp"

#include "messages/FileStatics.hpp"

#include <map>
#include <mutex>

namespace vnid {

namespace {

std::mutex gMutex;

std::map<const VNRootBD*, std::shared_ptr<System>>& systems()
{
    static std::map<const VNRootBD*, std::shared_ptr<System>> table;
    return table;
}

} // namespace

const Parameter* ParameterTable::getParameter(const std::string& name) const
{
    auto it = mParameters.find(name);
    return it == mParameters.end() ? nullptr : &it->second;
}

void ParameterTable::setParameter(Parameter parameter)
{
    // The key is copied first because the parameter is then moved from; an entry of that name is
    // replaced.
    std::string name = parameter.name;
    mParameters.insert_or_assign(std::move(name), std::move(parameter));
}

void ParameterTable::removeParameter(const std::string& name)
{
    mParameters.erase(name);
}

std::shared_ptr<System> System::forDiagram(const VNRootBD* diagram)
{
    std::lock_guard lock(gMutex);
    auto it = systems().find(diagram);
    return it == systems().end() ? nullptr : it->second;
}

void System::attach(const VNRootBD* diagram, std::shared_ptr<System> system)
{
    std::lock_guard lock(gMutex);
    systems()[diagram] = std::move(system);
}

void System::detach(const VNRootBD* diagram)
{
    std::lock_guard lock(gMutex);
    systems().erase(diagram);
}

} // namespace vnid

VN_FILE_STATICS();
