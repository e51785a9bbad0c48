#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"

vnsPartDefinition::vnsPartDefinition(const vnsvString& partName, const vnsvString& sourcePartName,
                                     const vnsvString& contentType, const vnsvString& relationshipType,
                                     const vnsvString& id)
    : mPartName(partName), mSourcePartName(sourcePartName), mContentType(contentType),
      mRelationshipType(relationshipType), mId(id)
{
}
