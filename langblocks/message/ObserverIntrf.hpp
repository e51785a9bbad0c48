#pragma once
// The observers of a send port: the base of the observer blocks and their order in a sensor.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
struct vnChecksumInfoRec;

namespace vnmsg {

// Base of the observer blocks; an observer is always also a block.
class VN_EXPORT ObserverIntrf {
public:
    virtual ~ObserverIntrf();

    // Adds the observing function's name (item kind 19, "Observing Function", for `block`) unless
    // the context block carries the compiled disabled mark.
    void addToStructuralChecksum(const VNBlock* block, vnChecksumInfoRec* rec) const;

    // The block the observer is compiled through; its engine context supplies the messages service.
    VNBlock* contextBlock = nullptr;
    // The observing function's name.
    std::string functionName;
};

// Orders observers by block path (a proper prefix first), then by function name (bytes unsigned, a
// proper prefix first), then by address.
struct VN_EXPORT ObserverCompareFcn {
    bool operator()(const ObserverIntrf* a, const ObserverIntrf* b) const;
};

} // namespace vnmsg
