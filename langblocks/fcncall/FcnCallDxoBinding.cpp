/*
 * Raises the shared signature errors and asks the Dravex side for a value's dialog schema. The
 * throw helpers serve the header's templates, which call them when an array or a class does not
 * fit.
 */
#include "langblocks/fcncall/FcnCallDxoBinding.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"

namespace vn::fcncall::dxobinding {

void throwIncorrectArgumentEntry()
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::FcnCall::FcnCallIncorrectArgumentEntry(), ""));
}

void throwClassNotRegistered(const char* className)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError(std::string("the class system does not know the class ") + className), ""));
}

dxArray* dialogSchema(dxArray* self, const std::string& name)
{
    // Ownership is taken before anything can throw, so self is freed on every path and the caller
    // must not release it afterwards.
    OwnedArray selfArray(self);
    OwnedArray nameArray(dxCreateString(name.c_str()));
    if (selfArray == nullptr || nameArray == nullptr) {
        throw fl::except::bad_alloc();
    }
    vnsvSetLocalScope(nameArray.get());
    const dxArray* inputs[2] = {selfArray.get(), nameArray.get()};
    dxArray* schema = nullptr;
    vnsvFEVAL(1, &schema, 2, inputs, "vn_get_dialog_schema");
    return schema;
}

} // namespace vn::fcncall::dxobinding

VN_FILE_STATICS();
