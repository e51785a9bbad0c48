#pragma once
// The queue of messages that wait, under a text, for a later answer to ride along with.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace connector::hitchhiker::v1 {

class VN_EXPORT HitchhikerService {
public:
    virtual ~HitchhikerService() = 0;

    virtual void enqueue(const std::string& text, std::unique_ptr<connector::Message>&& message) = 0;
    virtual std::vector<std::unique_ptr<connector::Message>> takeQueued(const std::string& text) = 0;
    virtual std::size_t queuedCount(const std::string& text) const = 0;
};

} // namespace connector::hitchhiker::v1
