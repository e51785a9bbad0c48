#pragma once
// The plug-in's driver factory and its entry. The code generator calls load_vncg_driver once it has
// loaded the plug-in; for every run it then asks the factory for the driver of the run's target.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/pass/AbstractDriverFactory.hpp"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace VNCG::Pass {

class DriverImplFactory final : public AbstractDriverFactory {
public:
    DriverImplFactory();
    // The target chosen by the environment's settings, first match: PLC code, translation for
    // design verification, code inspection, LLVM back end, accelerated simulation, embedded code.
    // The driver takes over the argument's pointer.
    std::unique_ptr<AbstractDriver> create(boost::shared_ptr<Env> env) override;
    ~DriverImplFactory() override;
};

} // namespace VNCG::Pass

// Registers the factory with the code generator on the first call; later calls do nothing.
extern "C" VN_EXPORT void load_vncg_driver();
