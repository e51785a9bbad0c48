#pragma once
// A block diagram's editing parameters: the display options the editor keeps for the diagram.

#include "buildinfo/vn_export.hpp"

class VNRootBD;

struct VN_EXPORT vnBlockDiagramEditParams {
    // Show the data types (units) of the ports when propagation fails.
    bool showPortDataTypesOnError = false;
    bool showPortUnitsOnError = false;

    // The diagram's parameters (null for no diagram).
    static vnBlockDiagramEditParams* get(const VNRootBD* diagram) noexcept;
};
