#pragma once
// Services a model-artefact package asks of the running system: the part checksum of a file and
// a few facts about releases, platforms and targets. The protected-model helper overrides most of
// them; the base answers for artefact cache packages.

#include "buildinfo/vn_export.hpp"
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
    virtual vnsvString getPasswordForModify(const vnsvString& fileName) const;
    virtual vnsvString getCurrentTarget(const vnsvString& modelName) const;
    virtual vnsvString getSHA256Hash(const vnsvString& text) const;
    virtual void decrypt(const vnsvString& source, const vnsvString& destination, const vnsvString& key) const;
    virtual vnsvString getPasswordForRelationship(const vnsvString& fileName, const vnsvString& relationship) const;
};

// Asks the numeric product for the newest build-folder version ("coder.internal.modelRefUtil" with
// "getLatestVnprjVersion"); an error of the call propagates.
VN_EXPORT vnsvString getVnprjVersionNumber();

} // namespace mdlref
