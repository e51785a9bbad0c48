#pragma once
// The model services' shared UTF-16 string: an interned, reference-counted text held by handle.
//
// Equal texts are one object process-wide, so two strings are equal exactly when they are the same
// handle, and that comparison is cheap. The empty text is the default state. Copies share the text;
// it is released with the last handle.

#include "buildinfo/vn_export.hpp"

#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class VN_EXPORT vnsvString {
public:
    vnsvString() noexcept = default;
    vnsvString(std::u16string_view text);
    vnsvString(const std::u16string& text) : vnsvString(std::u16string_view(text)) {}
    vnsvString(const char16_t* text) : vnsvString(text == nullptr ? std::u16string_view() : std::u16string_view(text)) {}

    const std::u16string& ustring() const noexcept;
    const char16_t* c_str() const noexcept { return ustring().c_str(); }
    std::size_t size() const noexcept { return ustring().size(); }
    bool empty() const noexcept { return mRep == nullptr; }
    operator std::u16string_view() const noexcept { return ustring(); }

    // Same object: with interning, the same as equal text.
    bool equals(const vnsvString& other) const noexcept { return mRep == other.mRep; }
    bool operator==(const vnsvString& other) const noexcept { return equals(other); }
    // Ordered by text.
    std::strong_ordering operator<=>(const vnsvString& other) const noexcept;

    // How many handles share this text (0 for the empty text), for tests of sharing.
    long use_count() const noexcept { return mRep.use_count(); }

private:
    struct Rep;
    std::shared_ptr<const Rep> mRep; // null: the empty text
};

VN_EXPORT std::size_t hash_value(const vnsvString& s) noexcept;

template <>
struct std::hash<vnsvString> {
    std::size_t operator()(const vnsvString& s) const noexcept { return hash_value(s); }
};
