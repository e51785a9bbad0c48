#pragma once
// The bridge of an on/off descriptor whose value the block's own callables keep: a setter
// (block, new value, index), a getter (block, index) and a default getter (block), each optional.
// Without a getter the value reads false; without a setter a write changes nothing and reports
// nothing (the descriptor then answers that it cannot set); without a default getter there is no
// default.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/ObjParamCustomBridgeCall.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescCallables.hpp"

namespace prmdesc {

template <class Block, class Setter = MSetter<Block, bool>, class Getter = MGetter<Block, bool>,
          class DefGetter = MDefGetter<Block, bool>>
class VN_EXPORT VNBooleanObjParamCustomBridge final
    : public detail::CustomBridgeCallables<Block, bool, Setter, Getter, DefGetter> {
public:
    using detail::CustomBridgeCallables<Block, bool, Setter, Getter, DefGetter>::CustomBridgeCallables;

    bool boolGetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index) const override
    {
        return this->getValue(object, index);
    }

    vnsvDiagnosticImpl* boolSetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index, bool value) const override
    {
        return this->setValue(object, index, value);
    }

    bool boolGetDefault(const VNPrmDesc*, VNSVKRObjectBase* object, bool& out) const override
    {
        return this->getDefault(object, out);
    }
};

// A new bridge holding copies of the three callables (the caller owns it).
template <class Block, class Getter, class Setter, class DefGetter>
PrmDescBridge* createBooleanCustomObjectParamBridgeInstance(const Getter& getter, const Setter& setter,
                                                             const DefGetter& defGetter)
{
    return new VNBooleanObjParamCustomBridge<Block, Setter, Getter, DefGetter>(setter, getter, defGetter);
}

} // namespace prmdesc
