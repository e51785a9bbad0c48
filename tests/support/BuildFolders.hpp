#pragma once
// The build and source trees of this test program, recorded when it was built, so that it runs the
// same from ctest and started by hand from any folder. VN_BINARY_DIR and VN_SOURCE_DIR, when set and
// not empty, name other trees (a build tree moved elsewhere).

#include <cstdlib>
#include <string>

namespace vntest {

inline std::string binaryDir()
{
    const char* value = std::getenv("VN_BINARY_DIR");
    return value != nullptr && *value != '\0' ? value : VN_TEST_BINARY_DIR;
}

inline std::string sourceDir()
{
    const char* value = std::getenv("VN_SOURCE_DIR");
    return value != nullptr && *value != '\0' ? value : VN_TEST_SOURCE_DIR;
}

} // namespace vntest
