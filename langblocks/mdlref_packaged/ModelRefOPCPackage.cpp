#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"

#include "langblocks/mdlref_packaged/ExceptionThrower.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelExceptionThrower.hpp"
#include "langblocks/mdlref_packaged/PackagedModelUtils.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/StreamHelper.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <istream>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace mdlref {

namespace {

namespace fs = std::filesystem;

std::string utf8(std::u16string_view text)
{
    return fl::i18n::to_string(text);
}

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Writes to a file descriptor in large blocks and keeps the first write error.
class DescriptorBuffer final : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : mFd(fd), mBuffer(std::make_unique<char[]>(capacity))
    {
        setp(mBuffer.get(), mBuffer.get() + capacity);
    }
    int error() const noexcept { return mError; }

protected:
    int_type overflow(int_type c) override
    {
        if (!flushBuffer()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        if (n >= static_cast<std::streamsize>(capacity)) {
            if (!flushBuffer() || !writeAll(s, static_cast<std::size_t>(n))) {
                return 0;
            }
            return n;
        }
        return std::streambuf::xsputn(s, n);
    }
    int sync() override { return flushBuffer() ? 0 : -1; }

private:
    bool writeAll(const char* data, std::size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(mFd, data, size);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                mError = errno;
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool flushBuffer()
    {
        const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
        setp(mBuffer.get(), mBuffer.get() + capacity);
        return mError == 0 && writeAll(mBuffer.get(), pending);
    }

    static constexpr std::size_t capacity = 256 * 1024;
    int mFd;
    int mError = 0;
    std::unique_ptr<char[]> mBuffer;
};

// The permission bits a new file gets.
mode_t newFileMode()
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The folders above the target that do not exist yet, outermost first.
std::vector<fs::path> missingFolders(const fs::path& target)
{
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = target.parent_path(); !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        if (p == p.parent_path()) {
            break;
        }
    }
    return missing;
}

void removeFolders(const std::vector<fs::path>& folders) noexcept
{
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        ::rmdir(it->c_str());
    }
}

// The elements of a path, without a trailing empty one.
std::vector<fs::path> elementsOf(const fs::path& p)
{
    std::vector<fs::path> elements(p.begin(), p.end());
    if (!elements.empty() && elements.back().empty()) {
        elements.pop_back();
    }
    return elements;
}

// The part of `target` below `folder`, or nothing when the folder's elements do not lead it.
bool remainderBelow(const fs::path& folder, const fs::path& target, std::vector<fs::path>& remainder)
{
    const std::vector<fs::path> head = elementsOf(folder);
    const std::vector<fs::path> all(target.begin(), target.end());
    if (all.size() < head.size() || !std::equal(head.begin(), head.end(), all.begin())) {
        return false;
    }
    remainder.assign(all.begin() + static_cast<std::ptrdiff_t>(head.size()), all.end());
    return true;
}

// The target the path function gave, as a path below the real (canonical) folder. Refused with
// opc::Exception: a target outside the folder, elements that are empty, "." or "..", and any
// symbolic link or non-folder on the way below the folder.
fl::filesystem::path confine(const vnsvString& directory, const fl::filesystem::path& given)
{
    const fs::path folder = fs::absolute(fs::path(utf8(directory.ustring())));
    const fs::path target = fs::absolute(fs::path(given.native()));
    std::vector<fs::path> remainder;
    if (!remainderBelow(folder, target, remainder) && !remainderBelow(folder.lexically_normal(), target, remainder)) {
        throw opc::Exception("The part would be extracted to " + quoted(target.string()) + ", outside " +
                             quoted(folder.string()));
    }
    if (remainder.empty()) {
        throw opc::Exception("The part would be extracted over the folder " + quoted(folder.string()) + " itself");
    }
    for (const fs::path& element : remainder) {
        const std::string e = element.string();
        if (e.empty() || e == "." || e == ".." || element.has_root_directory() || e.find('/') != std::string::npos) {
            throw opc::Exception("The part would be extracted to " + quoted(target.string()) +
                                 ", which has an element that is empty, '.' or '..'");
        }
    }
    std::error_code ec;
    fs::path real = fs::weakly_canonical(folder, ec);
    if (ec) {
        real = folder.lexically_normal();
    }
    for (std::size_t i = 0; i < remainder.size(); ++i) {
        real /= remainder[i];
        struct stat st {};
        if (::lstat(real.c_str(), &st) != 0) {
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            throw opc::Exception("The part would be extracted through the symbolic link " + quoted(real.string()));
        }
        if (i + 1 < remainder.size() && !S_ISDIR(st.st_mode)) {
            throw opc::Exception("The part would be extracted below " + quoted(real.string()) +
                                 ", which is no folder");
        }
    }
    return fl::filesystem::path(fl::i18n::to_ustring(real.string()));
}

} // namespace

// ---- construction ------------------------------------------------------------------------------

ModelRefOPCPackage::ModelRefOPCPackage(opc::interfaces::IPhysicalPackage& physical, const vnsvString& packageFileName,
                                       ExceptionThrower* thrower, const ModelRefOPCHelper& helper)
    : opcPackage(std::make_unique<opc::model::Package>(physical)), packageFileName(packageFileName), helper(helper),
      exceptionThrower(thrower)
{
    setCompressionTypeBasedOnFeatureValue();
}

ModelRefOPCPackage::ModelRefOPCPackage(opc::interfaces::IPhysicalPackage& physical, const vnsvString& packageFileName,
                                       const ModelRefOPCHelper& helper)
    : ModelRefOPCPackage(physical, packageFileName, new PackagedModelExceptionThrower(), helper)
{
}

ModelRefOPCPackage::~ModelRefOPCPackage() = default;

void ModelRefOPCPackage::extraOpenActions(opc::interfaces::OpenMode) {}

void ModelRefOPCPackage::extraCloseActions() {}

void ModelRefOPCPackage::extraAddRelationshipActions(const std::unique_ptr<ModelRefOPCRelationshipDefinition>&) {}

void ModelRefOPCPackage::extraDeleteRelationshipActions(const std::u16string&, const vnsvString&, const vnsvString&)
{
}

vnsvString ModelRefOPCPackage::getPurpose() const
{
    return getPackagedVnsvString();
}

void ModelRefOPCPackage::setCompressionTypeBasedOnFeatureValue()
{
    const int value = VNFEAT_VNXCCompressionType->value();
    compressionType = value == 1 ? 1 : value == 2 ? 0 : 2;
}

const opc::model::Part& ModelRefOPCPackage::getPart(const opc::model::PartName& name) const
{
    return opcPackage->getPart(name);
}

std::vector<opc::model::Relationship> ModelRefOPCPackage::getRelationshipsByType(const std::u16string& type) const
{
    return opcPackage->getRelationshipsByType(type);
}

// ---- opening and closing ------------------------------------------------------------------------

void ModelRefOPCPackage::open(opc::interfaces::OpenMode mode)
{
    opcPackage->open(mode);
    openMode = mode;
    // A new package has no stored checksums to read.
    partChecksumsLoaded = mode == opc::interfaces::OPEN_WRITE;
    extraOpenActions(mode);
}

void ModelRefOPCPackage::close()
{
    extraCloseActions();
    if (partsChanged) {
        writeBackSignaturePart();
    }
    opcPackage->close(false);
}

// ---- building -----------------------------------------------------------------------------------

opc::model::Part& ModelRefOPCPackage::createPart(const opc::model::PartName& name,
                                                 const opc::model::ContentType& contentType)
{
    return opcPackage->createPart(
        name, contentType,
        opc::model::StandardPartInfo(static_cast<opc::interfaces::CompressionType>(compressionType), 0));
}

opc::model::Relationship ModelRefOPCPackage::createInternalRelationship(const std::u16string& type,
                                                                       const opc::model::URI& target)
{
    return opcPackage->createRelationship(type, target, u"");
}

void ModelRefOPCPackage::addPart(const std::unique_ptr<ModelRefOPCPartDefinition>& definition)
{
    definition->createPart(*this, getPurpose());
    recordHashForPart(definition);
    partsChanged = true;
}

void ModelRefOPCPackage::addRelationship(const std::unique_ptr<ModelRefOPCRelationshipDefinition>& definition)
{
    definition->createRelationship(*this);
    relationshipsChanged = true;
    extraAddRelationshipActions(definition);
}

void ModelRefOPCPackage::addRelationshipsAndParts(
    const std::vector<std::unique_ptr<ModelRefOPCPartDefinition>>& parts,
    const std::vector<std::unique_ptr<ModelRefOPCRelationshipDefinition>>& relationships)
{
    partsChanged = true;
    relationshipsChanged = true;
    for (const auto& part : parts) {
        addPart(part);
    }
    for (const auto& relationship : relationships) {
        addRelationship(relationship);
    }
}

void ModelRefOPCPackage::recordHashForPart(const std::unique_ptr<ModelRefOPCPartDefinition>& definition) const
{
    if (openMode == opc::interfaces::OPEN_EDIT) {
        cachePartChecksums();
    }
    partChecksums[opc::model::PartName(definition->getDestination().ustring())] = definition->getPartContentHash(helper);
}

void ModelRefOPCPackage::deletePart(const opc::model::PartName& name)
{
    opcPackage->deletePart(name);
    partsChanged = true;
    cachePartChecksums();
    partChecksums.erase(name);
}

void ModelRefOPCPackage::removeChecksumForPart(const opc::model::PartName& name) const
{
    cachePartChecksums();
    partChecksums.erase(name);
}

void ModelRefOPCPackage::deleteRelationship(const std::u16string& id, const vnsvString& relationshipName,
                                            const vnsvString& year)
{
    opcPackage->deleteRelationship(id);
    relationshipsChanged = true;
    extraDeleteRelationshipActions(id, relationshipName, year);
}

// ---- the signatures part ------------------------------------------------------------------------

void ModelRefOPCPackage::cachePartChecksums() const
{
    if (partChecksumsLoaded) {
        return;
    }
    const std::vector<opc::model::Relationship> relationships =
        getRelationshipsByType(getSignaturePartRelationship(getPurpose()));
    const opc::model::Relationship& relationship = relationships.at(0);
    const opc::model::Part& part = opcPackage->getPart(relationship.getTargetPartName());
    const std::unique_ptr<std::istream> in = part.getInputStream();
    const auto document = opc::xml::XMLHelper::parse(*in, utf8(packageFileName.ustring()) + ":" +
                                                              utf8(part.getName().toString()));
    std::map<opc::model::PartName, vnsvString> stored;
    for (const xercesc::DOMElement* e :
         opc::xml::XMLHelper::getElementsByTagName(*document->getDocumentElement(), u"signature")) {
        stored.insert_or_assign(opc::model::PartName(opc::xml::XMLHelper::getAttribute(*e, u"part")),
                                vnsvString(opc::xml::XMLHelper::getAttribute(*e, u"md5")));
    }
    // Checksums recorded in this session stay.
    for (auto& [name, checksum] : partChecksums) {
        stored.insert_or_assign(name, checksum);
    }
    partChecksums = std::move(stored);
    partChecksumsLoaded = true;
}

void ModelRefOPCPackage::writeBackSignaturePart()
{
    const opc::model::PartName name = getSignaturePartName();
    const opc::model::ContentType contentType = getSignaturePartContentType(getPurpose());
    const std::u16string relationshipType = getSignaturePartRelationship(getPurpose());
    if (openMode == opc::interfaces::OPEN_EDIT) {
        for (const opc::model::Relationship& r : opcPackage->getRelationshipsByType(relationshipType)) {
            const opc::model::PartName target = opcPackage->getPart(r.getTargetPartName()).getName();
            opcPackage->deleteRelationship(r.getId());
            opcPackage->deletePart(target);
        }
    }
    opc::model::Part& part =
        opcPackage->createPart(name, contentType, opc::model::StandardPartInfo(opc::interfaces::COMPRESSION_MAXIMUM, 0));
    opcPackage->createRelationship(relationshipType, part.getURI(), u"");

    const auto document = opc::xml::XMLHelper::createDocument();
    (*document)->setXmlStandalone(true);
    const std::u16string ns = getSchemaBaseURI().ustring() + u"vantric/2012/partSignatures";
    xercesc::DOMElement* root = (*document)->createElementNS(ns.c_str(), u"signatures");
    (*document)->appendChild(root);
    for (const auto& [partName, checksum] : partChecksums) {
        xercesc::DOMElement* e = (*document)->createElementNS(nullptr, u"signature");
        opc::xml::XMLHelper::setAttribute(*e, u"part", partName.toString());
        opc::xml::XMLHelper::setAttribute(*e, u"md5", checksum.ustring());
        root->appendChild(e);
    }
    opc::xml::XMLHelper::write(*document->get(), part.getOutputStream());
}

vnsvString ModelRefOPCPackage::getStoredChecksumForPart(const opc::model::Part& part) const
{
    cachePartChecksums();
    const auto it = partChecksums.find(part.getName());
    return it == partChecksums.end() ? vnsvString() : it->second;
}

// ---- extraction ---------------------------------------------------------------------------------

struct ModelRefOPCPackage::PendingExtraction {
    struct File {
        fs::path temporary;
        fs::path target;
    };
    std::vector<File> files;
    std::vector<fs::path> folders; // in the order they were made

    // Nothing of it is in place yet: the files and the folders go.
    void discard() noexcept
    {
        for (const File& f : files) {
            ::unlink(f.temporary.c_str());
        }
        files.clear();
        removeFolders(folders);
        folders.clear();
    }
};

namespace {

std::mutex& boundsMutex()
{
    static std::mutex mutex;
    return mutex;
}

ExtractionBounds& currentBounds()
{
    static ExtractionBounds bounds;
    return bounds;
}

} // namespace

ExtractionBounds getExtractionBounds()
{
    std::lock_guard lock(boundsMutex());
    return currentBounds();
}

void setExtractionBounds(const ExtractionBounds& bounds)
{
    std::lock_guard lock(boundsMutex());
    currentBounds() = bounds;
}

void ModelRefOPCPackage::raiseWriteFailure(const std::string& what, const vnsvString& fileName, int error) const
{
    if (error == EACCES || error == EPERM || error == EROFS) {
        exceptionThrower->throwNoWritePermissions(fileName);
    }
    const std::string reason = error == ELOOP ? "it is a symbolic link" : std::strerror(error);
    exceptionThrower->throwCorruptedFileExceptionDetailed(
        packageFileName, opc::Exception("Cannot " + what + " " + quoted(utf8(fileName.ustring())) + ": " + reason));
    throw std::logic_error("An exception thrower returned"); // throwers never return
}

void ModelRefOPCPackage::extractPartToFileName(const opc::model::Part& part, const vnsvString& fileName,
                                               bool notifyPathManager) const
{
    const std::string path = utf8(fileName.ustring());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        raiseWriteFailure("write", fileName, errno);
    }
    int writeError = 0;
    try {
        DescriptorBuffer buffer(fd);
        std::ostream out(&buffer);
        const std::unique_ptr<std::istream> in = part.getInputStream();
        try {
            opc::StreamHelper::copyStreamToStream(*in, out);
            out.flush();
        } catch (const opc::Exception&) {
            if (buffer.error() == 0) {
                throw;
            }
        }
        writeError = buffer.error();
        if (writeError == 0 && !out) {
            writeError = EIO;
        }
    } catch (...) {
        ::close(fd);
        ::unlink(path.c_str());
        throw;
    }
    if (::close(fd) != 0 && writeError == 0) {
        writeError = errno;
    }
    if (writeError != 0) {
        ::unlink(path.c_str());
        raiseWriteFailure("write", fileName, writeError);
    }
    if (notifyPathManager) {
        vnsFileNameUtils::NotifyPathManager(fileName);
    }
}

void ModelRefOPCPackage::checkExtractedPartConsistency(const opc::model::Part& part, const vnsvString& fileName) const
{
    if (VNFEAT_ProtectedModelPartChecksumChecks->value() <= 0) {
        return;
    }
    const vnsvString stored = getStoredChecksumForPart(part);
    if (stored.empty()) {
        return;
    }
    if (helper.getSaltedHashForFile(fileName) != stored) {
        exceptionThrower->throwCorruptedFileException(packageFileName);
    }
}

void ModelRefOPCPackage::writeFileSafely(const fl::filesystem::path& target,
                                         const std::function<void(const vnsvString&)>& fill) const
{
    const fs::path path(target.native());
    const vnsvString targetName(target.ustring());
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            raiseWriteFailure("replace", targetName, ELOOP);
        }
        if (S_ISDIR(st.st_mode)) {
            raiseWriteFailure("replace", targetName, EISDIR);
        }
    }
    fs::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string name = path.filename().string();
    const std::string stem = name.size() <= 200 ? "." + name : std::string(".part");
    std::string pattern = (folder / (stem + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        raiseWriteFailure("create a temporary file in", vnsvString(fl::i18n::to_ustring(folder.string())), errno);
    }
    ::fchmod(fd, newFileMode());
    ::close(fd);
    const vnsvString temporary(fl::i18n::to_ustring(pattern));
    try {
        fill(temporary);
        if (pendingExtraction != nullptr) {
            pendingExtraction->files.push_back({fs::path(pattern), path});
            return;
        }
        if (::rename(pattern.c_str(), path.c_str()) != 0) {
            raiseWriteFailure("replace", targetName, errno);
        }
    } catch (...) {
        ::unlink(pattern.c_str());
        throw;
    }
}

void ModelRefOPCPackage::extractAndVerifyPart(const opc::model::Part& part, const vnsvString& fileName,
                                              bool notifyPathManager) const
{
    writeFileSafely(fl::filesystem::path(fileName.ustring()), [&](const vnsvString& temporary) {
        extractPartToFileName(part, temporary, false);
        checkExtractedPartConsistency(part, temporary);
    });
    if (notifyPathManager) {
        vnsFileNameUtils::NotifyPathManager(fileName);
    }
}

void ModelRefOPCPackage::extractAndVerifyPart(const opc::model::Part& part, const vnsvString& fileName) const
{
    extractAndVerifyPart(part, fileName, true);
}

bool ModelRefOPCPackage::extractionRequired(const opc::model::Part& part, const fl::filesystem::path& target) const
{
    struct stat st {};
    if (::lstat(target.native().c_str(), &st) != 0) {
        return true;
    }
    const vnsvString targetName(target.ustring());
    if (S_ISLNK(st.st_mode)) {
        raiseWriteFailure("extract to", targetName, ELOOP);
    }
    if (S_ISDIR(st.st_mode)) {
        raiseWriteFailure("extract to", targetName, EISDIR);
    }
    const vnsvString stored = getStoredChecksumForPart(part);
    if (stored.empty()) {
        // An existing file cannot be trusted without a checksum.
        exceptionThrower->throwCorruptedFileException(packageFileName);
    }
    return helper.getSaltedHashForFile(targetName) != stored;
}

void ModelRefOPCPackage::setupForPartExtraction(const fl::filesystem::path& target) const
{
    const fs::path path(target.native());
    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            raiseWriteFailure("create the folder", vnsvString(fl::i18n::to_ustring(folder.string())), ec.value());
        }
    }
    // A file already there is replaced by the rename that ends the extraction, never changed in place.
}

void ModelRefOPCPackage::checkAndExtractPart(const vnsvString&, const vnsvString&, const vnsvString&,
                                             const opc::model::Part& part, const fl::filesystem::path& target,
                                             bool notifyPathManager) const
{
    if (!extractionRequired(part, target)) {
        return;
    }
    extractCheckedPart(part, target, notifyPathManager, nullptr);
}

void ModelRefOPCPackage::extractCheckedPart(const opc::model::Part& part, const fl::filesystem::path& target,
                                            bool notifyPathManager,
                                            const std::function<void(const vnsvString&)>& transform) const
{
    const std::vector<fs::path> made = missingFolders(fs::path(target.native()));
    try {
        setupForPartExtraction(target);
        writeFileSafely(target, [&](const vnsvString& temporary) {
            extractPartToFileName(part, temporary, false);
            if (transform) {
                transform(temporary);
            }
            checkExtractedPartConsistency(part, temporary);
        });
    } catch (...) {
        removeFolders(made);
        throw;
    }
    if (pendingExtraction != nullptr) {
        pendingExtraction->folders.insert(pendingExtraction->folders.end(), made.begin(), made.end());
    }
    if (notifyPathManager) {
        vnsFileNameUtils::NotifyPathManager(vnsvString(target.ustring()));
    }
}

void ModelRefOPCPackage::checkAndExtractPart(const vnsvString& modelName, const vnsvString& relationshipName,
                                             const vnsvString& year, const opc::model::Part& part,
                                             const fl::filesystem::path& target) const
{
    checkAndExtractPart(modelName, relationshipName, year, part, target, true);
}

void ModelRefOPCPackage::writePartsInRelationshipToDir(const vnsvString& directory, const vnsvString& relationshipName,
                                                       const vnsvString& year,
                                                       const PartPathFunction& pathFunction) const
{
    try {
        const vnsvString type = getRelationshipType(relationshipName, year, getPurpose());
        const std::vector<opc::model::Relationship> relationships = getRelationshipsByType(type.ustring());
        if (relationships.empty()) {
            exceptionThrower->throwCorruptedFileException(packageFileName);
        }
        const vnsvString modelName = getModelNameFromFileName(packageFileName);

        // Everything that can refuse the package without writing is asked first.
        const ExtractionBounds bounds = getExtractionBounds();
        std::vector<std::pair<const opc::model::Part*, fl::filesystem::path>> work;
        work.reserve(relationships.size());
        std::uint64_t total = 0;
        for (const opc::model::Relationship& r : relationships) {
            const opc::model::Part& part = opcPackage->getPart(r.getTargetPartName());
            work.emplace_back(&part, confine(directory, pathFunction(part, directory, relationshipName)));
            // Without its checksum nothing would tell a damaged part from a sound one.
            if (getStoredChecksumForPart(part).empty()) {
                exceptionThrower->throwCorruptedFileException(packageFileName);
            }
            const std::uint64_t size = part.getSize();
            const std::string name = quoted(utf8(part.getName().toString()));
            if (size > bounds.maxPartBytes) {
                throw opc::Exception("The part " + name + " would write " + std::to_string(size) +
                                     " bytes, more than the " + std::to_string(bounds.maxPartBytes) +
                                     " one part may write");
            }
            if (size > bounds.maxExtractionBytes - std::min(total, bounds.maxExtractionBytes)) {
                throw opc::Exception("With the part " + name + " the extraction would write more than the " +
                                     std::to_string(bounds.maxExtractionBytes) + " bytes one extraction may write");
            }
            total += size;
        }

        PendingExtraction pending;
        pendingExtraction = &pending;
        struct Done {
            const ModelRefOPCPackage& package;
            ~Done() { package.pendingExtraction = nullptr; }
        } done{*this};
        std::vector<fl::filesystem::path> paths;
        try {
            for (const auto& [part, target] : work) {
                checkAndExtractPart(modelName, relationshipName, year, *part, target, false);
                paths.push_back(target);
            }
            placePendingFiles(pending);
        } catch (...) {
            pending.discard();
            throw;
        }
        vnsFileNameUtils::NotifyPathManager(paths);
    } catch (const opc::Exception& e) {
        exceptionThrower->throwCorruptedFileExceptionDetailed(packageFileName, e);
    } catch (const std::out_of_range&) {
        // No signatures part: the package is damaged.
        exceptionThrower->throwCorruptedFileException(packageFileName);
    }
}

void ModelRefOPCPackage::placePendingFiles(PendingExtraction& pending) const
{
    // A file already at a target steps aside under a name of its own first, so that a rename that
    // fails half way can put back every file it replaced.
    struct Placed {
        const PendingExtraction::File* file;
        std::string aside; // empty: there was no file
    };
    std::vector<Placed> placed;
    placed.reserve(pending.files.size());
    const auto undo = [&](const fs::path& failed, int error) {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            if (it->aside.empty()) {
                ::unlink(it->file->target.c_str());
            } else {
                ::rename(it->aside.c_str(), it->file->target.c_str());
            }
        }
        raiseWriteFailure("replace", vnsvString(fl::i18n::to_ustring(failed.string())), error);
    };
    for (const PendingExtraction::File& file : pending.files) {
        Placed now{&file, {}};
        struct stat st {};
        if (::lstat(file.target.c_str(), &st) == 0) {
            const std::string name = file.target.filename().string();
            std::string aside =
                (file.target.parent_path() / ((name.size() <= 200 ? "." + name : std::string(".part")) + ".old.XXXXXX"))
                    .string();
            const int fd = ::mkstemp(aside.data());
            if (fd < 0) {
                undo(file.target, errno);
            }
            ::close(fd);
            if (::rename(file.target.c_str(), aside.c_str()) != 0) {
                const int error = errno;
                ::unlink(aside.c_str());
                undo(file.target, error);
            }
            now.aside = std::move(aside);
        }
        if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
            const int error = errno;
            if (!now.aside.empty()) {
                ::rename(now.aside.c_str(), file.target.c_str());
            }
            undo(file.target, error);
        }
        placed.push_back(std::move(now));
    }
    for (const Placed& p : placed) {
        if (!p.aside.empty()) {
            ::unlink(p.aside.c_str());
        }
    }
    pending.files.clear();
    pending.folders.clear();
}

// ---- file checks --------------------------------------------------------------------------------

bool hasPermissions(const vnsvString& fileName, unsigned mask)
{
    const std::string path = utf8(fileName.ustring());
    const auto allows = [&](int mode) { return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; };
    return ((mask & 0444u) != 0 && allows(R_OK)) || ((mask & 0222u) != 0 && allows(W_OK)) ||
           ((mask & 0111u) != 0 && allows(X_OK));
}

void checkFileExists(const vnsvString& fileName, std::unique_ptr<ExceptionThrower>& thrower)
{
    struct stat st {};
    if (::stat(utf8(fileName.ustring()).c_str(), &st) != 0) {
        thrower->throwUnableToFindFile(fileName);
    }
}

void checkFileReadProperties(const vnsvString& fileName, std::unique_ptr<ExceptionThrower>& thrower)
{
    checkFileExists(fileName, thrower);
    if (!hasPermissions(fileName, fl::filesystem::owner_read)) {
        thrower->throwNoReadPermissions(fileName);
    }
}

void checkFileWriteProperties(const vnsvString& fileName, std::unique_ptr<ExceptionThrower>& thrower)
{
    checkFileExists(fileName, thrower);
    if (!hasPermissions(fileName, fl::filesystem::owner_write)) {
        thrower->throwNoWritePermissions(fileName);
    }
}

} // namespace mdlref

VN_FILE_STATICS();
VN_DEFINE_TESTING_HOOK(ProtectedModelPartChecksumChecks,
                       "For testing purposes, disables the protected model part checksum checks",
                       "mdlref_packaged/ModelRefOPCPackage", "Vantric Engine [Model Reference]", 1, nullptr);
