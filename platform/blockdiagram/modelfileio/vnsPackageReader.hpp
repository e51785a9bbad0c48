#pragma once
// A reader of a model file in the package format: a ZIP archive of parts with a content-type map
// and relationships (the packaging library's layout). Nothing is read before open, which checks the
// archive (libzip's checks, the packaging library's bounds) and refuses a file that is no package.
//
// Part names are looked up among the archive's parts; they never become paths of files. Every
// failure is fl::except::Exception over a Vantric:ModelFile message naming the file and the part.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <memory>
#include <string>

class VN_EXPORT vnsPackageReader {
public:
    // A reader of the file, not yet open. The flag asks open to check that every entry's local header
    // agrees with the archive's directory.
    static std::unique_ptr<vnsPackageReader> getPackageReader(const vnsvString& fileName, bool checkConsistency);

    virtual ~vnsPackageReader();
    vnsPackageReader(const vnsPackageReader&) = delete;
    vnsPackageReader& operator=(const vnsPackageReader&) = delete;

    // Opens the package (NotAPackage when the file is missing, no archive, damaged or no package).
    virtual void open() = 0;
    virtual const vnsvString& getFileName() const = 0;
    virtual bool isOpen() const = 0;
    // Whether the open package has the part (false while it is not open or the name is no part name).
    virtual bool hasPart(const vnsvString& partName) const = 0;
    // The part's bytes: PackageNotOpen, PartMissing, PartTooLarge (more than maxBytes),
    // PartUnreadable (its data does not match the archive's record of it).
    virtual std::string readPart(const vnsvString& partName, std::uint64_t maxBytes) const = 0;

protected:
    vnsPackageReader() = default;
};
