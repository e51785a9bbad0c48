#pragma once
// The engine's signal-hierarchy propagation services used here: caching a compiled hierarchy on a
// port and reading it back. The port keeps its own copy.

#include "buildinfo/vn_export.hpp"

class VnSigHierInfo;
class vnPort;
class VNRootBD;
class VNBlock;
#include <string>

class VN_EXPORT VnSigHierPropAPI {
public:
    static void CacheCompiledSigHierInfo(vnPort* port, const VnSigHierInfo* info);
    // The cached hierarchy of the port, or null.
    static const VnSigHierInfo* GetCompiledSigHierInfo(const vnPort* port);
    // Whether strict bus mode is on for the diagram: its strict bus messaging level is 2 or above
    // (null: off).
    static bool StrictBusModeOn(const VNRootBD* diagram);
    // Creates the functional hierarchy of the bus object (a bus signal named after the bus object)
    // and caches it on the port. The flag, the parameter's dialog name and `source` are the
    // engine's.
    static void CreateAndCacheFunctionalSigHierInfoForBusPort(vnPort* port, const VNBlock* block,
                                                              const std::string& busName, bool flag,
                                                              const std::string& parameterName, bool source);
    // Links the hierarchy of the first port to that of the second: the first caches what the
    // second holds.
    static void LinkSigHierInfo(vnPort* port, const vnPort* to);
};
