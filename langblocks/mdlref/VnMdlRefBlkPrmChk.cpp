/*
 * Detects edits made to model blocks after a snapshot of them was taken. The cache method walks
 * the block hierarchy and stores one snapshot per block, keyed by block handle; checkBlock and
 * checkForDeletedBlks later hold the live diagram against that map. The snapshot therefore has to
 * come first: with an empty map checkBlock reports a block as added, while checkForDeletedBlks
 * finds nothing missing.
 */
#include "langblocks/mdlref/VnMdlRefBlkPrmChk.hpp"

#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/topology/VNTopo.hpp"

namespace {

bool synthesised(const VNBlock* block) noexcept
{
    return block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED);
}

std::string modeText(int mode)
{
    // The lookup can yield null, from which a std::string must not be built, so such a mode
    // appears as empty text in the diagnostic.
    const char* text = EnumMsgIds_EnumValue_to_string(&mdlref::PrmDescsData::MdlRefBlkSimulationMode_EnumStr(), mode, false);
    return text == nullptr ? std::string() : std::string(text);
}

void destroyChecker(VnMdlRefBlkPrmChk* checker) noexcept
{
    delete checker;
}

} // namespace

// Reads the name and mode through the same two accessors as compareToBlock, so both sides of the
// later comparison are obtained alike.
VnMdlRefBlkPrmChk::VnMdlRefBlkPrms::VnMdlRefBlkPrms(const VNBlock* block)
    : mHandle(block->getHandle()), mModelName(GetModelRefNameDialog(block)), mSimulationMode(get_model_blk_sim_mode(block))
{
}

vnsvDiagnosticImpl* VnMdlRefBlkPrmChk::VnMdlRefBlkPrms::compareToBlock(const VNBlock* block) const
{
    const vnsvString name = GetModelRefNameDialog(block);
    if (!name.equals(mModelName)) {
        return vnsvCreateDiagnostic(Vantric::modelReference::MdlRefInvalidModelNameChange(
                                        block->getFullPath(), mModelName.ustring(), name.ustring()),
                                    "");
    }
    const int mode = get_model_blk_sim_mode(block);
    if (mode != mSimulationMode) {
        return vnsvCreateDiagnostic(Vantric::modelReference::MdlRefInvalidSimModeChange(
                                        block->getFullPath(), modeText(mSimulationMode), modeText(mode)),
                                    "");
    }
    return nullptr;
}

VnMdlRefBlkPrmChk::~VnMdlRefBlkPrmChk() = default;

void VnMdlRefBlkPrmChk::traverseGraph(const VNRootBD* root)
{
    const std::unique_ptr<vntopo::VNTopo> topology = vntopo::buildTopologyFrom(root);
    for (const vntopo::VNTopo::HierNode& node : topology->getHier()) {
        for (const VNBlock* block : node.blocks) {
            if (block->getBlockType() == MODELREFERENCE_BLOCK && !synthesised(block)) {
                // Assignment replaces a snapshot already held for this handle, so a repeated walk
                // refreshes it.
                mSnapshots[block->getHandle()] = std::make_unique<VnMdlRefBlkPrms>(block);
            }
        }
    }
}

vnsvDiagnosticImpl* VnMdlRefBlkPrmChk::cache(const VNRootBD* root)
{
    try {
        traverseGraph(root);
    } catch (...) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    return nullptr;
}

vnsvDiagnosticImpl* VnMdlRefBlkPrmChk::checkBlock(const VNBlock* block) const
{
    // Mirrors the filter in traverseGraph: synthesised blocks get no snapshot, so without this
    // test they would be reported as added.
    if (synthesised(block)) {
        return nullptr;
    }
    const auto it = mSnapshots.find(block->getHandle());
    if (it == mSnapshots.end()) {
        return vnsvCreateDiagnostic(Vantric::modelReference::MdlRefInvalidAdd(block->getFullPath()), "");
    }
    return it->second->compareToBlock(block);
}

vnsvDiagnosticImpl* VnMdlRefBlkPrmChk::checkForDeletedBlks() const
{
    for (const auto& [handle, snapshot] : mSnapshots) {
        // The handle is looked up afresh because a stored block pointer would dangle once the
        // block is gone. The first miss ends the loop, so several deletions give one diagnostic.
        if (VNBlock::Handle2Block(handle) == nullptr) {
            return vnsvCreateDiagnostic(Vantric::modelReference::MdlRefInvalidDelete(), "");
        }
    }
    return nullptr;
}

VnMdlRefBlkPrmChk& VnMdlRefBlkPrmChk::ofCompiledDiagram(VNCompBD& compiled)
{
    if (compiled.getMdlRefBlkPrmChk() == nullptr) {
        // The delete function travels with the pointer, since the checker is created here with
        // new.
        compiled.setMdlRefBlkPrmChk(new VnMdlRefBlkPrmChk(), &destroyChecker);
    }
    return *compiled.getMdlRefBlkPrmChk();
}

VN_FILE_STATICS();
