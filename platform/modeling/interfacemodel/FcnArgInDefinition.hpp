#pragma once
// An input argument of a callable function the graph defines (its own family and numbering).

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"

namespace vn::mdfcore::interfaceModel {

class VN_EXPORT FcnArgInDefinition : public mdf::core::ElementHandle<FcnArgInDefinition, PortDefinition> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT FcnArgInDefinition::Impl : public PortDefinition::Impl {};

} // namespace vn::mdfcore::interfaceModel
