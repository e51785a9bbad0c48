#pragma once
// The engine's record of a block it synthesised into a compiled diagram: why it did (the reason)
// and which block, port and local workspace the block stands for. The language blocks supply the
// concrete records (VnSyntBlockInfoFactorty); the engine makes, fills, reads and deletes them.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class VNRootBlock;
class vnPort;

// Why the engine synthesised a block: 2 a contiguous copy, 37 the inputs and outputs of a Vantric
// function, 40 composite-port handling; every other code is the engine's own.
using VnSyntBlockReason = int;

class VN_EXPORT VnSyntBlockInfo {
public:
    virtual ~VnSyntBlockInfo();
    virtual void setOriginalBlock(VNRootBlock* block) = 0;
    virtual void setOriginalPort(vnPort* port) = 0;
    virtual void setLocalWSBlock(const VNBlock* block) = 0;
    virtual VNRootBlock* getOriginalBlock() const = 0;
    virtual vnPort* getOriginalPort() const = 0;
    virtual const VNBlock* getLocalWSBlock() const = 0;
    virtual VnSyntBlockReason getReason() const = 0;

protected:
    VnSyntBlockInfo() = default;
    VnSyntBlockInfo(const VnSyntBlockInfo&) = default;
    VnSyntBlockInfo& operator=(const VnSyntBlockInfo&) = default;
};
