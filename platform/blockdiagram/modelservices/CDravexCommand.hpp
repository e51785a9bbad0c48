#pragma once
// A command of the model services: a body run so that what it raises comes back as a diagnostic
// instead of leaving the caller as an exception.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"

class VN_EXPORT CDravexCommand {
public:
    CDravexCommand() = default;
    virtual ~CDravexCommand();
    CDravexCommand(const CDravexCommand&) = delete;
    CDravexCommand& operator=(const CDravexCommand&) = delete;

    // Runs the body when canExecute answers true, then cleanup. With catchErrors, a foundation
    // exception that the body raises becomes the returned diagnostic (a thrown diagnostic a copy of
    // itself); without it, the exception passes to the caller. Null: the body returned, or did not run.
    // Exceptions that are not foundation exceptions always pass (after cleanup).
    vnsvDiagnosticImpl* execute(bool catchErrors);

protected:
    virtual bool canExecute() const = 0;
    virtual void cleanup() = 0;
    virtual void body() = 0;
};
