#pragma once
// Message identifiers: a catalogue, a key and the values that fill the message's holes.
//
// The library never holds a user-visible text; it holds one of these and lets the catalogue turn it
// into text when it is shown. Every catalogue key has a generated class (messages/<Product>/<component>.hpp,
// from messages/<Product>.<component>.def) whose constructor takes exactly the key's arguments, in
// order, and stores each into its hole. The classes add no data, so a message is a cheap value that
// can be copied, compared and sliced to this base freely.

#include "buildinfo/vn_export.hpp"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace resource_core {

// One hole's value. A hole nothing was stored into holds the integer 0.
using MsgArgument = std::variant<std::int64_t, std::string, std::u16string>;

class VN_EXPORT BaseMsgID {
public:
    // The argument list gets `holes` values (each the integer 0); then the catalogue, then the key.
    BaseMsgID(std::string_view catalog, std::string_view key, unsigned holes)
        : mArguments(holes, MsgArgument(std::int64_t{0})), mCatalog(catalog), mKey(key)
    {
    }

    // The catalogue id, for example "Vantric:blocks".
    const std::string& getCatalog() const { return mCatalog; }
    // The key within the catalogue, for example "BusSelectorSelectionInsideAoB".
    const std::string& getKey() const { return mKey; }
    // One value per hole; index 0 is hole 1.
    const std::vector<MsgArgument>& getArguments() const { return mArguments; }
    std::size_t getNumHoles() const { return mArguments.size(); }
    // Replaces the value of a hole (index 0 is hole 1). Throws std::out_of_range for a hole the
    // message does not have.
    void setArgument(std::size_t index, MsgArgument value) { mArguments.at(index) = std::move(value); }

    // The identifier's name: the external catalogue name, ":" and the key.
    std::string getName() const;

    bool operator==(const BaseMsgID&) const = default;

protected:
    // Used by the generated constructors; the index is in range by construction.
    void storeArgument(std::size_t index, MsgArgument value) { mArguments[index] = std::move(value); }

private:
    // Declared in this order on purpose: destruction runs key, catalogue, then argument list.
    std::vector<MsgArgument> mArguments;
    std::string mCatalog;
    std::string mKey;
};

// The catalogue name a catalogue is known by outside: "Dravex:legacy_two_part" is "Dravex", every
// other catalogue keeps its id.
inline std::string makeExternalCatalogName(std::string_view catalog)
{
    constexpr std::string_view marker = ":legacy_two_part";
    const auto at = catalog.find(marker);
    if (at != std::string_view::npos && catalog.substr(0, at) == "Dravex" && at + marker.size() == catalog.size()) {
        return "Dravex";
    }
    return std::string(catalog);
}

inline std::string BaseMsgID::getName() const
{
    return makeExternalCatalogName(mCatalog) + ":" + mKey;
}

// The argument kinds of the generated constructors. A hole of one kind accepts exactly the types of
// that kind, so a message built with the wrong kinds or number of arguments does not compile.
namespace msgarg {

// Character types other than the 8-bit integers (int8_t, uint8_t).
template <class T>
inline constexpr bool is_character_v = std::is_same_v<T, char> || std::is_same_v<T, wchar_t> ||
                                       std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
                                       std::is_same_v<T, char32_t>;

// A signed 64-bit integer hole; narrower and unsigned integers are widened. Not bool, not characters.
template <class T>
concept Integer = std::integral<std::remove_cvref_t<T>> && !std::is_same_v<std::remove_cvref_t<T>, bool> &&
                  !is_character_v<std::remove_cvref_t<T>>;

// A byte-string hole: std::string, std::string_view, C strings and character arrays.
template <class T>
concept ByteString = std::convertible_to<const T&, std::string_view>;

// A UTF-16 hole: std::u16string, std::u16string_view, UTF-16 character pointers and arrays, and the
// shared UTF-16 string of the model services (anything that converts to std::u16string_view).
template <class T>
concept UString = std::convertible_to<const T&, std::u16string_view>;

template <Integer T>
MsgArgument toInteger(const T& value)
{
    return MsgArgument(static_cast<std::int64_t>(value));
}

// A standard string is copied whole; a C string or character array up to its terminating zero.
template <ByteString T>
MsgArgument toByteString(const T& value)
{
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, std::string>) {
        return MsgArgument(std::in_place_index<1>, value);
    } else {
        if constexpr (std::is_pointer_v<D>) {
            if (value == nullptr) {
                return MsgArgument(std::in_place_index<1>);
            }
        }
        const std::string_view view = value;
        return MsgArgument(std::in_place_index<1>, view);
    }
}

// A standard UTF-16 string is copied whole; a character pointer up to its terminating zero; any other
// UTF-16 text (a shared string) as its text up to its first zero character.
template <UString T>
MsgArgument toUString(const T& value)
{
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, std::u16string>) {
        return MsgArgument(std::in_place_index<2>, value);
    } else if constexpr (std::is_same_v<D, std::u16string_view>) {
        return MsgArgument(std::in_place_index<2>, value);
    } else {
        if constexpr (std::is_pointer_v<D>) {
            if (value == nullptr) {
                return MsgArgument(std::in_place_index<2>);
            }
        }
        std::u16string_view view = value;
        view = view.substr(0, view.find(u'\0'));
        return MsgArgument(std::in_place_index<2>, view);
    }
}

} // namespace msgarg

} // namespace resource_core
