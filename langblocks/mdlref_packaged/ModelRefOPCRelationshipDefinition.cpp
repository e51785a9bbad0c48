/*
 * Resolves the relationship type once, at construction, and keeps it beside the target and name
 * until a package asks for them. Nothing reaches a package before createRelationship runs, so
 * definitions can be collected before their package is opened.
 */
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "messages/FileStatics.hpp"
#include "platform/modeling/opc/URI.hpp"

namespace mdlref {

// The parameters arrive as year, name, while getRelationshipType takes name, year. All are
// vnsvString, so a swap would compile and give a different type.
ModelRefOPCRelationshipDefinition::ModelRefOPCRelationshipDefinition(const vnsvString& target, const vnsvString& year,
                                                                     const vnsvString& name, const vnsvString& purpose)
    : target(target), relationshipType(mdlref::getRelationshipType(name, year, purpose)), name(name)
{
}

ModelRefOPCRelationshipDefinition::~ModelRefOPCRelationshipDefinition() = default;

vnsvString ModelRefOPCRelationshipDefinition::getHash() const
{
    return {};
}

vnsvString ModelRefOPCRelationshipDefinition::getIV() const
{
    return {};
}

void ModelRefOPCRelationshipDefinition::createRelationship(ModelRefOPCPackage& package) const
{
    package.createInternalRelationship(relationshipType.ustring(), opc::model::URI(target.ustring()));
}

} // namespace mdlref

VN_FILE_STATICS();
