#pragma once
// One port of a graph's port interface: its kind (the block interface element type of its blocks),
// its one-based number and its name (the element's name). It contains the port blocks that stand
// for it, in order; a whole-port block is the first.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/ElementSequence.hpp"

#include <cstdint>

namespace vn::mdfcore::interfaceModel {

class VN_EXPORT Port : public mdf::core::ElementHandle<Port, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT Port::Impl : public mdf::core::Element::Impl {
public:
    std::int32_t getNumber() const;
    void setNumber(std::int32_t value);
    std::int32_t getKind() const;
    void setKind(std::int32_t value);
    // The port blocks of the port, in order (inserting one takes it into this port).
    mdf::core::ElementSequence<PortBlock> getBlocks() const;
};

} // namespace vn::mdfcore::interfaceModel
