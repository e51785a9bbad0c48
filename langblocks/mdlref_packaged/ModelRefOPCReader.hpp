#pragma once
// Reads an artefact cache package: extracts the parts of one relationship into a folder and reads the
// extra and master information records stored in it as data files.
//
// Every failure is raised with the cache messages and the package file name. The information records
// are plain values: their data files are read without running any code of the classes they name,
// and a record is taken only when its stored class is the one expected.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackageAccess.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <map>
#include <memory>

namespace mdlref {

class VN_EXPORT ModelRefOPCReader : public ModelRefOPCPackageAccess {
public:
    // Opens the package for reading.
    explicit ModelRefOPCReader(const vnsvString& packageFileName);
    // Closes the package; an error while closing does not leave the destructor.
    ~ModelRefOPCReader();

    void initialize();

    // Extracts the target parts of every relationship of that name and year: a part goes to the
    // elements of its name after the one equal to the relationship name, below the folder. The
    // parts are built artefacts the engine may load and run, so nothing is written unless the
    // package lies in a trusted folder (requireTrustedPackageFolder).
    void writePartsInRelationshipToDir(const vnsvString& directory, const vnsvString& relationshipName,
                                       const vnsvString& year);

    // The extra information of the two qualifiers and the master information, as shared copies of
    // records read at most once per reader (the extra information once per relationship name).
    matrix::unique_dxarray_ptr getExtraInformation(const vnsvString& first, const vnsvString& second) const;
    matrix::unique_dxarray_ptr getMasterInformation() const;

    void cacheExtraInformationIfNeeded(const vnsvString& relationshipName) const;
    void cacheMasterInformationIfNeeded() const;
    matrix::unique_dxarray_ptr retrieveExtraInformationFromPart(const vnsvString& relationshipName) const;
    matrix::unique_dxarray_ptr retrieveMasterInformationFromPart() const;
    // "extraInformation", "_", first, "_", second.
    static vnsvString getExtraInfoRelName(const vnsvString& first, const vnsvString& second);
    static vnsvString getExtraInformationYear();

private:
    // Reads the variable from the data file that the one relationship of that name points at, and
    // checks its class.
    matrix::unique_dxarray_ptr retrieveFromPart(const vnsvString& relationshipName, const char* variable,
                                                const char* className) const;

    mutable std::map<vnsvString, matrix::unique_dxarray_ptr> extraInformation; // by relationship name
    mutable matrix::unique_dxarray_ptr masterInformation;
};

} // namespace mdlref
