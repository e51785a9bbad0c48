#pragma once
// What the two callback bridges share: reaching the block behind an object, calling a block's
// setter so that its failures come back as diagnostics, and the body over the three callables.

#include "platform/blockdiagram/blockcore/VNSVKRObjectBase.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"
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

// A bridge over a setter (block, new value, index), a getter (block, index) and a default getter
// (block), each optional, for a kind whose value is a Value. Without a getter the value reads
// Value{}; without a setter a write changes nothing and reports nothing (the descriptor then
// answers that it cannot set); without a default getter there is no default.
template <class Block, class Value, class Setter, class Getter, class DefGetter>
class CustomBridgeCallables : public PrmDescBridge {
public:
    CustomBridgeCallables(const Setter& setter, const Getter& getter, const DefGetter& defGetter)
        : mSetter(setter), mGetter(getter), mDefGetter(defGetter)
    {
    }

    bool canGetValue(const VNPrmDesc*) const override { return !mGetter.empty(); }
    bool canSetValue(const VNPrmDesc*) const override { return !mSetter.empty(); }

protected:
    Value getValue(VNSVKRObjectBase* object, int index) const
    {
        Block* block = asBlock<Block>(object);
        return mGetter && block != nullptr ? static_cast<Value>(mGetter(block, index)) : Value{};
    }

    vnsvDiagnosticImpl* setValue(VNSVKRObjectBase* object, int index, Value value) const
    {
        Block* block = asBlock<Block>(object);
        if (!mSetter || block == nullptr) {
            return nullptr;
        }
        return callSetter(mSetter, block, value, index);
    }

    bool getDefault(VNSVKRObjectBase* object, Value& out) const
    {
        Block* block = asBlock<Block>(object);
        if (!mDefGetter || block == nullptr) {
            return false;
        }
        out = static_cast<Value>(mDefGetter(block));
        return true;
    }

private:
    Setter mSetter;
    Getter mGetter;
    DefGetter mDefGetter;
};

} // namespace prmdesc::detail
