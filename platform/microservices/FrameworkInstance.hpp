#pragma once
// The process's framework, as the desktop keeps it: none until the desktop (or a test, standing in
// for it) creates one; the connector finds it here.

#include "platform/microservices/Framework.hpp"

#include <memory>

namespace foundation::cppmicroservices {

// The process's framework; empty when there is none.
std::shared_ptr<us::Framework> getFramework();

// Makes a new framework the process's one (the previous one goes when its last holder lets go).
std::shared_ptr<us::Framework> createFramework();

// The process has no framework any more.
void releaseFramework();

} // namespace foundation::cppmicroservices
