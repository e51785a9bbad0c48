#pragma once
// The bus record the engine keeps with a bus-creator or mux block for bus typing.

#include "buildinfo/vn_export.hpp"

class VNBlock;

// The bus type of a mux output (0: reset, no bus type decided).
enum vnMuxBusType : int {
    VN_MUX_BUS_TYPE_NONE = 0,
};

struct VN_EXPORT VnMuxBusCreatorRecord {
    int busCreatorDataType = -1;    // the data type the bus creator outputs
    int dataTypeMap = -10;          // the data type back-propagated into the block (-10: unset)
    vnMuxBusType outputBusType = VN_MUX_BUS_TYPE_NONE;
    VNBlock* busSelectUser = nullptr; // the bus selector that uses the mux output as a bus (not owned)
    bool conversionBlockAutoInsertedAtInput = false;
};
