/*
 * Keeps the state of one open package in memory and turns it into container entries only when
 * close runs. open passes the mode to the physical package and, unless a new package is written,
 * lets load fill mParts and mRelationships from the container. Lookups, creation and deletion then
 * work on those members; requireWritable guards the changes, and mChanged records that there is
 * something to store. close builds the two XML entries in memory, puts them with the new parts and
 * commits. A finished close and a failed load both go through reset, so the same object can be
 * opened again.
 */
#include "platform/modeling/opc/Package.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/IPhysicalPackage.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <algorithm>
#include <sstream>

namespace opc::model {

namespace {

const std::u16string contentTypesNamespace = u"http://schemas.openxmlformats.org/package/2006/content-types";
const std::u16string relationshipsNamespace = u"http://schemas.openxmlformats.org/package/2006/relationships";
// The names under which a new package stores its map and relationships; for an existing container,
// load remembers the spelling found there instead.
const std::string contentTypesEntry = "[Content_Types].xml";
const std::string relationshipsEntry = "_rels/.rels";

// Changes only A to Z and ignores the locale, so the bytes of multi-byte UTF-8 characters pass
// through untouched.
std::string foldAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::u16string foldAscii(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return out;
}

std::string shown(std::u16string_view text)
{
    return "'" + fl::i18n::to_string(text) + "'";
}

// An XML name without a colon, as relationship identifiers must be.
bool isIdentifier(std::u16string_view id)
{
    if (id.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char16_t c = id[i];
        // The test works on UTF-16 units, not code points, so both halves of a surrogate pair
        // count as letters through the 0xC0 bound.
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0xC0;
        const bool other = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 0xB7;
        // Digits, '-', '.' and 0xB7 may follow but not lead: "rId1" passes, "1a" fails at its
        // first character, and "a:b" fails at the colon.
        if (!(letter || (i > 0 && other))) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<xml::Document> parseEntry(const interfaces::IPhysicalPackage& physical, const std::string& entry)
{
    const std::string source = physical.getFileName() + ":" + entry;
    // The stream below only borrows this buffer, so the buffer is declared first and destroyed
    // last.
    const std::unique_ptr<std::streambuf> buffer = physical.openEntry(entry);
    std::istream in(buffer.get());
    // Without this, an exception thrown by the buffer would be swallowed by the stream and the
    // entry would merely seem to end early.
    in.exceptions(std::ios::badbit);
    return xml::XMLHelper::parse(in, source);
}

// Tests presence only; an attribute that is there but empty passes, so load checks for empty
// values itself where they matter.
void requireAttribute(const xercesc::DOMElement& e, std::u16string_view name, const std::string& where)
{
    if (!xml::XMLHelper::hasAttribute(e, name)) {
        throw opc::Exception(where + ": element " + shown(xml::XMLHelper::getLocalName(e)) + " has no attribute " +
                             shown(name));
    }
}

} // namespace

Package::Package(interfaces::IPhysicalPackage& physical) : mPhysical(physical) {}

// Discards rather than closes: leaving scope without close, for instance through an exception,
// drops the pending changes.
Package::~Package()
{
    if (mOpen) {
        mPhysical.discard();
    }
}

const std::u16string& Package::relationshipsContentType()
{
    static const std::u16string type = u"application/vnd.openxmlformats-package.relationships+xml";
    return type;
}

void Package::open(interfaces::OpenMode mode)
{
    if (mOpen) {
        throw opc::Exception("Package '" + mPhysical.getFileName() + "' is already open");
    }
    // Runs before any member changes, so if the container fails to open, this object still counts
    // as closed.
    mPhysical.open(mode);
    mOpen = true;
    mMode = mode;
    // A new package counts as changed from the start, so close writes its map and relationships
    // even when no part was created.
    mChanged = mode == interfaces::OPEN_WRITE;
    // Set again on each open, because load may have left the spelling of a previously opened
    // container here.
    mContentTypesEntry = contentTypesEntry;
    mRelationshipsEntry = relationshipsEntry;
    if (mode == interfaces::OPEN_WRITE) {
        return;
    }
    try {
        load();
    } catch (...) {
        // load may have filled some members before it threw; the container is released and the
        // members are cleared, so no half-read package stays visible.
        mPhysical.discard();
        reset();
        throw;
    }
}

// Works in a fixed order: the content-type map first, since each part needs its type on creation,
// then the entries, then the relationships, whose entry name is found while going through the
// entries.
void Package::load()
{
    const std::string file = mPhysical.getFileName();
    const std::vector<interfaces::PhysicalEntry> entries = mPhysical.getEntries();

    // The content-type map.
    const auto isContentTypes = [](const interfaces::PhysicalEntry& e) {
        return foldAscii(e.name) == foldAscii(contentTypesEntry);
    };
    // Names are compared without ASCII case, so "[content_types].xml" beside "[Content_Types].xml"
    // counts as two maps and is refused.
    const auto count = std::count_if(entries.begin(), entries.end(), isContentTypes);
    if (count != 1) {
        throw opc::Exception("Package '" + file + "' has " + (count == 0 ? "no" : "more than one") +
                             " content-type map");
    }
    mContentTypesEntry = std::find_if(entries.begin(), entries.end(), isContentTypes)->name;
    std::map<std::u16string, ContentType> defaults;
    std::map<PartName, ContentType> overrides;
    {
        const std::string where = file + ":" + mContentTypesEntry;
        const auto document = parseEntry(mPhysical, mContentTypesEntry);
        const xercesc::DOMElement& root = *document->getDocumentElement();
        if (xml::XMLHelper::getLocalName(root) != u"Types" ||
            xml::XMLHelper::getNamespace(root) != contentTypesNamespace) {
            throw opc::Exception(where + ": no content-type map");
        }
        for (const xercesc::DOMElement* e : xml::XMLHelper::getChildElements(root)) {
            const std::u16string name = xml::XMLHelper::getLocalName(*e);
            // Checked before the element name, since both Default and Override need it; an unknown
            // element without it is therefore reported for the missing attribute.
            requireAttribute(*e, u"ContentType", where);
            const ContentType type(xml::XMLHelper::getAttribute(*e, u"ContentType"));
            if (name == u"Default") {
                requireAttribute(*e, u"Extension", where);
                // Folded here and again at lookup, so a Default for "XML" serves "a.xml", and
                // Defaults for "XML" and "xml" together are a repeat.
                const std::u16string extension = foldAscii(xml::XMLHelper::getAttribute(*e, u"Extension"));
                if (extension.empty() || !defaults.emplace(extension, type).second) {
                    throw opc::Exception(where + ": an empty or repeated extension " + shown(extension));
                }
            } else if (name == u"Override") {
                requireAttribute(*e, u"PartName", where);
                const PartName part(xml::XMLHelper::getAttribute(*e, u"PartName"));
                // PartName keys ignore ASCII case, so overrides for "/A.xml" and "/a.xml" collide.
                // An override whose part has no entry is accepted and has no effect, because the
                // map is only consulted for entries that exist.
                if (!overrides.emplace(part, type).second) {
                    throw opc::Exception(where + ": part " + shown(part.toString()) + " has two content types");
                }
            } else {
                throw opc::Exception(where + ": unexpected element " + shown(name));
            }
        }
    }

    // Parts and the package relationships.
    bool haveRelationships = false;
    for (const interfaces::PhysicalEntry& entry : entries) {
        // Has to come before the name is converted: '[' is not allowed in a part name, so the
        // map's own entry would be refused as no part.
        if (isContentTypes(entry)) {
            continue;
        }
        const std::string where = "Entry '" + entry.name + "' of '" + file + "'";
        std::unique_ptr<PartName> name;
        try {
            name = std::make_unique<PartName>(PartName::fromEntryName(entry.name));
        } catch (const opc::Exception& e) {
            throw opc::Exception(where + " is no part: " + e.what());
        }
        // The package relationships are kept out of mParts, so they cannot be fetched or deleted
        // as a part. Relationship entries of single parts get no such treatment and become
        // ordinary parts.
        if (*name == PartName(u"/_rels/.rels")) {
            if (haveRelationships) {
                throw opc::Exception(where + " repeats the package relationships");
            }
            haveRelationships = true;
            mRelationshipsEntry = entry.name;
            continue;
        }
        if (mParts.count(*name) != 0) {
            throw opc::Exception(where + " names a part that another entry names as well");
        }
        // An override for the exact part wins over the extension default. With a default for "xml"
        // and an override for "/a.xml", "/a.xml" gets the override's type and "/b.xml" the
        // default's.
        const auto over = overrides.find(*name);
        const ContentType* type = over != overrides.end() ? &over->second : nullptr;
        if (type == nullptr) {
            const auto byExtension = defaults.find(foldAscii(name->getExtension()));
            type = byExtension != defaults.end() ? &byExtension->second : nullptr;
        }
        if (type == nullptr) {
            throw opc::Exception(where + " has no content type");
        }
        // The constructor is private and open to Package as a friend, which std::make_unique is
        // not, hence the plain new. The non-null container pointer marks the part as read, so its
        // bytes stay in the container until a stream is asked for. The compression value is not
        // used at close, which puts new parts only.
        auto part = std::unique_ptr<Part>(new Part(*name, *type, interfaces::COMPRESSION_NORMAL, &mPhysical, entry.name));
        part->mStatedSize = entry.size;
        mParts.emplace(*name, std::move(part));
    }

    // A container without this entry is accepted and simply has no relationships.
    if (haveRelationships) {
        const std::string where = file + ":" + mRelationshipsEntry;
        const auto document = parseEntry(mPhysical, mRelationshipsEntry);
        const xercesc::DOMElement& root = *document->getDocumentElement();
        if (xml::XMLHelper::getLocalName(root) != u"Relationships" ||
            xml::XMLHelper::getNamespace(root) != relationshipsNamespace) {
            throw opc::Exception(where + ": no relationship part");
        }
        std::set<std::u16string> ids;
        for (const xercesc::DOMElement* e : xml::XMLHelper::getChildElements(root)) {
            if (xml::XMLHelper::getLocalName(*e) != u"Relationship") {
                throw opc::Exception(where + ": unexpected element " + shown(xml::XMLHelper::getLocalName(*e)));
            }
            requireAttribute(*e, u"Id", where);
            requireAttribute(*e, u"Type", where);
            requireAttribute(*e, u"Target", where);
            const std::u16string id = xml::XMLHelper::getAttribute(*e, u"Id");
            // Identifiers are compared exactly, so "rId1" and "RID1" may stand side by side,
            // unlike part names.
            if (!isIdentifier(id) || !ids.insert(id).second) {
                throw opc::Exception(where + ": an invalid or repeated relationship identifier " + shown(id));
            }
            const std::u16string type = xml::XMLHelper::getAttribute(*e, u"Type");
            if (type.empty()) {
                throw opc::Exception(where + ": relationship " + shown(id) + " has no type");
            }
            const std::u16string mode = xml::XMLHelper::getAttribute(*e, u"TargetMode");
            // An absent or empty mode means Internal; any other spelling, such as "external", is
            // refused.
            if (!mode.empty() && mode != u"Internal" && mode != u"External") {
                throw opc::Exception(where + ": relationship " + shown(id) + " has an unknown target mode");
            }
            // Whether an internal target names a part that exists is not checked here.
            mRelationships.emplace_back(id, type, URI(xml::XMLHelper::getAttribute(*e, u"Target")),
                                        mode == u"External" ? TargetMode::External : TargetMode::Internal);
        }
    }
}

void Package::close(bool discardChanges)
{
    if (!mOpen) {
        return;
    }
    // Nothing is written when nothing changed, so opening for editing and closing again leaves the
    // container as it was.
    if (discardChanges || mMode == interfaces::OPEN_READ || !mChanged) {
        mPhysical.discard();
        reset();
        return;
    }
    // Both XML entries are finished as strings before the container is told of any change, so a
    // failure while building them comes before the first removal or put.
    try {
        xml::XMLHelper::initialize();
        const auto types = xml::XMLHelper::createDocument();
        xercesc::DOMElement* typesRoot = (*types)->createElementNS(contentTypesNamespace.c_str(), u"Types");
        (*types)->appendChild(typesRoot);
        // Covers the package relationships entry, which is not in mParts and so gets no override
        // below.
        xercesc::DOMElement* relsDefault = (*types)->createElementNS(contentTypesNamespace.c_str(), u"Default");
        xml::XMLHelper::setAttribute(*relsDefault, u"Extension", u"rels");
        xml::XMLHelper::setAttribute(*relsDefault, u"ContentType", relationshipsContentType());
        typesRoot->appendChild(relsDefault);
        // Every part gets its own override, so extension defaults read by load are not written
        // back: a default for "xml" that served three parts becomes three overrides.
        for (const auto& [name, part] : mParts) {
            xercesc::DOMElement* e = (*types)->createElementNS(contentTypesNamespace.c_str(), u"Override");
            xml::XMLHelper::setAttribute(*e, u"PartName", name.toString());
            xml::XMLHelper::setAttribute(*e, u"ContentType", part->getContentType().toString());
            typesRoot->appendChild(e);
        }
        const std::string typesBytes = xml::XMLHelper::writeToString(*types->get());

        const auto rels = xml::XMLHelper::createDocument();
        xercesc::DOMElement* relsRoot = (*rels)->createElementNS(relationshipsNamespace.c_str(), u"Relationships");
        (*rels)->appendChild(relsRoot);
        for (const Relationship& r : mRelationships) {
            xercesc::DOMElement* e = (*rels)->createElementNS(relationshipsNamespace.c_str(), u"Relationship");
            xml::XMLHelper::setAttribute(*e, u"Id", r.getId());
            xml::XMLHelper::setAttribute(*e, u"Type", r.getRelationshipType());
            xml::XMLHelper::setAttribute(*e, u"Target", r.getTargetURI().toString());
            // Written for external targets only, since load reads a missing mode as Internal.
            if (r.getTargetMode() == TargetMode::External) {
                xml::XMLHelper::setAttribute(*e, u"TargetMode", u"External");
            }
            relsRoot->appendChild(e);
        }
        const std::string relsBytes = xml::XMLHelper::writeToString(*rels->get());

        for (const std::string& entry : mRemovedEntries) {
            mPhysical.removeEntry(entry);
        }
        mPhysical.putEntry(mContentTypesEntry, typesBytes, interfaces::COMPRESSION_NORMAL);
        mPhysical.putEntry(mRelationshipsEntry, relsBytes, interfaces::COMPRESSION_NORMAL);
        for (const auto& [name, part] : mParts) {
            // Parts read from the container are not put again; their entries are already there.
            if (part->isNew()) {
                mPhysical.putEntry(part->mEntry, part->getBytes(), part->getCompressionType());
            }
        }
        mPhysical.commit();
    } catch (...) {
        // A failed save also ends the session: the changes are gone and the package is closed, so
        // calling close again does nothing.
        mPhysical.discard();
        reset();
        throw;
    }
    reset();
}

// Clears only this object's state, so the container must have been discarded or committed first.
// Part references handed out earlier dangle afterwards. mMode and the entry names keep their
// values until open sets them again.
void Package::reset() noexcept
{
    mOpen = false;
    mChanged = false;
    mParts.clear();
    mRelationships.clear();
    mRemovedEntries.clear();
}

void Package::requireWritable() const
{
    if (!mOpen) {
        throw opc::Exception("Package '" + mPhysical.getFileName() + "' is not open");
    }
    if (mMode == interfaces::OPEN_READ) {
        throw opc::Exception("Package '" + mPhysical.getFileName() + "' is open for reading only");
    }
}

bool Package::hasPart(const PartName& name) const
{
    return mParts.count(name) != 0;
}

// The reference stays valid while other parts come and go, because the map holds each part through
// a pointer; it ends when this part is deleted or the package closes.
Part& Package::getPart(const PartName& name)
{
    const auto it = mParts.find(name);
    if (it == mParts.end()) {
        throw opc::Exception("Package '" + mPhysical.getFileName() + "' has no part " + shown(name.toString()));
    }
    return *it->second;
}

const Part& Package::getPart(const PartName& name) const
{
    // The non-const overload only looks the part up, so casting const away changes nothing in the
    // package.
    return const_cast<Package*>(this)->getPart(name);
}

std::vector<PartName> Package::getPartNames() const
{
    std::vector<PartName> names;
    for (const auto& [name, part] : mParts) {
        names.push_back(name);
    }
    return names;
}

Part& Package::createPart(const PartName& name, const ContentType& contentType, const StandardPartInfo& info)
{
    requireWritable();
    // close writes this entry itself from mRelationships, so a part of that name would compete
    // with it.
    if (name == PartName(u"/_rels/.rels")) {
        throw opc::Exception("The package relationships are no part to create");
    }
    if (mParts.count(name) != 0) {
        throw opc::Exception("Package '" + mPhysical.getFileName() + "' already has part " + shown(name.toString()));
    }
    const std::string entry = name.toEntryName();
    mRemovedEntries.erase(entry);
    // The null container pointer marks the part as new, which makes it writable and lets close
    // store it.
    auto part = std::unique_ptr<Part>(new Part(name, contentType, info.compression, nullptr, entry));
    // The hint only sizes the first allocation. Hints of 4 GiB or more are ignored instead of
    // being allocated up front, and a wrong hint does not limit what can be written.
    if (info.sizeHint > 0 && info.sizeHint < (std::uint64_t{1} << 32)) {
        part->mBytes.reserve(static_cast<std::size_t>(info.sizeHint));
    }
    mChanged = true;
    return *mParts.emplace(name, std::move(part)).first->second;
}

// Relationships that target the part are left in place; a caller that wants them gone uses
// deleteRelationship.
void Package::deletePart(const PartName& name)
{
    requireWritable();
    const auto it = mParts.find(name);
    if (it == mParts.end()) {
        throw opc::Exception("Package '" + mPhysical.getFileName() + "' has no part " + shown(name.toString()));
    }
    if (!it->second->isNew()) {
        mRemovedEntries.insert(it->second->mEntry);
    }
    mParts.erase(it);
    mChanged = true;
}

std::vector<Relationship> Package::getRelationshipsByType(const std::u16string& type) const
{
    std::vector<Relationship> found;
    for (const Relationship& r : mRelationships) {
        if (r.getRelationshipType() == type) {
            found.push_back(r);
        }
    }
    return found;
}

// Every check runs before the list is touched, so a refused call leaves the package unchanged. The
// result is a copy and stays valid when the list grows or shrinks.
Relationship Package::createRelationship(const std::u16string& type, const URI& target, const std::u16string& id,
                                         TargetMode mode)
{
    requireWritable();
    const auto taken = [&](const std::u16string& candidate) {
        return std::any_of(mRelationships.begin(), mRelationships.end(),
                           [&](const Relationship& r) { return r.getId() == candidate; });
    };
    std::u16string chosen = id;
    if (chosen.empty()) {
        // Takes the lowest free number: with "rId1" and "rId3" present, n = 1 is taken and "rId2"
        // is chosen. Numbers of deleted relationships are therefore used again.
        for (std::size_t n = 1;; ++n) {
            chosen = u"rId" + fl::i18n::to_ustring(std::to_string(n));
            if (!taken(chosen)) {
                break;
            }
        }
    } else if (!isIdentifier(chosen) || taken(chosen)) {
        throw opc::Exception("Invalid or repeated relationship identifier " + shown(chosen));
    }
    if (type.empty()) {
        throw opc::Exception("A relationship needs a type");
    }
    if (target.empty()) {
        throw opc::Exception("A relationship needs a target");
    }
    // The part itself need not exist yet, so relationships may be created before their targets.
    if (mode == TargetMode::Internal) {
        (void)target.resolveAgainstRoot(); // an internal target must name a part
    }
    mRelationships.emplace_back(chosen, type, target, mode);
    mChanged = true;
    return mRelationships.back();
}

void Package::deleteRelationship(const std::u16string& id)
{
    requireWritable();
    const auto it = std::find_if(mRelationships.begin(), mRelationships.end(),
                                 [&](const Relationship& r) { return r.getId() == id; });
    if (it == mRelationships.end()) {
        throw opc::Exception("Package '" + mPhysical.getFileName() + "' has no relationship " + shown(id));
    }
    mRelationships.erase(it);
    mChanged = true;
}

} // namespace opc::model
