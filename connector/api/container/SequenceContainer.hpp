#pragma once
// A message that carries an ordered list of other messages, for a provider that serves them one after another.
// The container owns the messages and destroys them with itself; it never looks inside them, so a
// list may hold empty pointers.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "platform/connector/Message.hpp"

#include <memory>
#include <vector>

namespace connector::container {

class VN_EXPORT SequenceContainerServiceProvider;

class VN_EXPORT SequenceContainer : public MessageAPI<SequenceContainer, SequenceContainerServiceProvider> {
public:
    // Takes over the list, in its order; the caller's list is left empty.
    explicit SequenceContainer(std::vector<std::unique_ptr<Message>>&& messages);
    SequenceContainer(const SequenceContainer&) = delete;
    SequenceContainer& operator=(const SequenceContainer&) = delete;
    ~SequenceContainer() override;

    std::vector<std::unique_ptr<Message>> messages;
};

} // namespace connector::container
