#pragma once
// A value of a property: empty, or a boolean, an integer, a UTF-16 text, a list of 32-bit words or
// an element. A value made from a property knows it, and names it when it is read as a kind it
// does not hold: that raises fl::except::Exception over mdf::messages::CannotCastIncompatibleTypes
// with the property's qualified name. An empty value reads as the empty form of any kind.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/Element.hpp"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace mdf::core {

namespace meta {
class Property;
}

using Words = std::vector<std::uint32_t>;

// Who calls a reflective setter: code of the metamodel's own package, or any client.
enum class AccessLevel : std::uint8_t { PRIVATE_ACCESS, PUBLIC_ACCESS };
inline constexpr AccessLevel PUBLIC_ACCESS = AccessLevel::PUBLIC_ACCESS;

class VN_EXPORT Value {
public:
    enum class Kind : std::uint8_t { Empty, Bool, Integer, String, Words, Element };
    using Data = std::variant<std::monostate, bool, std::int64_t, std::u16string, Words, Element>;

    Value() = default;
    // The empty value of the property.
    explicit Value(const meta::Property& property) : mProperty(&property) {}
    Value(const meta::Property& property, Data data) : mProperty(&property), mData(std::move(data)) {}

    // The property the value was made from, or null.
    const meta::Property* getProperty() const noexcept { return mProperty; }
    Kind getKind() const noexcept { return static_cast<Kind>(mData.index()); }
    bool isEmpty() const noexcept { return mData.index() == 0; }
    const Data& getData() const noexcept { return mData; }

    bool asBool() const;
    std::int64_t asInteger() const;
    const std::u16string& asString() const;
    const Words& asWords() const;
    Element asElement() const;

    // Throws the wrong-kind exception for the property (its qualified name; empty for none).
    [[noreturn]] static void throwIncompatible(const meta::Property* property);

private:
    template <class T>
    const T* holds() const;

    const meta::Property* mProperty = nullptr;
    Data mData;
};

} // namespace mdf::core
