#pragma once
// What a block that reads or writes another block's state (an accessor) offers about the port
// through which it does: the accessor's block, the owner it is connected to, and eight operations on
// the accessor side's attributes (dimensions, data type, complexity -1/0/1, symbolic-dimensions id).
// Each accessor kind implements the eight; the block hands its interface out through
// VNBlock::getAccessStateInterface.

#include "buildinfo/vn_export.hpp"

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
    // The owner the accessor is connected to, by handle (0 for none).
    double getStateOwnerHandle() const noexcept { return mOwnerHandle; }
    void setStateOwnerHandle(double handle) noexcept { mOwnerHandle = handle; }
    // The connected owner, or null (also once it is gone).
    VNBlock* getStateOwnerBlock() const noexcept;
    void setStateOwnerBlock(const VNBlock* owner) noexcept;
    // The owner the accessor lost (its owner was removed from the diagram), by handle (0 for none).
    double getPreviousStateOwnerHandle() const noexcept { return mPreviousOwnerHandle; }
    void setPreviousStateOwnerHandle(double handle) noexcept { mPreviousOwnerHandle = handle; }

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
};

} // namespace BlockAccess
