#pragma once
// The container service's answer: groups of answer messages and, when the container failed as a
// whole, its fault. It is itself addressed to the container provider, so answers travel back
// through the same provider type.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/container/v1/GroupMap.hpp"
#include "platform/connector/common/v1/Fault.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <memory>
#include <string>

namespace connector::container::v1 {

class VN_EXPORT ContainerServiceProvider;

class VN_EXPORT ContainerResponse : public MessageAPI<ContainerResponse, ContainerServiceProvider>,
                                    public common::v1::Message {
public:
    // The map and the fault are taken over; the caller's map is left empty.
    ContainerResponse();
    explicit ContainerResponse(GroupMap&& messages);
    ContainerResponse(const std::string& id, GroupMap&& messages, std::unique_ptr<common::v1::Fault>&& fault);
    ContainerResponse(const ContainerResponse&) = delete;
    ContainerResponse& operator=(const ContainerResponse&) = delete;
    ~ContainerResponse() override;

    GroupMap messages;
    // Empty unless the response reports a fault.
    std::unique_ptr<common::v1::Fault> fault;
};

} // namespace connector::container::v1
