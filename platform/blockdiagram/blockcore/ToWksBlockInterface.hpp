#pragma once
// The To Workspace block's interface as other libraries reach it (the block lives in a module of its
// own, loaded through the module map under "ConstructToWksInterface").

#include "buildinfo/vn_export.hpp"

class VNBlock;

class VN_EXPORT ToWksBlockInterface {
public:
    virtual ~ToWksBlockInterface() = default;
    // The kind of logging the To Workspace block does (6: root output logging).
    virtual int getLoggingKind(const VNBlock* block) const = 0;
};
