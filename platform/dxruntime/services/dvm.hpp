#pragma once
// The engine's virtual machines as the desktop's application services hand them out: the process's
// session (which tells whether an engine runs in this process and gives its handle) and the factory
// of the local engine. Both are scripted: a process has no session until one is installed (by the
// desktop, or by a test standing in for it), and the factory hands out the engine installed last.

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace dvm {

// An engine of the desktop; only its identity matters to the callers here.
class DVM {
public:
    explicit DVM(std::string name = "local");
    DVM(const DVM&) = delete;
    DVM& operator=(const DVM&) = delete;
    virtual ~DVM();

    const std::string& name() const noexcept { return engineName; }

private:
    std::string engineName;
};

class ProcessSession {
public:
    // Handle of the engine session; empty when the session has none.
    using Handle = std::shared_ptr<const void>;

    ProcessSession(bool active, Handle handle);
    ProcessSession(const ProcessSession&) = delete;
    ProcessSession& operator=(const ProcessSession&) = delete;
    virtual ~ProcessSession();

    // The process's session; null while there is none.
    static std::shared_ptr<ProcessSession> session();
    // Installs (or, with null, removes) the process's session.
    static void setSession(std::shared_ptr<ProcessSession> session);

    // Whether the session runs an engine.
    virtual bool isActive() const;
    // The handle of the session's engine.
    virtual Handle handle() const;

private:
    bool active;
    Handle engineHandle;
};

class Factory {
public:
    // The engine of this process: the one installed last, else one made on first use and kept.
    static boost::shared_ptr<DVM> getCurrentLocalDVM();
    // Installs the engine that getCurrentLocalDVM hands out (null: back to the default one).
    static void setCurrentLocalDVM(boost::shared_ptr<DVM> engine);
};

} // namespace dvm
