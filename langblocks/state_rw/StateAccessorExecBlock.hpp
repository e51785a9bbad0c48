#pragma once
// The common base of the accessors' execution blocks; nothing of its own.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

class VN_EXPORT StateAccessorExecBlock : public VNExecBlock {
public:
    using VNExecBlock::VNExecBlock;
    ~StateAccessorExecBlock() override;
};
