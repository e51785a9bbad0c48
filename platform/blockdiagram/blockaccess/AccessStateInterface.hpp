#pragma once
// What a block that reads or writes another block's state (an accessor) offers about the port
// through which it does: the accessor's block, the owner it is bound to and the one it lost, the
// accessed state's name, the connection to the owner (the owner's compile-time and run-time access
// objects), and eight operations on the accessor side's attributes (dimensions, data type,
// complexity -1/0/1, symbolic-dimensions id). Each accessor kind implements the eight; the block
// hands its interface out through VNBlock::getAccessStateInterface.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockaccess/StateAccessCompInfo.hpp"
#include "platform/blockdiagram/blockaccess/StateAccessExecInfo.hpp"

#include <memory>
#include <string>

class VNBlock;
class VnDims;

namespace BlockAccess {

class VN_EXPORT AccessStateInterface {
public:
    explicit AccessStateInterface(VNBlock* accessor) noexcept : mAccessor(accessor) {}
    virtual ~AccessStateInterface();
    AccessStateInterface(const AccessStateInterface&) = delete;
    AccessStateInterface& operator=(const AccessStateInterface&) = delete;

    VNBlock* getAccessorBlock() const noexcept { return mAccessor; }
    // The owner the accessor is bound to, by handle (0 for none).
    double getStateOwnerBlockHandle() const noexcept { return mOwnerHandle; }
    void setStateOwnerBlockHandle(double handle) noexcept { mOwnerHandle = handle; }
    // The owner the accessor lost (its owner was removed from the diagram), by handle (0 for none).
    double getPreviousStateOwnerBlockHandle() const noexcept { return mPreviousOwnerHandle; }
    void setPreviousStateOwnerBlockHandle(double handle) noexcept { mPreviousOwnerHandle = handle; }
    // The bound owner, or null (also once it is gone).
    VNBlock* getStateOwnerBlock() const noexcept;
    void setStateOwnerBlock(const VNBlock* owner) noexcept;
    // The accessed state's name: the accessors of this system access an owner's one state, so it is
    // the empty name (one static string: asking allocates nothing).
    virtual const std::u16string& getStateName() const noexcept;

    // Connected: the owner's access objects are in hand. connectToOwnerBlock makes them from the
    // bound owner (false, and not connected, when no owner resolves); reset drops them.
    bool isConnected() const noexcept { return mConnected && getStateOwnerBlock() != nullptr; }
    bool connectToOwnerBlock();
    void reset() noexcept;
    // Makes the compile-time access object anew from the bound owner (none without one).
    void createStateAccessCompInfo();
    // The access objects (null when not connected or the owner offers none).
    StateAccessCompInfo* getStateAccessCompInfo() const noexcept { return mCompInfo.get(); }
    StateAccessExecInfo* getStateAccessExecInfo() const noexcept { return mExecInfo.get(); }

    virtual VnDims getAccessorDims() const = 0;
    virtual int getAccessorDataType() const = 0;
    virtual int getAccessorComplexSignal() const = 0;
    virtual int getAccessorSymbolicDims() const = 0;
    virtual void setAccessorDims(const VnDims& dims) = 0;
    virtual void setAccessorDataType(int dataType) = 0;
    virtual void setAccessorComplexSignal(int complexity) = 0;
    virtual void setAccessorSymbolicDims(int id) = 0;

private:
    VNBlock* mAccessor;
    double mOwnerHandle = 0.0;
    double mPreviousOwnerHandle = 0.0;
    bool mConnected = false;
    std::unique_ptr<StateAccessCompInfo> mCompInfo;
    std::unique_ptr<StateAccessExecInfo> mExecInfo;
};

} // namespace BlockAccess
