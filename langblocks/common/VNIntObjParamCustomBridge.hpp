#pragma once
// The bridge of an enumeration descriptor whose value the block's own callables keep: a setter
// (block, new value, index), a getter (block, index) and a default getter (block), each optional.
// Without a getter the value reads 0; without a setter a write changes nothing and reports nothing
// (the descriptor then answers that it cannot set); without a default getter there is no default.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/ObjParamCustomBridgeCall.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescCallables.hpp"

namespace prmdesc {

template <class Block, class Setter = MSetter<Block, int>, class Getter = MGetter<Block, int>,
          class DefGetter = MDefGetter<Block, int>>
class VN_EXPORT VNIntObjParamCustomBridge final
    : public detail::CustomBridgeCallables<Block, int, Setter, Getter, DefGetter> {
public:
    using detail::CustomBridgeCallables<Block, int, Setter, Getter, DefGetter>::CustomBridgeCallables;

    int intGetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index) const override
    {
        return this->getValue(object, index);
    }

    vnsvDiagnosticImpl* intSetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index, int value) const override
    {
        return this->setValue(object, index, value);
    }

    bool intGetDefault(const VNPrmDesc*, VNSVKRObjectBase* object, int& out) const override
    {
        return this->getDefault(object, out);
    }
};

// A new bridge holding copies of the three callables (the caller owns it).
template <class Block, class Getter, class Setter, class DefGetter>
PrmDescBridge* createCustomObjectParamEnumBridgeInstance(const Getter& getter, const Setter& setter,
                                                          const DefGetter& defGetter)
{
    return new VNIntObjParamCustomBridge<Block, Setter, Getter, DefGetter>(setter, getter, defGetter);
}

} // namespace prmdesc
