#pragma once
// The installation root: the directory that holds lib/ (and bin/, resources/). In the build tree that
// is the build directory.

#include <string>

namespace fl::filesystem {

// The root above the directory of the runtime library itself; empty when it cannot be found.
std::u16string get_install_path();

} // namespace fl::filesystem
