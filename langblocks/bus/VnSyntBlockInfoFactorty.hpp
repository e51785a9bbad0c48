#pragma once
// The engine's factory of synthesised-block records (the class name is spelled so by the engine,
// which binds it).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VnSyntBlockInfo.hpp"

class VN_EXPORT VnSyntBlockInfoFactorty {
public:
    // A new record the caller owns: a contiguous-copy record for reason 2, else a plain record of
    // the reason.
    static VnSyntBlockInfo* Create(VnSyntBlockReason reason);
};
