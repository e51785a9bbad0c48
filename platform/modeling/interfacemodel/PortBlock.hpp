#pragma once
// One port block of a graph's port interface: the interface model's record of a block that stands
// for an interface port (an Inport or Outport block, or a subsystem-reference port block), with the
// bus element it selects, its index among the blocks of its port and whether that port is
// composite. Blocks hold it through counted handles. It lives in the port definition it is set to
// (setPort files it there under its index as it is then), and records the graph block it stands
// for.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

#include <cstdint>
#include <string>
#include <string_view>

class VNBlock;

namespace vn::mdfcore::interfaceModel {

class PortDefinition;

class VN_EXPORT PortBlock : public mdf::core::ElementHandle<PortBlock, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT PortBlock::Impl : public mdf::core::Element::Impl {
public:
    // The dotted path of the bus element the block selects; empty for a whole-port block.
    const std::u16string& getElement() const;
    void setElement(std::u16string_view value);
    // The block's index among the blocks of its port (1-based).
    std::int32_t getIndex() const;
    void setIndex(std::int32_t value);
    // Whether the interface port is composite.
    bool getIsComposite() const;
    void setIsComposite(bool value);
    // The port definition that holds the block (empty when none does; include PortDefinition.hpp
    // to use it). Setting one moves the block into that definition's port-block map, filed under
    // the block's index; an empty handle takes it out, alive.
    PortDefinition getPort() const;
    void setPort(const PortDefinition& port);
    // The graph block the port block stands for (not owned; null until one records itself).
    VNBlock* getVNBlock() const noexcept { return mVNBlock; }
    void setVNBlock(VNBlock* block) noexcept { mVNBlock = block; }

private:
    VNBlock* mVNBlock = nullptr;
};

} // namespace vn::mdfcore::interfaceModel
