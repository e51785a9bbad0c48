#pragma once
// Readers and writers of a block's dialog information record.

#include "buildinfo/vn_export.hpp"
#include <string>

struct vnDialogInfo;
class VNPrmDesc;
class VNPrmDescList;
class vnsvStringOrID;

namespace BlockUtilities {

class VN_EXPORT DialogInfoUtilities {
public:
    // The number of dialog parameters; 0 for a null record.
    static int gdi_num_dialog_params(const vnDialogInfo* info) noexcept;
    // The descriptor array (null when empty or for a null record).
    static VNPrmDesc* const* gdi_prm_desc_list(const vnDialogInfo* info) noexcept;
    // The name of dialog parameter i; empty when there is none.
    static std::string gdi_param_name(const vnDialogInfo* info, int i);
    // The index of the dialog parameter with that name or alias (as the model file and the numeric
    // product may spell it); -1 when there is none.
    static int gdi_param_index(const vnDialogInfo* info, const std::string& nameOrAlias);
    // The block kind's descriptor list the record was filled from (null: none given).
    static const VNPrmDescList* gdi_prm_desc_list_object(const vnDialogInfo* info) noexcept;
    static void setPrmDescList(vnDialogInfo* info, const VNPrmDescList* list);

    static void setPrmDescArray(vnDialogInfo* info, VNPrmDesc* const* descs, int count);
    static void setHelpKey(vnDialogInfo* info, const char* helpKey);
    static void setBlockDescription(vnDialogInfo* info, const vnsvStringOrID& description);
    // The names of the parameter groups, in order (count names; a null array clears them).
    static void setArrayGroupNames(vnDialogInfo* info, const char* const* names, int count);
};

} // namespace BlockUtilities
