#pragma once
// A part of a protected model: the package holds the enciphered file, while the part checksum is
// taken of the plain source.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"

namespace mdlref {

class VN_EXPORT ProtectedModelOPCPartDefinition : public ModelRefOPCPartDefinition {
public:
    ProtectedModelOPCPartDefinition(vnsvString encryptedSource, vnsvString source, vnsvString destination,
                                    vnsvString purpose, vnsvString type, std::vector<vnsvString> parameters);
    ~ProtectedModelOPCPartDefinition() override;
    // The enciphered file.
    vnsvString getSource() const override;

private:
    vnsvString encryptedSource;
};

} // namespace mdlref
