/*
 * Finds parameters by name in a dialog's descriptor list and answers questions about their
 * descriptors. The other lookups build on param_lookup, whose index is also the position used to
 * read the value from the mask or the block. Marks for link instance parameters live in one
 * process-wide set.
 */
#include "platform/blockdiagram/paramdesc/DialogParamFunctions.hpp"

#include "messages/Vantric/Commands.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

#include <set>

namespace {

// Created on first use, so marks can be set during static initialization. It holds bare addresses:
// a mark should be removed before its descriptor is destroyed, or a new one at the same address
// would count as marked.
std::set<const VNPrmDesc*>& instanceParams()
{
    static std::set<const VNPrmDesc*> marked;
    return marked;
}

// A descriptor without a feature is on; with one, the value must be above 0. A null descriptor is
// off.
bool featureOn(const VNPrmDesc* desc)
{
    return desc != nullptr && (desc->getFeature() == nullptr || desc->getFeature()->value() > 0);
}

} // namespace

int param_lookup(const std::string& name, const vnDialogInfo* info)
{
    if (info == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < info->prmDescs.size(); ++i) {
        // Null slots are skipped but still count: in {null, "Gain"} the name "Gain" gives 1. The
        // first of two equal names wins.
        if (info->prmDescs[i] != nullptr && info->prmDescs[i]->getName() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool param_exists(const std::string& name, const vnDialogInfo* info, int prmType, int* index)
{
    const int k = param_lookup(name, info);
    // A prmType of -1 accepts any type. The index is written only on success.
    if (k < 0 || (prmType != -1 && !info->prmDescs[static_cast<std::size_t>(k)]->isa(prmType))) {
        return false;
    }
    if (index != nullptr) {
        *index = k;
    }
    return true;
}

vnsvDiagnosticImpl* get_param_from_name(const VNBlock* block, const std::string& name, std::u16string& value)
{
    if (block == nullptr) {
        return vnsvCreateDiagnostic(Vantric::Commands::ParamUnknown(u"", name), "");
    }
    // The mask is asked first, so its parameter hides a block parameter of the same name. On
    // failure value is left unchanged.
    if (const VNMaskInterface* mask = block->getGrMask()) {
        if (const int k = param_lookup(name, mask->getDialogInfo()); k >= 0) {
            value = mask->getParamValue(k);
            return nullptr;
        }
    }
    if (const int k = param_lookup(name, block->getDialogInfo()); k >= 0) {
        value = block->getGrParamUValue(k, false);
        return nullptr;
    }
    return vnsvCreateDiagnostic(Vantric::Commands::ParamUnknown(VNGrUtil::vnuVantricTypeToString(block), name), "");
}

bool is_link_instance_param(const VNBlock* block, const VNPrmDesc* desc)
{
    if (block == nullptr || desc == nullptr) {
        return false;
    }
    // Parameters of the block's own mask count without a mark; others need markLinkInstanceParam.
    if (const VNMaskInterface* mask = block->getGrMask(); mask != nullptr && mask->ownsDescriptor(desc)) {
        return true;
    }
    return instanceParams().count(desc) != 0;
}

void markLinkInstanceParam(const VNPrmDesc* desc, bool on)
{
    if (on) {
        instanceParams().insert(desc);
    } else {
        instanceParams().erase(desc);
    }
}

// Shares its test with vnPIFeaturedOnForAccess, so a change in featureOn affects saving and access
// alike.
bool vnPIFeaturedOnForSave(const VNPrmDesc* desc)
{
    return featureOn(desc);
}

bool vnPIFeaturedOnForAccess(const VNPrmDesc* desc)
{
    return featureOn(desc);
}
