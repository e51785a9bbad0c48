#pragma once
// A request that carries groups of other messages to the container service. It owns the messages and
// destroys them with itself; it never looks inside them.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/container/v1/GroupMap.hpp"
#include "platform/connector/common/v1/ComputeToken.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::container::v1 {

class VN_EXPORT ContainerServiceProvider;

class VN_EXPORT ContainerRequest : public MessageAPI<ContainerRequest, ContainerServiceProvider>,
                                   public common::v1::Message {
public:
    // The maps are taken over and the caller's map is left empty; the token is copied and the
    // caller's token keeps its value.
    ContainerRequest();
    explicit ContainerRequest(GroupMap&& messages);
    ContainerRequest(common::v1::ComputeToken&& token, GroupMap&& messages);
    ContainerRequest(const std::string& id, common::v1::ComputeToken&& token, GroupMap&& messages);
    ContainerRequest(const ContainerRequest&) = delete;
    ContainerRequest& operator=(const ContainerRequest&) = delete;
    ~ContainerRequest() override;

    common::v1::ComputeToken computeToken;
    GroupMap messages;
};

} // namespace connector::container::v1
