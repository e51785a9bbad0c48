/*
 * Builds and reads version objects of one class. A static object registers getInstance under the
 * class name during static initialisation, so callers reach it by name, while native code gets the
 * numbers back through read.
 */
#include "platform/dxruntime/dxo/ModelVersion.hpp"

#include "platform/dxruntime/dxo/omCallMethod.hpp"

#include <stdexcept>

namespace {

double scalarOf(const dxArray* a)
{
    if (a == nullptr || !dxIsDouble(a) || dxGetNumberOfElements(a) != 1) {
        throw std::invalid_argument("Vantric.ModelVersion.getInstance takes two double scalars");
    }
    return dxGetScalar(a);
}

void getInstance(int nlhs, dxArray** out, int nrhs, const dxArray* const* in)
{
    if (nrhs != 2 || nlhs < 1) {
        throw std::invalid_argument("Vantric.ModelVersion.getInstance takes (major, minor) and gives one object");
    }
    // Both inputs are checked before an array is created, so a bad one throws with nothing to
    // free.
    const double major = scalarOf(in[0]);
    const double minor = scalarOf(in[1]);
    const char* fields[] = {"Major", "Minor"};
    // The struct's field names become the property names read asks for: inputs (1, 5) give Major 1
    // and Minor 5.
    dxArray* properties = dxCreateStructMatrix(1, 1, 2, fields);
    dxSetField(properties, 0, "Major", dxCreateDoubleScalar(major));
    dxSetField(properties, 0, "Minor", dxCreateDoubleScalar(minor));
    out[0] = dxCreateObjectArray(dxo::modelversion::CLASS_NAME, properties);
}

struct Registration {
    Registration() { dxo::registerClassMethod(dxo::modelversion::CLASS_NAME, "getInstance", getInstance); }
};

const Registration gRegistration;

} // namespace

std::pair<double, double> dxo::modelversion::read(const dxArray* object)
{
    if (!dxIsA(object, CLASS_NAME)) {
        return {-1, -1};
    }
    const dxArray* major = dxGetProperty(object, 0, "Major");
    const dxArray* minor = dxGetProperty(object, 0, "Minor");
    // One missing property voids the pair, so the caller never sees a half-filled version such as
    // (1, -1) from here.
    if (major == nullptr || minor == nullptr) {
        return {-1, -1};
    }
    return {dxGetScalar(major), dxGetScalar(minor)};
}
