#pragma once
// A message addressed to providers of type P. The provider's generic entry finds this base by a
// dynamic cast and hands the message to its deliver, which knows the message's own type.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector {

template <class P>
class VN_EXPORT ServiceMessage : public Message {
public:
    virtual Future<std::unique_ptr<Message>> deliver(std::shared_ptr<P> provider, std::unique_ptr<Message>&& message,
                                                     Address&& address, std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector
