/*
 * Keeps sensitive text in one owned buffer and overwrites it before the memory is freed. Moves
 * hand the buffer over without duplicating it, and both the destructor and move assignment go
 * through wipe. An array from toCharArray is a separate copy that this class does not erase;
 * destroyWipedArray does that.
 */
#include "langblocks/mdlref_packaged/SecretText.hpp"

#include "messages/FileStatics.hpp"

#include <cryptopp/misc.h>

#include <algorithm>
#include <array>

namespace mdlref {

SecretText::SecretText(std::u16string_view text) : mData(std::make_unique<char16_t[]>(text.size() + 1)), mSize(text.size())
{
    // The new buffer is zero-filled and one unit longer than the text, so three units are followed
    // by a terminating zero.
    std::copy(text.begin(), text.end(), mData.get());
}

SecretText SecretText::fromCharArray(const dxArray* array)
{
    if (array == nullptr || !dxIsChar(array)) {
        return {};
    }
    return SecretText(std::u16string_view(dxGetChars(array), dxGetNumberOfElements(array)));
}

SecretText::SecretText(SecretText&& other) noexcept : mData(std::move(other.mData)), mSize(other.mSize)
{
    // The moved-from pointer is already null; the size must follow, or toCharArray would read
    // through it.
    other.mSize = 0;
}

SecretText& SecretText::operator=(SecretText&& other) noexcept
{
    if (this != &other) {
        // Assigning the pointer alone would free the old text without erasing it.
        wipe();
        mData = std::move(other.mData);
        mSize = other.mSize;
        other.mSize = 0;
    }
    return *this;
}

SecretText::~SecretText()
{
    wipe();
}

void SecretText::wipe() noexcept
{
    if (mData != nullptr) {
        // An ordinary fill just before a release may be optimized away; SecureWipeArray is made to
        // survive that.
        CryptoPP::SecureWipeArray(mData.get(), mSize + 1);
    }
    mData.reset();
    mSize = 0;
}

dxArray* SecretText::toCharArray() const
{
    const std::array<std::size_t, 2> dims{1, mSize};
    dxArray* array = dxCreateCharArray(2, dims.data());
    if (array != nullptr && mSize > 0) {
        std::copy(mData.get(), mData.get() + mSize, dxGetChars(array));
    }
    return array;
}

void destroyWipedArray(dxArray* array) noexcept
{
    if (array == nullptr) {
        return;
    }
    if (dxIsChar(array) && dxGetNumberOfElements(array) > 0) {
        CryptoPP::SecureWipeArray(dxGetChars(array), dxGetNumberOfElements(array));
    }
    dxDestroyArray(array);
}

bool equalInConstantTime(std::u16string_view a, std::u16string_view b) noexcept
{
    // The lengths of stored verifiers are no secret; their contents are.
    if (a.size() != b.size()) {
        return false;
    }
    return a.empty() || CryptoPP::VerifyBufsEqual(reinterpret_cast<const CryptoPP::byte*>(a.data()),
                                                  reinterpret_cast<const CryptoPP::byte*>(b.data()),
                                                  a.size() * sizeof(char16_t));
}

} // namespace mdlref

VN_FILE_STATICS();
