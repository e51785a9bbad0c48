/*
 * Computes file checksums, holds the process-wide checksum salt and implements the cache commands.
 * The commands share one path: refused checks the feature and the argument counts, the inputs are
 * converted, and a writer, reader, editor or permission query does the work. A refusal is returned
 * as a diagnostic, while errors of the work leave as exceptions. The salt is shared state behind a
 * mutex; getHashForFile does not consult it, so callers pass in the salt they want.
 */
#include "langblocks/mdlref_packaged/PackagedModelUtils.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCEditor.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCReader.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCWriter.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/cache.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/vnCheckNumArgs.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/filesystem/basic_path.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Sha512.hpp"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace mdlref {

namespace {

// Guards the vector inside currentSalt, which commands on different threads could otherwise read
// and replace at the same time.
std::mutex gSaltMutex;

// Returns a reference to shared state, so gSaltMutex must be held for the call and for as long as
// the reference is used. The vector starts as a copy of the default, so replacing it leaves the
// default intact.
std::vector<std::uint8_t>& currentSalt()
{
    static std::vector<std::uint8_t> salt = getDefaultPartChecksumSalt();
    return salt;
}

[[noreturn]] void couldNotRead(const vnsvString& fileName)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::protectedModel::CouldNotReadFile(fileName), ""));
}

// Hashes the file block by block, so memory use does not grow with its size. With full reads, a
// file of 2.5 MiB gives blocks of 1, 1 and 0.5 MiB, and a fourth read returns 0 and ends the loop.
// An empty file ends at the first read and gives the digest of no bytes.
crypto::Sha512::Digest digestOfFile(const vnsvString& fileName)
{
    const std::string path = fl::i18n::to_string(fileName.ustring());
    // O_CLOEXEC keeps the descriptor from leaking into a program that another thread starts while
    // the file is being read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        couldNotRead(fileName);
    }
    // Closes the descriptor on each way out, including the exceptions that leave the read loop.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    crypto::Sha512 engine;
    constexpr std::size_t blockSize = 1024 * 1024;
    const auto block = std::make_unique<char[]>(blockSize);
    while (true) {
        const ssize_t n = ::read(fd, block.get(), blockSize);
        if (n < 0) {
            // A signal interrupted the read before it delivered data, so repeating it neither
            // skips nor doubles bytes.
            if (errno == EINTR) {
                continue;
            }
            couldNotRead(fileName);
        }
        if (n == 0) {
            break;
        }
        // A read may deliver less than a full block. Just the first n bytes are hashed, because
        // the rest of the buffer can hold data from an earlier read.
        engine.update(block.get(), static_cast<std::size_t>(n));
    }
    return engine.finish();
}

} // namespace

vnsvString getHashForFile(const vnsvString& fileName)
{
    const crypto::Sha512::Digest d1 = digestOfFile(fileName);
    // The digest has 64 bytes: 21 groups of three give 84 characters, and the last byte with its
    // padding gives 4 more, 88 in all.
    return vnsvString(fl::i18n::to_ustring(crypto::toBase64(d1.data(), d1.size())));
}

vnsvString getHashForFile(const vnsvString& fileName, const std::vector<std::uint8_t>& salt)
{
    // The second hash takes the 64 raw digest bytes, not their Base64 text, and then the salt.
    // Changing the form or the order would make checksums already stored in packages fail to
    // match. An empty salt still runs the second hash, so the result is not that of the overload
    // without a salt.
    const crypto::Sha512::Digest d1 = digestOfFile(fileName);
    crypto::Sha512 engine;
    engine.update(d1.data(), d1.size());
    engine.update(salt.data(), salt.size());
    const crypto::Sha512::Digest d2 = engine.finish();
    return vnsvString(fl::i18n::to_ustring(crypto::toBase64(d2.data(), d2.size())));
}

const std::vector<std::uint8_t>& getDefaultPartChecksumSalt()
{
    // Changing these bytes changes each checksum made with the default salt, so values stored
    // earlier would no longer match.
    static const std::vector<std::uint8_t> salt = {0x5b, 0x1e, 0x93, 0x0c, 0x47, 0xd2, 0x6a, 0xf8, 0x21, 0xb4,
                                                   0x7e, 0x39, 0xc5, 0x02, 0x9d, 0x64, 0xe7, 0x18, 0xaa, 0x53};
    return salt;
}

std::vector<std::uint8_t> getPartChecksumSalt()
{
    std::lock_guard lock(gSaltMutex);
    // The copy is made while the lock is held, so a caller keeps a consistent salt even if another
    // thread replaces it right afterwards.
    return currentSalt();
}

void setPartChecksumSalt(std::vector<std::uint8_t> salt)
{
    std::lock_guard lock(gSaltMutex);
    // Copies handed out earlier keep the old bytes; later calls of getPartChecksumSalt see the new
    // ones.
    currentSalt() = std::move(salt);
}

// ---- the commands --------------------------------------------------------------------------------

namespace {

// The feature and argument-count checks every command starts with; null when the command may run.
vnsvDiagnosticImpl* refused(int nlhs, int outputs, int nrhs, int inputs)
{
    // The feature is checked first, so a call with wrong counts still reports featureOff while the
    // feature is 0.
    if (VNFEAT_PackagedArtifacts->value() == 0) {
        return vnsvCreateDiagnostic(Vantric::cache::featureOff(), "");
    }
    // The commands index prhs only after this check has passed, since the count is what makes
    // those slots valid.
    return vnCheckNumArgs(nlhs, outputs, nrhs, inputs, inputs);
}

vnsvString textOf(const dxArray* a)
{
    return vnsvString(matrix::get_ustring(a));
}

// Takes ownership of the value. It is released to the caller through the first output slot, or
// destroyed on return when there is no slot array.
void setOutput(dxArray* plhs[], matrix::unique_dxarray_ptr value)
{
    if (plhs != nullptr) {
        plhs[0] = matrix::to_dravex(std::move(value));
    }
}

} // namespace

vnsvDiagnosticImpl* drx_package_model_artifacts(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = refused(nlhs, 0, nrhs, 5)) {
        return d;
    }
    // The descriptions are extracted in the constructor, so one that raises there does so before
    // createOPC opens the package.
    ModelRefOPCWriter writer(textOf(prhs[0]), textOf(prhs[1]), prhs[2], prhs[3], prhs[4]);
    writer.createOPC();
    return nullptr;
}

vnsvDiagnosticImpl* drx_write_pkg_parts_in_relationship_to_dir(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = refused(nlhs, 0, nrhs, 4)) {
        return d;
    }
    // The texts are converted before the reader exists, so a conversion that raises does so before
    // the package is involved.
    const vnsvString file = textOf(prhs[0]);
    const vnsvString directory = textOf(prhs[1]);
    const vnsvString relationshipName = textOf(prhs[2]);
    const vnsvString year = textOf(prhs[3]);
    ModelRefOPCReader reader(file);
    reader.writePartsInRelationshipToDir(directory, relationshipName, year);
    return nullptr;
}

vnsvDiagnosticImpl* drx_get_packaged_model_extra_information(int nlhs, dxArray* plhs[], int nrhs,
                                                             const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = refused(nlhs, 1, nrhs, 3)) {
        return d;
    }
    const vnsvString file = textOf(prhs[0]);
    const vnsvString first = textOf(prhs[1]);
    const vnsvString second = textOf(prhs[2]);
    // Declared outside the block so that it outlives the reader, which is destroyed before the
    // result is handed over.
    matrix::unique_dxarray_ptr information;
    {
        const ModelRefOPCReader reader(file);
        information = reader.getExtraInformation(first, second);
    }
    setOutput(plhs, std::move(information));
    return nullptr;
}

vnsvDiagnosticImpl* drx_get_packaged_model_master_information(int nlhs, dxArray* plhs[], int nrhs,
                                                              const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = refused(nlhs, 1, nrhs, 1)) {
        return d;
    }
    const vnsvString file = textOf(prhs[0]);
    // Scoped as in the extra-information command: the reader is gone before the output slot is
    // filled.
    matrix::unique_dxarray_ptr information;
    {
        const ModelRefOPCReader reader(file);
        information = reader.getMasterInformation();
    }
    setOutput(plhs, std::move(information));
    return nullptr;
}

vnsvDiagnosticImpl* drx_add_packaged_model_artifacts(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = refused(nlhs, 0, nrhs, 4)) {
        return d;
    }
    ModelRefOPCEditor editor(textOf(prhs[0]));
    // The three arrays are passed on unconverted. With no output declared, success shows only as
    // the null return.
    editor.addRelationshipsAndParts(prhs[1], prhs[2], prhs[3]);
    return nullptr;
}

vnsvDiagnosticImpl* drx_delete_packaged_model_artifacts(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = refused(nlhs, 0, nrhs, 5)) {
        return d;
    }
    const vnsvString file = textOf(prhs[0]);
    const vnsvString relationshipName = textOf(prhs[1]);
    const vnsvString year = textOf(prhs[2]);
    const vnsvString third = textOf(prhs[3]);
    const vnsvString fourth = textOf(prhs[4]);
    // The editor is created after the five texts have been converted, so a failing conversion
    // leaves the package alone.
    ModelRefOPCEditor editor(file);
    editor.deletePartsInRelationship(relationshipName, year, third, fourth);
    return nullptr;
}

vnsvDiagnosticImpl* drx_verify_packaged_model_read_permissions(int nlhs, dxArray* plhs[], int nrhs,
                                                               const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = refused(nlhs, 1, nrhs, 1)) {
        return d;
    }
    // A missing permission is an ordinary answer here, returned as logical false and not raised as
    // an error.
    matrix::unique_dxarray_ptr answer(dxCreateLogicalScalar(hasPermissions(textOf(prhs[0]), fl::filesystem::owner_read)));
    if (answer == nullptr) {
        throw fl::except::bad_alloc();
    }
    dxSetArrayScope(answer.get(), DX_SCOPE_PERSISTENT);
    setOutput(plhs, std::move(answer));
    return nullptr;
}

} // namespace mdlref

VN_FILE_STATICS();
// The refused helper asks for this value on each command call, and 0 turns all seven commands
// away.
VN_DEFINE_FEATURE(PackagedArtifacts, "Sharing Model Artifacts", "mdlref_packaged/PackagedModelUtils",
                  "Vantric Subsystems and Models [Model Reference]", 101701, 1, nullptr);
VN_DEFINE_FEATURE(MissingPackagedArtifactsDiagnostic, "Sharing Model Artifacts Diagnostic",
                  "mdlref_packaged/PackagedModelUtils", "Vantric Subsystems and Models [Model Reference]", 101702, 0,
                  nullptr);
VN_DEFINE_FEATURE(PackagedToUnpackagedRebuild, "Sharing Model Artifacts Rebuild",
                  "mdlref_packaged/PackagedModelUtils", "Vantric Subsystems and Models [Model Reference]", 101703, 0,
                  nullptr);
VN_DEFINE_FEATURE(AlwaysUsePackageNoRebuild, "Sharing Model Artifacts Always Use Package",
                  "mdlref_packaged/PackagedModelUtils", "Vantric Subsystems and Models [Model Reference]", 101704, 0,
                  nullptr);
VN_DEFINE_FEATURE(VantricCacheLocation, "Vantric Cache Location", "mdlref_packaged/PackagedModelUtils",
                  "Vantric Subsystem and Models [Model Reference]", 101705, 1, nullptr);
VN_DEFINE_FEATURE(OmitObjFromVNXC, "Omit Packaging Object Files in VNXC", "mdlref_packaged/PackagedModelUtils",
                  "Vantric Subsystem and Models [Model Reference]", 101706, 1, nullptr);
VN_DEFINE_FEATURE(VNXCCompressionType, "VNXC Compression type", "mdlref_packaged/PackagedModelUtils",
                  "Vantric Subsystem and Models [Model Reference]", 101707, 2, nullptr);
VN_DEFINE_FEATURE(VNXCCopyToDemos, "VNXC Files Copied to Demos Work Folder", "mdlref_packaged/PackagedModelUtils",
                  "Vantric Subsystem and Models [Model Reference]", 101708, 0, nullptr);
