#include "platform/dxruntime/dxo/omCallMethod.hpp"

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

std::mutex gMutex;

std::map<std::pair<std::string, std::string>, interp::NamedFunction>& methods()
{
    static std::map<std::pair<std::string, std::string>, interp::NamedFunction> table;
    return table;
}

} // namespace

void omCallMethod(const char* className, const char* method, int nlhs, dxArray** plhs, int nrhs,
                  const dxArray* const* prhs)
{
    const std::pair<std::string, std::string> key{className == nullptr ? "" : className, method == nullptr ? "" : method};
    interp::NamedFunction fn;
    {
        std::lock_guard lock(gMutex);
        const auto it = methods().find(key);
        if (it == methods().end()) {
            throw std::invalid_argument("no class method " + key.first + "." + key.second);
        }
        fn = it->second;
    }
    fn(nlhs, plhs, nrhs, prhs);
}

namespace dxo {

void registerClassMethod(const std::string& className, const std::string& method, interp::NamedFunction fn)
{
    std::lock_guard lock(gMutex);
    methods()[{className, method}] = std::move(fn);
}

void unregisterClassMethod(const std::string& className, const std::string& method)
{
    std::lock_guard lock(gMutex);
    methods().erase({className, method});
}

} // namespace dxo
