/*
 * Keeps a While Iterator block's ports, compiled port attributes and iteration limit in step with
 * its parameters, and draws its icon. CheckPrmsAndCreateDlgPrmCache evaluates the limit into the
 * run-time record mCache and has InitGraphicalData set the port counts; InitOrCheckPreCompileData
 * works from both, so it needs them brought up to date first. DoPostPropagationTasks then works on
 * the marker index in the same record, and the coverage methods read the limit from it. A newly
 * created block has no record, which is why some methods test mCache for null and others assert
 * it.
 */
#include "langblocks/foreach/WhileIterBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/foreach/IteratorBlockSupport.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Parameters.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/VnPrmDataAttribs.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

std::u16string pathOf(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

// MaxIters as the loop keeps it: an integer scalar of at least -1, larger values held at the int32
// maximum (no finite maximum); false for anything else.
bool acceptMaxIters(const VnPrmDataAttribs& attribs, std::int32_t& value)
{
    if (!attribs.IsIntVector() || attribs.getCount() != 1) {
        return false;
    }
    const double v = attribs.GetScalar();
    // The range tests are made in double, ahead of the cast, because converting a double outside
    // the int32 range is undefined. 3000000000 is stored as 2147483647, and -3000000000 is
    // refused.
    if (v > static_cast<double>(kInt32Max)) {
        value = kInt32Max;
        return true;
    }
    if (v < static_cast<double>(kInt32Min)) {
        return false;
    }
    const auto converted = static_cast<std::int32_t>(std::trunc(v));
    // The value -1 means no maximum and is the lowest one kept: -2 is refused, while -1 and 0
    // pass.
    if (converted < -1) {
        return false;
    }
    value = converted;
    return true;
}

// InvParamSetting naming the parameter, thrown as the block's diagnostic.
[[noreturn]] void throwInvalidSetting(const VNBlock* block, int index)
{
    // Both callers pass MAX_ITERS, so the fallback name still names the right parameter when there
    // is no descriptor.
    const VNPrmDesc* desc = block->getGrPrmDesc(index);
    block->ThrowException(block->CreateDiagnostic(
        Vantric::Parameters::InvParamSetting(pathOf(block), desc == nullptr ? std::string("MaxIters") : desc->getName()),
        ""));
}

} // namespace

// ---- construction -----------------------------------------------------------------------------------

WhileIterBlock::WhileIterBlock(InternalBlockTypeEnum type, VnBlockContext* context)
    : IteratorBlockWithRecord(type, context)
{
}

// Copying is left wholly to the base, as this class adds no data members; one added later would
// have to be copied here.
WhileIterBlock::WhileIterBlock(const WhileIterBlock* other) : IteratorBlockWithRecord(*other) {}

VNBlock* WhileIterBlock::CreateCoreDefaultWhileIterBlock(VnBlockContext* context)
{
    static const std::u16string defaultName(u"While Iterator");
    // The pointer owns the block until release, so an exception during the set-up below frees it.
    std::unique_ptr<WhileIterBlock> block(new WhileIterBlock(WHILEITERATOR_BLOCK, context));
    block->setGrName(defaultName);
    // Two inputs and no output agree with the defaults that regBlockDialog writes, the while kind
    // with the iteration output off, so InitGraphicalData has nothing to change on a new block.
    block->setGrNumInputPorts(2);
    block->setGrNumOutputPorts(0);
    WhileIterBlockPrmDescs* descs = WhileIterBlockPrmDescs::getInstance();
    descs->regBlockDialog(block.get());
    iterblock::setFactoryCreationFlags(block.get());
    return block.release();
}

void WhileIterBlock::DialogCallback(int paramIndex)
{
    if (paramIndex != SHOW_ITERATION_PORT) {
        return;
    }
    // The value is read from the open dialog, not from the stored parameter, so the data type
    // field follows the checkbox while the dialog is still being edited.
    setGrParamEnabled(OUTPUT_DATA_TYPE, getGrBoolPrmValFromOpenDialog(SHOW_ITERATION_PORT));
    blk_UpdateIntrinsicDialogEnables(this);
}

// ---- engine queries ------------------------------------------------------------------------------------

int WhileIterBlock::GetWhileType() const
{
    return getGrEnumPrmValue(WHILE_BLOCK_TYPE);
}

int WhileIterBlock::GetResetStatesSetting() const
{
    return getGrEnumPrmValue(RESET_STATES);
}

bool WhileIterBlock::IntegerLoopVarRequired() const
{
    // An output settles the answer before the record is looked at, so mCache is needed just for
    // blocks without one.
    if (getGrNumOutputPorts() >= 1) {
        return true;
    }
    assert(mCache != nullptr && "the loop variable is asked of compiled clones only");
    // Only -1 does without the variable; a limit of 0, 5 or the held 2147483647 asks for one.
    return mCache->maxIterations != -1;
}

bool WhileIterBlock::IsConditionallyExecuted() const
{
    if (GetWhileType() == DO_WHILE_LOOP) {
        return false;
    }
    double value = 0.0;
    // Port 1 is the IC input. A known 0 gives true, a known 1 gives false, and an input whose
    // value is not known in advance is taken as conditional.
    if (VnGrClasses::GetVNContext().getInputPortConstantValue(this, 1, &value)) {
        return value == 0.0;
    }
    return true;
}

// ---- evaluation and ports --------------------------------------------------------------------------------

void WhileIterBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    std::int32_t value = 0;
    bool ok = true;
    VnPrmDataAttribs attribs;
    // When no evaluated attributes are available, ok stays true and the limit goes into the record
    // as 0, without an error.
    if (getGrEvaluatedPrmDataAttribs(this, MAX_ITERS, attribs)) {
        ok = acceptMaxIters(attribs, value);
    }
    // A refused value leaves the limit already in the record untouched.
    if (ok && mCache != nullptr) {
        mCache->maxIterations = value;
    }
    // The ports follow the settings whatever the check found.
    InitGraphicalData();
    // The parent's icon carries the loop text that WhileDecorator chooses from this block's loop
    // kind, so it has to be redrawn together with the block.
    BlockInvalidateParentSubsystem(this, VN_INVALIDATE_ALWAYS);
    blk_Invalidate(this);
    // The throw comes last because it ends the method; placed earlier, it would leave the port
    // counts and both icons showing the old settings.
    if (!ok) {
        throwInvalidSetting(this, MAX_ITERS);
    }
}

void WhileIterBlock::InitGraphicalData()
{
    const int type = GetWhileType();
    const int inputs = getGrNumInputPorts();
    // Going from while to do-while drops port 1, the IC input, and keeps the condition at port 0;
    // going back adds port 1 again. A count that already fits is not set again.
    if (type == DO_WHILE_LOOP && inputs == 2) {
        setGrNumInputPorts(1);
    } else if (type == WHILE_LOOP && inputs == 1) {
        setGrNumInputPorts(2);
    }
    const int outputs = getGrEnumPrmValue(SHOW_ITERATION_PORT) == 1 ? 1 : 0;
    if (getGrNumOutputPorts() != outputs) {
        setGrNumOutputPorts(outputs);
    }
}

void WhileIterBlock::InitOrCheckPreCompileData()
{
    const int n = getGrNumInputPorts();
    const int type = GetWhileType();
    if (n > 0) {
        setPreCompInputPortNotReusable(0, true);
    }
    // Feedthrough is cleared for the block as a whole before the IC input is given it below. This
    // order must stay, so that the setting for the single port is the later one.
    setPreCompDirectFeedthrough(false);
    const VnDims scalar(1);
    // Dimensions and types are set just when the input count fits the loop kind, which is the
    // state InitGraphicalData leaves behind.
    if ((type == WHILE_LOOP && n == 2) || (type == DO_WHILE_LOOP && n == 1)) {
        for (int i = 0; i < n; ++i) {
            setPreCompInputPortDims(i, scalar);
            // The type is left open for propagation to decide; setDefaultCompiledPortDataTypeFcn
            // fills in boolean where nothing did.
            setPreCompInputPortDataType(i, VN_DTYPE_UNSET);
        }
    }
    if (n == 2) {
        setPreCompInputPortDirectFeedthrough(1, true);
    }
    if (getGrEnumPrmValue(SHOW_ITERATION_PORT) == 1 && getGrNumOutputPorts() > 0) {
        const int t = getGrEnumPrmValue(OUTPUT_DATA_TYPE);
        setPreCompOutputPortNotReusable(0, true);
        const std::int32_t maximum = mCache == nullptr ? 0 : mCache->maxIterations;
        // The limit has to fit the type chosen for the iteration number, and a misfit is reported
        // against MaxIters, not against the output type. Without a record the limit is taken as 0.
        if (!iterblock::countFitsIterationType(maximum, t)) {
            throwInvalidSetting(this, MAX_ITERS);
        }
        setPreCompOutputPortDims(0, scalar);
        setPreCompOutputPortDataType(0, t);
    }
    setPrecompDisallowConstTs(1);
}

void WhileIterBlock::setCompInputPortDataTypeFcn(int port, int dataType)
{
    // The store rule marks the port's type as changed when it had another one.
    setCompInputPortDataType(port, dataType);
}

void WhileIterBlock::setDefaultCompiledPortDataTypeFcn()
{
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        // A type that propagation has already set, such as double, is kept.
        if (getCompInputPortDataType(i) == VN_DTYPE_UNSET) {
            setCompInputPortDataType(i, VN_DTYPE_BOOLEAN);
        }
    }
}

// ---- after propagation -------------------------------------------------------------------------------------

void WhileIterBlock::DoPostPropagationTasks()
{
    assert(mCache != nullptr && "post-propagation runs on compiled clones only");
    // The second argument is true for ResetStates setting 1; the default, held, is 0 and gives
    // false.
    reserveMarkerAndMarkIterator(mCache->markerIndex, GetResetStatesSetting() == 1);
    markLoopReady();
    defineCoverageWhenReady();
}

// ---- coverage -------------------------------------------------------------------------------------------------

void WhileIterBlock::DefineCoverage()
{
    assert(mCache != nullptr && "coverage is defined on compiled clones only");
    VnModelCoverage* coverage = iterblock::coverageOf(this);
    if (coverage == nullptr) {
        return;
    }
    VnModelCoverage::Decision& decision = coverage->createDecision(getHandle(), 2);
    // The input count stands in for the loop kind here, which holds because InitGraphicalData
    // gives the while kind two inputs and the do-while kind one.
    const char* test = getGrNumInputPorts() == 2 ? "MSG_VN_WHILE_WHILETEST" : "MSG_VN_WHILE_DOWHILETEST";
    decision.textKey = test;
    const std::int32_t m = mCache->maxIterations;
    // The iteration limit gets a key of its own when it is a real bound. A limit of 5 gives two
    // keys and an empty textKey; -1 and 2147483647 keep the single loop test in textKey.
    // CoverageOutput has to apply the same rule.
    if (m >= 0 && m != kInt32Max) {
        decision.keys.emplace_back(test);
        decision.keys.emplace_back("MGG_VN_WHILE_MAXITERS");
        decision.textKey.clear();
    }
}

void WhileIterBlock::CoverageOutput(VNBlock* subsystem, vnSimBlock_tag* simBlock, double first, double second,
                                    bool outcome)
{
    // Each lookup passes a null on to the next, so the one test of model below also covers a
    // missing simBlock or execBlock.
    const VNExecBlock* exec = simBlock == nullptr ? nullptr : simBlock->execBlock;
    const vnModel* model = exec == nullptr ? nullptr : exec->getModel();
    if (model == nullptr || model->getCoverageSetting() != 1 || subsystem == nullptr ||
        !VNCompBlockPlatformInfo::getCompIsModelCovReady(subsystem) ||
        VNCompBlockPlatformInfo::getCompCoverageId(subsystem) <= 0) {
        return;
    }
    const auto* ss = dynamic_cast<const SubsystemBlock*>(subsystem);
    // DefineCoverage registers the decision under the iterator's handle, so outcomes are recorded
    // against the iterator and not against the subsystem passed in.
    const VNBlock* iterator = ss == nullptr ? nullptr : ss->getIteratorBlock();
    VnModelCoverage* coverage = iterblock::coverageOf(iterator);
    if (coverage == nullptr) {
        return;
    }
    iterblock::recordDecision(coverage, iterator, 0, outcome);
    // These bounds match those in DefineCoverage, so index 1 is recorded just when the limit's key
    // exists. With second at 5, a first of 6 records true and a first of 5 records false; with
    // second at -1 nothing is recorded.
    if (second >= 0 && second < static_cast<double>(kInt32Max)) {
        iterblock::recordDecision(coverage, iterator, 1, first > second);
    }
}

// ---- placement ---------------------------------------------------------------------------------------------------

// ---- icon ---------------------------------------------------------------------------------------------------------------

void WhileIterBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    dxFont* font = getGrFont();
    // The size is kept because the port labels below change it on the block's own font object.
    const double size = font->size;
    blk_frame_and_fill_icon(window, rect);
    const int d = blk_StringHeight(window);
    const std::int16_t x = h_center(rect);
    const std::int16_t c = v_center(rect);
    // Places one line of text dy from the centre; offsets of -d, 0 and d stack three lines, one
    // text height apart.
    auto line = [&](int alignH, int dy, const char16_t* text) {
        blk_wm_SetTextAlignment(window, alignH, 2);
        blk_wm_MoveTo(window, x, static_cast<std::int16_t>(c + dy));
        blk_wm_DrawString(window, text);
    };
    const bool whileKind = GetWhileType() == WHILE_LOOP;
    if (whileKind) {
        line(0, -d, u"while {");
        line(0, 0, u"  ...");
        line(1, d, u"  }");
    } else {
        line(1, -d, u" do {");
        line(0, 0, u"  ...");
        line(1, d, u"     } while ");
    }

    font->size = 0.9 * size;
    blk_SetWindowFont(window, font);
    const int orientation = getGrOrientation();
    auto label = [&](vnPort* port, const char16_t* text) {
        if (port != nullptr) {
            const krpoint at = port->getLocationPoint(0);
            iterblock::drawPortLabel(window, orientation, true, static_cast<std::int16_t>(at.h),
                                     static_cast<std::int16_t>(at.v), 10, text);
        }
    };
    label(getGrInputPort(0), u"cond");
    if (whileKind) {
        label(getGrInputPort(1), u"IC");
    }
    // Without this the font would shrink at each redraw, from 10 to 9 and then to 8.1.
    font->size = size;
    blk_SetWindowFont(window, font);
}

VN_FILE_STATICS();
