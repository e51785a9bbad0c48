#include "connector/api/cfs/CfsSession.hpp"

namespace connector::cfs {

CfsSession::CfsSession() = default;

CfsSession::~CfsSession() = default;

} // namespace connector::cfs
