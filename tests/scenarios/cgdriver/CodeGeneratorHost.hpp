#pragma once
// Plays the code generator for the pass-driver plug-in: loads libcgdriver.so by name from the build
// tree (once per process, as the code generator does), and creates drivers for scripted runs.

#include "platform/codegen/pass/AbstractDriver.hpp"
#include "platform/codegen/pass/AbstractDriverFactory.hpp"
#include "platform/codegen/pass/DriverLibrary.hpp"
#include "platform/codegen/pass/Env.hpp"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace cgscenario {

// The plug-in, loaded on first use.
VNCG::Pass::DriverLibrary& plugin();
std::string pluginPath();
// The file below tests/scenarios/cgdriver/ in the source tree.
std::string sourceFile(const std::string& relative);

boost::shared_ptr<VNCG::Pass::Env> makeEnv();
std::unique_ptr<VNCG::Pass::AbstractDriver> createDriver(const boost::shared_ptr<VNCG::Pass::Env>& env);
// The driver's class, demangled ("VNCG::Pass::dptDriverImpl").
std::string className(const VNCG::Pass::AbstractDriver& driver);

} // namespace cgscenario
