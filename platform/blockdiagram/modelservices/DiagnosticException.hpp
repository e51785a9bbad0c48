#pragma once
// A thrown diagnostic: the foundation exception (a user exception) that carries a diagnostic. Its
// message identifier and what() are those of the diagnostic's first item.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/dxruntime/foundation/IUserException.hpp"

#include <exception>
#include <string>

namespace vnsv::except {

class VN_EXPORT DiagnosticException : public std::exception, public virtual fl::except::IUserException {
public:
    explicit DiagnosticException(vnsvDiagnosticImpl diagnostic);
    ~DiagnosticException() override;

    const char* what() const noexcept override;
    // The first item's message; a diagnostic without items answers with an internal error.
    const resource_core::BaseMsgID& get_message_id() const noexcept override;
    const vnsvDiagnosticImpl& diagnostic() const noexcept { return mDiagnostic; }

private:
    vnsvDiagnosticImpl mDiagnostic;
    std::string mWhat;
};

} // namespace vnsv::except
