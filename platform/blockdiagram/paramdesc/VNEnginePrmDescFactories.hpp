#pragma once
// Descriptors the engine makes for a block kind's list: the bus-object switch and name of a
// port block, and the For Each partition dimension and width. Each answers a new descriptor that
// the caller owns.

#include "buildinfo/vn_export.hpp"

class VNStringPrmDesc;

// "UseBusObject" (alias "UseBusObjectForOutput"), "off" or "on".
VN_EXPORT VNStringPrmDesc* vnpdCreateBusObjectSwitchPrmDesc();
// "BusObject": the bus object's name.
VN_EXPORT VNStringPrmDesc* vnpdCreateBusObjectNamePrmDesc();
// "PartitionDimensionValue" and "PartitionWidthValue": the texts the For Each partition reads, held
// by the hidden slice selector the descriptor is asked about (through the engine context).
VN_EXPORT VNStringPrmDesc* vnpdCreatePartitionDimensionPrmDesc();
VN_EXPORT VNStringPrmDesc* vnpdCreatePartitionSizePrmDesc();
// "ConcatenationDimensionValue": the concatenation dimension held by a hidden slice assignment.
VN_EXPORT VNStringPrmDesc* vnpdCreateConcatenationDimensionPrmDesc();
