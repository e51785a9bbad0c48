#pragma once
// A data port of a component interface, numbered like the block port it describes.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/Port.hpp"

#include <cstdint>

namespace vn::sysarchModel::design {

class VN_EXPORT NumberedPort : public mdf::core::ElementHandle<NumberedPort, Port> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT NumberedPort::Impl : public Port::Impl {
public:
    // The index of the block port it describes.
    std::int32_t getIndex() const;
    void setIndex(std::int32_t value);
};

} // namespace vn::sysarchModel::design
