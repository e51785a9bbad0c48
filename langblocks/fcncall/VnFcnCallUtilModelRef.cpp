#include "langblocks/fcncall/VnFcnCallUtilModelRef.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

namespace fcncallModelRef {

// The model block class answers these; until it does, a model block met here is an error that
// names the missing query rather than a wrong answer.
bool isFcnCallModelBlock(const VNBlock* /*modelBlock*/)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
        Vantric::General::InternalError("mdlref::IsFcnCallModelRefBlock is not available")));
}

void callerPortGroups(const VNBlock* /*modelBlock*/, const vn::fcncall::QualifiedFunctionName& /*name*/,
                      std::vector<int>& /*groups*/)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
        Vantric::General::InternalError("ModelRefBlock::getFunctionCallerPortGroupIdx is not available")));
}

} // namespace fcncallModelRef

VN_FILE_STATICS();
