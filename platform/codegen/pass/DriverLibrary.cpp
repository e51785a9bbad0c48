#include "platform/codegen/pass/DriverLibrary.hpp"

#include "platform/codegen/pass/Driver.hpp"

#include <dlfcn.h>

#include <stdexcept>

namespace VNCG::Pass {

DriverLibrary::DriverLibrary(const std::string& path)
    : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)), entry_(nullptr)
{
    if (handle_ == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load pass driver " + path + ": " + (why ? why : "unknown error"));
    }
    void* entry = dlsym(handle_, entryName);
    if (entry == nullptr) {
        throw std::runtime_error("pass driver " + path + " has no entry " + entryName);
    }
    entry_ = reinterpret_cast<void (*)()>(entry);
    entry_();
}

void DriverLibrary::callEntry() const
{
    entry_();
}

void* DriverLibrary::symbol(const std::string& name) const
{
    return dlsym(handle_, name.c_str());
}

AbstractDriverFactory* DriverLibrary::factory()
{
    return Driver::getFactory();
}

} // namespace VNCG::Pass
