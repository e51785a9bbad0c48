#include "platform/dxruntime/services/dvm.hpp"

#include <boost/make_shared.hpp>

#include <mutex>
#include <utility>

namespace dvm {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<ProcessSession> session;
    boost::shared_ptr<DVM> engine;
    boost::shared_ptr<DVM> defaultEngine;
};

Installed& installed()
{
    static Installed instance;
    return instance;
}

} // namespace

DVM::DVM(std::string name) : engineName(std::move(name)) {}

DVM::~DVM() = default;

ProcessSession::ProcessSession(bool isActive, Handle handle) : active(isActive), engineHandle(std::move(handle)) {}

ProcessSession::~ProcessSession() = default;

std::shared_ptr<ProcessSession> ProcessSession::session()
{
    Installed& state = installed();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.session;
}

void ProcessSession::setSession(std::shared_ptr<ProcessSession> session)
{
    Installed& state = installed();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.session = std::move(session);
}

bool ProcessSession::isActive() const
{
    return active;
}

ProcessSession::Handle ProcessSession::handle() const
{
    return engineHandle;
}

boost::shared_ptr<DVM> Factory::getCurrentLocalDVM()
{
    Installed& state = installed();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.engine) {
        return state.engine;
    }
    if (!state.defaultEngine) {
        state.defaultEngine = boost::make_shared<DVM>("local");
    }
    return state.defaultEngine;
}

void Factory::setCurrentLocalDVM(boost::shared_ptr<DVM> engine)
{
    Installed& state = installed();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.engine = std::move(engine);
}

} // namespace dvm
