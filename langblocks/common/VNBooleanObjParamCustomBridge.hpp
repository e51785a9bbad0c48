#pragma once
// The bridge of an on/off descriptor whose value the block's own callables keep: a setter
// (block, new value, index), a getter (block, index) and a default getter (block), each optional.
// Without a getter the value reads false; without a setter a write changes nothing and reports
// nothing (the descriptor then answers that it cannot set); without a default getter there is no
// default.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/ObjParamCustomBridgeCall.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescCallables.hpp"

#include <memory>

namespace prmdesc {

template <class Block, class Setter = MSetter<Block, bool>, class Getter = MGetter<Block, bool>,
          class DefGetter = MDefGetter<Block, bool>>
class VN_EXPORT VNBooleanObjParamCustomBridge final : public PrmDescBridge {
public:
    VNBooleanObjParamCustomBridge(const Setter& setter, const Getter& getter, const DefGetter& defGetter)
        : mSetter(setter), mGetter(getter), mDefGetter(defGetter)
    {
    }

    bool boolGetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index) const override
    {
        Block* block = detail::asBlock<Block>(object);
        return mGetter && block != nullptr ? static_cast<bool>(mGetter(block, index)) : false;
    }

    vnsvDiagnosticImpl* boolSetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index, bool value) const override
    {
        Block* block = detail::asBlock<Block>(object);
        if (!mSetter || block == nullptr) {
            return nullptr;
        }
        return detail::callSetter(mSetter, block, value, index);
    }

    bool boolGetDefault(const VNPrmDesc*, VNSVKRObjectBase* object, bool& out) const override
    {
        Block* block = detail::asBlock<Block>(object);
        if (!mDefGetter || block == nullptr) {
            return false;
        }
        out = mDefGetter(block);
        return true;
    }

    bool canGetValue(const VNPrmDesc*) const override { return !mGetter.empty(); }
    bool canSetValue(const VNPrmDesc*) const override { return !mSetter.empty(); }

private:
    Setter mSetter;
    Getter mGetter;
    DefGetter mDefGetter;
};

// A new bridge holding copies of the three callables (the caller owns it).
template <class Block, class Getter, class Setter, class DefGetter>
PrmDescBridge* createBooleanCustomObjectParamBridgeInstance(const Getter& getter, const Setter& setter,
                                                             const DefGetter& defGetter)
{
    return new VNBooleanObjParamCustomBridge<Block, Setter, Getter, DefGetter>(setter, getter, defGetter);
}

} // namespace prmdesc
