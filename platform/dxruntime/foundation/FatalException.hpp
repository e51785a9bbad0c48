#pragma once
// The runtime's fatal exception. It is not a foundation exception (fl::except::IException): code that
// turns foundation exceptions into diagnostics lets it pass on, and only the outermost handler stops
// it. It carries either the code delivered by a signal guard's jump point or a message identifier.

#include "buildinfo/vn_export.hpp"
#include "messages/BaseMsgID.hpp"

#include <exception>
#include <memory>
#include <string>

namespace Korbelt::System {

class VN_EXPORT FatalException : public std::exception {
public:
    // -1 describes itself as "FatalException(assert)", 0 as "FatalException(unknown)", any other code
    // as "FatalException".
    explicit FatalException(int code);
    // A fatal failure named by a message; what() is the message's catalogue text.
    explicit FatalException(const resource_core::BaseMsgID& message);
    ~FatalException() override;

    const char* what() const noexcept override;
    int code() const noexcept { return mCode; }
    // The message it was raised with, or null.
    const resource_core::BaseMsgID* message() const noexcept { return mMessage.get(); }

private:
    int mCode;
    std::shared_ptr<const resource_core::BaseMsgID> mMessage;
    std::string mWhat;
};

} // namespace Korbelt::System
