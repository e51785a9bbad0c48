/*
 * Stores a data type's prefix and checksum as generic properties, while the name comes from
 * Element and serves as the key in DataTypeCatalog.
 */
#include "platform/modeling/archmodel/design/DataType.hpp"

#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& DataType::metaClass()
{
    return detail::designPackage().dataType;
}

const std::u16string& DataType::Impl::getPrefix() const
{
    // No copy is made here, so a caller that needs the old text after a later setPrefix must take
    // its own.
    return stringAt(*detail::designPackage().dataTypePrefix);
}

void DataType::Impl::setPrefix(std::u16string_view value)
{
    setString(*detail::designPackage().dataTypePrefix, value);
}

ChecksumWords DataType::Impl::getCs() const
{
    return toChecksumWords(wordsAt(*detail::designPackage().dataTypeCs));
}

void DataType::Impl::setCs(const ChecksumWords& value)
{
    setWords(*detail::designPackage().dataTypeCs, toWords(value));
}

} // namespace vn::sysarchModel::design
