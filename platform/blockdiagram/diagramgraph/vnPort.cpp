#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <string>

vnPort::vnPort(VNRootBlock* owner, int index, int direction) : mOwner(owner), mIndex(index), mDirection(direction) {}

VNBlock* vnPort::getOwner() const noexcept
{
    // The graphical part is only ever the base of a block.
    return static_cast<VNBlock*>(mOwner);
}

std::u16string vnPort::getVantricObjectName() const
{
    const std::string number = std::to_string(mIndex + 1);
    std::u16string name = mOwner == nullptr ? std::u16string() : mOwner->getName();
    name += isInput() ? u":in" : u":out";
    name.append(number.begin(), number.end());
    return name;
}
