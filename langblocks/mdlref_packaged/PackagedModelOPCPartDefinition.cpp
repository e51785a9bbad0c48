/*
 * Passes the description of a part on to ModelRefOPCPartDefinition and adds no state or behaviour
 * of its own.
 */
#include "langblocks/mdlref_packaged/PackagedModelOPCPartDefinition.hpp"

#include "messages/FileStatics.hpp"

namespace mdlref {

// The parameters are moved into the base class, so code added to the body must not read them.
PackagedModelOPCPartDefinition::PackagedModelOPCPartDefinition(vnsvString source, vnsvString destination,
                                                               vnsvString purpose, vnsvString type,
                                                               std::vector<vnsvString> parameters)
    : ModelRefOPCPartDefinition(std::move(source), std::move(destination), std::move(purpose), std::move(type),
                                std::move(parameters))
{
}

PackagedModelOPCPartDefinition::~PackagedModelOPCPartDefinition() = default;

} // namespace mdlref

VN_FILE_STATICS();
