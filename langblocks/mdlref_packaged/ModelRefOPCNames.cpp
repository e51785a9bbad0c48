/*
 * Builds the names, content types and relationship types by which the parts of a package are
 * stored and found again. Two composers, getRelationshipType and getContentType, join their pieces
 * in a fixed order, and the getters for the individual parts call them with fixed names and years.
 * The purpose text separates cache packages from protected ones. Reading and writing code must
 * both go through these functions, because a type that differs in one character is not found.
 */
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"

#include "messages/FileStatics.hpp"
#include "platform/dxruntime/filesystem/basic_path.hpp"
#include "platform/modeling/opc/Part.hpp"

namespace mdlref {

const vnsvString& getSchemaBaseURI()
{
    // Built on first use, so it is ready even for callers that run during static initialisation,
    // and the returned reference stays valid afterwards.
    static const vnsvString base(u"http://schemas.korbelt.com/");
    return base;
}

vnsvString getRelationshipType(const vnsvString& name, const vnsvString& year, const vnsvString& purpose)
{
    // Name "partSignatures", year "2012" and purpose "vantriccache" give the base followed by
    // vantric/vantriccache/2012/relationships/partSignatures. The pieces are joined as they are,
    // without escaping.
    std::u16string type = getSchemaBaseURI().ustring();
    type += u"vantric/";
    type += purpose.ustring();
    type += u'/';
    type += year.ustring();
    type += u"/relationships/";
    type += name.ustring();
    return vnsvString(type);
}

vnsvString getContentType(const vnsvString& type, const vnsvString& suffix, const std::vector<vnsvString>& parameters,
                          const vnsvString& purpose)
{
    std::u16string text = u"application/vnd.korbelt.";
    text += u"vantric";
    text += u'.';
    text += purpose.ustring();
    text += u'.';
    text += type.ustring();
    // An empty suffix also drops the plus sign. Type "partSignatures" with suffix "xml" ends in
    // partSignatures+xml, and without a suffix in partSignatures.
    if (!suffix.empty()) {
        text += u'+';
        text += suffix.ustring();
    }
    // Parameters must arrive as finished "key=value" texts and keep their order: "release=R1" and
    // "platform=linuxx64" add ;release=R1;platform=linuxx64.
    for (const vnsvString& parameter : parameters) {
        text += u';';
        text += parameter.ustring();
    }
    return vnsvString(text);
}

vnsvString getContentType(const vnsvString& type, const vnsvString& suffix, const vnsvString& purpose)
{
    return getContentType(type, suffix, {}, purpose);
}

vnsvString getPackagedVnsvString()
{
    // This text is part of every type built for a cache package, so changing it would make parts
    // in existing packages impossible to find.
    static const vnsvString purpose(u"vantriccache");
    return purpose;
}

vnsvString getProtectedVnsvString()
{
    static const vnsvString purpose(u"protected");
    return purpose;
}

opc::model::PartName getSignaturePartName()
{
    return opc::model::PartName(u"/info/partSignatures.xml");
}

opc::model::ContentType getSignaturePartContentType(const vnsvString& purpose)
{
    // The content type and the relationship type both depend on the purpose, but the part name
    // above is the same for each kind of package.
    return opc::model::ContentType(getContentType(u"partSignatures", u"xml", purpose).ustring());
}

std::u16string getSignaturePartRelationship(const vnsvString& purpose)
{
    return getRelationshipType(u"partSignatures", u"2012", purpose).ustring();
}

opc::model::PartName getEncryptionPartName()
{
    return opc::model::PartName(u"/info/encryption.xml");
}

opc::model::ContentType getEncryptionPartContentType()
{
    // The purpose is fixed to the protected one, so this part has no variant for cache packages.
    return opc::model::ContentType(getContentType(u"encryptionHashesIVs", u"xml", getProtectedVnsvString()).ustring());
}

std::u16string getEncryptionPartRelationship()
{
    return getRelationshipType(u"encryptionHashesIVs", u"2013", getProtectedVnsvString()).ustring();
}

opc::model::PartName getGraphicalInterfacePartName()
{
    return opc::model::PartName(u"/info/graphicalInterface.xml");
}

opc::model::ContentType getGraphicalInterfacePartContentType()
{
    return opc::model::ContentType(getContentType(u"graphicalInterface", u"xml", getProtectedVnsvString()).ustring());
}

std::u16string getGraphicalInterfacePartRelationship()
{
    return getRelationshipType(u"graphicalInterface", u"2012", getProtectedVnsvString()).ustring();
}

opc::model::PartName getCurrentFolderBrowserPartName()
{
    return opc::model::PartName(u"/info/currentFolderBrowser.xml");
}

opc::model::ContentType getCurrentFolderBrowserPartContentType(const vnsvString& purpose)
{
    return opc::model::ContentType(getContentType(u"currentFolderBrowser", u"xml", purpose).ustring());
}

std::u16string getCurrentFolderBrowserPartRelationship(const vnsvString& purpose)
{
    // The year depends on the purpose, so callers pass only the purpose and cannot pair it with
    // the wrong year.
    return getRelationshipType(u"currentFolderBrowser", getCurrentFolderBrowserRelationshipYear(purpose), purpose)
        .ustring();
}

vnsvString getCurrentFolderBrowserRelationshipYear(const vnsvString& purpose)
{
    // "vantriccache" gives 2016 and any other purpose 2013. The year goes into the relationship
    // type, so the editor would not find a cache package's browser part stored under 2013 and
    // would report a corrupted file.
    return purpose == getPackagedVnsvString() ? vnsvString(u"2016") : vnsvString(u"2013");
}

vnsvString getModelNameFromFileName(const vnsvString& fileName)
{
    return vnsvString(fl::filesystem::detail::extract_stem(fileName.ustring()));
}

bool partMatchesReleaseAndPlatform(const opc::model::Part& part, const vnsvString& release, const vnsvString& platform)
{
    const opc::model::ContentType& type = part.getContentType();
    // Both parameters must equal the given texts exactly: a part for the right release but another
    // platform does not match.
    return type.getParameterValue(u"release") == release.ustring() &&
           type.getParameterValue(u"platform") == platform.ustring();
}

} // namespace mdlref

VN_FILE_STATICS();
