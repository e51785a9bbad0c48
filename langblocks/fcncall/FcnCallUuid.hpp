#pragma once
// Identities of function signatures and their arguments.

#include <string>

namespace vn::fcncall {
// A new random (version 4) UUID in its 36-character lowercase text form, from a freshly seeded
// generator.
std::string generateFcnCallUuid();
} // namespace vn::fcncall
