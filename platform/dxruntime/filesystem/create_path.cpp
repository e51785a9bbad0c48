#include "platform/dxruntime/filesystem/create_path.hpp"

namespace vn_services::filesystem {

fl::filesystem::path create_path(std::u16string_view text)
{
    while (text.size() > 1 && text.back() == u'/') {
        text.remove_suffix(1);
    }
    return fl::filesystem::path(text);
}

} // namespace vn_services::filesystem
