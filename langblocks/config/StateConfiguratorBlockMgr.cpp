/*
 * Enforces at edit time which blocks may live under synchronous state semantics, answers queries
 * about those semantics, and draws the icons of reset and enable ports. The test for whether a
 * graph is synchronous rests on the state-control manager installed in it or inherited by it, not
 * on a search for blocks. A check that returns has passed; a refusal leaves by an exception from
 * refuse, so the first offending block ends a walk. The drawing part is independent of the
 * managers and works from the block's ports, location and orientation.
 */
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/StateConfiguratorBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/StateConfigurator.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kSubsystemType = 131;
constexpr int kTriggerPortType = 140;
constexpr int kFromWorkspaceType = 53;
// Continuous-time kinds from 126 to 144: bit n is code 126 + n.
constexpr int kContinuousBase = 126;
// The set bits 0, 12, 13 and 18 stand for the codes 126, 138, 139 and 144.
const std::bitset<19> kContinuousKinds((1UL << 0) | (1UL << 12) | (1UL << 13) | (1UL << 18));

// Tries three single codes, then the bit table, then the type name, which catches a kind that
// these codes do not cover.
bool isContinuousKind(const VNBlock* block)
{
    const int code = static_cast<int>(block->getBlockType());
    if (code == 28 || code == 69 || code == 150) {
        return true;
    }
    // The range is tested first because bitset::test throws for a position past its end, and a
    // code below 126 would become a huge position once converted to an unsigned type. Code 138
    // gives bit 12, which is set; code 127 gives bit 1, which is clear, so the name decides.
    if (code >= kContinuousBase && code < kContinuousBase + static_cast<int>(kContinuousKinds.size()) &&
        kContinuousKinds.test(static_cast<std::size_t>(code - kContinuousBase))) {
        return true;
    }
    static const vnsvString secondOrderIntegrator(u"Second-Order Integrator");
    return block->getBlockTypeName() == secondOrderIntegrator;
}

const vnGraph* graphOf(const VNBlock* block)
{
    // The block must not be null here; BlockIsInHardwareEnvironment tests that before it calls.
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr ? context->getGraph(block) : block->getGraph();
}

// A state-control block is asked for its parameter, another configurator for whether it takes part
// in the configurator environment. A block that is no configurator, or null, counts as not
// synchronous.
bool isSynchronousStateControl(const VNBlock* block)
{
    if (const auto* stateControl = dynamic_cast<const StateConfiguratorBlock*>(block)) {
        return stateControl->getStateControlIsHardwareSemantics(false);
    }
    const auto* configurator = dynamic_cast<const ConfiguratorBlock*>(block);
    return configurator != nullptr && configurator->getIsInConfiguratorEnvironment();
}

[[noreturn]] void refuse(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    // Must not return, since the function is declared noreturn and the callers have no code for
    // that case.
    block->CreateDiagnosticAndThrow(message, "");
}

// A coordinate of the drawn glyph: computed in double precision, truncated, passed as 16 bits.
std::int16_t coord(double value)
{
    // The fraction is dropped towards zero, so 15.6 becomes 15. The whole part has to fit into 16
    // bits.
    return static_cast<std::int16_t>(static_cast<int>(value));
}

} // namespace

StateConfiguratorBlockMgr::~StateConfiguratorBlockMgr() = default;

void StateConfiguratorBlockMgr::GrCheckIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block) const
{
    GrCheckHardwareIncompatibleBlocks(graph, block);
}

void StateConfiguratorBlockMgr::GrCheckBlockCanAddToGraph(const VNBlock* block, const vnGraph* graph)
{
    // A commented block may enter a synchronous graph; the check for uncommenting is the one that
    // applies to it later.
    if (block == nullptr || graph == nullptr || graph->isScratch() || block->getCommentedStatus() != 0) {
        return;
    }
    if (grUseHardwareSemantics(graph)) {
        // Only the type rule is applied on this path. The rule against a classic block inside
        // synchronous semantics is tested by GrCheckClassicNestedInsideSynchronous.
        grCheckHardwareUnsupportedBlockType(block);
    }
}

void StateConfiguratorBlockMgr::GrCheckBlockCanUncommentInGraph(const VNBlock* block)
{
    if (block != nullptr && block->getIsInHardwareEnvironment()) {
        grCheckHardwareUnsupportedBlocks(block);
    }
}

ConfiguratorBlockIndex StateConfiguratorBlockMgr::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_STATE_CONTROL;
}

bool StateConfiguratorBlockMgr::configuratorBlockTypeMatchesMgr(const VNBlock* block) const
{
    return IsStateConfiguratorBlock(block);
}

// ---- edit-time checks -----------------------------------------------------------------------------

void StateConfiguratorBlockMgr::GrCheckHardwareIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block)
{
    // A missing graph or one without a diagram passes unchecked. The recursion below relies on
    // this for a subsystem that has no content graph.
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    if (diagram == nullptr) {
        return;
    }
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
    // Without a load-save record both flags count as clear, so the full check runs. Bit 0 skips
    // the whole walk, bit 1 only the blocks with a nonzero link state.
    const std::uint32_t flags = loadSave == nullptr ? 0 : loadSave->flags;
    if ((flags & 0x1) != 0) {
        return;
    }
    for (const VNBlock* b : vngg::blocksOf(graph, 1)) {
        // The block given by the caller is exempt, so that it is not judged by the rule it brings
        // in. Because this test comes before the recursion, skipping a commented or linked
        // subsystem also skips everything inside it.
        if (b == block || b->getCommentedStatus() != 0 || ((flags & 0x2) != 0 && b->getGrLinkState() != 0)) {
            continue;
        }
        if (IsStateConfiguratorBlock(b)) {
            grCheckNestedClassicInsideSynchronous(b);
        } else {
            grCheckHardwareUnsupportedBlockType(b);
        }
        // The subsystem itself has passed its check before its content is walked. Null is handed
        // down because no block in the lower graphs is exempt.
        if (static_cast<int>(b->getBlockType()) == kSubsystemType && !BlockIsQuillan(b)) {
            GrCheckHardwareIncompatibleBlocks(b->getOwnedGraph(), nullptr);
        }
    }
}

void StateConfiguratorBlockMgr::grCheckHardwareUnsupportedBlocks(const VNBlock* block)
{
    if (IsStateConfiguratorBlock(block)) {
        // A state-control block is judged by its setting instead of its type.
        grCheckNestedClassicInsideSynchronous(block);
    } else {
        grCheckHardwareUnsupportedBlockType(block);
    }
}

void StateConfiguratorBlockMgr::grCheckHardwareUnsupportedBlockType(const VNBlock* block)
{
    if (block == nullptr) {
        return;
    }
    // Taken up front because each of the refusals below names the block by this path.
    const std::u16string path = block->getFullPath(false);
    const VNBlockTypeRecord* record = block->getTypeRecord();
    // The order of the tests decides the message: a trigger port whose type record also carries
    // the mark is refused with this general message, not with its own.
    if ((record != nullptr && record->secondField != 0) || block->isHardwareUnsupportedBlock()) {
        refuse(block, Vantric::StateConfigurator::BlocksNotSupportedByHardwareSemantics(path));
    }
    const int code = static_cast<int>(block->getBlockType());
    if (code == kTriggerPortType) {
        refuse(block, Vantric::StateConfigurator::TriggerPortBlockNotCompliant(path));
    }
    if (code == kFromWorkspaceType) {
        refuse(block, Vantric::StateConfigurator::FromWorkSpaceBlockNotCompliant(path));
    }
    if (isContinuousKind(block)) {
        refuse(block, Vantric::StateConfigurator::ContinuousBlocksNotSupportedByHardwareSemantics(path));
    }
}

void StateConfiguratorBlockMgr::grCheckNestedClassicInsideSynchronous(const VNBlock* block)
{
    // A block that is no configurator would be refused as well, so callers have to pass a
    // state-control block.
    if (block != nullptr && !isSynchronousStateControl(block)) {
        refuse(block, Vantric::StateConfigurator::NoClassicInsideHardwareSemantics(block->getFullPath(false)));
    }
}

void StateConfiguratorBlockMgr::GrCheckClassicNestedInsideSynchronous(const vnGraph* graph, const VNBlock* block)
{
    if (grUseHardwareSemantics(graph)) {
        grCheckNestedClassicInsideSynchronous(block);
    }
}

bool StateConfiguratorBlockMgr::grUseHardwareSemantics(const vnGraph* graph)
{
    const ConfiguratorBlockMgr* manager =
        graph == nullptr ? nullptr : graph->getConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL);
    // The parameter is not read here: only a synchronous block provides a manager, so a manager
    // with a block is proof enough. A manager without a block does not count.
    return manager != nullptr && manager->mConfiguratorBlock != nullptr;
}

// ---- queries ----------------------------------------------------------------------------------------

bool StateConfiguratorBlockMgr::IsStateConfiguratorBlock(const VNBlock* block)
{
    static const vnsvString name(u"StateControl");
    return block != nullptr && block->getBlockTypeName() == name;
}

bool StateConfiguratorBlockMgr::SubsystemHasHardwareConfiguratorBlock(const VNBlock* subsystem) noexcept
{
    // As for a reference clock: a graph without a manager holds no state-control block, whatever was
    // handed to its subsystem before the graph was there.
    const ConfiguratorBlockMgr* own = getContentGraphMgr(subsystem, CONFIGURATOR_STATE_CONTROL);
    // Example: the parent hands manager M down to the subsystem. If the content graph also shows
    // M, it is inherited and the answer is false; if it shows another manager N, the subsystem
    // holds its own block and the answer is true.
    return own != nullptr && own != getSubsystemCacheEntry(subsystem, CONFIGURATOR_STATE_CONTROL);
}

bool StateConfiguratorBlockMgr::ShowBlockHardwareBadge(const VNBlock* block)
{
    // A subsystem already inside synchronous semantics gets no badge, so with nested ones only the
    // outermost is marked.
    if (block == nullptr || static_cast<int>(block->getBlockType()) != kSubsystemType ||
        block->getIsInHardwareEnvironment()) {
        return false;
    }
    return SubsystemHasHardwareConfiguratorBlock(block);
}

bool StateConfiguratorBlockMgr::ShowGraphHardwareBadge(const vnGraph* graph)
{
    // Looks only for a manager and, unlike grUseHardwareSemantics, does not ask whether that
    // manager has a block.
    return graph != nullptr && !graph->isScratch() &&
           graph->getConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL) != nullptr;
}

bool StateConfiguratorBlockMgr::BlockIsInHardwareEnvironment(const VNBlock* block)
{
    // With the feature value at 0 the answer is false for every block, whatever managers the
    // graphs hold.
    if (VNFEAT_StateControl->value() == 0 || block == nullptr) {
        return false;
    }
    const vnGraph* graph = graphOf(block);
    return graph != nullptr && !graph->isScratch() && grUseHardwareSemantics(graph);
}

bool StateConfiguratorBlockMgr::blockHasResetPrmPort(const VNBlock* block)
{
    // The descriptor alone is not enough: the parameter must also have an input port. Index 0 is a
    // valid port; a negative index counts as none.
    return block != nullptr && block->getGrResetPrmDesc() != nullptr && block->getGrInpPortIdxFromResetPrmIdx() >= 0;
}

bool StateConfiguratorBlockMgr::blockHasEnablePrmPort(const VNBlock* block)
{
    return block != nullptr && block->getGrEnablePortPrmDesc() != nullptr &&
           block->getGrInpPortIdxFromEnablePortPrmIdx() >= 0;
}

bool StateConfiguratorBlockMgr::BlockHasControlPrmPorts(const VNBlock* block)
{
    return blockHasResetPrmPort(block) || blockHasEnablePrmPort(block);
}

bool StateConfiguratorBlockMgr::CheckEnableHigh(const vnSimBlock_tag* simBlock, const void* value, int dataType)
{
    // A missing signal value counts as not enabled.
    if (value == nullptr) {
        return false;
    }
    switch (dataType) {
    case VN_DTYPE_BOOLEAN:
        return *static_cast<const unsigned char*>(value) != 0;
    case VN_DTYPE_DOUBLE: {
        double v = 0.0;
        // Copied bytewise, so the value need not be aligned for a double. Zero, negative numbers
        // and NaN all fail the comparison and count as low; 0.5 counts as high.
        std::memcpy(&v, value, sizeof v);
        return v > 0.0;
    }
    case VN_DTYPE_SINGLE: {
        float v = 0.0F;
        std::memcpy(&v, value, sizeof v);
        return v > 0.0F;
    }
    default:
        break;
    }
    const VNBlock* block = simBlock == nullptr ? nullptr : simBlock->block;
    const VNTypeSys::DataTypeTable* table = block == nullptr ? nullptr : block->getGrDataTypeTable();
    bool positive = false;
    // The remaining types are decided by the block's data type table. Without a table, or with a
    // status other than 1, the result is low, so a failed query cannot enable anything.
    return table != nullptr && table->isPositiveWithStatus(dataType, 1, value, nullptr, &positive) == 1 && positive;
}

// ---- the control-port icon --------------------------------------------------------------------------

krrect StateConfiguratorBlockMgr::controlPortIconRect(const VNBlock* block, WinRec_tag* window, int portIndex)
{
    krrect square;
    const vnPort* port = block == nullptr ? nullptr : block->getGrInputPort(portIndex);
    if (port == nullptr) {
        return square;
    }
    // DrawControlPortIcon computes the same side length to decide whether there is room, so the
    // two formulas have to change together.
    const int s = static_cast<int>(1.6 * blk_StringHeight(window));
    const int n = block->getGrNumInputPorts();
    const krrect& r = block->getGrLocation();
    const int orientation = block->getGrOrientation();
    int span = 0;
    // The span is the length of the side along which the ports lie: the height for orientations 0
    // and 2, the width for 1 and 3. Another orientation leaves it at 0.
    if (orientation == 0 || orientation == 2) {
        span = guiRectHeight(r);
    } else if (orientation == 1 || orientation == 3) {
        span = guiRectWidth(r);
    }
    // The icon may not exceed its port's share of the side, and the test of n avoids a division by
    // zero. With a string height of 10, s is 16; on a side of 40 with 4 ports the share is 10, so
    // the icon is 10 wide.
    const int a = std::min(s, n > 0 ? span / n : span);
    square = krrect{0, 0, a, a};
    const int kind = port->getKind();
    const krpoint p = port->getLocationPoint((kind == 1 || kind == 3) && port->isConnected() ? 1 : 0);
    // The square starts at the origin, so the offset is its final corner. It lies against one edge
    // of the block and is centred on the port along that edge: with a side of 10 and a port at
    // height 50, the top is 45.
    switch (orientation) {
    case 0:
        guiOffsetRect(square, r.left, p.v - a / 2);
        break;
    case 1:
        guiOffsetRect(square, p.h - a / 2, r.top);
        break;
    case 2:
        guiOffsetRect(square, r.right - a, p.v - a / 2);
        break;
    case 3:
        guiOffsetRect(square, p.h - a / 2, r.bottom - a);
        break;
    default:
        break;
    }
    return square;
}

void StateConfiguratorBlockMgr::DrawControlPortIcon(const VNBlock* block, WinRec_tag* window)
{
    const bool reset = blockHasResetPrmPort(block);
    const bool enable = blockHasEnablePrmPort(block);
    if (!reset && !enable) {
        return;
    }
    const int s = static_cast<int>(1.6 * blk_StringHeight(window));
    const krrect& r = block->getGrLocation();
    const int w = guiRectWidth(r);
    const int h = guiRectHeight(r);
    // Either both icons may be drawn or none. With s at 16, a block of orientation 0 has to be at
    // least 20 wide and 33 high.
    bool room = false;
    switch (block->getGrOrientation()) {
    case 0:
    case 2:
        room = w > s + 3 && h > 2 * s;
        break;
    case 1:
    case 3:
        room = w > 2 * s && h > s + 3;
        break;
    default:
        room = w > s && h > s;
        break;
    }
    if (!room) {
        return;
    }
    if (enable) {
        krrect square = controlPortIconRect(block, window, block->getGrInpPortIdxFromEnablePortPrmIdx());
        // Leaves a margin of 8 percent, truncated: a square of 16 gets 1 on each side, one of 12
        // gets none.
        const int g = static_cast<int>(0.08 * guiRectHeight(square));
        square.top += g;
        square.left += g;
        square.bottom -= g;
        square.right -= g;
        blk_DrawEnableIconInRect(block, window, &square);
    }
    if (!reset) {
        return;
    }
    const krrect square = controlPortIconRect(block, window, block->getGrInpPortIdxFromResetPrmIdx());
    const int mode = block->getGrResetPrmEnumValue();
    // Modes 1 to 3 use the shared trigger icon with differing last arguments, modes 4 and 5 are
    // drawn by the lines below, and another value draws nothing even though the port exists.
    switch (mode) {
    case 1:
        blk_DrawTriggerIconInRect(block, window, &square, 1);
        return;
    case 2:
        blk_DrawTriggerIconInRect(block, window, &square, -1);
        return;
    case 3:
        blk_DrawTriggerIconInRect(block, window, &square, 0);
        return;
    case 4:
    case 5:
        break;
    default:
        return;
    }
    const double width = square.right - square.left;
    const double height = square.bottom - square.top;
    // For a square of 20 at the origin, x0 is 2, len is 16, yb is 15 and yt is 5. The base line
    // then runs from 4 to 15, and the three upright strokes stand at 6, 10 and 13.
    const double x0 = square.left + static_cast<int>(0.1 * width);
    const double len = static_cast<int>(0.8 * width);
    const double yb = square.top + 0.75 * height;
    const double yt = square.top + 0.25 * height;
    blk_wm_MoveTo(window, coord(x0 + 0.15 * len), coord(yb));
    blk_wm_LineTo(window, coord(x0 + 0.85 * len), coord(yb));
    for (const double at : {0.3, 0.5, 0.7}) {
        blk_wm_MoveTo(window, coord(x0 + at * len), coord(yb));
        blk_wm_LineTo(window, coord(x0 + at * len), coord(yt));
    }
    // Mode 5 differs from mode 4 only by this line, which joins the tops of the outer strokes; in
    // the example it runs from 6 to 13 at height 5.
    if (mode == 5) {
        blk_wm_MoveTo(window, coord(x0 + 0.3 * len), coord(yt));
        blk_wm_LineTo(window, coord(x0 + 0.7 * len), coord(yt));
    }
}

VN_FILE_STATICS();
