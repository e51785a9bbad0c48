#pragma once
// A file-system path kept in the wide form (UTF-16 text), with its byte form for the system calls.
// Components are joined with "/"; a null or empty component leaves the path as it is.

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <string>
#include <utility>

namespace fl::filesystem {

namespace detail {

// path joined with component by one "/" (none added when path is empty or already ends with one).
std::u16string concatenate_pathname(const std::u16string& path, const std::u16string& component);

} // namespace detail

template <class Narrow, class Wide>
class basic_path;

template <>
class basic_path<char, char16_t> {
public:
    basic_path() = default;
    explicit basic_path(std::u16string text) : text(std::move(text)) {}

    basic_path& append(const char16_t* component)
    {
        if (component == nullptr || *component == u'\0') {
            return *this;
        }
        text = detail::concatenate_pathname(text, component);
        return *this;
    }

    const std::u16string& wide() const noexcept { return text; }
    std::string native() const { return fl::i18n::to_string(text); }
    bool empty() const noexcept { return text.empty(); }

    friend bool operator==(const basic_path&, const basic_path&) = default;

private:
    std::u16string text;
};

using path = basic_path<char, char16_t>;

} // namespace fl::filesystem
