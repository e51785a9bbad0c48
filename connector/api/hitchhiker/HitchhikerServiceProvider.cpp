#include "connector/api/hitchhiker/HitchhikerServiceProvider.hpp"

namespace connector::hitchhiker::v1 {

HitchhikerServiceProvider::~HitchhikerServiceProvider() = default;

} // namespace connector::hitchhiker::v1
