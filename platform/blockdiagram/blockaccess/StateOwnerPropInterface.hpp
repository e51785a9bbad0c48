#pragma once
// What a state owner tells state readers and writers about its state before it has a state work
// vector: the state's name, dimensions, data type, complexity and symbolic dimensions. One object
// may serve every block of a kind; the block registers it for itself with the process-wide
// registry, which the state-access queries (AccessStateUtil) consult first.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <string>
#include <unordered_map>

class VNBlock;

namespace BlockAccess {

class VN_EXPORT StateOwnerPropInterface {
public:
    virtual ~StateOwnerPropInterface();
    virtual std::u16string getStateName(const VNBlock* block) const = 0;
    virtual VnDims getStateDims(const VNBlock* block) const = 0;
    virtual int getStateDataType(const VNBlock* block) const = 0;
    virtual bool getStateComplexSignal(const VNBlock* block) const = 0;
    // The symbolic-dimensions id of the state; 0 (none) here.
    virtual int getStateSymbolicDims(const VNBlock* block) const;
};

class VN_EXPORT StateOwnerPropInterfaceRegistry {
public:
    static StateOwnerPropInterfaceRegistry& getInstance();

    // The block's interface (not owned: it outlives the block); registering again replaces it.
    void registerBlkInterface(const VNBlock* block, StateOwnerPropInterface* interface);
    // Null when the block registered none. A block leaves the registry when it is destroyed.
    StateOwnerPropInterface* getBlkInterface(const VNBlock* block) const;
    void unregisterBlk(const VNBlock* block) noexcept;

private:
    StateOwnerPropInterfaceRegistry() = default;
    std::unordered_map<const VNBlock*, StateOwnerPropInterface*> mInterfaces;
};

} // namespace BlockAccess
