#pragma once
// A relationship of a protected model (purpose "protected") with the enciphering records of its
// part, as the numeric product gave them.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"

namespace mdlref {

class VN_EXPORT ProtectedModelOPCRelationshipDefinition : public ModelRefOPCRelationshipDefinition {
public:
    ProtectedModelOPCRelationshipDefinition(const vnsvString& target, const vnsvString& year, const vnsvString& name,
                                            const vnsvString& hash, const vnsvString& iv);
    ~ProtectedModelOPCRelationshipDefinition() override;
    vnsvString getHash() const override;
    vnsvString getIV() const override;

private:
    vnsvString hash;
    vnsvString iv;
};

} // namespace mdlref
