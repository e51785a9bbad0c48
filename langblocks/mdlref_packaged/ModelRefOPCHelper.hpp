#pragma once
// Services a model-artefact package asks of the running system: the part checksum of a file and
// a few facts about releases, platforms and targets. The protected-model helper overrides most of
// them; the base answers for artefact cache packages.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/SecretText.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <boost/noncopyable.hpp>

namespace mdlref {

class VN_EXPORT ModelRefOPCHelper : private boost::noncopyable {
public:
    virtual ~ModelRefOPCHelper();
    // The part checksum of the file (getHashForFile with the part-checksum salt).
    virtual vnsvString getSaltedHashForFile(const vnsvString& fileName) const;
    // The newest build-folder version (getVnprjVersionNumber).
    virtual vnsvString getVnprjVersion() const;
    // The running release.
    virtual vnsvString getVantricVersion() const;
    virtual vnsvString getSupportedTargets(const matrix::unique_dxarray_ptr& information) const;
    virtual matrix::unique_dxarray_ptr getXCGInterfaceChecksum(const matrix::unique_dxarray_ptr& information) const;
    // The identifier of the platform this build runs on.
    virtual vnsvString getPlatform() const;
    // Passwords never become vnsvStrings (see SecretText); what is derived from them (the stored
    // verifier a hash gives) may.
    virtual SecretText getPasswordForModify(const vnsvString& modelName) const;
    virtual vnsvString getCurrentTarget(const vnsvString& modelName) const;
    virtual vnsvString getSHA256Hash(const SecretText& text) const;
    // Deciphers the file in place with the password and the initialisation vector.
    virtual void decrypt(const vnsvString& fileName, const SecretText& password, const vnsvString& iv) const;
    virtual SecretText getPasswordForRelationship(const vnsvString& modelName, const vnsvString& relationship) const;
};

// Asks the numeric product for the newest build-folder version ("coder.internal.modelRefUtil" with
// "getLatestVnprjVersion"); an error of the call propagates.
VN_EXPORT vnsvString getVnprjVersionNumber();

} // namespace mdlref
