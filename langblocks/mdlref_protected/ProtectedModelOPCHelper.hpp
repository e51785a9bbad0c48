#pragma once
// The protected-model services of the numeric product, called by name: its password manager, the
// hash that verifies a password, the decipher function, and the target and checksum facts. This
// library never hashes or deciphers by itself.
//
// Passwords cross the call boundary only as character arrays made for the one call and wiped right
// after it; a password the manager cannot supply is empty, never an error.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"

namespace mdlref {

class VN_EXPORT ProtectedModelOPCHelper : public ModelRefOPCHelper {
public:
    ~ProtectedModelOPCHelper() override;
    vnsvString getSupportedTargets(const matrix::unique_dxarray_ptr& creator) const override;
    matrix::unique_dxarray_ptr getXCGInterfaceChecksum(const matrix::unique_dxarray_ptr& information) const override;
    SecretText getPasswordForModify(const vnsvString& modelName) const override;
    vnsvString getCurrentTarget(const vnsvString& modelName) const override;
    vnsvString getSHA256Hash(const SecretText& text) const override;
    void decrypt(const vnsvString& fileName, const SecretText& password, const vnsvString& iv) const override;
    SecretText getPasswordForRelationship(const vnsvString& modelName, const vnsvString& relationship) const override;
};

} // namespace mdlref
