#pragma once
// A relationship of an artefact cache package (purpose "vantriccache"; never enciphered).

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"

namespace mdlref {

class VN_EXPORT PackagedModelOPCRelationshipDefinition : public ModelRefOPCRelationshipDefinition {
public:
    PackagedModelOPCRelationshipDefinition(const vnsvString& target, const vnsvString& year, const vnsvString& name);
    ~PackagedModelOPCRelationshipDefinition() override;
};

} // namespace mdlref
