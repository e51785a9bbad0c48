#pragma once
// The copy information of a composite (bus-element) port block: the port name, the element and the
// port-block index the block had in its interface when it was copied, and how its name and element
// are to be adjusted when it joins the graph it is pasted into (the option of the copy announced for
// its graph then, else KeepNames).

#include "buildinfo/vn_export.hpp"
#include "langblocks/interface/CopyHandler.hpp"
#include "platform/blockdiagram/blockcore/BlockCopyInfo.hpp"

#include <memory>
#include <string>

class VNBlock;
class vnGraph;

namespace vn::interfaceModel {

class VN_EXPORT PortBlockCopyInfo : public BlockCopyInfo {
public:
    class Impl;

    // From the block's modeled port block; the block must have one.
    explicit PortBlockCopyInfo(const VNBlock* block);
    PortBlockCopyInfo(const std::u16string& name, const std::u16string& element, int index,
                      PortInterface::UniquificationOption option);
    ~PortBlockCopyInfo() override;

    // Adds the block to the graph's interface under the stored name and element, adjusted by the
    // option for the composite kinds.
    virtual void addBlockToGraph(vnGraph* graph, VNBlock* block) const;
    virtual int getPortBlockIndex() const;

    const std::u16string& getPortName() const noexcept;
    const std::u16string& getElement() const noexcept;
    PortInterface::UniquificationOption getUniquificationOption() const noexcept;

private:
    std::unique_ptr<Impl> mImpl;
};

} // namespace vn::interfaceModel
