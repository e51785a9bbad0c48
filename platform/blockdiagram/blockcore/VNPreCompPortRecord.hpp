#pragma once
// The pre-compile attributes of one port: what the block itself asks for before compilation (-1
// where it leaves the attribute to propagation). Plain data.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

// How an output's initial condition is settled (the engine's attribute values).
struct VN_EXPORT VNICAttribs {
    enum Value : int { UNSET = 0, FINAL_START = 1, FINAL_FIRSTINITIALIZE = 2 };
    Value value = UNSET;
    // The engine's shared record of each value (a block's cached attributes point at one).
    static const VNICAttribs* record(Value v) noexcept
    {
        static const VNICAttribs records[3] = {{UNSET}, {FINAL_START}, {FINAL_FIRSTINITIALIZE}};
        return &records[v >= UNSET && v <= FINAL_FIRSTINITIALIZE ? v : UNSET];
    }
};

struct VN_EXPORT VNPreCompPortRecord {
    int dataType = -1;
    int complexity = -1;
    int unit = -1;
    int symbolicDims = -1;
    int dimensionsMode = -1;
    int frameData = -1;
    int busType = 0;
    int busTypeTransition = 0;
    int fixedInMinorStep = -1; // 0 or 1 once the block sets it
    VnDims dims; // dynamic unless the block sets them
    int icAttribs = VNICAttribs::UNSET; // outputs only
    bool notReusable = false; // the signal's storage may not be shared
    bool globalInCG = false;  // outputs only: the signal is global in generated code
    bool directFeedthrough = false; // inputs only: the output reads the input in the same step
    bool neededInStart = false;     // inputs only: the input is requested in the start phase
    bool computableInStart = true;  // outputs only: the output can be computed in the start phase
    // Outputs only: the function call issued here carries explicit enable and disable control
    // (nonzero: on; the values are the engine's).
    int explicitFCEnableDisable = 0;
    // --- referenced-model ports
    // The index type of the port (the engine's codes; -1 until set).
    int indexType = -1;
    // Inputs only: the phase in which the input is requested (the engine's codes; 2 the start
    // phase; 0 until set).
    int requestPhase = 0;
    // Outputs only: the platform's one-bit flag and two-bit field of the output record.
    bool outputFlag = false;
    int outputTwoBitField = 0;
};
