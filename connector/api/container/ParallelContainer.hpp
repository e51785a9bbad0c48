#pragma once
// A message that carries an ordered list of other messages, for a provider that serves them side by side.
// The container owns the messages and destroys them with itself; it never looks inside them, so a
// list may hold empty pointers.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "platform/connector/Message.hpp"

#include <memory>
#include <vector>

namespace connector::container {

class VN_EXPORT ParallelContainerServiceProvider;

class VN_EXPORT ParallelContainer : public MessageAPI<ParallelContainer, ParallelContainerServiceProvider> {
public:
    // Takes over the list, in its order; the caller's list is left empty.
    explicit ParallelContainer(std::vector<std::unique_ptr<Message>>&& messages);
    ParallelContainer(const ParallelContainer&) = delete;
    ParallelContainer& operator=(const ParallelContainer&) = delete;
    ~ParallelContainer() override;

    std::vector<std::unique_ptr<Message>> messages;
};

} // namespace connector::container
