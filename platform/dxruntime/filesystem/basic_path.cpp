#include "platform/dxruntime/filesystem/basic_path.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <sys/stat.h>

namespace fl::filesystem {

namespace detail {

std::u16string concatenate_pathname(std::u16string_view a, std::u16string_view b)
{
    if (a.empty()) {
        return std::u16string(b);
    }
    if (b.empty()) {
        return std::u16string(a);
    }
    std::u16string out(a);
    while (out.size() > 1 && out.back() == u'/') {
        out.pop_back();
    }
    while (!b.empty() && b.front() == u'/') {
        b.remove_prefix(1);
    }
    if (out.back() != u'/') {
        out += u'/';
    }
    out += b;
    return out;
}

std::u16string extract_filename(std::u16string_view path)
{
    const std::size_t slash = path.rfind(u'/');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string extract_stem(std::u16string_view path)
{
    const std::u16string name = extract_filename(path);
    if (name == u"." || name == u"..") {
        return name;
    }
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos || dot == 0) {
        return name;
    }
    return name.substr(0, dot);
}

} // namespace detail

std::string basic_path<char, char16_t>::native() const
{
    return fl::i18n::to_string(mText);
}

basic_path<char, char16_t> basic_path<char, char16_t>::parent_path() const
{
    std::u16string_view text = mText;
    while (text.size() > 1 && text.back() == u'/') {
        text.remove_suffix(1);
    }
    const std::size_t slash = text.rfind(u'/');
    if (slash == std::u16string_view::npos) {
        return basic_path();
    }
    return basic_path(slash == 0 ? text.substr(0, 1) : text.substr(0, slash));
}

namespace {

bool status(const path& p, struct stat& st, bool follow)
{
    const std::string native = p.native();
    return (follow ? ::stat(native.c_str(), &st) : ::lstat(native.c_str(), &st)) == 0;
}

} // namespace

bool exists(const path& p)
{
    struct stat st {};
    return status(p, st, false);
}

bool is_symlink(const path& p)
{
    struct stat st {};
    return status(p, st, false) && S_ISLNK(st.st_mode);
}

bool is_directory(const path& p)
{
    struct stat st {};
    return status(p, st, true) && S_ISDIR(st.st_mode);
}

} // namespace fl::filesystem
