/*
 * Implements the For Iterator block from its parameters to its ports, compile-time checks,
 * coverage and icon. The parameters decide the ports: an external count and an external increment
 * each add an input, and showing the iteration adds the output. CheckPrmsAndCreateDlgPrmCache
 * validates the limit and copies the settings into mCache, from which the later port setup reads
 * the limit; blocks without that record skip the copy. The count input comes before the increment
 * input, an order that port setup, compile data and drawing share. The decorator uses the limit
 * and source queries to tell whether the loop may be skipped.
 */
#include "langblocks/foreach/ForIterBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/foreach/IteratorBlockSupport.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Parameters.hpp"
#include "messages/Vantric/blocks.hpp"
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
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The engine's block kinds an external iteration count is traced through (27, 116) and the kind
// that guarantees it is not zero (149).
constexpr int kPassThroughKindA = 27;
constexpr int kPassThroughKindB = SELECTOR_BLOCK;
constexpr int kNonZeroSourceKind = 149;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

std::u16string pathOf(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

std::string typeNameOf(const VNBlock* block)
{
    return fl::i18n::to_string(block->getBlockTypeName().ustring());
}

// Truncation toward zero into int32, saturating at both ends.
std::int32_t saturatedInt32(double v)
{
    // Clamping comes before the cast because converting an out-of-range double to int32 is
    // undefined. 3e9 becomes 2147483647 and -2.7 becomes -2. A NaN fails both comparisons, so
    // callers must deal with it first.
    if (v >= static_cast<double>(kInt32Max)) {
        return kInt32Max;
    }
    if (v <= static_cast<double>(kInt32Min)) {
        return kInt32Min;
    }
    return static_cast<std::int32_t>(std::trunc(v));
}

// The limit when it is a non-negative integer-valued real scalar of a numeric built-in type (within
// int32); else nothing.
bool acceptLimit(const VNBlock* block, const VnPrmDataAttribs& attribs, std::int32_t& limit)
{
    if (!attribs.isPresent() || attribs.getCount() != 1 || !attribs.isReal()) {
        return false;
    }
    int base = attribs.getBaseType();
    // A negative type id is read as double; any other is reduced to its base type when the block
    // has a type table, and is used as it stands when it has none.
    if (base < 0) {
        base = VN_DTYPE_DOUBLE;
    } else if (const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable(); table != nullptr) {
        base = table->getDataTypeBaseId(base);
    }
    if (base < VN_DTYPE_DOUBLE || base > VN_DTYPE_UINT32) {
        return false;
    }
    const double v = attribs.GetScalar();
    if (std::isnan(v) || std::isinf(v)) {
        return false;
    }
    const std::int32_t converted = saturatedInt32(v);
    // Comparing with the original catches both fractions and saturation: 3.5 converts to 3 and 3e9
    // to 2147483647, and neither equals its source. The value 10 passes, and so does 0.
    if (converted < 0 || static_cast<double>(converted) != v) {
        return false;
    }
    // Written only on acceptance, so a refused value leaves the caller's variable alone.
    limit = converted;
    return true;
}

// InvParamSetting naming the parameter, thrown as the block's diagnostic.
[[noreturn]] void throwInvalidSetting(const VNBlock* block, int index)
{
    // The fallback name keeps the message readable when the parameter has no descriptor.
    const VNPrmDesc* desc = block->getGrPrmDesc(index);
    block->ThrowException(block->CreateDiagnostic(
        Vantric::Parameters::InvParamSetting(pathOf(block),
                                             desc == nullptr ? std::string("IterationLimit") : desc->getName()),
        ""));
}

} // namespace

// ---- construction -----------------------------------------------------------------------------------

ForIterBlock::ForIterBlock(InternalBlockTypeEnum type, VnBlockContext* context)
    : IteratorBlockWithRecord(type, context)
{
}

ForIterBlock::ForIterBlock(const ForIterBlock* other) : IteratorBlockWithRecord(*other) {}

// Builds the default block with no inputs and one output. The unique_ptr frees it if a setup step
// throws; on success the caller receives the raw pointer and with it the ownership.
VNBlock* ForIterBlock::CreateCoreDefaultForIterBlock(VnBlockContext* context)
{
    static const std::u16string defaultName(u"For Iterator");
    std::unique_ptr<ForIterBlock> block(new ForIterBlock(FORITERATOR_BLOCK, context));
    block->setGrName(defaultName);
    block->setGrNumInputPorts(0);
    block->setGrNumOutputPorts(1);
    ForIterBlockPrmDescs* descs = ForIterBlockPrmDescs::getInstance();
    descs->regBlockDialog(block.get());
    iterblock::setFactoryCreationFlags(block.get());
    return block.release();
}

void ForIterBlock::DialogCallback(int paramIndex)
{
    ForIterBlockPrmDescs::getInstance()->DialogCallback(this, paramIndex);
}

// ---- engine queries ------------------------------------------------------------------------------------

int ForIterBlock::GetResetStates() const
{
    return getGrEnumPrmValue(RESET_STATES);
}

int ForIterBlock::GetIterationSource() const
{
    return getGrEnumPrmValue(ITERATION_SOURCE);
}

bool ForIterBlock::IsSourceOfIterationIncrementExternal() const
{
    return getGrEnumPrmValue(EXTERNAL_INCREMENT) == 1;
}

bool ForIterBlock::IsIndexModeZeroBased() const
{
    return VNImplicitIteratorUtil::IdxIsBlockIndexZeroBased(this, INDEX_MODE);
}

// Gives the evaluated limit as an int32, or -1 when the count is external or no evaluated value
// exists. It accepts what acceptLimit would refuse: 4.9 gives 4, and negative limits come through,
// so callers must compare rather than assume a valid count.
int ForIterBlock::GetIterationLimit() const
{
    if (GetIterationSource() == 1) {
        return -1;
    }
    VnPrmDataAttribs attribs;
    const double v = getGrEvaluatedPrmDataAttribs(this, ITERATION_LIMIT, attribs) && attribs.getCount() > 0
                         ? attribs.getValues().front()
                         : -1.0;
    // Handled here because saturatedInt32 cannot take a NaN.
    if (std::isnan(v)) {
        return kInt32Max;
    }
    return saturatedInt32(v);
}

// Follows the upstream blocks, passing through two kinds, until one settles the answer. True means
// the count is guaranteed not to be zero; false covers everything not proven, including an
// unconnected input, and makes the decorator treat the subsystem as conditionally executed.
bool ForIterBlock::IsIterationSourceNonZero() const
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const VNBlock* current = this;
    // A traced chain cannot be longer than the blocks it passes; the bound keeps a cycle finite.
    for (int guard = 0; guard < 1 << 20; ++guard) {
        const VNBlock* source = engine.getUpstreamSourceBlock(current);
        if (source == nullptr) {
            return false;
        }
        const int type = source->getBlockType();
        if (type == kNonZeroSourceKind) {
            return true;
        }
        if (type != kPassThroughKindA && type != kPassThroughKindB) {
            return false;
        }
        // Only a pass-through block gets here; the search goes on from its own source.
        current = source;
    }
    return false;
}

// ---- evaluation and ports --------------------------------------------------------------------------------

void ForIterBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    std::int32_t limit = 0;
    VnPrmDataAttribs attribs;
    // An external count, or a limit with no evaluated data yet, skips the check and leaves the
    // limit at 0.
    if (GetIterationSource() == 0 && getGrEvaluatedPrmDataAttribs(this, ITERATION_LIMIT, attribs)) {
        if (!acceptLimit(this, attribs, limit)) {
            // Thrown before the record is touched, so a refused limit never replaces the values
            // stored earlier.
            throwInvalidSetting(this, ITERATION_LIMIT);
        }
    }
    // The settings are stored only for a block that has the record; the port update below runs
    // either way.
    if (mCache != nullptr) {
        mCache->iterationLimit = limit;
        mCache->showIterationPort = getGrEnumPrmValue(SHOW_ITERATION_PORT) == 1;
        mCache->resetStates = GetResetStates() == 1;
        mCache->iterationSource = GetIterationSource();
        mCache->zeroBasedIndex = IsIndexModeZeroBased();
        mCache->externalIncrement = IsSourceOfIterationIncrementExternal();
        // Each evaluation of the parameters allows one more truncation warning.
        mCache->truncationWarned = false;
    }
    // The settings just checked may change the number of ports, so these are updated before the
    // redraw is requested.
    InitGraphicalData();
    BlockInvalidateParentSubsystem(this, VN_INVALIDATE_ALWAYS);
    blk_Invalidate(this);
}

// Derives the port counts from the parameters. With an external count and a shown iteration port
// with external increment there are two inputs; hiding the iteration port drops the increment
// input too and leaves one.
void ForIterBlock::InitGraphicalData()
{
    const bool show = getGrEnumPrmValue(SHOW_ITERATION_PORT) == 1;
    const int inputs = (show && IsSourceOfIterationIncrementExternal() ? 1 : 0) + (GetIterationSource() == 1 ? 1 : 0);
    setGrNumInputPorts(inputs);
    const int outputs = show ? 1 : 0;
    if (getGrNumOutputPorts() != outputs) {
        setGrNumOutputPorts(outputs);
    }
    if (outputs == 1) {
        // The output is marked as carrying a zero-based or one-based index, matching the range
        // written on the icon.
        vnuIdxSetPortIndexType(this, 0, PORT_TYPE_OUTPUT, static_cast<vnIdxPortType>(IsIndexModeZeroBased() ? 0 : 1));
    }
}

// Sets what is known about the ports before propagation: scalar, real, not frame-based, with the
// output typed by the parameter. The inputs are told apart by position alone, so this relies on
// the port counts made by InitGraphicalData.
void ForIterBlock::InitOrCheckPreCompileData()
{
    const int n = getGrNumInputPorts();
    const int o = getGrNumOutputPorts();
    // True when an increment input exists; it is then the last input, n - 1.
    const bool x = o == 1 && IsSourceOfIterationIncrementExternal();
    const VnDims scalar(1);
    for (int i = 0; i < n; ++i) {
        setPreCompInputPortDims(i, scalar);
        // Left open here for propagation to settle, except that the increment input gets a fixed
        // type further down.
        setPreCompInputPortDataType(i, VN_DTYPE_UNSET);
        setPreCompInputPortComplexSignal(i, 0);
        setPreCompInputPortFrameData(i, 0);
    }
    if (n == 1) {
        // A lone input is the increment when x holds and the count otherwise. The count is needed
        // at once and has direct feedthrough; the increment has none, so it can be computed inside
        // the loop from the iteration output without a circular dependency.
        setPreCompInputPortDirectFeedthrough(0, !x);
        if (x) {
            setPreCompInputPortNotReusable(0, true);
        }
    } else if (n == 2) {
        // With both present, port 0 is the count and port 1 the increment.
        setPreCompInputPortDirectFeedthrough(0, true);
        setPreCompInputPortDirectFeedthrough(1, false);
        setPreCompInputPortNotReusable(1, true);
    }
    if (o == 1) {
        const int t = getGrEnumPrmValue(ITERATION_VARIABLE_DATA_TYPE);
        setPreCompOutputPortDims(0, scalar);
        setPreCompOutputPortNotReusable(0, true);
        // Only a fixed limit can be checked at this stage, and only these two narrow types are
        // tested. An int8 ends at 127, so a limit of 300 could not be counted in it. Without a
        // record the limit is taken as 0.
        if (GetIterationSource() == 0 && (t == VN_DTYPE_INT8 || t == VN_DTYPE_INT16)) {
            const std::int32_t limit = mCache == nullptr ? 0 : mCache->iterationLimit;
            if (!iterblock::countFitsIterationType(limit, t)) {
                throwInvalidSetting(this, ITERATION_LIMIT);
            }
        }
        setPreCompOutputPortDataType(0, t);
        if (x && n > 0) {
            // The next iteration value replaces the current one, so it must have the iteration
            // variable's type.
            setPreCompInputPortDataType(n - 1, t);
        }
    }
    setPrecompDisallowConstTs(1);
}

// Accepts a propagated type only if its base is a built-in type other than boolean. The base
// serves the checks alone; the port is given the type that was passed in.
void ForIterBlock::setCompInputPortDataTypeFcn(int port, int dataType)
{
    const VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
    int base = dataType;
    if (dataType != VN_DTYPE_NONE && table != nullptr) {
        base = table->getDataTypeBaseId(dataType);
    }
    // Tested before the general check, whose range would let boolean through, and so reported with
    // its own message.
    if (base == VN_DTYPE_BOOLEAN) {
        ThrowException(CreateDiagnostic(Vantric::DataType::InvBoolPortDType(typeNameOf(this), pathOf(this)), ""));
    }
    const bool builtIn = table != nullptr ? table->checkForBuiltInDataType(base)
                                          : base >= VN_DTYPE_DOUBLE && base <= VN_DTYPE_BOOLEAN;
    if (!builtIn) {
        // The message names the type when the table knows the id and otherwise shows the bare
        // number.
        const std::string name = table != nullptr && table->isValidId(dataType) ? table->getDataTypeName(dataType)
                                                                                : std::to_string(dataType);
        ThrowException(
            CreateDiagnostic(Vantric::DataType::InvPortDType(pathOf(this), name, typeNameOf(this)), ""));
    }
    // The store rule marks the port's type as changed when it had another one.
    setCompInputPortDataType(port, dataType);
}

// ---- after propagation -------------------------------------------------------------------------------------

void ForIterBlock::DoPostPropagationTasks()
{
    // Only compiled clones, which carry the record, get here.
    assert(mCache != nullptr && "post-propagation runs on compiled clones only");
    reserveMarkerAndMarkIterator(mCache->markerIndex, GetResetStates() == 1);
    // Without the iteration port there is no output to check.
    if (getGrEnumPrmValue(SHOW_ITERATION_PORT) == 1) {
        if (vnsvDiagnosticImpl* failure = VnGrClasses::GetVNContext().checkIterationNumberOutput(this);
            failure != nullptr) {
            ThrowException(failure);
        }
    }
    markLoopReady();
    // A fixed limit is registered as the one run-time parameter, in the iteration variable's type;
    // an external count arrives through a port and has no limit to register.
    if (GetIterationSource() == 0) {
        setCompNumRTPs(1);
        RegRTP(0, ITERATION_LIMIT, getGrEnumPrmValue(ITERATION_VARIABLE_DATA_TYPE), 1);
    }
    defineCoverageWhenReady();
}

// ---- coverage -------------------------------------------------------------------------------------------------

void ForIterBlock::DefineCoverage()
{
    assert(mCache != nullptr && "coverage is defined on compiled clones only");
    if (VnModelCoverage* coverage = iterblock::coverageOf(this)) {
        // One decision with two outcomes; CoverageOutput records into it with index 0.
        coverage->createDecision(getHandle(), 2).textKey = "MSG_VN_FOR_CHECK";
    }
}

// Records whether the loop has at least one iteration to run, judged by its first and last index.
// It does so only when the model collects coverage and the subsystem is ready, has a coverage id
// and is instrumented; otherwise it returns without recording.
void ForIterBlock::CoverageOutput(VNBlock* subsystem, vnSimBlock_tag* simBlock, double first, double second,
                                  bool adjust)
{
    const auto* exec = static_cast<const VNExecBlock*>(simBlock == nullptr ? nullptr : simBlock->execBlock);
    const vnModel* model = exec == nullptr ? nullptr : exec->getModel();
    if (model == nullptr || model->getCoverageSetting() != 1 || subsystem == nullptr ||
        !VNCompBlockPlatformInfo::getCompIsModelCovReady(subsystem) ||
        VNCompBlockPlatformInfo::getCompCoverageId(subsystem) <= 0) {
        return;
    }
    VnModelCoverage* own = iterblock::coverageOf(subsystem);
    if (own == nullptr || !own->isBlockInstrumented(subsystem->getHandle())) {
        return;
    }
    const auto* ss = dynamic_cast<const SubsystemBlock*>(subsystem);
    const VNBlock* iterator = ss == nullptr ? nullptr : ss->getIteratorBlock();
    // With adjust set, second is one past the last index: first 0 and second 5 give a last of 4
    // and the outcome true, while second 0 gives -1 and false. Without it, first 1 and second 0
    // give false directly.
    const double last = adjust ? second - 1 : second;
    iterblock::recordDecision(iterblock::coverageOf(iterator), iterator, 0, last >= first);
}

// ---- placement ---------------------------------------------------------------------------------------------------

// ---- run time ------------------------------------------------------------------------------------------------------

void ForIterBlock::IssueTruncationWarning(int port, bool overflow)
{
    assert(mCache != nullptr && "the loop runs on compiled clones only");
    // Overflow and non-integer input share this flag, so whichever comes first silences the other
    // until the parameters are evaluated again.
    if (mCache->truncationWarned) {
        return;
    }
    mCache->truncationWarned = true;
    // Ports count from 0 in code and from 1 in messages.
    const auto number = static_cast<std::int64_t>(port) + 1;
    if (overflow) {
        ReportWarning(CreateDiagnostic(Vantric::blocks::CaseOverflowIntegerInput(number, pathOf(this)), ""));
    } else {
        ReportWarning(CreateDiagnostic(Vantric::blocks::CaseNonIntegerInput(number, pathOf(this)), ""));
    }
}

// ---- icon ---------------------------------------------------------------------------------------------------------------

void ForIterBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    // Writes the name on two lines, then the port labels at nine tenths of the font size. The font
    // belongs to the block, so its size is restored before returning.
    dxFont* font = getGrFont();
    const double size = font->size;
    blk_frame_and_fill_icon(window, rect);
    blk_wm_SetTextAlignment(window, 1, 2);
    const int d = blk_StringHeight(window);
    const std::int16_t h = h_center(rect);
    // Half a line above the centre: with a centre of 50 and a line height of 12, the two lines are
    // placed at 44 and 56.
    const auto top = static_cast<std::int16_t>(v_center(rect) - d / 2);
    blk_wm_MoveTo(window, h, top);
    blk_wm_DrawString(window, u"For");
    blk_wm_MoveTo(window, h, static_cast<std::int16_t>(top + d));
    blk_wm_DrawString(window, u"Iterator");

    font->size = 0.9 * size;
    blk_SetWindowFont(window, font);
    const int orientation = getGrOrientation();
    // A port that does not exist is passed over, which lets the calls below follow the parameters
    // even if the block has fewer ports at the moment.
    auto label = [&](vnPort* port, bool input, const char16_t* text) {
        if (port != nullptr) {
            const krpoint at = port->getLocationPoint(0);
            iterblock::drawPortLabel(window, orientation, input, static_cast<std::int16_t>(at.h),
                                     static_cast<std::int16_t>(at.v), 10, text);
        }
    };
    const bool external = GetIterationSource() == 1;
    const bool show = getGrEnumPrmValue(SHOW_ITERATION_PORT) == 1;
    if (external) {
        label(getGrInputPort(0), true, u"N");
    }
    if (show && IsSourceOfIterationIncrementExternal()) {
        // The increment input moves to port 1 when the count occupies port 0, as in
        // InitGraphicalData.
        label(getGrInputPort(external ? 1 : 0), true, u"Next_i");
    }
    if (show) {
        label(getGrOutputPort(0), false, IsIndexModeZeroBased() ? u"0 : N-1" : u"1 : N");
    }
    font->size = size;
    blk_SetWindowFont(window, font);
}

VN_FILE_STATICS();
