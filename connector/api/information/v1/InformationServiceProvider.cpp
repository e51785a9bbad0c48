#include "connector/api/information/v1/InformationServiceProvider.hpp"

namespace connector::information::v1 {

InformationServiceProvider::InformationServiceProvider() = default;

InformationServiceProvider::~InformationServiceProvider() = default;

} // namespace connector::information::v1
