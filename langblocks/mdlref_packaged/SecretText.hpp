#pragma once
// A password as the password manager hands it over. It is never made a vnsvString (those are
// interned and shared for the life of the process): it lives in a buffer of its own that is wiped
// when released, is compared in constant time, and has no text form for messages or logs.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstddef>
#include <memory>
#include <string_view>

namespace mdlref {

class VN_EXPORT SecretText {
public:
    SecretText() noexcept = default;
    explicit SecretText(std::u16string_view text);
    // The characters of a character array (none for anything else).
    static SecretText fromCharArray(const dxArray* array);
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText();

    bool empty() const noexcept { return mSize == 0; }
    std::size_t size() const noexcept { return mSize; }
    std::u16string_view view() const noexcept { return {mData.get(), mSize}; }
    // A new 1-by-N character array of the text, as a call's input; release it with
    // destroyWipedArray.
    dxArray* toCharArray() const;

private:
    void wipe() noexcept;

    std::unique_ptr<char16_t[]> mData;
    std::size_t mSize = 0;
};

// Overwrites the characters of a character array and destroys it (null: nothing).
VN_EXPORT void destroyWipedArray(dxArray* array) noexcept;

// Whether the texts are equal, in a time that does not depend on where they first differ.
VN_EXPORT bool equalInConstantTime(std::u16string_view a, std::u16string_view b) noexcept;

} // namespace mdlref
