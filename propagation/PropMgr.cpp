#include "propagation/PropMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "propagation/AttributeHandler.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/EngInterface.hpp"
#include "propagation/TypesProp.hpp"

#include <algorithm>

namespace vn_propagation {

PropMgr::PropMgr(VNRootBD& root)
    : mRoot(&root),
      mDataTypes(&root.getDataTypeTable()),
      mStates(&mArena),
      mInputStates(&mArena),
      mOutputStates(&mArena)
{
    mStates.max_load_factor(1.0f);
    mInputStates.max_load_factor(1.0f);
    mOutputStates.max_load_factor(1.0f);
}

PropMgr::~PropMgr()
{
    // The port-state arrays live in the arena, which goes with the run object.
    mInputStates.clear();
    mOutputStates.clear();
    mStates.clear();
    mTypesProp.reset();
    mQueue.reset();
}

void PropMgr::reserveBlocks(std::size_t n)
{
    mStates.reserve(n);
    mInputStates.reserve(n);
    mOutputStates.reserve(n);
}

void PropMgr::addBlock(const VNBlock* block, int numInputs, int numOutputs)
{
    mStates[block] = 0;
    auto makeStates = [this](int count) {
        auto* states = static_cast<PropStateOfGrSrcDst*>(mArena.allocate(
            sizeof(PropStateOfGrSrcDst) * static_cast<std::size_t>(count), alignof(PropStateOfGrSrcDst)));
        std::fill_n(states, count, PropStateOfGrSrcDst{0});
        return states;
    };
    if (numInputs > 0) {
        mInputStates[block] = makeStates(numInputs);
    }
    if (numOutputs > 0) {
        mOutputStates[block] = makeStates(numOutputs);
    }
}

void PropMgr::clearPropStates() noexcept
{
    for (auto& entry : mStates) {
        entry.second = 0;
    }
}

PropMgr::EngInterface* PropMgr::getEngInterface(VNBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    const std::type_info* type = &typeid(*block);
    for (const EngInterfaceOffset& known : mEngInterfaces) {
        if (*known.type == *type) {
            return known.implements ? reinterpret_cast<EngInterface*>(reinterpret_cast<char*>(block) + known.offset)
                                    : nullptr;
        }
    }
    auto* own = dynamic_cast<EngInterface*>(block);
    mEngInterfaces.push_back(EngInterfaceOffset{
        type, own != nullptr, own == nullptr ? 0 : reinterpret_cast<char*>(own) - reinterpret_cast<char*>(block)});
    return own;
}

void PropMgr::setBlocksQ(BlocksQ* queue)
{
    mQueue.reset(queue);
}

void PropMgr::setTypesProp(TypesProp* typesProp)
{
    mTypesProp.reset(typesProp);
}

} // namespace vn_propagation

VN_FILE_STATICS();
// Above 0, a run writes its trace to standard output.
VN_DEFINE_TESTING_HOOK(TypesPropPrintDebugInfo, "PropMgr::TypesProp", "PropMgr", "Vantric Engine [Propagation]", 0,
                       nullptr);
