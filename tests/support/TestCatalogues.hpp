#pragma once
// The test tree: the root whose resources/messages holds every catalogue, the test-only ones too.
// Each test program reads it before its tests run.

#include <string>

namespace vn::testing {

std::u16string testInstallRoot();

} // namespace vn::testing
