#pragma once
// The dialog-parameter functions of the block-diagram library: looking a parameter up by name in a
// dialog's descriptors, reading a block's parameter by name, and the questions the link code asks
// about a descriptor (instance parameter of a link, switched on for saving or access).

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class VNPrmDesc;
class vnsvDiagnosticImpl;
struct vnDialogInfo;

// The index of the parameter of that name among the dialog's descriptors, or -1 (null dialog: -1).
VN_EXPORT int param_lookup(const std::string& name, const vnDialogInfo* info);
// Whether the dialog has a parameter of that name and, when prmType is not -1, of that type code;
// its index goes to index when given.
VN_EXPORT bool param_exists(const std::string& name, const vnDialogInfo* info, int prmType, int* index);
// The block's value text of the parameter of that name: a mask parameter first, else a dialog
// parameter. Null on success; an unknown name gives Vantric:Commands:ParamUnknown.
VN_EXPORT vnsvDiagnosticImpl* get_param_from_name(const VNBlock* block, const std::string& name, std::u16string& value);
// Whether the parameter belongs to a link's instance: every mask parameter of the block does, and a
// dialog parameter marked as one (markLinkInstanceParam).
VN_EXPORT bool is_link_instance_param(const VNBlock* block, const VNPrmDesc* desc);
VN_EXPORT void markLinkInstanceParam(const VNPrmDesc* desc, bool on);
// Whether the descriptor's feature switch (none: on) lets the parameter be saved, or read and set.
VN_EXPORT bool vnPIFeaturedOnForSave(const VNPrmDesc* desc);
VN_EXPORT bool vnPIFeaturedOnForAccess(const VNPrmDesc* desc);
