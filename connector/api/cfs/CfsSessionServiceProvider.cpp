#include "connector/api/cfs/CfsSessionServiceProvider.hpp"

namespace connector::cfs {

CfsSessionServiceProvider::CfsSessionServiceProvider() = default;

CfsSessionServiceProvider::~CfsSessionServiceProvider() = default;

} // namespace connector::cfs
