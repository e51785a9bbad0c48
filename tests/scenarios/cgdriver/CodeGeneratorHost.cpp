#include "tests/scenarios/cgdriver/CodeGeneratorHost.hpp"

#include "tests/support/BuildFolders.hpp"

#include <boost/make_shared.hpp>

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace cgscenario {

std::string pluginPath()
{
    return vntest::binaryDir() + "/lib/libcgdriver.so";
}

std::string sourceFile(const std::string& relative)
{
    return vntest::sourceDir() + "/tests/scenarios/cgdriver/" + relative;
}

VNCG::Pass::DriverLibrary& plugin()
{
    static VNCG::Pass::DriverLibrary library(pluginPath());
    return library;
}

boost::shared_ptr<VNCG::Pass::Env> makeEnv()
{
    return boost::make_shared<VNCG::Pass::Env>();
}

std::unique_ptr<VNCG::Pass::AbstractDriver> createDriver(const boost::shared_ptr<VNCG::Pass::Env>& env)
{
    plugin();
    VNCG::Pass::AbstractDriverFactory* factory = VNCG::Pass::DriverLibrary::factory();
    if (factory == nullptr) {
        throw std::runtime_error("the plug-in registered no factory");
    }
    return factory->create(env);
}

std::string className(const VNCG::Pass::AbstractDriver& driver)
{
    const char* mangled = typeid(driver).name();
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && text != nullptr ? text : mangled;
    std::free(text);
    return out;
}

} // namespace cgscenario
