#pragma once
// A data type as the interface model names it: a prefix ("Bus:", "Enum:", ...) and the name.
// One element per name, shared by every descriptor of that type.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/ChecksumWords.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

#include <string>
#include <string_view>

namespace vn::sysarchModel::design {

class VN_EXPORT DataType : public mdf::core::ElementHandle<DataType, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT DataType::Impl : public mdf::core::Element::Impl {
public:
    // The data-type prefix; empty when there is none.
    const std::u16string& getPrefix() const;
    void setPrefix(std::u16string_view value);
    // The type's own checksum; unset for built-in and fixed-point types.
    ChecksumWords getCs() const;
    void setCs(const ChecksumWords& value);
};

} // namespace vn::sysarchModel::design
