/*
 * Reads and fills a dialog information record, with null records tolerated throughout: readers
 * give an empty answer and writers do nothing. The descriptor array and the descriptor list object
 * are separate fields, and setting one does not update the other. The count, name and index
 * look-ups use the array alone.
 */
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"

#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

namespace BlockUtilities {

int DialogInfoUtilities::gdi_num_dialog_params(const vnDialogInfo* info) noexcept
{
    return info == nullptr ? 0 : static_cast<int>(info->prmDescs.size());
}

VNPrmDesc* const* DialogInfoUtilities::gdi_prm_desc_list(const vnDialogInfo* info) noexcept
{
    // Points into the record's own vector, so a later setPrmDescArray can leave this pointer
    // dangling.
    return info == nullptr || info->prmDescs.empty() ? nullptr : info->prmDescs.data();
}

std::string DialogInfoUtilities::gdi_param_name(const vnDialogInfo* info, int i)
{
    if (info == nullptr || i < 0 || i >= gdi_num_dialog_params(info) || info->prmDescs[static_cast<std::size_t>(i)] == nullptr) {
        return {};
    }
    return info->prmDescs[static_cast<std::size_t>(i)]->getName();
}

int DialogInfoUtilities::gdi_param_index(const vnDialogInfo* info, const std::string& nameOrAlias)
{
    const int n = gdi_num_dialog_params(info);
    for (int i = 0; i < n; ++i) {
        const VNPrmDesc* desc = info->prmDescs[static_cast<std::size_t>(i)];
        // Name and alias are tested together for each descriptor, so the lowest index wins: if
        // parameter 0 has the alias "Gain" and parameter 2 the name "Gain", the answer is 0. Null
        // slots are skipped but keep their index.
        if (desc != nullptr &&
            (desc->getName() == nameOrAlias || (desc->getAlias() != nullptr && nameOrAlias == desc->getAlias()))) {
            return i;
        }
    }
    return -1;
}

const VNPrmDescList* DialogInfoUtilities::gdi_prm_desc_list_object(const vnDialogInfo* info) noexcept
{
    return info == nullptr ? nullptr : info->prmDescList;
}

void DialogInfoUtilities::setPrmDescList(vnDialogInfo* info, const VNPrmDescList* list)
{
    if (info != nullptr) {
        // Only the pointer is kept, so the list must live as long as the record refers to it.
        info->prmDescList = list;
    }
}

void DialogInfoUtilities::setPrmDescArray(vnDialogInfo* info, VNPrmDesc* const* descs, int count)
{
    if (info == nullptr) {
        return;
    }
    // A null array or a negative count gives an empty range, which clears the array. The pointers
    // are copied, not the descriptors.
    info->prmDescs.assign(descs, descs + (descs == nullptr || count < 0 ? 0 : count));
}

void DialogInfoUtilities::setHelpKey(vnDialogInfo* info, const char* helpKey)
{
    if (info != nullptr) {
        info->helpKey = helpKey == nullptr ? "" : helpKey;
    }
}

void DialogInfoUtilities::setBlockDescription(vnDialogInfo* info, const vnsvStringOrID& description)
{
    if (info != nullptr) {
        info->description = std::make_shared<const vnsvStringOrID>(description);
    }
}

void DialogInfoUtilities::setArrayGroupNames(vnDialogInfo* info, const char* const* names, int count)
{
    if (info == nullptr) {
        return;
    }
    info->groupNames.clear();
    for (int i = 0; names != nullptr && i < count; ++i) {
        // A null name is kept as an empty one, so later groups keep their index.
        info->groupNames.emplace_back(names[i] == nullptr ? "" : names[i]);
    }
}

} // namespace BlockUtilities
