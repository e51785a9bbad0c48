#include "platform/blockdiagram/modelutil/vnuFatalException.hpp"

#include "platform/dxruntime/foundation/FatalException.hpp"

namespace vnu {

void createAndThrowFatalException(const resource_core::BaseMsgID& message)
{
    throw Korbelt::System::FatalException(message);
}

} // namespace vnu
