#pragma once
// Testing printouts of model-reference builds: lines shaped as assignments to fields of a struct
// MdlRefTestingInfo (model name, sim-type name, item, value), printed through vnPrintf.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class VNRootBD;

// The engine's simulation type: 0 simulation, 1 model API, 2 linearisation, 3 code generation,
// 4 external mode, -1 unknown.
using SimType = int;

// The sim-type name the printouts use (the diagram's model-reference target type and its sub-kind
// refine simulation and code generation); "" for a type outside the table.
VN_EXPORT std::string vnGetSimTypeStrForMdlRefTesting(const VNRootBD* root, SimType simType);
// "MdlRefTestingInfo.<model>.<simType>.CalledVnBuildToUpdateMdlRefs = true;"
VN_EXPORT void vnPrintMdlRefTestingVnBuildCalled(const VNRootBD* root, SimType simType);
// "MdlRefTestingInfo.<model>.mdlRefBlks.<block>.simMode = 'Normal'|'Accel'; " and a line feed and a
// blank: the block's mode in the current compile context.
VN_EXPORT void vnPrintMdlRefTestingMdlRefBlkSimMode(const VNRootBD* root, const VNBlock* modelBlock);
// "MdlRefTestingInfo.<model>.<simType>.NumMdlRefNormalModeInCache =  <n>; " and a line feed, then
// one "MdlRefTestingInfo.<model>.<simType>.MdlRef{<k>} = '<diagram>'; " line per entry of the
// compiled diagram's normal-mode list (k from 1), then a lone line feed. A diagram that is not
// compiled has no list: its count is 0.
VN_EXPORT void vnPrintMdlRefTestingNormalModeCacheInfo(const VNRootBD* root, SimType simType);
