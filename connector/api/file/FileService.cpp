/*
 * Defines the pure virtual destructor, which derived destructors still call.
 */
#include "connector/api/file/FileService.hpp"

namespace connector::file::v1 {

FileService::~FileService() = default;

} // namespace connector::file::v1
