#include "connector/api/information/v1/GetUserHomeDir.hpp"

#include "connector/api/information/v1/InformationServiceProvider.hpp"

#include <utility>

namespace connector::information::v1 {

GetUserHomeDir::GetUserHomeDir()
    : common::v1::Message(common::v1::Version())
{
}

GetUserHomeDir::~GetUserHomeDir() = default;

} // namespace connector::information::v1
