#pragma once
// The data-type service of a block's engine context ("DataTypeBlockContext"): what the engine knows
// of a bus it expands into the inputs of a block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VnContextService.hpp"

class VnSigHierInfo;
class VnSigHierInfoIter;

class VN_EXPORT DataTypeBlockContext : public VnContextService {
public:
    // The number of signals of the expanded bus at the position.
    virtual int getNumExpandedBusSignals(const VnSigHierInfoIter* it) const = 0;
    // The description of the expanded bus at the position, handed on to the block.
    virtual const VnSigHierInfo* getExpandedBusInfo(const VnSigHierInfoIter* it) const = 0;
};
