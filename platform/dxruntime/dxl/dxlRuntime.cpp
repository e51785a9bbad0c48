#include "platform/dxruntime/dxl/dxlRuntime.hpp"

#include "platform/dxruntime/dxl/RuntimeRecord.hpp"

#include <mutex>
#include <stdexcept>

namespace {

struct Hook {
    std::mutex mutex;
    std::function<void(std::string_view)> function;
};

Hook& hook()
{
    static Hook* h = new Hook;
    return *h;
}

void runHook(std::string_view call)
{
    std::function<void(std::string_view)> function;
    {
        Hook& h = hook();
        std::lock_guard lock(h.mutex);
        function = h.function;
    }
    if (function) {
        function(call);
    }
}

} // namespace

void dxlSetupRuntimeEnvironment()
{
    dxl::RuntimeRecord::setupRuntimeEnvironment();
    runHook("dxlSetupRuntimeEnvironment");
}

void dxlSetDvmState(int state, std::shared_ptr<services::config::JavaVMConfig> config)
{
    dxl::RuntimeRecord::setDvmState(state, config != nullptr);
    runHook("dxlSetDvmState");
}

bool dxlInitializeApplicationImpl(const std::vector<std::u16string>& options)
{
    dxl::RuntimeRecord::initializeApplication(options);
    runHook("dxlInitializeApplicationImpl");
    return true;
}

int dxlRunMain(dxlMainFunction main, int argc, const char** argv)
{
    if (main == nullptr) {
        throw std::invalid_argument("dxlRunMain: no main function");
    }
    if (argv == nullptr && argc > 0) {
        throw std::invalid_argument("dxlRunMain: no arguments for the main function");
    }
    dxl::RuntimeRecord::runMain(argc, argv);
    runHook("dxlRunMain");
    return main(argc, argv);
}

namespace dxl {

void setCallHook(std::function<void(std::string_view call)> function)
{
    Hook& h = hook();
    std::lock_guard lock(h.mutex);
    h.function = std::move(function);
}

} // namespace dxl
