#include "connector/api/hitchhiker/HitchhikerService.hpp"

namespace connector::hitchhiker::v1 {

HitchhikerService::~HitchhikerService() = default;

} // namespace connector::hitchhiker::v1
