/*
 * Implements a portless block whose single enum parameter decides whether it contributes a manager
 * to its graph. The factory attaches the shared descriptors and the values record before it sets
 * that parameter, and every later question about the semantics reads it back through the
 * descriptor. TraverseGraphOnParamChange compares the requested value with the stored one, so it
 * has to run before the new value is stored; afterwards the two agree and it does nothing.
 */
#include "langblocks/config/StateConfiguratorBlock.hpp"

#include "langblocks/config/ConfiguratorEnumMsgIdPrmDesc.hpp"
#include "langblocks/config/StateConfiguratorBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <memory>

namespace {

constexpr InternalBlockTypeEnum kTypeCode = NAMED_BLOCK;
constexpr std::uint32_t kConfiguratorKindFlag = 0x4000;

const VNBlockTypeRecord* typeRecord()
{
    // Looked up once, when the first block is constructed, and then reused for later ones.
    static const VNBlockTypeRecord* record = VNBlockTypeRecord::get(kTypeCode, vnsvString(u"StateControl"));
    return record;
}

} // namespace

StateConfiguratorBlock::StateConfiguratorBlock(InternalBlockTypeEnum type, VnBlockContext* context)
    : ConfiguratorBlock(type, context)
{
    setTypeRecord(typeRecord());
}

// Unlike the other constructor, this one does not set the type record itself; that is left to the
// base copy.
StateConfiguratorBlock::StateConfiguratorBlock(const StateConfiguratorBlock* other) : ConfiguratorBlock(other) {}

StateConfiguratorBlock::~StateConfiguratorBlock() = default;

StateConfiguratorBlock* StateConfiguratorBlock::CreateCoreDefaultStateConfiguratorBlock(VnBlockContext* context)
{
    static const std::u16string defaultName(u"State Control");

    // The smart pointer holds the block until the last step, so a throw on the way destroys the
    // half-made block.
    auto block = std::unique_ptr<StateConfiguratorBlock>(new StateConfiguratorBlock(kTypeCode, context));
    block->setGrName(defaultName);
    block->setGrNumInputPorts(0, nullptr, 1);
    block->setGrNumOutputPorts(0, nullptr);
    StateConfiguratorBlockPrmDescs::getInstance();
    StateConfiguratorBlockPrmDescs::setStaticDialogInfo(block.get());
    StateConfiguratorBlockPrmDescs::setDynamicDialogInfo(block.get());
    block->setGrEnumParamValue(StateConfiguratorBlockPrmDescs::stateControlPrmId(), STATE_CONTROL_CLASSIC);
    block->setBlockTypeFlag(kConfiguratorKindFlag, true);
    return block.release();
}

VNBlock* StateConfiguratorBlock::Clone() const
{
    return new StateConfiguratorBlock(this);
}

void StateConfiguratorBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    blk_frame_and_fill_icon(window, rect);
    blk_wm_SetTextAlignment(window, 1, 2);
    blk_wm_MoveTo(window, h_center(rect), v_center(rect));
    blk_wm_DrawString(window, getStateControlIsHardwareSemantics(false) ? u"Synchronous" : u"Classic");
    // Sets the alignment again after the centred text, so that later drawing in the same window
    // does not inherit the centring.
    blk_wm_SetTextAlignment(window, 0, 3);
}

void StateConfiguratorBlock::DialogCallback(int)
{
    StateConfiguratorBlockPrmDescs::getInstance();
}

bool StateConfiguratorBlock::getIsInConfiguratorEnvironment() const
{
    return getStateControlIsHardwareSemantics(false);
}

ConfiguratorBlockIndex StateConfiguratorBlock::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_STATE_CONTROL;
}

bool StateConfiguratorBlock::getStateControlIsHardwareSemantics(bool flag) const
{
    // The descriptor's getter takes a non-const block, hence the cast below, although this is a
    // query.
    const ConfiguratorEnumMsgIdPrmDesc* desc = StateConfiguratorBlockPrmDescs::getInstance()->getStateControlPrmDesc();
    return desc->getEnumValue(const_cast<StateConfiguratorBlock*>(this), desc->getID(), flag) ==
           STATE_CONTROL_SYNCHRONOUS;
}

vnGraph* StateConfiguratorBlock::holdingGraph() const
{
    VnBlockContext* context = getBlockContext();
    return context != nullptr ? context->getGraph(this) : getGraph();
}

void StateConfiguratorBlock::TraverseGraphOnParamChange(bool toSynchronous)
{
    if (getStateControlIsHardwareSemantics(false) == toSynchronous) {
        return;
    }
    vnGraph* graph = holdingGraph();
    if (graph == nullptr) {
        return;
    }
    const ConfiguratorBlockMgr* current = graph->getConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL);
    // The manager found in the graph may be inherited and then belongs to a block further up.
    // Comparing its block with this one tells the two cases apart.
    const bool servesThisBlock = current != nullptr && current->mConfiguratorBlock == this;
    if (toSynchronous) {
        if (!servesThisBlock) {
            // Example: the block turns synchronous below a synchronous parent. The graph then
            // shows the parent's manager, servesThisBlock is false, and this block still gets a
            // manager of its own.
            ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(graph, this, false);
        }
    } else if (servesThisBlock) {
        // Reached only for the block's own manager; withdrawing an inherited one here would take
        // it from a block that is still synchronous.
        ConfiguratorBlockMgr::GrRemoveConfiguratorAndPropagateCache(graph, this);
    }
}

VN_FILE_STATICS();
