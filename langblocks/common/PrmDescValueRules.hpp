#pragma once
// The value rules the on/off and enumeration descriptors share: whether a written value may be left
// out as the default, how a value is copied from another descriptor's parameter, and whether a new
// value would change the stored one. Each descriptor supplies how it reads, stores and parses its
// value (an integer-coded choice).

#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

namespace prmdesc {

// With the skip-default flag: whether the value equals the default, so that nothing is written. The
// default is the descriptor's own (hasDefault(out) answers whether it knows one), else the one the
// process-wide default-value callback reports, parsed by the descriptor (parse(array, int&) answers a
// diagnostic; matches(parsed) compares). A reported default that does not parse counts as unknown:
// the value is written, so that no value is lost on saving.
template <class TValue, class HasDefault, class Parse, class Matches>
bool isDefaultForWrite(const VNPrmDesc& desc, VNSVKRObjectBase* object, const TValue& value, HasDefault hasDefault,
                       Parse parse, Matches matches)
{
    TValue defaultValue{};
    if (hasDefault(defaultValue)) {
        return value == defaultValue;
    }
    VNDefaultPrmDescValueCallback* callback = vnGetDefaultPrmDescValueCallback();
    if (callback == nullptr) {
        return false;
    }
    dxArray_tag* produced = nullptr;
    bool equalsDefault = false;
    try {
        if ((*callback)(object, desc.getName().c_str(), &produced) && produced != nullptr) {
            int parsed = -1;
            vnsvDiagnosticImpl* diagnostic = parse(produced, parsed);
            equalsDefault = diagnostic == nullptr && matches(parsed);
            vnsvDiscardDiagnostic(diagnostic);
        }
    } catch (...) {
        dxDestroyArray(produced);
        throw;
    }
    dxDestroyArray(produced);
    return equalsDefault;
}

// Copies a value: read() the source's (a failure becomes the result), store(value) it; the store's
// diagnostic is the result only when it has items.
template <class Read, class Store>
vnsvDiagnosticImpl* copyValueWith(Read read, Store store)
{
    decltype(read()) value{};
    try {
        value = read();
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    vnsvDiagnosticImpl* result = nullptr;
    vnsvDiagnosticImpl* diagnostic = store(value);
    if (vnsvGetNumItemsInDiagnostic(diagnostic) > 0) {
        vnsvConcatenateDiagnosticsNoCheck(result, diagnostic, false);
    } else {
        vnsvDiscardDiagnostic(diagnostic);
    }
    return result;
}

// Whether storing the new value would change the parameter: never for a descriptor that cannot be
// set; always for one that cannot be read or carries attribute 0x8; otherwise when current() and the
// parsed new value differ (differs(current, parsed)). A value that cannot be read or parsed changes
// nothing, and leaves no last error behind.
template <class Current, class Parse, class Differs>
bool isValueChangingWith(const VNPrmDesc& desc, Current current, Parse parse, Differs differs)
{
    if (!desc.supportsSet()) {
        return false;
    }
    if (!desc.supportsGet() || desc.isAttribSet(0x8)) {
        return true;
    }
    decltype(current()) now{};
    try {
        now = current();
    } catch (const fl::except::IException&) {
        vnsvClearLastError();
        return false;
    }
    int parsed = 0;
    if (vnsvDiagnosticImpl* diagnostic = parse(parsed)) {
        vnsvDiscardDiagnostic(diagnostic);
        vnsvClearLastError();
        return false;
    }
    return differs(now, parsed);
}

} // namespace prmdesc
