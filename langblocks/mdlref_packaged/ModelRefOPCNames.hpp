#pragma once
// Names and types of model-artefact packages: every content type and relationship type is made
// from a few words and the package's purpose, so that all package kinds share one scheme.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/modeling/opc/ContentType.hpp"
#include "platform/modeling/opc/PartName.hpp"

#include <string>
#include <vector>

namespace opc::model {
class Part;
}

namespace mdlref {

// The maker's schema base URI; it ends with "/" and starts every relationship type and namespace.
VN_EXPORT const vnsvString& getSchemaBaseURI();

// Schema base, "vantric/", purpose, "/", year, "/relationships/", name.
VN_EXPORT vnsvString getRelationshipType(const vnsvString& name, const vnsvString& year, const vnsvString& purpose);
// "application/vnd.korbelt.vantric.", purpose, ".", type, then "+" suffix unless the suffix is empty,
// then ";" and each parameter in order.
VN_EXPORT vnsvString getContentType(const vnsvString& type, const vnsvString& suffix,
                                    const std::vector<vnsvString>& parameters, const vnsvString& purpose);
VN_EXPORT vnsvString getContentType(const vnsvString& type, const vnsvString& suffix, const vnsvString& purpose);

// The two purposes: artefact cache packages and protected models.
VN_EXPORT vnsvString getPackagedVnsvString();
VN_EXPORT vnsvString getProtectedVnsvString();

VN_EXPORT opc::model::PartName getSignaturePartName();
VN_EXPORT opc::model::ContentType getSignaturePartContentType(const vnsvString& purpose);
VN_EXPORT std::u16string getSignaturePartRelationship(const vnsvString& purpose);

VN_EXPORT opc::model::PartName getEncryptionPartName();
VN_EXPORT opc::model::ContentType getEncryptionPartContentType();
VN_EXPORT std::u16string getEncryptionPartRelationship();

VN_EXPORT opc::model::PartName getGraphicalInterfacePartName();
VN_EXPORT opc::model::ContentType getGraphicalInterfacePartContentType();
VN_EXPORT std::u16string getGraphicalInterfacePartRelationship();

VN_EXPORT opc::model::PartName getCurrentFolderBrowserPartName();
VN_EXPORT opc::model::ContentType getCurrentFolderBrowserPartContentType(const vnsvString& purpose);
VN_EXPORT std::u16string getCurrentFolderBrowserPartRelationship(const vnsvString& purpose);
// "2016" for the cache purpose, "2013" for every other.
VN_EXPORT vnsvString getCurrentFolderBrowserRelationshipYear(const vnsvString& purpose);

// The last element of the file name without its last extension.
VN_EXPORT vnsvString getModelNameFromFileName(const vnsvString& fileName);
// Whether the part's content type says exactly this release and this platform.
VN_EXPORT bool partMatchesReleaseAndPlatform(const opc::model::Part& part, const vnsvString& release,
                                             const vnsvString& platform);

} // namespace mdlref
