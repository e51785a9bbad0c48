/*
 * Defines the pure virtual destructor, which derived destructors still call.
 */
#include "connector/api/file/FileServiceProvider.hpp"

namespace connector::file::v1 {

FileServiceProvider::~FileServiceProvider() = default;

} // namespace connector::file::v1
