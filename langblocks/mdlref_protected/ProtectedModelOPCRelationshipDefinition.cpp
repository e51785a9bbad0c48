/*
 * Fixes the purpose of a relationship to the protected one and keeps two further strings, hash and
 * iv, which the getters hand back exactly as they were given.
 */
#include "langblocks/mdlref_protected/ProtectedModelOPCRelationshipDefinition.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "messages/FileStatics.hpp"

namespace mdlref {

// Callers cannot choose the purpose: the base class gets target, year and name as passed, while
// its fourth argument comes from getProtectedVnsvString().
ProtectedModelOPCRelationshipDefinition::ProtectedModelOPCRelationshipDefinition(const vnsvString& target,
                                                                                 const vnsvString& year,
                                                                                 const vnsvString& name,
                                                                                 const vnsvString& hash,
                                                                                 const vnsvString& iv)
    : ModelRefOPCRelationshipDefinition(target, year, name, getProtectedVnsvString()), hash(hash), iv(iv)
{
}

ProtectedModelOPCRelationshipDefinition::~ProtectedModelOPCRelationshipDefinition() = default;

vnsvString ProtectedModelOPCRelationshipDefinition::getHash() const
{
    return hash;
}

vnsvString ProtectedModelOPCRelationshipDefinition::getIV() const
{
    return iv;
}

} // namespace mdlref

VN_FILE_STATICS();
