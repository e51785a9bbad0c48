#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"

#include "langblocks/common/ExecDiagramOf.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/paramengine/vnExprTree.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>

namespace {
void dropSlots(VNImplicitIteratorBlock::IterCache& cache) noexcept
{
    cache.slots.clear();
    cache.unitSize = 0;
}
} // namespace

VNImplicitIteratorBlock::VNImplicitIteratorBlock(VnBlockContext* context) : VNBlock(FOREACH_BLOCK, context)
{
    InitImplicitIteratorData();
}

// A copy starts with no iteration state of its own: the state belongs to one compilation.
VNImplicitIteratorBlock::VNImplicitIteratorBlock(const VNImplicitIteratorBlock& other) : VNBlock(other)
{
    InitImplicitIteratorData();
}

VNImplicitIteratorBlock::~VNImplicitIteratorBlock()
{
    ClearParedMaskPrmAST();
    for (void* slot : mSFcnParamsCache.slots) {
        dxDestroyArray(static_cast<dxArray_tag*>(slot));
    }
    for (auto& values : mIndexedPrmValues) {
        for (dxArray_tag* value : values) {
            dxDestroyArray(value);
        }
    }
}

VNBlock* VNImplicitIteratorBlock::Clone() const
{
    return new VNImplicitIteratorBlock(*this);
}

void VNImplicitIteratorBlock::EvalDlgPrms(int mode)
{
    VNBlock::EvalDlgPrms(mode);
    InitImplicitIteratorData();
    const vnGraph* graph = getGraph();
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(graph == nullptr ? nullptr : graph->GraphGetOwner());
    const int numInputs = subsystem == nullptr ? 0 : subsystem->getGrNumInputPorts();
    for (int i = 0; i < numInputs; ++i) {
        if (VNImplicitIOUtil::IterateInput(subsystem->getInportBlock(i))) {
            mFirstIterInpIdx = i;
            break;
        }
    }
    mRunSelection.assign(static_cast<std::size_t>(numInputs), {});
    mDescSysIdx.clear();
    mCallGraphSysIdx.clear();
}

int VNImplicitIteratorBlock::getDefImplicitSelectorType() const
{
    return IMPLICITSELECTOR_BLOCK;
}

int VNImplicitIteratorBlock::getDefImplicitAssignmentType() const
{
    return IMPLICITASSIGNMENT_BLOCK;
}

void VNImplicitIteratorBlock::InitImplicitIteratorData()
{
    mFirstIterInpIdx = -1;
    mFirstIterMaskPrmIdx = -1;
    mIterCountDWorkIdx = -1;
    mActiveIterCountDWorkIdx = -1;
    mNumItersDWorkIdx = -1;
    mNumIters = -1;
    mSymbolicExprForNumIters = -1;
    mCGVarsForMaskPrm.clear();
    mCGVarsForPartitionedMaskPrm.clear();
    ClearParedMaskPrmAST();
    mSSContainingBlkRunInVantricForAccel = false;
    for (auto& list : mSelectorSimBlks) {
        list.clear();
    }
    mAssignmentSimBlksForSTOutput.clear();
    mRunSelection.clear();
    dropSlots(mExecDataCache);
    dropSlots(mUserDataCache);
    for (void* slot : mSFcnParamsCache.slots) {
        dxDestroyArray(static_cast<dxArray_tag*>(slot));
    }
    dropSlots(mSFcnParamsCache);
}

void VNImplicitIteratorBlock::ClearParedMaskPrmAST()
{
    for (vnExprTree* tree : mParedMaskPrmASTs) {
        DeleteAST(tree);
        delete tree;
    }
    mParedMaskPrmASTs.clear();
}

void VNImplicitIteratorBlock::initializeHiddenBlkCache()
{
    const vnGraph* graph = getGraph();
    const VNBlock* subsystem = graph == nullptr ? nullptr : graph->GraphGetOwner();
    mHiddenSelectorBlks.assign(subsystem == nullptr ? 0 : static_cast<std::size_t>(subsystem->getGrNumInputPorts()),
                               nullptr);
    mHiddenAssignmentBlks.assign(
        subsystem == nullptr ? 0 : static_cast<std::size_t>(subsystem->getGrNumOutputPorts()), nullptr);
    mSSContainingBlkRunInVantricForAccel = false;
}

namespace {
vnSimBlock_tag* simBlockOf(const VNBlock* block)
{
    const VNExecBD* exec = vnlangblocks::execDiagramOf(*block);
    return exec == nullptr ? nullptr : exec->getSimBlockForBlock(block);
}
} // namespace

void VNImplicitIteratorBlock::cacheImplicitSelectorAssignmentSimBlks()
{
    for (auto& list : mSelectorSimBlks) {
        list.clear();
    }
    mAssignmentSimBlksForSTOutput.clear();
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    for (std::size_t i = 0; i < mHiddenSelectorBlks.size(); ++i) {
        const VNBlock* selector = mHiddenSelectorBlks[i];
        if (selector == nullptr || context.isHiddenBlockExcluded(selector) || i >= mRunSelection.size()) {
            continue;
        }
        vnSimBlock_tag* sim = simBlockOf(selector);
        for (std::size_t bit = 0; bit < NUM_RUN_SELECTIONS; ++bit) {
            if (sim != nullptr && mRunSelection[i].test(bit)) {
                mSelectorSimBlks[bit].push_back(sim);
            }
        }
    }
    for (const VNBlock* assignment : mHiddenAssignmentBlks) {
        if (assignment == nullptr || context.isHiddenBlockExcluded(assignment)) {
            continue;
        }
        if (vnSimBlock_tag* sim = simBlockOf(assignment); sim != nullptr) {
            mAssignmentSimBlksForSTOutput.push_back(sim);
        }
    }
}

void VNImplicitIteratorBlock::RefreshUIDialog()
{
    VnGrClasses::GetVNContext().refreshBlock(this);
}

bool VNImplicitIteratorBlock::NeedActiveIterSig() const
{
    auto* self = const_cast<VNImplicitIteratorBlock*>(this);
    const VNImplicitIteratorPrmDescList* list = VNImplicitIteratorPrmDescList::getInstance();
    return list->getValue_StateTypePrm(self, true) == 1 && list->getValue_NeedActIterSigPrm(self, true);
}

bool VNImplicitIteratorBlock::NeedResetSig() const
{
    auto* self = const_cast<VNImplicitIteratorBlock*>(this);
    const VNImplicitIteratorPrmDescList* list = VNImplicitIteratorPrmDescList::getInstance();
    return list->getValue_StateTypePrm(self, true) == 1 && list->getValue_StateResetPrm(self, true) == 2;
}

bool VNImplicitIteratorBlock::ResetStateWhenStart() const
{
    auto* self = const_cast<VNImplicitIteratorBlock*>(this);
    const VNImplicitIteratorPrmDescList* list = VNImplicitIteratorPrmDescList::getInstance();
    return list->getValue_StateTypePrm(self, true) != 1 && list->getValue_StateResetPrm(self, true) == 1;
}

VN_FILE_STATICS();
