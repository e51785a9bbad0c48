#pragma once
// The plain record of a synthesised block: the original block and port it stands for, the block
// whose local workspace applies, and the reason. Nothing is owned.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VnSyntBlockInfo.hpp"

class VN_EXPORT DefaultSyntBlockInfo : public VnSyntBlockInfo {
public:
    explicit DefaultSyntBlockInfo(VnSyntBlockReason reason);
    ~DefaultSyntBlockInfo() override;

    void setOriginalBlock(VNRootBlock* block) override;
    void setOriginalPort(vnPort* port) override;
    void setLocalWSBlock(const VNBlock* block) override;
    VNRootBlock* getOriginalBlock() const override;
    vnPort* getOriginalPort() const override;
    const VNBlock* getLocalWSBlock() const override;
    VnSyntBlockReason getReason() const override;

private:
    VNRootBlock* mOriginalBlock = nullptr;
    vnPort* mOriginalPort = nullptr;
    const VNBlock* mLocalWSBlock = nullptr;
    VnSyntBlockReason mReason;
};
