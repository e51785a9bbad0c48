#include "platform/modeling/mdf/Value.hpp"

#include "messages/mdf/messages.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/modeling/mdf/MetaProperty.hpp"

namespace mdf::core {

namespace {

const std::u16string kNoText;
const Words kNoWords;

} // namespace

void Value::throwIncompatible(const meta::Property* property)
{
    throw fl::except::Exception<mdf::messages::CannotCastIncompatibleTypes>(
        property == nullptr ? std::u16string() : property->getQualifiedName());
}

template <class T>
const T* Value::holds() const
{
    if (isEmpty()) {
        return nullptr;
    }
    if (const T* v = std::get_if<T>(&mData)) {
        return v;
    }
    throwIncompatible(mProperty);
}

bool Value::asBool() const
{
    const bool* v = holds<bool>();
    return v != nullptr && *v;
}

std::int64_t Value::asInteger() const
{
    const std::int64_t* v = holds<std::int64_t>();
    return v == nullptr ? 0 : *v;
}

const std::u16string& Value::asString() const
{
    const std::u16string* v = holds<std::u16string>();
    return v == nullptr ? kNoText : *v;
}

const Words& Value::asWords() const
{
    const Words* v = holds<Words>();
    return v == nullptr ? kNoWords : *v;
}

Element Value::asElement() const
{
    const Element* v = holds<Element>();
    return v == nullptr ? Element() : *v;
}

} // namespace mdf::core
