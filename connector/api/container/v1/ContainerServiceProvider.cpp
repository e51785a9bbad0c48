#include "connector/api/container/v1/ContainerServiceProvider.hpp"

#include <stdexcept>

namespace connector::container::v1 {

ContainerServiceProvider::ContainerServiceProvider() = default;

ContainerServiceProvider::~ContainerServiceProvider() = default;

Future<std::unique_ptr<Message>> ContainerServiceProvider::handle(std::unique_ptr<ContainerRequest>&&, Address&&,
                                                                  std::shared_ptr<Context>&&)
{
    return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("ContainerRequest handler not implemented."));
}

Future<std::unique_ptr<Message>> ContainerServiceProvider::handle(std::unique_ptr<ContainerResponse>&&, Address&&,
                                                                  std::shared_ptr<Context>&&)
{
    return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("ContainerResponse handler not implemented."));
}

} // namespace connector::container::v1
