#include "platform/blockdiagram/links/LinkInfo.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>

LinkInfo* getBlockLinkInfo(VNBlock* block, bool create)
{
    if (block == nullptr) {
        return nullptr;
    }
    if (block->getGrLinkInfo() == nullptr && create) {
        block->setGrLinkInfo(std::make_unique<LinkInfo>());
    }
    return block->getGrLinkInfo();
}

const LinkInfo* getBlockLinkInfo(const VNBlock* block)
{
    return block == nullptr ? nullptr : block->getGrLinkInfo();
}

bool getGrIsBlockLinked(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->linked;
}

bool getGrIsMaskOnMaskLibBlock(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->maskOnMaskLib;
}

BlockMTimeType getGrLinkedBlockMTime(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? BlockMTimeType::TimestampZero() : info->linkedBlockMTime;
}

BlockMTimeType getGrLibraryBlockMTime(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? BlockMTimeType::TimestampZero() : info->blockMTime;
}

VNBlock* getGrLibraryBlock(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? nullptr : info->libraryBlock;
}

const LinkData* getGrLinkData(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? nullptr : &info->linkData;
}

const InstanceDataParam* get_param_instance_data(const VNBlock* block, const std::u16string& name)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    if (info == nullptr || !info->hasInstanceData) {
        return nullptr;
    }
    const auto it = info->instanceData.find(name);
    return it == info->instanceData.end() ? nullptr : &it->second;
}

bool UninstantiatedBlock(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->uninstantiated;
}

bool getGrIsLockedLink(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->lockedLink;
}

void setGrIsLockedLink(VNBlock* block, bool locked)
{
    if (LinkInfo* info = getBlockLinkInfo(block, true)) {
        info->lockedLink = locked;
    }
}

bool getGrFailedToResolveLink(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->failedToResolve;
}

bool getGrOldLinkMode(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->oldLinkMode;
}

void LinkInfo::storeInstanceDataParam(LinkInfo* info, const VNPrmDesc* desc, int index, const VNBlock* block)
{
    if (info == nullptr || desc == nullptr || block == nullptr) {
        return;
    }
    std::u16string value;
    const VNMaskInterface* mask = block->getGrMask();
    if (mask != nullptr && mask->ownsDescriptor(desc)) {
        value = mask->getParamValue(index);
    } else {
        value = block->getGrParamUValue(index, false);
    }
    std::u16string name = fl::i18n::to_ustring(desc->getName());
    info->instanceData[name] = InstanceDataParam{std::move(value), 0};
    info->hasInstanceData = true;
}

const InstanceData* LinkInfo::getGrInstanceData(const LinkInfo* info)
{
    return info == nullptr || !info->hasInstanceData ? nullptr : &info->instanceData;
}
