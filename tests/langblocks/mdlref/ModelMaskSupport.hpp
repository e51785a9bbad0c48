#pragma once
// A class of the class/object system for mask objects in the model-mask tests, and a model-mask
// block carrying a mask whose handle object holds an instance of it.

#include "langblocks/mdlref/ModelMaskBlock.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/links/VNMaskObjectHandle.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"

#include <memory>

namespace modelmasktest {

struct MaskNative {};

class MaskClass : public dxo::factory::DxoFactoryClassInfo {
public:
    MaskClass() : DxoFactoryClassInfo("Mask", "") {}
    void defineMembers(dxo::factory::ClassDefinitionBuilder&) override {}
    void* createDefaultNative() const override { return new MaskNative(); }
    void destroyNative(void* native) const override { delete static_cast<MaskNative*>(native); }
};

// "ModelMaskTest.Mask".
inline const dxo::COSClass& maskClass()
{
    static MaskClass description;
    return *dxo::COSPackage::addPackage("ModelMaskTest")->addClass(&description);
}

inline dxo::COSInterfacePtr newMaskObject()
{
    return maskClass().createInstance();
}

// A mask on the block whose handle object holds the object (null: a mask without handle object).
inline void giveMask(VNBlock& block, dxo::COSInterfacePtr object)
{
    auto mask = std::make_unique<VNMaskInterface>(u"ModelMask", std::vector<std::u16string>{u"gain"});
    if (object != nullptr) {
        mask->setMaskObjectHandle(std::make_shared<VNMaskObjectHandle>(std::move(object)));
    }
    block.setGrMask(std::move(mask));
}

} // namespace modelmasktest
