#pragma once
// The foundation's file paths and file status.
//
// A path holds UTF-16 text and hands the operating system its UTF-8 form; "/" separates elements.
// Appending an element joins it with one separator; appending a null or empty element leaves the
// path as it is.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>

namespace fl::filesystem {

namespace detail {
// a and b joined by exactly one "/" (either empty: the other).
VN_EXPORT std::u16string concatenate_pathname(std::u16string_view a, std::u16string_view b);
// The last element ("" for a path ending in "/").
VN_EXPORT std::u16string extract_filename(std::u16string_view path);
// The last element without its last extension; "." and ".." and names whose only "." leads stay whole.
VN_EXPORT std::u16string extract_stem(std::u16string_view path);
} // namespace detail

template <class CharT, class UCharT>
class basic_path;

template <>
class VN_EXPORT basic_path<char, char16_t> {
public:
    basic_path() = default;
    explicit basic_path(std::u16string_view text) : mText(text) {}

    basic_path& append(const char16_t* element)
    {
        if (element != nullptr && *element != u'\0') {
            mText = detail::concatenate_pathname(mText, element);
        }
        return *this;
    }
    basic_path& append(std::u16string_view element)
    {
        if (!element.empty()) {
            mText = detail::concatenate_pathname(mText, element);
        }
        return *this;
    }

    const std::u16string& ustring() const noexcept { return mText; }
    // The operating system's form (UTF-8).
    std::string native() const;
    bool empty() const noexcept { return mText.empty(); }
    // The path without its last element ("" when it has one element only).
    basic_path parent_path() const;
    std::u16string filename() const { return detail::extract_filename(mText); }
    std::u16string stem() const { return detail::extract_stem(mText); }

    bool operator==(const basic_path& other) const = default;

private:
    std::u16string mText;
};

using path = basic_path<char, char16_t>;

// Permission bits of the file status (those of POSIX), as masks of the permission checks.
enum perms : unsigned {
    owner_read = 0400,
    owner_write = 0200,
    owner_exec = 0100,
    owner_all = 0700,
};

// Status of what the path names, without following a final symbolic link.
VN_EXPORT bool exists(const path& p);
VN_EXPORT bool is_symlink(const path& p);
VN_EXPORT bool is_directory(const path& p); // follows links

} // namespace fl::filesystem
