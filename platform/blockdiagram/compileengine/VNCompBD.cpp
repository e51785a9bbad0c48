#include "platform/blockdiagram/compileengine/VNCompBD.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"

VNCompBD::VNCompBD(VNRootBD* diagram) : mDiagram(diagram) {}

VNCompBD::~VNCompBD()
{
    // Blocks deleted in the meantime are skipped: the handle finds only live ones.
    for (std::size_t i = 0; i < mData.size(); ++i) {
        VNBlock* block = VNBlock::Handle2Block(mHandles[i]);
        if (block != nullptr && block->getCompilerData() == mData[i].get()) {
            block->setCompilerData(nullptr);
        }
    }
}

VneCompilerData* VNCompBD::addBlock(VNBlock* block)
{
    mData.push_back(std::make_unique<VneCompilerData>(block, block->getGrNumInputPorts(), block->getGrNumOutputPorts()));
    mHandles.push_back(block->getHandle());
    VneCompilerData* data = mData.back().get();
    block->setCompilerData(data);
    mMem.addBlock(block);
    return data;
}
