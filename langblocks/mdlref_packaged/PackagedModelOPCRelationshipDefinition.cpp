/*
 * Fixes the purpose to the text of getPackagedVnsvString, so callers supply just target, year and
 * name. The base class constructor derives the relationship type from these, and nothing is added
 * to its behaviour.
 */
#include "langblocks/mdlref_packaged/PackagedModelOPCRelationshipDefinition.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "messages/FileStatics.hpp"

namespace mdlref {

PackagedModelOPCRelationshipDefinition::PackagedModelOPCRelationshipDefinition(const vnsvString& target,
                                                                               const vnsvString& year,
                                                                               const vnsvString& name)
    : ModelRefOPCRelationshipDefinition(target, year, name, getPackagedVnsvString())
{
}

PackagedModelOPCRelationshipDefinition::~PackagedModelOPCRelationshipDefinition() = default;

} // namespace mdlref

VN_FILE_STATICS();
