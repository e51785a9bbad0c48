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
    switch (mDirection) {
    case INPUT: name += u":in"; break;
    case CONNECTION_LEFT: name += u":lconn"; break;
    case CONNECTION_RIGHT: name += u":rconn"; break;
    default: name += u":out"; break;
    }
    name.append(number.begin(), number.end());
    return name;
}

void SwapPortHandles(vnPort* a, vnPort* b) noexcept
{
    if (a != nullptr && b != nullptr) {
        vnPort::exchangeHandles(*a, *b);
    }
}

void sp_SigGenPort(vnPort* port) noexcept
{
    if (port != nullptr) {
        ++port->mSigGenSetups;
    }
}

void sp_SigPropDialogHandle(vnPort* port, QBInterface* node) noexcept
{
    if (port != nullptr) {
        port->mSigPropDialog = node;
    }
}
