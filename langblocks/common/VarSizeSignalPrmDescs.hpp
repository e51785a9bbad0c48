#pragma once
// The two enumeration parameters that decide whether a signal's size may change, shared by several
// block kinds: the dimensions mode of the Inport and Outport blocks ("VarSizeSig") and the
// signal-size variation of the enable, trigger, action and reset ports ("PropagateVarSize"); their
// choice tables; and the reader of a block's dimensions mode.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/typesystem/DimensionsMode_T.hpp"

class EnumMsgIds;
class VNBlock;

// The dimensions-mode choices: Inherit (100), No (0), Yes (1) offered; auto (100), Fixed (0) and
// Variable (1) accepted.
VN_EXPORT const EnumMsgIds& GetPortDimensionsModeEnumStr();

// A new "VarSizeSig" descriptor (alias "DimensionsMode") on the block's parameter store; the caller
// owns it.
VN_EXPORT VNEnumPrmDesc<VNBlock, int, VNBlock>* CreateDimsModePrmDesc();

// A new "PropagateVarSize" descriptor (alias "SignalSizeVariationType") with the table of the
// control-port kind (enable and trigger share one; none for any other kind) on the block's parameter
// store; the caller owns it.
VN_EXPORT VNEnumPrmDesc<VNBlock, int, VNBlock>* CreateVarSizeTypePrmDesc(ControlPortType kind);

// The block's dimensions mode of that dialog parameter, the choice 100 (inherit) read as -1.
VN_EXPORT int GetAttribDimsMode(const VNBlock* block, int index);
// The same into the record; answers 0.
VN_EXPORT int GetAttribDimsMode(const VNBlock* block, int index, DimensionsMode_T& mode);

// The signal-size variation of a subsystem's control port: for a conditionally executed graph, by
// its kind, the enable port's (4, 6), the trigger port's (7), the action port's (8), else 0; for any
// other graph the reset port's, 0 without one.
VN_EXPORT int GetSubsystemFunctionalVarSizingType(const VNBlock* subsystem);
