#pragma once
// Raising a fatal failure named by a message.

#include "buildinfo/vn_export.hpp"
#include "messages/BaseMsgID.hpp"

namespace vnu {

// Throws Korbelt::System::FatalException carrying the message; never returns.
[[noreturn]] VN_EXPORT void createAndThrowFatalException(const resource_core::BaseMsgID& message);

} // namespace vnu
