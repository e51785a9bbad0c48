#pragma once
// Edits an existing artefact cache package: deletes the parts of one relationship type, adds parts
// and relationships, and replaces the current-folder-browser part.
//
// Each edit opens the package, changes it and closes it again, and is all or nothing: the changed
// package is written to a copy that replaces the file only when the edit closes successfully, so an
// edit that fails part-way leaves the file as it was.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackageAccess.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

namespace mdlref {

class VN_EXPORT ModelRefOPCEditor : public ModelRefOPCPackageAccess {
public:
    // Opens nothing yet.
    explicit ModelRefOPCEditor(const vnsvString& packageFileName);
    // As close; an error while closing does not leave the destructor.
    ~ModelRefOPCEditor();

    // Opens the package for editing.
    void initialize();
    // Writes the changes (with a new signatures part when parts changed) and releases the package.
    void close();

    // Deletes every relationship of that name and year with its target part; the last two texts are
    // not used.
    void deletePartsInRelationship(const vnsvString& relationshipName, const vnsvString& year, const vnsvString&,
                                   const vnsvString&);
    // Adds the described parts and relationships and replaces the current-folder-browser part.
    void addRelationshipsAndParts(const dxArray* parts, const dxArray* relationships,
                                  const dxArray* currentFolderBrowser);
    // Replaces the current-folder-browser part of the open package.
    void editCurrentFolderBrowserInfo(const dxArray* currentFolderBrowser);
};

} // namespace mdlref
