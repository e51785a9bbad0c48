#pragma once
// The model-reference information of a compiled model as its build information stores it: a
// model-framework repository whose root carries the model's data-dictionary name, serialised as
// XML and handed to the numeric product's build-information file manager.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ModelRefInfoRoot.hpp"

class VNCompBD;

namespace mdlref {

// A new repository for the compiled diagram: its root element with the root diagram's
// data-dictionary file name (empty when the model uses none).
VN_EXPORT ModelRefInfoRepo::ModelRefInfoRootRef getModelRefInfo(const VNCompBD* compiled);
// Stores the repository's XML in the build information ("binfo") of the root diagram under its
// model-reference target type; a failure of the call is thrown.
VN_EXPORT void serializeModelRefInfoToBinfo(const VNCompBD* compiled);

} // namespace mdlref
