#pragma once
// The writer of a model file in the package format. Parts are collected during a save and the
// package is written only by commit, into a temporary file that replaces the file once it is
// complete: a save that fails or is abandoned (the writer destroyed without commit) leaves an
// earlier file of that name as it was.
//
// The package being replaced is the file of that name when the save begins; carryOverPart takes a
// part of it over byte for byte.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <memory>
#include <string>
#include <vector>

class vnsPartDefinition;

class VN_EXPORT vnsPackageWriter {
public:
    explicit vnsPackageWriter(const vnsvString& fileName);
    virtual ~vnsPackageWriter();
    vnsPackageWriter(const vnsPackageWriter&) = delete;
    vnsPackageWriter& operator=(const vnsPackageWriter&) = delete;

    const vnsvString& getFileName() const noexcept { return mFileName; }

    // Adds the part with the definition's name, content type and relationship (replacing one of that
    // name added before). InvalidPartName for a name that is no part name.
    virtual void writePart(const vnsPartDefinition& definition, std::string bytes);
    // Takes the part over unchanged (bytes and content type) from the package being replaced; true
    // when it did, false when that package has no such part or cannot be read.
    virtual bool carryOverPart(const vnsPartDefinition& definition);
    // The package gets no such part (one added before is dropped).
    virtual void leaveOutPart(const vnsPartDefinition& definition);

    // Whether the package being written has the part so far.
    bool hasPart(const vnsvString& partName) const;
    // The bytes of a part added so far, or null.
    const std::string* findPart(const vnsvString& partName) const;

    // Writes the package and replaces the file (CannotWrite on failure, the earlier file kept).
    virtual void commit();
    bool isCommitted() const noexcept { return mCommitted; }

private:
    struct PendingPart {
        vnsvString name;
        vnsvString contentType;
        vnsvString relationshipType;
        vnsvString id;
        std::string bytes;
    };
    void add(PendingPart part);

    vnsvString mFileName;
    std::vector<PendingPart> mParts;
    bool mCommitted = false;
};
