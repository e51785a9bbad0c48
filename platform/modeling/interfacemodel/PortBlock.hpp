#pragma once
// One port block of a graph's port interface: the interface model's record of an Inport or Outport
// block, with the bus element it selects, its index among the blocks of its interface port and
// whether that port is composite. Port blocks hold it through counted handles. A port block lives
// in its interface port (Port), which owns it; it also records the graph block it stands for.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

#include <cstdint>
#include <string>
#include <string_view>

class VNBlock;

namespace vn::mdfcore::interfaceModel {

class Port;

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
    // The block's index among the blocks of its interface port.
    std::int32_t getIndex() const;
    void setIndex(std::int32_t value);
    // Whether the interface port is composite.
    bool getIsComposite() const;
    void setIsComposite(bool value);
    // The interface port that holds the block (empty when none does; include Port.hpp to use it).
    Port getPort() const;
    // The graph block the port block stands for (not owned; null until one records itself).
    VNBlock* getVNBlock() const noexcept { return mVNBlock; }
    void setVNBlock(VNBlock* block) noexcept { mVNBlock = block; }

private:
    VNBlock* mVNBlock = nullptr;
};

} // namespace vn::mdfcore::interfaceModel
