// Default propagation of the blocks a mode's walk leaves under-specified.

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/TypesProp.hpp"

namespace vn_propagation {

void PropMgr::TypesProp::GetConstrainedBlockAndInitTypesWithDefaults(VNBlock** blocks, int& n, vnPropSignal mode,
                                                                     StatData*, BlocksQ& queue, PropMgr& run)
{
    if (n == 0) {
        return;
    }
    if (run.getTrace()) {
        utPrintf("Default propagation BEGIN : [[%d]] : \t-------------------------\n", static_cast<int>(mode));
    }
    if (vnsvDiagnosticImpl* d = activeHandler(run).CreateOrReportDiagnosticForUnderSpecifiedTypes(blocks, n, &queue, run)) {
        vnsvThrowIExceptionFromDiagnostic(d);
    }
}

} // namespace vn_propagation

VN_FILE_STATICS();
