#include "connector/api/shadowfiles/LoadClientTypeFileResponse.hpp"

namespace connector::shadow_files::v1 {

LoadClientTypeFileResponse::LoadClientTypeFileResponse(bool result) : result(result) {}

LoadClientTypeFileResponse::~LoadClientTypeFileResponse() = default;

} // namespace connector::shadow_files::v1
