#pragma once
// The definition of a part of a model-file package: its name, the part it hangs off (empty: the
// package itself), its content type, the type of the relationship that reaches it, and that
// relationship's id. Each text is held by the definition (a shared reference), in this order.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

class VN_EXPORT vnsPartDefinition {
public:
    vnsPartDefinition(const vnsvString& partName, const vnsvString& sourcePartName, const vnsvString& contentType,
                      const vnsvString& relationshipType, const vnsvString& id);

    const vnsvString& getPartName() const noexcept { return mPartName; }
    const vnsvString& getSourcePartName() const noexcept { return mSourcePartName; }
    const vnsvString& getContentType() const noexcept { return mContentType; }
    const vnsvString& getRelationshipType() const noexcept { return mRelationshipType; }
    const vnsvString& getId() const noexcept { return mId; }

private:
    vnsvString mPartName;
    vnsvString mSourcePartName;
    vnsvString mContentType;
    vnsvString mRelationshipType;
    vnsvString mId;
};
