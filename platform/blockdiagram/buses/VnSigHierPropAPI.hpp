#pragma once
// The engine's signal-hierarchy propagation services used here: caching a compiled hierarchy on a
// port and reading it back. The port keeps its own copy.

#include "buildinfo/vn_export.hpp"

class VnSigHierInfo;
class vnPort;
class VNRootBD;

class VN_EXPORT VnSigHierPropAPI {
public:
    static void CacheCompiledSigHierInfo(vnPort* port, const VnSigHierInfo* info);
    // The cached hierarchy of the port, or null.
    static const VnSigHierInfo* GetCompiledSigHierInfo(const vnPort* port);
    // Whether strict bus mode is on for the diagram: its strict bus messaging level is 2 or above
    // (null: off).
    static bool StrictBusModeOn(const VNRootBD* diagram);
};
