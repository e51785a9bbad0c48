#include "connector/api/hitchhiker/QueueHitchhiker.hpp"

#include <utility>

namespace connector::hitchhiker::v1 {

QueueHitchhiker::QueueHitchhiker(const std::string& text, std::unique_ptr<connector::Message>&& message)
    : text(text), message(std::move(message))
{
}

QueueHitchhiker::~QueueHitchhiker() = default;

} // namespace connector::hitchhiker::v1
