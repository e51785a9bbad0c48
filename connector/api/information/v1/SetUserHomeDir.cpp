#include "connector/api/information/v1/SetUserHomeDir.hpp"

#include "connector/api/information/v1/InformationServiceProvider.hpp"

#include <utility>

namespace connector::information::v1 {

SetUserHomeDir::SetUserHomeDir(const std::u16string& homeDir)
    : common::v1::Message(common::v1::Version()), homeDir(homeDir)
{
}

SetUserHomeDir::~SetUserHomeDir() = default;

} // namespace connector::information::v1
