#pragma once
// A named engine service that a block reaches through its block context
// (VnBlockContext::getContextService, "LoggingBlockContext", "DataTypeBlockContext"). The block
// casts it to the role it asked for.

#include "buildinfo/vn_export.hpp"

class VN_EXPORT VnContextService {
public:
    virtual ~VnContextService();

protected:
    VnContextService() = default;
    VnContextService(const VnContextService&) = default;
    VnContextService& operator=(const VnContextService&) = default;
};
