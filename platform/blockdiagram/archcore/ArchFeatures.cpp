/*
 * Defines three switches that start at 0 and answers whether each is on, which means above 0, so a
 * negative value counts as off. Each question reads through the handle and adds one to that
 * switch's use count.
 */
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"

namespace vn::sysarch {

bool compositePortsFeatIsOn()
{
    return VNFEAT_CompositePorts->value() > 0;
}

bool dataModelFeatIsOn()
{
    return VNFEAT_DataModel->value() > 0;
}

bool loadOrderCheckFeatIsOn()
{
    return VNFEAT_LoadOrderCheck->value() > 0;
}

} // namespace vn::sysarch

VN_DEFINE_FEATURE(CompositePorts, "Composite ports", "archcore/ArchFeatures", "System Architecture [Core]", 0, 0,
                  nullptr);
VN_DEFINE_FEATURE(DataModel, "Port interface data model", "archcore/ArchFeatures", "System Architecture [Core]", 0, 0,
                  nullptr);
VN_DEFINE_FEATURE(LoadOrderCheck, "Port order check of loaded port blocks", "archcore/ArchFeatures",
                  "System Architecture [Core]", 0, 0, nullptr);
