#pragma once
// The services library's way from a folder or file text, as users type it, to a path.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/filesystem/basic_path.hpp"

#include <string_view>

namespace vn_services::filesystem {

// The path the text names. Separators that end the text are dropped (the root stays "/"), so that
// elements appended later are joined with exactly one.
VN_EXPORT fl::filesystem::path create_path(std::u16string_view text);

} // namespace vn_services::filesystem
