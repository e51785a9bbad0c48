#pragma once
// Turning the numeric product's descriptions of a package (struct arrays, one element per part or
// relationship) into definitions.
//
// Part elements have the text fields "source", "dest", "type" and "purpose" and a struct array
// "properties" of "key" / "value" texts; elements with the field "encryptedsource" describe
// protected parts. Relationship elements have "dest", "year" and "name"; with "hash" and "iv" they
// describe protected relationships. A field that is missing, or a text field holding something else
// than text, raises a Vantric:modelReference diagnostic and appends nothing.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace mdlref {

class ModelRefOPCPartDefinition;
class ModelRefOPCRelationshipDefinition;

VN_EXPORT void extractParts(const dxArray* parts, std::vector<std::unique_ptr<ModelRefOPCPartDefinition>>& out);
VN_EXPORT void extractRelationships(const dxArray* relationships,
                                    std::vector<std::unique_ptr<ModelRefOPCRelationshipDefinition>>& out);

// The text of a field of element `index`; an empty or unset field gives empty text.
VN_EXPORT vnsvString getStringFieldValue(const dxArray* structArray, std::size_t index, const std::string& field);
// "true" when the field holds a logical scalar true, "false" otherwise.
VN_EXPORT vnsvString getBoolFieldValueAsVnsvString(const dxArray* structArray, std::size_t index,
                                                   const std::string& field);

} // namespace mdlref
