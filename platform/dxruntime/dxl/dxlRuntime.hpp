#pragma once
// Start of the Dravex application runtime as a launcher drives it: set up the process environment,
// choose the virtual machine's state, initialise the application with its start-up options, then
// let the runtime call the launcher's main function.
//
// The stand-in starts nothing; it records what it was asked (dxl::RuntimeRecord) and calls the main
// function on the calling thread.

#include "platform/dxruntime/services/config/JavaVMConfig.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using dxlMainFunction = int (*)(int argc, const char** argv);

void dxlSetupRuntimeEnvironment();
void dxlSetDvmState(int state, std::shared_ptr<services::config::JavaVMConfig> config);
// The application's start-up options, one UTF-16 string each. True when the application is initialised.
bool dxlInitializeApplicationImpl(const std::vector<std::u16string>& options);
// Calls `main` with argc and argv on the calling thread and returns its result.
int dxlRunMain(dxlMainFunction main, int argc, const char** argv);

namespace dxl {

// For tests: a function that each runtime call above runs once it has recorded itself, with the
// call's name ("dxlSetupRuntimeEnvironment", ...). It may throw, as a failing runtime would, to stop
// the call there. An empty function removes it.
void setCallHook(std::function<void(std::string_view call)> hook);

} // namespace dxl
