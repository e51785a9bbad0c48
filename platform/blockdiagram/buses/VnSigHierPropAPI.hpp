#pragma once
// The engine's signal-hierarchy propagation services used here: caching a compiled hierarchy on a
// port and reading it back. The port keeps its own copy.

#include "buildinfo/vn_export.hpp"

class VnSigHierInfo;
class vnPort;

class VN_EXPORT VnSigHierPropAPI {
public:
    static void CacheCompiledSigHierInfo(vnPort* port, const VnSigHierInfo* info);
    // The cached hierarchy of the port, or null.
    static const VnSigHierInfo* GetCompiledSigHierInfo(const vnPort* port);
};
