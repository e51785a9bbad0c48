#pragma once
// What a model block's model name stands for: the model-file dispatcher's answer, and the
// placeholder name of a model block that references no model.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <string>
#include <string_view>

class VNBlock;

namespace mdlref {

struct VN_EXPORT ModelFileInformation {
    bool isProtected = false;
    vnsvString modelFile; // empty when no file resolves
};

// Where the named model's file is, and whether it is a protected model.
VN_EXPORT ModelFileInformation askDispatcherForModelFileInformation(const vnsvString& modelName);
// The same for the block's ModelNameDialog; a null block gives {false, empty}.
VN_EXPORT ModelFileInformation askDispatcherForModelFileInformation(const VNBlock* block);

// The name with white space trimmed at both ends and its model-file extension removed.
VN_EXPORT vnsvString removeMdlExtensionsFromFileName(const vnsvString& name);

// The placeholder model name "<Enter Model Name>", made once for the process.
VN_EXPORT const vnsvString& GetModelRefDefaultModelName();
// The text forms compare the text with the placeholder; the string form is true only for the
// placeholder string itself.
VN_EXPORT bool isModelRefDefaultModelName(std::string_view name);
VN_EXPORT bool isModelRefDefaultModelName(std::u16string_view name);
VN_EXPORT bool isModelRefDefaultModelName(const vnsvString& name);

} // namespace mdlref
