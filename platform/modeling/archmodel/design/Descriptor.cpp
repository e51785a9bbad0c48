/*
 * Keeps a port's signal attributes in generic element storage and gives them typed accessors.
 * Modes and codes are stored as integers, unit and dimensions as UTF-16 text, and the data type as
 * a reference to an element that a catalogue owns. The accessors do not check or parse values, nor
 * do they compare one attribute with another, so keeping dimensions, symbolic dimensions and mode
 * consistent is up to the caller.
 */
#include "platform/modeling/archmodel/design/Descriptor.hpp"

#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& Descriptor::metaClass()
{
    return detail::designPackage().descriptor;
}

DataType Descriptor::Impl::getDataType() const
{
    // Several descriptors can refer to one data type, so a change made through the returned handle
    // shows in all of them.
    return referenceAs<DataType>(*detail::designPackage().descriptorDataType);
}

void Descriptor::Impl::setDataType(const DataType& value)
{
    setReference(*detail::designPackage().descriptorDataType, value);
}

std::int32_t Descriptor::Impl::getBusType() const
{
    // The storage type is wider than the code, so reading narrows it to 32 bits; values written by
    // setBusType fit.
    return static_cast<std::int32_t>(integerAt(*detail::designPackage().descriptorBusType));
}

void Descriptor::Impl::setBusType(std::int32_t value)
{
    setInteger(*detail::designPackage().descriptorBusType, value);
}

const std::u16string& Descriptor::Impl::getUnit() const
{
    // Handed on by reference without a copy; take one before calling setUnit if the old text is
    // still needed.
    return stringAt(*detail::designPackage().descriptorUnit);
}

void Descriptor::Impl::setUnit(std::u16string_view value)
{
    setString(*detail::designPackage().descriptorUnit, value);
}

const std::u16string& Descriptor::Impl::getDims() const
{
    return stringAt(*detail::designPackage().descriptorDims);
}

void Descriptor::Impl::setDims(std::u16string_view value)
{
    // The text is stored as given: "[2,3]" is neither split into numbers nor normalised, so
    // differently spaced texts stay different.
    setString(*detail::designPackage().descriptorDims, value);
}

const std::u16string& Descriptor::Impl::getSymbolicDims() const
{
    return stringAt(*detail::designPackage().descriptorSymbolicDims);
}

void Descriptor::Impl::setSymbolicDims(std::u16string_view value)
{
    setString(*detail::designPackage().descriptorSymbolicDims, value);
}

std::int32_t Descriptor::Impl::getDimsMode() const
{
    // The sign survives the round trip through the wider integer, so an inherited mode written as
    // -1 is read as -1.
    return static_cast<std::int32_t>(integerAt(*detail::designPackage().descriptorDimsMode));
}

void Descriptor::Impl::setDimsMode(std::int32_t value)
{
    setInteger(*detail::designPackage().descriptorDimsMode, value);
}

std::int32_t Descriptor::Impl::getComplexity() const
{
    return static_cast<std::int32_t>(integerAt(*detail::designPackage().descriptorComplexity));
}

void Descriptor::Impl::setComplexity(std::int32_t value)
{
    // Takes any 32-bit value; the limits -1, 0 and 1 are a convention for callers, not a check
    // made here.
    setInteger(*detail::designPackage().descriptorComplexity, value);
}

std::int32_t Descriptor::Impl::getSamplingMode() const
{
    return static_cast<std::int32_t>(integerAt(*detail::designPackage().descriptorSamplingMode));
}

void Descriptor::Impl::setSamplingMode(std::int32_t value)
{
    setInteger(*detail::designPackage().descriptorSamplingMode, value);
}

std::int32_t Descriptor::Impl::getMessageMode() const
{
    return static_cast<std::int32_t>(integerAt(*detail::designPackage().descriptorMessageMode));
}

void Descriptor::Impl::setMessageMode(std::int32_t value)
{
    setInteger(*detail::designPackage().descriptorMessageMode, value);
}

} // namespace vn::sysarchModel::design
