/*
 * Turns struct arrays describing a package into part and relationship definitions. Both extract
 * functions take the same path: an empty array ends the call, the array's fields decide between
 * the packaged and the protected layout, and each element is read through getStringFieldValue,
 * which raises a diagnostic on bad input. Finished definitions gather in a local list and reach
 * the caller's vector only after the last element has been read.
 */
#include "langblocks/mdlref_packaged/ModelRefOPCDefinitions.hpp"

#include "langblocks/mdlref_packaged/PackagedModelOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCPartDefinition.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCRelationshipDefinition.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

namespace mdlref {

namespace {

// Being noreturn, it lets the checks below carry on without a return after a failed test.
[[noreturn]] void raise(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(message, ""));
}

void requireStruct(const dxArray* a)
{
    if (!dxIsStruct(a)) {
        raise(Vantric::modelReference::PackageDescriptionNotStruct());
    }
}

bool hasField(const dxArray* a, const char* field)
{
    // The lookup gives a negative number when the array has no such field.
    return dxGetFieldNumber(a, field) >= 0;
}

} // namespace

vnsvString getStringFieldValue(const dxArray* structArray, std::size_t index, const std::string& field)
{
    requireStruct(structArray);
    if (!hasField(structArray, field.c_str())) {
        // Messages count elements from one, so a field missing for index 0 is reported for element
        // 1.
        raise(Vantric::modelReference::PackageDescriptionFieldMissing(field, index + 1));
    }
    const dxArray* value = dxGetField(structArray, index, field.c_str());
    // Null and empty values skip the text test, so an unset field or an empty numeric array reads
    // as empty text instead of raising an error.
    if (value != nullptr && !dxIsEmpty(value) && !dxIsChar(value)) {
        raise(Vantric::modelReference::PackageDescriptionFieldNotText(field, index + 1));
    }
    return vnsvString(matrix::get_ustring(value));
}

vnsvString getBoolFieldValueAsVnsvString(const dxArray* structArray, std::size_t index, const std::string& field)
{
    // The value must be logical as well as true: a numeric 1 gives "false". Unlike
    // getStringFieldValue, this makes no struct or field check of its own.
    return vnsvString(dxIsLogicalScalarTrue(dxGetField(structArray, index, field.c_str())) ? u"true" : u"false");
}

void extractParts(const dxArray* parts, std::vector<std::unique_ptr<ModelRefOPCPartDefinition>>& out)
{
    const std::size_t count = dxGetNumberOfElements(parts);
    // Tested before the struct check, so an empty array of any type simply means that there are no
    // parts.
    if (count == 0) {
        return;
    }
    requireStruct(parts);
    // The protected layout is told by its field, whatever else the elements carry.
    const bool isProtected = hasField(parts, "encryptedsource");
    // Collects the definitions until all elements are read. If the third of five elements is bad,
    // the two already made are freed and the caller's vector is unchanged.
    std::vector<std::unique_ptr<ModelRefOPCPartDefinition>> made;
    for (std::size_t i = 0; i < count; ++i) {
        const vnsvString source = getStringFieldValue(parts, i, "source");
        const vnsvString dest = getStringFieldValue(parts, i, "dest");
        const vnsvString type = getStringFieldValue(parts, i, "type");
        const vnsvString purpose = getStringFieldValue(parts, i, "purpose");
        std::vector<vnsvString> parameters;
        const dxArray* properties = dxGetField(parts, i, "properties");
        const std::size_t propertyCount = dxGetNumberOfElements(properties);
        // An element without properties is accepted whatever the type of its empty value; the
        // struct check applies only when there is something to read.
        if (propertyCount > 0) {
            requireStruct(properties);
            for (std::size_t j = 0; j < propertyCount; ++j) {
                const vnsvString key = getStringFieldValue(properties, j, "key");
                const vnsvString value = getStringFieldValue(properties, j, "value");
                // Key "release" with value "R1" becomes "release=R1", the form in which
                // getContentType appends parameters after a semicolon.
                parameters.emplace_back(key.ustring() + u"=" + value.ustring());
            }
        }
        if (isProtected) {
            const vnsvString encrypted = getStringFieldValue(parts, i, "encryptedsource");
            // Both constructors take purpose before type, the reverse of the reading order above.
            // The arguments share one type, so the compiler would not notice a swap.
            made.push_back(std::make_unique<ProtectedModelOPCPartDefinition>(encrypted, source, dest, purpose, type,
                                                                             std::move(parameters)));
        } else {
            made.push_back(
                std::make_unique<PackagedModelOPCPartDefinition>(source, dest, purpose, type, std::move(parameters)));
        }
    }
    // Appends after whatever the vector already holds; earlier definitions stay in place.
    for (auto& definition : made) {
        out.push_back(std::move(definition));
    }
}

void extractRelationships(const dxArray* relationships,
                          std::vector<std::unique_ptr<ModelRefOPCRelationshipDefinition>>& out)
{
    const std::size_t count = dxGetNumberOfElements(relationships);
    if (count == 0) {
        return;
    }
    requireStruct(relationships);
    // Either enciphering field marks the protected layout; the other must then be there too.
    const bool isProtected = hasField(relationships, "hash") || hasField(relationships, "iv");
    std::vector<std::unique_ptr<ModelRefOPCRelationshipDefinition>> made;
    for (std::size_t i = 0; i < count; ++i) {
        const vnsvString dest = getStringFieldValue(relationships, i, "dest");
        const vnsvString year = getStringFieldValue(relationships, i, "year");
        const vnsvString name = getStringFieldValue(relationships, i, "name");
        // The layout was chosen for the whole array, since all elements of a struct array share
        // their fields. With "hash" present but "iv" absent, reading "iv" raises the missing-field
        // diagnostic for element 1.
        if (isProtected) {
            const vnsvString hash = getStringFieldValue(relationships, i, "hash");
            const vnsvString iv = getStringFieldValue(relationships, i, "iv");
            made.push_back(std::make_unique<ProtectedModelOPCRelationshipDefinition>(dest, year, name, hash, iv));
        } else {
            made.push_back(std::make_unique<PackagedModelOPCRelationshipDefinition>(dest, year, name));
        }
    }
    for (auto& definition : made) {
        out.push_back(std::move(definition));
    }
}

} // namespace mdlref

VN_FILE_STATICS();
