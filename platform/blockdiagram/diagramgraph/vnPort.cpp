#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <cstddef>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

// Where ports live. A block's ports are made one after the other, and a diagram's blocks mostly in
// the order a pass visits them; kept apart from everything else the heap holds, in the order they
// are made, a pass over the diagram's ports reads memory forward instead of one scattered object
// per port. A port given back is reused by the next one made; the chunks are kept for the life of
// the process, so the store holds as many ports as were ever alive at once.
// Under AddressSanitizer every port is its own heap object, so that a port used after its delete
// is still caught.
class PortStore {
public:
    static PortStore& instance()
    {
        // Never destroyed: ports of static diagrams may go after the statics of this file.
        static PortStore* const store = new PortStore;
        return *store;
    }

    void* take()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (mFree != nullptr) {
            Cell* cell = mFree;
            mFree = cell->next;
            return cell;
        }
        if (mNext == mEnd) {
            auto* chunk = static_cast<std::byte*>(::operator new(CHUNK_BYTES, std::align_val_t{alignof(vnPort)}));
            mChunks.push_back(chunk);
            mNext = chunk;
            mEnd = chunk + PORTS_PER_CHUNK * sizeof(vnPort);
        }
        void* port = mNext;
        mNext += sizeof(vnPort);
        return port;
    }

    void give(void* port) noexcept
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        auto* cell = static_cast<Cell*>(port);
        cell->next = mFree;
        mFree = cell;
    }

private:
    struct Cell {
        Cell* next;
    };
    static constexpr std::size_t PORTS_PER_CHUNK = 1024;
    static constexpr std::size_t CHUNK_BYTES = PORTS_PER_CHUNK * sizeof(vnPort);

    std::mutex mMutex;
    Cell* mFree = nullptr;
    std::byte* mNext = nullptr;
    std::byte* mEnd = nullptr;
    std::vector<std::byte*> mChunks;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool PORTS_IN_STORE = false;
#else
constexpr bool PORTS_IN_STORE = true;
#endif

} // namespace

void* vnPort::operator new(std::size_t size, std::align_val_t align)
{
    // The class is final: every port has this size and alignment.
    if (!PORTS_IN_STORE) {
        return ::operator new(size, align);
    }
    return PortStore::instance().take();
}

void vnPort::operator delete(void* p, std::align_val_t align) noexcept
{
    if (p == nullptr) {
        return;
    }
    if (!PORTS_IN_STORE) {
        ::operator delete(p, align);
        return;
    }
    PortStore::instance().give(p);
}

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
