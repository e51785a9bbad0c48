#pragma once
// What a model block's model name stands for: the model-file dispatcher's answer, the placeholder
// name of a model block that references no model, and the questions about a referenced model's
// compiled interface, answered from the compiled parent's information record of an ordinary model
// or from a protected model's package.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/compileengine/vnMdlRefTgtType.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <cstddef>
#include <string>
#include <string_view>

class VNBlock;
class VNCompBD;

namespace mdlref {

struct VN_EXPORT ModelFileInformation {
    bool isProtected = false;
    vnsvString modelFile; // empty when no file resolves
};

// ---- the dispatcher ----------------------------------------------------------------------------

// Which file the model name stands for, and whether it is a protected model. The name's extension
// chooses what the file-name utilities look for: a protected one (".mdlp", ".vnxp") the protected
// model only, an ordinary one (".mdl", ".vnx") the model file only, none the model file and else
// the protected model; the name is looked up trimmed and without its extension. A protected model
// that resolves to no file is still protected and answers the name with ".vnxp". The placeholder,
// an empty name, a name that is no valid model name and a name that resolves to nothing else give
// {false, empty}; the dispatcher never throws for a name it cannot resolve.
VN_EXPORT ModelFileInformation askDispatcherForModelFileInformation(const vnsvString& modelName);
// The same for the block's ModelNameDialog; a null block gives {false, empty}.
VN_EXPORT ModelFileInformation askDispatcherForModelFileInformation(const VNBlock* block);
// Whether the model the block references resolves to a protected model.
VN_EXPORT bool askDispatcherIfModelBlockIsProtected(const VNBlock* block);
// Whether a protected model's protection is overridden for the name or block: never.
VN_EXPORT bool askDispatcherIfProtectedOverridden(const vnsvString& modelName);
VN_EXPORT bool askDispatcherIfProtectedOverridden(const VNBlock* block);

// The name with white space trimmed at both ends and its model-file extension removed.
VN_EXPORT vnsvString removeMdlExtensionsFromFileName(const vnsvString& name);

// ---- the placeholder name ----------------------------------------------------------------------

// The placeholder model name "<Enter Model Name>", made once for the process.
VN_EXPORT const vnsvString& GetModelRefDefaultModelName();
// The text forms compare the text with the placeholder (nothing trimmed); the string form is true
// only for the placeholder string itself.
VN_EXPORT bool isModelRefDefaultModelName(std::string_view name);
VN_EXPORT bool isModelRefDefaultModelName(std::u16string_view name);
VN_EXPORT bool isModelRefDefaultModelName(const vnsvString& name);

// ---- the compiled interface of an ordinary referenced model ------------------------------------
//
// Each reads the information record that the compiled parent keeps for the model and target type
// (VNCompBD::getInfoStructForModel, fetched for every call; its errors pass to the caller). A field
// the record lacks answers empty, false or null.

// Shared copies of the record's "interfaceChecksum", "rootPortCompiledSignalObjects" and of its
// "modelInterface"."serializedTTR", owned by the caller.
VN_EXPORT matrix::unique_dxarray_ptr getUnprotectedModelInterfaceChecksum(VNCompBD* parent, const vnsvString& model,
                                                                          vnMdlRefTgtType type);
VN_EXPORT matrix::unique_dxarray_ptr getUnprotectedModelRootPortCompiledSignalObjects(VNCompBD* parent,
                                                                                      const vnsvString& model,
                                                                                      vnMdlRefTgtType type);
VN_EXPORT matrix::unique_dxarray_ptr getUnprotectedModelTTR(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type);
// The first value of "ModelRefCanonicalInputNeededByCAPI" is not 0.
VN_EXPORT bool isModelRefCanonicalInputNeededByCAPI(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type);
// "RTMTypeName" as bytes.
VN_EXPORT std::string getModelRefRTMTypeName(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type);
// "FPC" is not empty.
VN_EXPORT bool isModelBlockUsingProtoOrCppEncap(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type);

// The prototype of the function of that name among the model's function records ("VantricFunction":
// one record or a cell array of records): the records are examined in order until one gives a
// prototype; a record of another name gives none and clears both flags, the record of the name sets
// them from its "UseDefaultNamingRule" and "IsFromMapping" (each true for "yes" only). The flags
// therefore tell of the last record examined (false when none was).
VN_EXPORT std::string getVNFcnPrototype(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type,
                                        const std::string& function, bool& useDefaultNamingRule, bool& isFromMapping);
// The generated-code name ("CGFunctionName") of the first record of that name that is defined
// ("IsDefined" "yes") at the model's root scope (its "FullPathToFunction" decoded by the parent's
// function catalogue names no scope inside the model); empty when none.
VN_EXPORT std::string getVNFcnImplementationName(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type,
                                                 const std::string& function);
// The same search; the record found says whether the function has several instances
// ("IsMultiInstance" "yes"); false when none is found.
VN_EXPORT bool isModelScopedVNFcnMultiInstance(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type,
                                               const std::string& function);
// Whether the input port's record in "Inports" (a structure, or a cell array of one per port) has a
// numeric scalar "FunctionCallInitiator" that is not 0.
VN_EXPORT bool isUnprotectedModelBlockInportFunctionCallInitiator(VNCompBD* parent, const vnsvString& model,
                                                                  vnMdlRefTgtType type, int port);

// ---- the compiled interface of a protected model -----------------------------------------------
//
// The first argument is the protected model's file as the dispatcher answers it. Each opens the
// package, asks the reader one question and closes it again; every error of the package passes to
// the caller.

// The simulation target's interface checksum for the simulation target type, else the code
// generation target's (as a character array).
VN_EXPORT matrix::unique_dxarray_ptr getProtectedModelInterfaceChecksum(const vnsvString& file, vnMdlRefTgtType type);
VN_EXPORT matrix::unique_dxarray_ptr getProtectedModelRootPortCompiledSignalObjects(const vnsvString& file);
VN_EXPORT matrix::unique_dxarray_ptr getProtectedModelTTR(const vnsvString& file);
VN_EXPORT bool getProtectedModelHaveInlineVariants(const vnsvString& file);
VN_EXPORT std::size_t getProtectedNumberOfVirBusExpInportsForVariants(const vnsvString& file);
VN_EXPORT std::size_t getProtectedNumberOfVirBusExpOutportsForVariants(const vnsvString& file);
VN_EXPORT vnsvString getProtectedModelVirBusExpRootInportVariantInfo(const vnsvString& file, int index);
VN_EXPORT vnsvString getProtectedModelVirBusExpRootOutportVariantInfo(const vnsvString& file, int index);
VN_EXPORT vnsvString getProtectedModelOriginalRootInportVariantInfo(const vnsvString& file, int index);
VN_EXPORT vnsvString getProtectedModelOriginalRootOutportVariantInfo(const vnsvString& file, int index);
VN_EXPORT bool isProtectedModelBlockInportFunctionCallInitiator(const vnsvString& file, int port);

} // namespace mdlref
