#pragma once
// What the two callback bridges share: reaching the block behind an object and calling a block's
// setter so that its failures come back as diagnostics.

#include "platform/blockdiagram/blockcore/VNSVKRObjectBase.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/CSimpleAllAllocListsGuard.hpp"
#include "platform/dxruntime/foundation/FatalException.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

namespace prmdesc::detail {

// The block behind the object; null for an object of another kind (the callables are not called).
template <class Block>
Block* asBlock(VNSVKRObjectBase* object)
{
    return dynamic_cast<Block*>(object);
}

// Calls the setter inside a guard of the temporary arrays. A fatal exception marks the guard and
// passes on unchanged; any other foundation exception marks the guard and is returned as a
// diagnostic. The guard's marking destroys the temporaries the failed setter left behind.
template <class Setter, class Block, class Value>
vnsvDiagnosticImpl* callSetter(const Setter& setter, Block* block, const Value& value, int index)
{
    CSimpleAllAllocListsGuard guard(0, nullptr);
    try {
        return setter(block, value, index);
    } catch (const Korbelt::System::FatalException&) {
        guard.mark();
        throw;
    } catch (const fl::except::IException& e) {
        guard.mark();
        return vnsvCreateDiagnosticFromIException(e, true);
    }
}

} // namespace prmdesc::detail
