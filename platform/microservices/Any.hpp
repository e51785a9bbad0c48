#pragma once
// A value of any copyable type, as service properties hold them. Read back with any_cast of the
// stored type; another type is std::bad_any_cast.

#include <any>
#include <string>
#include <typeinfo>
#include <utility>

namespace us {

class Any {
public:
    Any() = default;

    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, Any>)
    Any(T&& value) : held(std::forward<T>(value))
    {
    }

    // A text literal is kept as std::string.
    Any(const char* text) : held(std::string(text)) {}

    bool Empty() const noexcept { return !held.has_value(); }
    const std::type_info& Type() const noexcept { return held.type(); }

    // The value as text: texts as they are, numbers and flags in decimal, lists of texts joined
    // with ",", anything else empty.
    std::string ToString() const;

    template <class T>
    friend T any_cast(const Any& value);
    template <class T>
    friend const T* any_cast(const Any* value) noexcept;

private:
    std::any held;
};

template <class T>
T any_cast(const Any& value)
{
    return std::any_cast<T>(value.held);
}

template <class T>
const T* any_cast(const Any* value) noexcept
{
    return value == nullptr ? nullptr : std::any_cast<T>(&value->held);
}

} // namespace us
