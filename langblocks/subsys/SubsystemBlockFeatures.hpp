#pragma once
// The switches and the testing hook that the subsystem block's source file registers.

#include "platform/blockdiagram/VnFeature.hpp"

VN_DECLARE_TESTING_HOOK(TestVantricFunctionCodegen);
VN_DECLARE_FEATURE(SubsysOptIntf);
VN_DECLARE_FEATURE(SSMaskDataStores);
VN_DECLARE_FEATURE(ConstSampleTimeCleanup);
VN_DECLARE_FEATURE(PropagateConditionsOutOfVSS);
VN_DECLARE_FEATURE(InsertBufferForVBDirectConnection);
VN_DECLARE_FEATURE(AZVCForVSS);
