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
#include <type_traits>
#include <utility>

namespace fl::except {

template <class Msg, class StdBase = std::exception>
    requires std::derived_from<Msg, resource_core::BaseMsgID>
class VN_EXPORT Exception : public StdBase, public virtual IUserException {
public:
    // A template, so that an explicit instantiation of a message without a default (the library
    // exceptions' own) does not instantiate it: some compilers ignore the constraint there.
    template <class M = Msg>
        requires std::default_initializable<M>
    Exception() : Exception(M())
    {
    }
    explicit Exception(const Msg& message) : Exception(message, describe(message)) {}
    // Builds the message from its arguments: Exception<Vantric::Libraries::MissingLibrary>(lib, path).
    template <class... A>
        requires(sizeof...(A) > 0) && std::constructible_from<Msg, A...> &&
                (!(sizeof...(A) == 1 && (std::same_as<std::remove_cvref_t<A>, Msg> && ...)))
    explicit Exception(A&&... arguments) : Exception(Msg(std::forward<A>(arguments)...))
    {
    }

    const char* what() const noexcept override { return mWhat.c_str(); }
    const resource_core::BaseMsgID& get_message_id() const noexcept override { return mMessage; }
    const Msg& message() const noexcept { return mMessage; }

private:
    Exception(const Msg& message, std::string text) : StdBase(standardBase(text)), mMessage(message), mWhat(std::move(text)) {}

    static std::string describe(const Msg& message)
    {
        return fl::i18n::to_string(fl::i18n::MessageCatalog::get_message(message));
    }
    // A standard base that keeps a text (std::runtime_error) gets the message's text too.
    static StdBase standardBase(const std::string& text)
    {
        if constexpr (std::is_constructible_v<StdBase, const std::string&>) {
            return StdBase(text);
        } else {
            return StdBase();
        }
    }

    Msg mMessage;
    std::string mWhat;
};

} // namespace fl::except
