/*
 * Supplies the default answers that an artefact cache package needs about files, releases and the
 * platform. Checksum, version and platform queries give real values, whereas the queries about
 * passwords, targets and deciphering return empty results or do nothing, and are left to derived
 * helpers. The build-folder version comes from a call into the numeric runtime, so that query can
 * fail with the call's error.
 */
#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"

#include "langblocks/mdlref_packaged/PackagedModelUtils.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"

namespace mdlref {

ModelRefOPCHelper::~ModelRefOPCHelper() = default;

vnsvString ModelRefOPCHelper::getSaltedHashForFile(const vnsvString& fileName) const
{
    return getHashForFile(fileName, getPartChecksumSalt());
}

vnsvString ModelRefOPCHelper::getVnprjVersion() const
{
    return getVnprjVersionNumber();
}

vnsvString ModelRefOPCHelper::getVantricVersion() const
{
    return vnsVantricVersions::getCurrentReleaseName();
}

vnsvString ModelRefOPCHelper::getSupportedTargets(const matrix::unique_dxarray_ptr&) const
{
    return {};
}

matrix::unique_dxarray_ptr ModelRefOPCHelper::getXCGInterfaceChecksum(const matrix::unique_dxarray_ptr&) const
{
    // The caller owns the returned array and always gets a text array here, not a null pointer.
    return matrix::unique_dxarray_ptr(dxCreateString(""));
}

vnsvString ModelRefOPCHelper::getPlatform() const
{
    // A constant of the build: the platform its simulation targets are made for.
#if defined(__APPLE__) && defined(__x86_64__)
    static const vnsvString platform(u"macx64");
#elif defined(__linux__) && defined(__x86_64__)
    static const vnsvString platform(u"linuxx64");
#else
    // Reached by every other pairing of system and processor, for instance Linux on a 64-bit ARM
    // machine.
    static const vnsvString platform(u"unknown");
#endif
    return platform;
}

SecretText ModelRefOPCHelper::getPasswordForModify(const vnsvString&) const
{
    return {};
}

vnsvString ModelRefOPCHelper::getCurrentTarget(const vnsvString&) const
{
    return {};
}

vnsvString ModelRefOPCHelper::getSHA256Hash(const SecretText&) const
{
    return {};
}

// Leaves the file as it is; a caller holding only this base helper gets no error and no deciphered
// content.
void ModelRefOPCHelper::decrypt(const vnsvString&, const SecretText&, const vnsvString&) const {}

SecretText ModelRefOPCHelper::getPasswordForRelationship(const vnsvString&, const vnsvString&) const
{
    return {};
}

vnsvString getVnprjVersionNumber()
{
    // The two inputs are owned here and not by the call, so they are freed even when it throws.
    const matrix::unique_dxarray_ptr empty(dxCreateString(""));
    const matrix::unique_dxarray_ptr command(dxCreateString("getLatestVnprjVersion"));
    const dxArray* inputs[] = {empty.get(), command.get()};
    dxArray* output = nullptr;
    vnsvFEVAL(1, &output, 2, inputs, "coder.internal.modelRefUtil");
    // Takes over the array the call returned, which is freed after its text has been copied into
    // the result.
    const matrix::unique_dxarray_ptr result(output);
    return vnsvString(matrix::get_ustring(result.get()));
}

} // namespace mdlref

VN_FILE_STATICS();
