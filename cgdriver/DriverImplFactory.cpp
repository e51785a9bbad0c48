/*
 * Registers a single factory with the code generator and, for a given environment, builds the
 * driver of the first target whose test holds. The tests read the environment through a plain
 * pointer, and ownership moves into the driver only once the choice is made.
 */
#include "cgdriver/DriverImplFactory.hpp"

#include "cgdriver/ContextSettings.hpp"
#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/accelDriverImpl.hpp"
#include "cgdriver/dptDriverImpl.hpp"
#include "cgdriver/llvmDriverImpl.hpp"
#include "cgdriver/plcDriverImpl.hpp"
#include "cgdriver/vnciDriverImpl.hpp"
#include "cgdriver/vnprvDriverImpl.hpp"
#include "messages/FileStatics.hpp"
#include "platform/codegen/pass/Driver.hpp"
#include "platform/codegen/pass/Env.hpp"

#include <stdexcept>

namespace VNCG::Pass {

namespace {

// The code generator calls the entry from one thread at a time.
bool registered = false;

template <class Target>
std::unique_ptr<AbstractDriver> make(boost::shared_ptr<Env>& env)
{
    // The allocation comes first: if it fails, the caller's argument keeps its pointer.
    return std::unique_ptr<AbstractDriver>(new Target(std::move(env)));
}

} // namespace

DriverImplFactory::DriverImplFactory() = default;
DriverImplFactory::~DriverImplFactory() = default;

std::unique_ptr<AbstractDriver> DriverImplFactory::create(boost::shared_ptr<Env> env)
{
    Env* e = env.get();
    if (e == nullptr) {
        throw std::invalid_argument("a pass driver needs a code-generation environment");
    }
    // The order decides when several settings hold: with both the LLVM and the accelerator bit
    // set, the LLVM driver is made, because its test comes first.
    if (codingPLCCodegen(e)) {
        return make<plcDriverImpl>(env);
    }
    if (xlateMode(e)) {
        return make<vnprvDriverImpl>(env);
    }
    if (ContextSettings::isVnciMode(e)) {
        return make<vnciDriverImpl>(env);
    }
    if (ContextSettings::isLlvmBackEnd(e)) {
        return make<llvmDriverImpl>(env);
    }
    if (ContextSettings::isAccelTarget(e)) {
        return make<accelDriverImpl>(env);
    }
    // No test guards this one, so an environment that matches no other target still gets a driver.
    return make<dptDriverImpl>(env);
}

} // namespace VNCG::Pass

extern "C" void load_vncg_driver()
{
    if (VNCG::Pass::registered) {
        return;
    }
    // Static because setFactory is given its address, which has to stay valid after this function
    // returns.
    static VNCG::Pass::DriverImplFactory factory;
    VNCG::Pass::Driver::setFactory(&factory);
    // Set last, so a registration that ends in an exception is tried again by the next call.
    VNCG::Pass::registered = true;
}

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
