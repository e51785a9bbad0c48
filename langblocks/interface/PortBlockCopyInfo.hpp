#pragma once
// The copy information of an Inport or Outport block of a composite interface port: where the block
// sat in its port interface when it was copied, so that the paste can put it back into the same
// port of the interface it is pasted into, and the copy (source graph, uniquification option) in
// progress then.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/BlockCopyInfo.hpp"

#include <string>

class NumberedPortBlock;
class VNBlock;
class vnGraph;

namespace vn::interfaceModel {

class VN_EXPORT PortBlockCopyInfo : public BlockCopyInfo {
public:
    explicit PortBlockCopyInfo(const NumberedPortBlock& block);
    ~PortBlockCopyInfo() override;

    int getPortNumber() const noexcept { return mPortNumber; }
    const std::u16string& getPortName() const noexcept { return mPortName; }
    const std::u16string& getElement() const noexcept { return mElement; }
    int getPortBlockIndex() const noexcept { return mPortBlockIndex; }
    bool getIsComposite() const noexcept { return mIsComposite; }
    // The copy in progress when the record was made: the source graph's handle and the
    // uniquification option (0 and 0 outside a copy).
    double getSourceGraphHandle() const noexcept { return mSourceGraphHandle; }
    int getUniquifyOption() const noexcept { return mUniquifyOption; }

    // Puts the pasted block into the graph's port interface as the record says (a block that is not
    // a numbered port block is left alone).
    void addToGraph(vnGraph* graph, VNBlock* block) const;

private:
    int mPortNumber;
    std::u16string mPortName;
    std::u16string mElement;
    int mPortBlockIndex;
    bool mIsComposite;
    double mSourceGraphHandle = 0.0;
    int mUniquifyOption = 0;
};

} // namespace vn::interfaceModel
