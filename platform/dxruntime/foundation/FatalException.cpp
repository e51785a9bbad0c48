#include "platform/dxruntime/foundation/FatalException.hpp"

#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace Korbelt::System {

namespace {

std::string describeCode(int code)
{
    switch (code) {
    case -1:
        return "FatalException(assert)";
    case 0:
        return "FatalException(unknown)";
    default:
        return "FatalException";
    }
}

} // namespace

FatalException::FatalException(int code) : mCode(code), mWhat(describeCode(code)) {}

FatalException::FatalException(const resource_core::BaseMsgID& message)
    : mCode(1), mMessage(std::make_shared<const resource_core::BaseMsgID>(message)),
      mWhat(fl::i18n::to_string(fl::i18n::MessageCatalog::get_message(message)))
{
}

FatalException::~FatalException() = default;

const char* FatalException::what() const noexcept
{
    return mWhat.c_str();
}

} // namespace Korbelt::System
