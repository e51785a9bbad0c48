#pragma once
// Asks the hitchhiker service to queue a message under a text. The message may be empty.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/hitchhiker/HitchhikerServiceProvider.hpp"
#include "platform/connector/Message.hpp"

#include <memory>
#include <string>

namespace connector::hitchhiker::v1 {

class VN_EXPORT QueueHitchhiker : public connector::MessageAPI<QueueHitchhiker, HitchhikerServiceProvider> {
public:
    QueueHitchhiker(const std::string& text, std::unique_ptr<connector::Message>&& message);
    ~QueueHitchhiker() override;

    std::string text;
    std::unique_ptr<connector::Message> message;
};

} // namespace connector::hitchhiker::v1
