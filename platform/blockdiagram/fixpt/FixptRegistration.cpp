/*
 * Turns the parts of a scaled type into a named entry of the data-type table and logs each request
 * on the way. A request goes to the installed registrar if there is one; otherwise it is checked
 * and registered here. Log and registrar are process-wide, so they outlast a caller until cleared
 * or replaced.
 */
#include "platform/blockdiagram/fixpt/FixptRegistration.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include <cmath>
#include <sstream>

namespace {

fxptesting::Registrar& registrar()
{
    static fxptesting::Registrar installed;
    return installed;
}

std::vector<fxpScaledTypeRequest>& requests()
{
    static std::vector<fxpScaledTypeRequest> received;
    return received;
}

} // namespace

vnsvDiagnosticImpl* fxpRegisterScaledDataType(const fxpBlockProperties*, VNTypeSys::DataTypeTable* table,
                                              const fxpScaledTypeRequest& request, int* dataTypeId)
{
    // Logged before anything can fail, so refused requests appear too.
    requests().push_back(request);
    if (registrar()) {
        return registrar()(request, dataTypeId);
    }
    // A slope of 1.5 with fixed exponent -3 gives 0.1875.
    const double slope = request.slope * std::ldexp(1.0, request.fixedExponent);
    // Written as !(slope > 0.0) so that NaN is refused too.
    if (table == nullptr || dataTypeId == nullptr || request.wordLength < 1 || request.wordLength > 128 ||
        !(slope > 0.0) || !std::isfinite(slope) || !std::isfinite(request.bias)) {
        return vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("fxpRegisterScaledDataType"));
    }
    std::ostringstream name;
    // Seventeen digits tell any two doubles apart, so different scalings get different names.
    name.precision(17);
    name << (request.mode != 0 ? "flts(" : "fixdt(") << (request.isSigned ? 1 : 0) << "," << request.wordLength
         << ",S" << slope << ",B" << request.bias << ")";
    const int id = table->registerDataType(name.str(), 0);
    if (VNTypeSys::DataType* entry = table->getDataType(id)) {
        entry->category = VNTypeSys::DT_CATEGORY_FIXPT;
        entry->fixptSlope = slope;
        entry->fixptBias = request.bias;
        entry->isUnsigned = !request.isSigned;
    }
    *dataTypeId = id;
    return nullptr;
}

namespace fxptesting {

Registrar setScaledTypeRegistrar(Registrar installed)
{
    // Moved out before the overwrite, so the caller can reinstall it later.
    Registrar before = std::move(registrar());
    registrar() = std::move(installed);
    return before;
}

const std::vector<fxpScaledTypeRequest>& scaledTypeRequests()
{
    return requests();
}

void clearScaledTypeRequests()
{
    requests().clear();
}

} // namespace fxptesting
