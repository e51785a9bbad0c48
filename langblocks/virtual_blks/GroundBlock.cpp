/*
 * Implements a source with one output and no execution block, whose signal attributes are left
 * open and settled by what it feeds. The pre-compile step marks data type, complexity and
 * dimensions as undetermined and fixes the rate as constant; the propagation callbacks then store
 * the values that arrive at the output. Composite dimensions are refused on the way. The rest
 * supplies bus type data, an icon key and a classic drawing made of lines.
 */
#include "langblocks/virtual_blks/GroundBlock.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNPreCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <cstdint>
#include <limits>

namespace {

constexpr int kCapabilitySet = 9;
constexpr std::uint32_t kKindFlag = 0x4000;
constexpr std::uint64_t kBlockFlag = 0x100000000;
constexpr std::uint32_t kPreCompFlag = 0x4000;
constexpr int kConstantRateKind = 6;

} // namespace

GroundBlock::GroundBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

GroundBlock::GroundBlock(const GroundBlock* other) : VNBlock(*other) {}

GroundBlock::~GroundBlock() = default;

VNBlock* GroundBlock::CreateCoreDefaultGroundBlock(VnBlockContext* context)
{
    static const std::u16string name(u"Ground");
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_GROUND>());
    // The unique_ptr owns the block until release, so an exception during the set-up does not leak
    // it.
    std::unique_ptr<GroundBlock> block(new GroundBlock(GROUND_BLOCK, context));
    block->setGrName(name);
    block->setGrNumInputPorts(0);
    block->setGrNumOutputPorts(1);
    block->setGrOutputPortMessageMode(0, 0);
    block->setBlockFlag(BLK_FLAG_VIRTUAL, true);
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, description);
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "GROUND");
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, nullptr, 0);
    block->setGrFlagWord(block->getGrFlagWord() | kKindFlag);
    block->setAttribWord(block->getAttribWord() | kBlockFlag);
    return block.release();
}

VNBlock* GroundBlock::Clone() const
{
    return new GroundBlock(this);
}

void GroundBlock::InitGrSigHierAndBusTypePropInfo()
{
    setPreCompOutputPortBusType(0, 1);
}

VNExecBlock* GroundBlock::CreateExecutionBlock()
{
    return nullptr;
}

bool GroundBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return true;
}

void GroundBlock::InitOrCheckPreCompileData()
{
    const double inf = std::numeric_limits<double>::infinity();
    // -1 and DYN_DIMS leave these attributes open; the setComp functions and the type propagation
    // below fill them in from the driven side.
    setPreCompOutputPortDataType(0, -1);
    setPreCompOutputPortComplexSignal(0, -1);
    setPreCompOutputPortDims(0, VnDims::DYN_DIMS);
    setPreCompFixedInMinorStep(true);
    setPreCompPreserveConstantSampleTime(true);
    // An infinite period and offset with rate kind 6 describe a constant signal, in line with the
    // preserved constant sample time above.
    setPreCompBlockRateSpec(inf, inf, kConstantRateKind);
    setPreCompNDSignalCompliant(true);
    setPreCompOutputPortICAttribs(0, VNFEAT_SubsystemInitializationOrderChange->value() > 0
                                         ? VNICAttribs::FINAL_FIRSTINITIALIZE
                                         : VNICAttribs::FINAL_START);
    setPreCompFlags(getPreCompFlags() | kPreCompFlag);
}

void GroundBlock::setCompOutputPortSymbolicDimsFcn(int port, int id)
{
    VNCompPortRecord& record = getCompOutputPortRecord(port);
    // A first id (from unknown) is no change; a different known one is.
    record.storeSymbolicDims(id);
}

void GroundBlock::setCompOutputPortDimsFcn(int port, const VnDims& dims)
{
    // A following element marks composite dimensions, that is a bus, so the test comes before
    // anything is stored.
    if (dims.getNext() != nullptr) {
        CreateDiagnosticAndThrow(Vantric::blocks::GroundNoBus(getFullPath(), dims.getAsStr()), "");
    }
    setCompOutputPortDims(port, dims);
}

void GroundBlock::initBlockBusTypeFcn(BusTypeRelationDataBase* database)
{
    const vnPort* out = getGrOutputPort(0);
    if (database == nullptr || out == nullptr) {
        return;
    }
    // Missing hierarchy information counts as no bus, so the output is then registered as a
    // non-bus signal.
    const VnSigHierInfo* hierarchy = VnSigHierPropAPI::GetCompiledSigHierInfo(out);
    if (hierarchy == nullptr || !hierarchy->isBusSignal()) {
        database->initNonBusSignal(out);
        return;
    }
    // Only the low two bits are compared; a bus whose kind is neither virtual nor nonvirtual is
    // not registered here.
    switch (getCompOutputPortRecordUnchecked(0).busType & 0x3) {
    case VNCompPortRecord::VIRTUAL_BUS:
        database->initPureVirtualBusOutput(out, false);
        break;
    case VNCompPortRecord::NONVIRTUAL_BUS:
        database->initNonVirtualBusOutput(out, false);
        break;
    default:
        break;
    }
}

int GroundBlock::getBusExpansionPolicy() const
{
    return 10;
}

const VnBlockCapabilities* GroundBlock::getCapabilities() const
{
    // The query is const but the allocation is not, hence the cast.
    VnBlockCapabilities* caps = const_cast<GroundBlock*>(this)->AllocCapabilities(kCapabilitySet);
    caps->add(12, 1, nullptr);
    caps->add(13, 1, nullptr);
    return caps;
}

std::string GroundBlock::getBlockIconKey() const
{
    static const std::string keys[4] = {"BlockIcon.Ground_right", "BlockIcon.Ground_down", "BlockIcon.Ground_left",
                                        "BlockIcon.Ground_up"};
    // The orientation indexes the key table directly, so it is checked against 0 to 3 first;
    // orientation 1 gives the key ending in _down.
    const int orientation = getGrOrientation();
    if (VNFEAT_VNBlockIconSVG->value() <= 0 || orientation < 0 || orientation > 3) {
        return {};
    }
    return keys[orientation];
}

void GroundBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    if (VNFEAT_VNBlockIconSVG->value() != 0 || window == nullptr || rect == nullptr) {
        return;
    }
    const int top = rect->top;
    const int left = rect->left;
    const int right = rect->right;
    const auto w = static_cast<std::int16_t>(guiRectWidth(*rect));
    const auto h = static_cast<std::int16_t>(guiRectHeight(*rect));
    const int cx = h_center(rect);
    const int cy = v_center(rect);
    // Coordinates arrive as double so that the fractional bar positions can be passed directly;
    // they are cut toward zero to 16-bit values here.
    const auto line = [window](double h0, double v0, double h1, double v1) {
        blk_wm_MoveTo(window, static_cast<std::int16_t>(h0), static_cast<std::int16_t>(v0));
        blk_wm_LineTo(window, static_cast<std::int16_t>(h1), static_cast<std::int16_t>(v1));
    };
    blk_frame_and_fill_icon(window, rect);
    // The lead leaves the block at a quarter of its height. With w and h of 40 it runs 10 below
    // the top to 2 past the right edge, and drops from there at the centre line to the middle. The
    // widest bar is inset by 4 on both sides; the two lower bars span about 40% and 20% of the
    // width.
    const int lead = top + h / 4;
    line(cx, lead, right + w / 20, lead);
    line(cx, lead, cx, cy);
    line(left + w / 10, cy, right - w / 10, cy);
    line(left + 0.3 * w, top + 0.7 * h, left + 0.7 * w, top + 0.7 * h);
    line(left + 0.4 * w, top + 0.9 * h, left + 0.6 * w, top + 0.9 * h);
}

// Nothing to store: the block has no input port.
void GroundBlock::SetCompInputPortTypePropInfo(VNBlock*, int, vnTypeInfo*, vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                               vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{
}

void GroundBlock::SetCompOutputPortTypePropInfo(VNBlock*, int, vnTypeInfo* list,
                                                vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run)
{
    // Only a list that is down to one known entry is taken; a longer or still open list changes
    // nothing. The value goes to output 0 of this block, whatever block and port were passed.
    if (vnTypeInfo::GetRate(list) == vnTypeInfo::RATE_KNOWN && list->next == nullptr) {
        vn_propagation::PropMgr::TypesProp::SetCompOutputPortTypeValue(this, 0, list->value, queue, run, true);
    }
}

VN_FILE_STATICS();
