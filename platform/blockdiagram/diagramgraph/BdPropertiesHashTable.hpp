#pragma once
// A block diagram's properties table: what the engine keeps per block outside the block, here the
// graphical graph made for each subsystem block. Keys and values are handles, so an entry never
// points at an object that has gone.

#include "buildinfo/vn_export.hpp"

#include <unordered_map>

class VNBlock;
class VNRootBD;
class vnGraph;

class VN_EXPORT BdPropertiesHashTable {
public:
    // The diagram's table; null for no diagram.
    static BdPropertiesHashTable* get(const VNRootBD* diagram) noexcept;

    // The graphical graph kept for the subsystem block; null when none is kept or it no longer
    // exists.
    vnGraph* getSSGraphical(const VNBlock* block) const noexcept;
    void setSSGraphical(const VNBlock* block, const vnGraph* graph);
    void removeSSGraphical(const VNBlock* block) noexcept;
    void clear() noexcept { mSSGraphical.clear(); }

private:
    std::unordered_map<double, double> mSSGraphical; // block handle -> graph handle
};
