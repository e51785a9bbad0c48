#pragma once
// The Discrete-Time Integrator's fixed-point record: the scalings of its ports and values, the
// types of the weighted sample time times the input slope (WSu) and bias (WBu), and the rounding
// and overflow choices. Built after propagation when the block runs in fixed-point mode and owned
// by the block (DiscreteIntegratorBlock::mFixptRec, released by freeFixptRec).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"

#include <cstdint>

struct VN_EXPORT DintgFixptRec {
    fxpBlockProperties mBlockProps;
    fxpBlockProperties mSatPortProps;
    fxpBlockProperties mStatePortProps;
    fxpBlockProperties* mpStatePortProps = nullptr; // mStatePortProps once built
    fxpArrayProp_tag mY;                            // output port 0
    fxpArrayProp_tag* mpSatPortY = nullptr;         // owned; null without saturation port
    fxpArrayProp_tag* mpStateY = nullptr;           // owned, or &mY without state port
    fxpArrayProp_tag mU;                            // input port 0
    fxpArrayProp_tag mIC;                           // the initial condition
    fxpArrayProp_tag* mpReset = nullptr;            // owned; null without reset port
    fxpArrayProp_tag mGain;                         // the run-time gain, WSu-typed
    fxpArrayProp_tag* mpUpperSat = nullptr;         // owned; null unless the limits are in force
    fxpArrayProp_tag* mpLowerSat = nullptr;         // owned; likewise
    std::int32_t mRndMeth = 0;
    std::int32_t mSatOnOvflw = 0;
    // Three owned buffers (one element each of the saturation port's type: -1, 0, +1), the table
    // from utMalloc; null without saturation port.
    void** mpSatPortValues = nullptr;
    std::int32_t mWSuDataTypeId = -1;
    std::int32_t mWBuDataTypeId = -1;
    bool mBiasIsAdded = false;
};
