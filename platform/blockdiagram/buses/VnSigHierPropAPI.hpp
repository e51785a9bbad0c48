#pragma once
// The engine's signal-hierarchy propagation services used here: caching a compiled hierarchy on a
// port and reading it back. The port keeps its own copy.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"

class vnPort;
class VNRootBD;
class VNBlock;
#include <string>
#include <vector>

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
    // One hierarchy of the given name from dotted element paths ("a.b" is element b of bus a):
    // elements in the order of their first mention, a path that continues below an element makes
    // that element a bus; empty paths and empty parts are skipped.
    static VnSigHierInfo CreateMergedSigHierInfoFromDottedStrings(const std::vector<std::u16string>& paths,
                                                                  const std::u16string& name);
    // A deep copy of the hierarchy whose leaf signals take their ground value from the source port.
    static VnSigHierInfo DeepCopyWithGroundSource(const VnSigHierInfo& info, const vnPort* source);
};
