// Mask-parameter partitioning of a For Each subsystem: the partition settings kept in step with the
// subsystem's mask, the expression trees of the per-iteration slices, and the per-iteration values
// and (block, parameter) pairs captured while the engine evaluates the iterations.

#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramengine/VnVariable.hpp"
#include "platform/blockdiagram/paramengine/VnWorkspace.hpp"
#include "platform/blockdiagram/paramengine/vnExprTree.hpp"
#include "platform/blockdiagram/paramengine/vnParam.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

VNImplicitIteratorBlock& iter(VNBlock* block)
{
    assert(dynamic_cast<VNImplicitIteratorBlock*>(block) != nullptr);
    return *static_cast<VNImplicitIteratorBlock*>(block);
}

const VNImplicitIteratorBlock& iter(const VNBlock* block)
{
    assert(dynamic_cast<const VNImplicitIteratorBlock*>(block) != nullptr);
    return *static_cast<const VNImplicitIteratorBlock*>(block);
}

VNBlock* subsystemOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

void freeTexts(std::vector<char*>& texts) noexcept
{
    for (char* text : texts) {
        utFree(text);
    }
    texts.clear();
}

// A new "1" in the services allocator's memory.
char* newOne()
{
    std::vector<char*> made;
    MaskPrmPartitionSettings::appendText(made, "1");
    return made.front();
}

// Owns an expression tree until it is handed on.
struct TreeDeleter {
    void operator()(vnExprTree* tree) const noexcept
    {
        DeleteAST(tree);
        delete tree;
    }
};

} // namespace

void VNImplicitIteratorUtil::UpdateMaskPrmList(VNBlock* block)
{
    if (!VNImplicitIterSSUtil::IdxPrmFeatureOn()) {
        return;
    }
    const VNBlock* ss = subsystemOf(block);
    MaskPrmPartitionSettings* rec = VNImplicitIterSSUtil::GetMaskPrmPartitionSettings(ss);
    if (rec == nullptr) {
        return;
    }
    const VNMaskInterface* mask = VNImplicitIterSSUtil::GetGrInnerMostMask(ss);
    std::vector<std::string> names;
    if (mask != nullptr) {
        for (const std::u16string& name : mask->getParameterNames()) {
            names.push_back(fl::i18n::to_string(name));
        }
    }
    const std::size_t n = names.size();
    if (rec->fNames == names) {
        return;
    }

    if (rec->fPartitionChoices.size() < n) {
        rec->fPartitionChoices.resize(n, IMPLICIT_INP_ITER_OFF);
    }
    while (rec->fDimensionTexts.size() < n) {
        MaskPrmPartitionSettings::appendText(rec->fDimensionTexts, "1");
    }
    while (rec->fWidthTexts.size() < n) {
        MaskPrmPartitionSettings::appendText(rec->fWidthTexts, "1");
    }

    if (rec->fNames.empty()) {
        rec->fNames = names;
    } else {
        // Made completely before anything of the record changes, so that running out of memory
        // leaves the record as it was.
        std::vector<std::int32_t> choices;
        std::vector<char*> dimensions;
        std::vector<char*> widths;
        std::vector<std::size_t> taken(n, static_cast<std::size_t>(-1));
        std::vector<bool> moved(rec->fNames.size(), false);
        choices.reserve(n);
        try {
            dimensions.reserve(n);
            widths.reserve(n);
            for (std::size_t k = 0; k < n; ++k) {
                std::size_t j = 0;
                while (j < rec->fNames.size() && rec->fNames[j] != names[k]) {
                    ++j;
                }
                // An old entry moves once (a mask never names two parameters alike, but a record
                // read from elsewhere might).
                const bool found = j < rec->fNames.size() && j < rec->fDimensionTexts.size() &&
                                   j < rec->fWidthTexts.size() && !moved[j];
                if (found) {
                    moved[j] = true;
                    choices.push_back(j < rec->fPartitionChoices.size() ? rec->fPartitionChoices[j] : 0);
                    dimensions.push_back(nullptr);
                    widths.push_back(nullptr);
                    taken[k] = j;
                } else {
                    choices.push_back(IMPLICIT_INP_ITER_OFF);
                    dimensions.push_back(newOne());
                    widths.push_back(newOne());
                }
            }
        } catch (...) {
            freeTexts(dimensions);
            freeTexts(widths);
            throw;
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (taken[k] != static_cast<std::size_t>(-1)) {
                dimensions[k] = rec->fDimensionTexts[taken[k]];
                widths[k] = rec->fWidthTexts[taken[k]];
                rec->fDimensionTexts[taken[k]] = nullptr;
                rec->fWidthTexts[taken[k]] = nullptr;
            }
        }
        freeTexts(rec->fDimensionTexts);
        freeTexts(rec->fWidthTexts);
        rec->fPartitionChoices = std::move(choices);
        rec->fDimensionTexts = std::move(dimensions);
        rec->fWidthTexts = std::move(widths);
        rec->fNames = std::move(names);
    }

    if (n == 0) {
        rec->fPartitionChoices.clear();
        freeTexts(rec->fDimensionTexts);
        freeTexts(rec->fWidthTexts);
    }
}

vnExprTree* VNImplicitIteratorUtil::GetASTForPartitionedMaskPrm(VNBlock* block, int i)
{
    VNImplicitIteratorBlock& self = iter(block);
    if (i < 0) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(i);
    if (index < self.mParedMaskPrmASTs.size() && self.mParedMaskPrmASTs[index] != nullptr) {
        return self.mParedMaskPrmASTs[index];
    }
    VNBlock* ss = subsystemOf(block);
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    const bool complex = context.isMaskPrmValueComplex(ss, i);

    const bdCompInfo* info = nullptr;
    if (const auto* subsystem = dynamic_cast<const SubsystemBlock*>(ss)) {
        info = subsystem->GetSubsystemCompInfo();
    }
    const std::string variable = "xqzjvzI" + std::to_string(info == nullptr ? -1 : info->getSystemIndex());
    std::string text;
    VNImplicitIterSSUtil::GetMaskPrmPartitionIndexingExpr(ss, i, variable.c_str(), false, text);

    vnExprTree* parsed = nullptr;
    if (vnsvDiagnosticImpl* failure = GenerateAST(text, &parsed)) {
        vnsvThrowIExceptionFromDiagnostic(failure);
    }
    std::unique_ptr<vnExprTree, TreeDeleter> tree(parsed);
    vnExprTree* term = gast_NonTermChildren(gast_NonTermChildren(tree.get(), 0), 0);
    if (complex) {
        sast_TermIsCplxVariable(term);
    } else {
        sast_TermIsRealVariable(term);
    }

    const VNMaskInterface* mask = VNImplicitIterSSUtil::GetGrInnerMostMask(ss);
    VnWorkspace* workspace = mask == nullptr ? nullptr : context.getMaskWorkspace(mask);
    const std::unique_ptr<vnEvalClient> client = vnEvalCreateInternalClient(ss);
    const VnVariable* found = nullptr;
    if (workspace == nullptr) {
        // A mask without workspace defines no variable, whatever the name.
        VnWorkspace none;
        vnsvThrowIExceptionFromDiagnostic(none.findVariable(client.get(), gast_TermID(term), &found));
    }
    if (vnsvDiagnosticImpl* failure = workspace->findVariable(client.get(), gast_TermID(term), &found)) {
        vnsvThrowIExceptionFromDiagnostic(failure);
    }
    sast_TermVar(term, found);

    if (self.mParedMaskPrmASTs.size() <= index) {
        self.mParedMaskPrmASTs.resize(index + 1, nullptr);
    }
    self.mParedMaskPrmASTs[index] = tree.release();
    return self.mParedMaskPrmASTs[index];
}

namespace {

// Raises the diagram's capture flag for the scope and puts its old value back, also when the value
// fetch throws.
class CaptureFlag {
public:
    explicit CaptureFlag(VNRootBD* diagram) : mDiagram(diagram)
    {
        if (mDiagram != nullptr) {
            mOld = mDiagram->getCapturingIndexedPrmValue();
            mDiagram->setCapturingIndexedPrmValue(true);
        }
    }
    ~CaptureFlag()
    {
        if (mDiagram != nullptr) {
            mDiagram->setCapturingIndexedPrmValue(mOld);
        }
    }
    CaptureFlag(const CaptureFlag&) = delete;
    CaptureFlag& operator=(const CaptureFlag&) = delete;

private:
    VNRootBD* mDiagram;
    bool mOld = false;
};

} // namespace

void VNImplicitIteratorUtil::CacheIndexedBlkParamData(VNBlock* block, vnParam_tag* param)
{
    VNImplicitIteratorBlock& self = iter(block);
    auto it = self.mIndexedPrmSlots.find(param);
    if (it == self.mIndexedPrmSlots.end()) {
        self.mIndexedPrmValues.emplace_back();
        try {
            it = self.mIndexedPrmSlots.emplace(param, self.mIndexedPrmValues.size() - 1).first;
        } catch (...) {
            self.mIndexedPrmValues.pop_back();
            throw;
        }
    }
    std::vector<dxArray_tag*>& slot = self.mIndexedPrmValues[it->second];
    const CaptureFlag flag(VNRootBlockPlatformInfo::getGrBlockDiagram(block));
    slot.reserve(slot.size() + 1);
    const std::shared_ptr<vnParamValueObject> object = vnParamGetValueObject(param);
    dxArray_tag* value = object == nullptr ? nullptr : object->getDxArray();
    if (value != nullptr) {
        dxSetArrayScope(value, DX_SCOPE_PERSISTENT);
    }
    slot.push_back(value);
}

const std::vector<dxArray_tag*>* VNImplicitIteratorUtil::GetIndexedBlkParamData(const VNBlock* block,
                                                                                const vnParam_tag* param)
{
    const VNImplicitIteratorBlock& self = iter(block);
    const auto it = self.mIndexedPrmSlots.find(const_cast<vnParam_tag*>(param));
    return it == self.mIndexedPrmSlots.end() ? nullptr : &self.mIndexedPrmValues[it->second];
}

void VNImplicitIteratorUtil::CacheIndexedBlkEDP(VNBlock* block, const IndexedBlkPrm& entry)
{
    iter(block).cacheIndexedBlkEDP(entry);
}

void VNImplicitIteratorUtil::CacheIndexedBlkRTP(VNBlock* block, const IndexedBlkPrm& entry)
{
    iter(block).cacheIndexedBlkRTP(entry);
}

const VNImplicitIteratorUtil::IndexedBlkPrmSet& VNImplicitIteratorUtil::GetIndexedBlkEDPCache(const VNBlock* block)
{
    return iter(block).mIndexedBlkEDP;
}

const VNImplicitIteratorUtil::IndexedBlkPrmSet& VNImplicitIteratorUtil::GetIndexedBlkRTPCache(const VNBlock* block)
{
    return iter(block).mIndexedBlkRTP;
}

void VNImplicitIteratorUtil::ResetIndexedBlkPrmCache(VNBlock* block)
{
    iter(block).resetIndexedBlkPrmCache();
}

// ---- the block's side ------------------------------------------------------------------------------

void VNImplicitIteratorBlock::cacheIndexedBlkEDP(const IndexedBlkPrm& entry)
{
    mIndexedBlkEDP.insert(entry);
}

void VNImplicitIteratorBlock::cacheIndexedBlkRTP(const IndexedBlkPrm& entry)
{
    mIndexedBlkRTP.insert(entry);
}

void VNImplicitIteratorBlock::resetIndexedBlkPrmCache() noexcept
{
    mIndexedBlkEDP.clear();
    mIndexedBlkRTP.clear();
    mIndexedPrmSlots.clear();
    for (auto& values : mIndexedPrmValues) {
        for (dxArray_tag* value : values) {
            dxDestroyArray(value);
        }
    }
    mIndexedPrmValues.clear();
    mIndexedPrmValues.shrink_to_fit();
    mBlkEDPFlagsForRTT.clear();
    mBlkEDPFlagsError = {nullptr, -1};
    mMaskSSBlkPrmPartitionFlags.clear();
    mMaskSSBlkPrmPartitionError = {nullptr, std::string()};
}

VN_FILE_STATICS();
