#pragma once
// The fixed-point library's registration of a scaled type from its parts: the mode (1: scaled
// double, 0: fixed point), word length, signedness, fixed exponent, fractional slope and bias, and
// the caller's code. The type goes into the data-type table the block properties were filled for.
//
// The stand-in keeps every request it receives; a registrar installed for a test answers in its
// place (a diagnostic, or the id it writes).

#include "buildinfo/vn_export.hpp"

#include <functional>
#include <vector>

struct fxpBlockProperties;
class vnsvDiagnosticImpl;
namespace VNTypeSys {
class DataTypeTable;
}

struct VN_EXPORT fxpScaledTypeRequest {
    int mode = 0;
    int wordLength = 0;
    bool isSigned = false;
    int fixedExponent = 0;
    double slope = 1.0;
    double bias = 0.0;
    int code = 0;
};

// Registers the scaled type in the table (or finds it registered) and writes its id; a diagnostic
// when the table is missing or the parts do not make a type (word length outside 1..128, a slope
// that is not finite and positive). Without a registrar the name is made from the parts.
VN_EXPORT vnsvDiagnosticImpl* fxpRegisterScaledDataType(const fxpBlockProperties* properties,
                                                        VNTypeSys::DataTypeTable* table,
                                                        const fxpScaledTypeRequest& request, int* dataTypeId);

namespace fxptesting {

using Registrar = std::function<vnsvDiagnosticImpl*(const fxpScaledTypeRequest&, int*)>;
// Installs a registrar that answers every later request (empty: the stand-in's own registration);
// answers the one installed before.
VN_EXPORT Registrar setScaledTypeRegistrar(Registrar registrar);
// The requests received so far, in order, and forgetting them.
VN_EXPORT const std::vector<fxpScaledTypeRequest>& scaledTypeRequests();
VN_EXPORT void clearScaledTypeRequests();

} // namespace fxptesting
