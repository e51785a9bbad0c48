#pragma once
// The package model: parts, their content types and the package-level relationships, over a
// physical container.
//
// open reads the container's content-type map ("[Content_Types].xml") and package relationships
// ("_rels/.rels") and makes a part of every other entry; an entry that is no valid part name, two
// entries naming one part, a part without a content type, or a malformed map or relationship part
// are refused with opc::Exception. close writes both back with every new part and removes deleted
// ones; nothing reaches the file before close, and a package closed with the discard flag, or never
// closed, leaves the file as it was.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/opc/ContentType.hpp"
#include "platform/modeling/opc/OpcTypes.hpp"
#include "platform/modeling/opc/Part.hpp"
#include "platform/modeling/opc/PartName.hpp"
#include "platform/modeling/opc/Relationship.hpp"
#include "platform/modeling/opc/URI.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace opc::interfaces {
class IPhysicalPackage;
}

namespace opc::model {

class VN_EXPORT Package {
public:
    // The physical package stays the caller's and must outlive this object.
    explicit Package(interfaces::IPhysicalPackage& physical);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    void open(interfaces::OpenMode mode);
    // Writes the changes of a package opened for writing or editing, unless discardChanges is set.
    // A package that is not open is left alone.
    void close(bool discardChanges);
    bool isOpen() const noexcept { return mOpen; }
    interfaces::OpenMode getOpenMode() const noexcept { return mMode; }

    bool hasPart(const PartName& name) const;
    // Throws opc::Exception when the package has no such part.
    Part& getPart(const PartName& name);
    const Part& getPart(const PartName& name) const;
    // Every part, in part-name order.
    std::vector<PartName> getPartNames() const;
    // Throws opc::Exception when the package is read-only or already has the part.
    Part& createPart(const PartName& name, const ContentType& contentType, const StandardPartInfo& info);
    void deletePart(const PartName& name);

    // Package-level relationships in the order they were read or created.
    const std::vector<Relationship>& getRelationships() const noexcept { return mRelationships; }
    std::vector<Relationship> getRelationshipsByType(const std::u16string& type) const;
    // An empty identifier asks for a new one ("rId" and a number no other relationship has).
    Relationship createRelationship(const std::u16string& type, const URI& target, const std::u16string& id,
                                    TargetMode mode = TargetMode::Internal);
    // Throws opc::Exception when no relationship has the identifier.
    void deleteRelationship(const std::u16string& id);

    // The content type of the relationship parts.
    static const std::u16string& relationshipsContentType();

private:
    void load();
    void requireWritable() const;
    void reset() noexcept;

    interfaces::IPhysicalPackage& mPhysical;
    bool mOpen = false;
    interfaces::OpenMode mMode = interfaces::OPEN_READ;
    std::map<PartName, std::unique_ptr<Part>> mParts;
    std::vector<Relationship> mRelationships;
    std::set<std::string> mRemovedEntries;
    std::string mContentTypesEntry;
    std::string mRelationshipsEntry;
    bool mChanged = false;
};

} // namespace opc::model
