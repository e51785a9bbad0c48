#pragma once
// The signal attributes of a port: data type, bus type, unit, dimensions and modes, mostly as the
// texts and codes of the interface value codecs.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace vn::sysarchModel::design {

class DataType;

class VN_EXPORT Descriptor : public mdf::core::ElementHandle<Descriptor, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT Descriptor::Impl : public mdf::core::Element::Impl {
public:
    // The shared data-type element; unset for a default descriptor.
    DataType getDataType() const;
    void setDataType(const DataType& value);
    // The bus-type code.
    std::int32_t getBusType() const;
    void setBusType(std::int32_t value);
    // The unit expression.
    const std::u16string& getUnit() const;
    void setUnit(std::u16string_view value);
    // The dimensions as text ("[2,3]", "[-1]").
    const std::u16string& getDims() const;
    void setDims(std::u16string_view value);
    // The symbolic dimensions as text ("", "inherit", "[N, M]").
    const std::u16string& getSymbolicDims() const;
    void setSymbolicDims(std::u16string_view value);
    // The dimensions mode; -1 when inherited.
    std::int32_t getDimsMode() const;
    void setDimsMode(std::int32_t value);
    // -1 inherited, 0 real, 1 complex.
    std::int32_t getComplexity() const;
    void setComplexity(std::int32_t value);
    // The sampling mode code.
    std::int32_t getSamplingMode() const;
    void setSamplingMode(std::int32_t value);
    // The message-mode code.
    std::int32_t getMessageMode() const;
    void setMessageMode(std::int32_t value);
};

} // namespace vn::sysarchModel::design
