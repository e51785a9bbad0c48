#pragma once
// The foundation exception that carries one message identifier: fl::except::Exception<Msg> is thrown
// where a message is raised directly instead of as a diagnostic. It holds its own copy of the message,
// answers what() with the message's catalogue text and is caught as IUserException, IMsgIDException
// or IException, and as the standard base it is given.

#include "buildinfo/vn_export.hpp"
#include "messages/BaseMsgID.hpp"
#include "platform/dxruntime/foundation/IUserException.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <concepts>
#include <exception>
#include <string>
#include <utility>

namespace fl::except {

template <class Msg, class StdBase = std::exception>
    requires std::derived_from<Msg, resource_core::BaseMsgID>
class VN_EXPORT Exception : public StdBase, public virtual IUserException {
public:
    Exception()
        requires std::default_initializable<Msg>
        : Exception(Msg())
    {
    }
    explicit Exception(const Msg& message) : mMessage(message), mWhat(describe(mMessage)) {}
    // Builds the message from its arguments: Exception<Vantric::Libraries::MissingLibrary>(lib, path).
    template <class... A>
        requires(sizeof...(A) > 0) && std::constructible_from<Msg, A...>
    explicit Exception(A&&... arguments)
        : mMessage(std::forward<A>(arguments)...), mWhat(describe(mMessage))
    {
    }

    const char* what() const noexcept override { return mWhat.c_str(); }
    const resource_core::BaseMsgID& get_message_id() const noexcept override { return mMessage; }
    const Msg& message() const noexcept { return mMessage; }

private:
    static std::string describe(const Msg& message)
    {
        return fl::i18n::to_string(fl::i18n::MessageCatalog::get_message(message));
    }

    Msg mMessage;
    std::string mWhat;
};

} // namespace fl::except
