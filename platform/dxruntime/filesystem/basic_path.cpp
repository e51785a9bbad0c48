#include "platform/dxruntime/filesystem/basic_path.hpp"

namespace fl::filesystem::detail {

std::u16string concatenate_pathname(const std::u16string& path, const std::u16string& component)
{
    if (path.empty()) {
        return component;
    }
    if (component.empty()) {
        return path;
    }
    std::u16string joined = path;
    if (joined.back() != u'/' && component.front() != u'/') {
        joined.push_back(u'/');
    } else if (joined.back() == u'/' && component.front() == u'/') {
        joined.pop_back();
    }
    joined += component;
    return joined;
}

} // namespace fl::filesystem::detail
