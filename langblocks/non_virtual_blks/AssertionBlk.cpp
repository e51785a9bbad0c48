/*
 * Implements the Assertion block: its parameter descriptors, compile-time setup, icon and
 * verification data. The factory registers the descriptors on a default block, and clones carry a
 * record, blkData, which the compile steps, the override descriptor and the verification-data
 * functions share. CheckPrmsAndCreateDlgPrmCache has to cache the Enabled value before
 * DoPostPropagationTasks copies it to the compile-value parameter and settles flags, fixed-point
 * properties and result modes. One rule, isAssertionInForce, combines the diagram's assert mode,
 * Enabled and the override, so the compiled flag and the drawn switch agree.
 */
#include "langblocks/non_virtual_blks/AssertionBlk.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/DxArrayUtil.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <cstring>
#include <string_view>

namespace {

using Prm = AssertionBlkPrmDescs;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;

constexpr ParamCategory kCategory = static_cast<ParamCategory>(14);
constexpr std::uint32_t kSampleTimeOptions = 60;
// Marks a type id that names no table entry. addRealTimeTestWorkVectors maps failed lookups to it,
// and setCompInputPortDataTypeFcn does not look it up.
constexpr int kUnresolvedType = -10;
constexpr int kDataTypeSource = 6;
// Size written to the vnTestBlkInfo_t table entry when this block is the one that registers the
// type.
constexpr int kTestBlkInfoSize = 32;
constexpr int kDouble = 0;
constexpr int kInt32 = 6;

// Bits the factory sets: the type record's flag word and the block's own flag word.
constexpr std::uint32_t kTypeRecordFlags = 0x2 | 0x4000;
constexpr std::uint64_t kBlockFlags = 0x101001E;
// Compiled flag bits: 0x80 of the first word marks a disabled assertion, 0x200 the emission into the
// intermediate representation; 0x1000 of the second word says the block has no Disable method.
constexpr std::uint64_t kDisabledAssertion = 0x80;
constexpr std::uint64_t kEmitIR = 0x200;
constexpr std::uint64_t kNoDisableMethod = 0x1000;

constexpr VNPrmAttribs kEnabledAttribs = VNPrmAttribs::create(0x100000000, 0x200000000, 0x1, 0x10, 0x4000000, 0x80000000,
                                                             0x1000000000, 0x40000000000000, 0);
constexpr VNPrmAttribs kCallbackAttribs =
    VNPrmAttribs::create(0x100000000, 0x200000000, 0x1, 0x4, 0x4000000, 0x10, 0);
constexpr VNPrmAttribs kStopAttribs =
    VNPrmAttribs::create(0x100000000, 0x200000000, 0x1, 0x10, 0x80000000, 0x4000000, 0);
constexpr VNPrmAttribs kSampleTimeAttribs = VNPrmAttribs::create(0x4000000, 0x40000000, 0);
constexpr VNPrmAttribs kOverrideAttribs =
    VNPrmAttribs::create(0x100000000, 0x200000000, 0x1, 0x10, 0x4000000, 0x80000000, 0x40, 0x1000, 0);
constexpr VNPrmAttribs kCompileValueAttribs =
    VNPrmAttribs::create(0x100000000, 0x200000000, 0x1, 0x10, 0x40, 0x1000, 0x4000000, 0x4, 0);
// A reserved place is hidden and never saved (0x40, 0x1000 as the internal parameters carry them).
constexpr VNPrmAttribs kReservedAttribs = VNPrmAttribs::create(0x40, 0x1000, 0);

template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

// Builds an on/off descriptor of the given class and ties it to the block bridge. The bridge is
// handed a raw pointer, so the returned shared pointer has to be kept; the constructor of
// AssertionBlkPrmDescs stores it in mPrms.
template <class Desc>
std::shared_ptr<VNPrmDesc> onOff(const char* name, const vnsvStringOrID& prompt, VNPrmAttribs attribs)
{
    auto desc = std::make_shared<Desc>(name, nullptr, 0, nullptr, prompt, attribs, nullptr, nullptr, kCategory);
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

VNRootBD* diagramOf(const VNBlock* block)
{
    // Each step may be missing: a null block or a block outside a graph gives a null diagram,
    // which callers such as compiledDiagramOf test for.
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->getBlockDiagram();
}

VNCompBD* compiledDiagramOf(const VNBlock* block)
{
    const VNRootBD* diagram = diagramOf(block);
    return diagram == nullptr ? nullptr : diagram->getCompBD();
}

bool isRealTimeTarget(const VNRootBD* diagram)
{
    const char* file = VNRootBDAPI::getXCGSystemTargetFile(diagram);
    // A string_view must not be built from a null pointer, so a diagram without a target file
    // compares as the empty string and is not a real-time target.
    const std::string_view target = file == nullptr ? std::string_view() : std::string_view(file);
    return target == "vnrtdpt.hbx" || target == "vnrt.hbx";
}

// The subsystem whose graph holds the block, when the graph is not the root graph (null otherwise).
const VNBlock* enclosingSubsystem(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    if (graph == nullptr || graph->getParentGraph() == nullptr) {
        return nullptr;
    }
    const VNBlock* owner = graph->GraphGetOwner();
    return owner != nullptr && owner->getBlockType() == SUBSYSTEM_BLOCK ? owner : nullptr;
}

bool isCheckMaskType(const std::u16string& type)
{
    // The whole mask type has to match, including case; a longer name that merely starts with one
    // of these does not count.
    static const char16_t* const kChecks[] = {u"Checks_DGap",  u"Checks_DRange", u"Checks_SGap",       u"Checks_SRange",
                                              u"Checks_Gradient", u"Checks_DMin", u"Checks_DMax",
                                              u"Checks_Resolution", u"Checks_SMin", u"Checks_SMax"};
    for (const char16_t* check : kChecks) {
        if (type == check) {
            return true;
        }
    }
    return false;
}

// Takes over the diagnostic and appends it to result. An empty one is discarded instead of joined,
// so result does not change for a call that had nothing to report.
void joinInto(vnsvDiagnosticImpl*& result, vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic == nullptr) {
        return;
    }
    // The identity test protects a diagnostic that already is the result: it must neither be
    // appended to itself nor discarded while result still points to it.
    if (diagnostic == result || vnsvGetNumItemsInDiagnostic(diagnostic) == 0) {
        if (diagnostic != result) {
            VNBlock::DiscardDiagnostic(diagnostic);
        }
        return;
    }
    vnsvConcatenateDiagnosticsNoCheck(result, diagnostic, false);
}

} // namespace

// ---- the block -------------------------------------------------------------------------------------

AssertionBlock::AssertionBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

// Copies the base part only. Clone sets the members of this class itself, so a new member has to
// be handled there as well.
AssertionBlock::AssertionBlock(const AssertionBlock* other) : VNBlock(*other) {}

// The record owns the verification array and the fixed-point properties, and both go before the
// record does. shadowBlock is only a reference, often to this very block, and is not released.
AssertionBlock::~AssertionBlock()
{
    if (blkData != nullptr) {
        if (blkData->verificationData != nullptr) {
            dxDestroyArray(blkData->verificationData);
            blkData->verificationData = nullptr;
        }
        freeFixptProperties();
        blkData->assertionObject.reset();
        delete blkData;
        blkData = nullptr;
    }
}

VNBlock* AssertionBlock::CreateCoreDefaultAssertionBlock(VnBlockContext* context)
{
    static const std::u16string blockName(u"Assertion");
    // The unique_ptr holds the block until it is complete, so an exception while the ports or the
    // dialog are set up destroys it.
    std::unique_ptr<AssertionBlock> block(new AssertionBlock(ASSERTION_BLOCK, context));
    block->setGrName(blockName);
    block->setGrNumInputPorts(1, nullptr, 1);
    block->setGrNumOutputPorts(0, nullptr);
    Prm::getInstance()->regBlockDialog(block.get());
    block->setGrFlagWord(block->getGrFlagWord() | kTypeRecordFlags);
    block->setAttribWord(block->getAttribWord() | kBlockFlags);
    return block.release();
}

// Creates the record on first need. The factory's default block starts without one, so code that
// only reads has to test blkData for null instead.
AssertionBlkData* AssertionBlock::ensureBlkData()
{
    if (blkData == nullptr) {
        blkData = new AssertionBlkData();
    }
    return blkData;
}

VNBlock* AssertionBlock::Clone() const
{
    std::unique_ptr<AssertionBlock> copy(new AssertionBlock(this));
    // The copy holds no record until its own is complete. If copying the verification data throws,
    // the copy's destructor then finds nothing to free.
    copy->blkData = nullptr;
    copy->insideForEach = false;
    copy->verifyResultModeSIM = false;
    copy->verifyResultModeCG = false;
    // Only the verification data is carried over. The cached Enabled value, the override flag, the
    // shadow block, the assertion object and the fixed-point properties start from the record's
    // defaults, to be filled for the clone itself.
    auto record = std::make_unique<AssertionBlkData>();
    if (blkData != nullptr && blkData->verificationData != nullptr) {
        record->verificationData = vnu::DxArrayUtil::SafeCreateSharedCopy(blkData->verificationData);
    }
    copy->blkData = record.release();
    return copy.release();
}

int AssertionBlock::getAssertMode() const
{
    return VNRootBDAPI::getAssertMode(diagramOf(this), -1);
}

// Mode 1 forces the assertion on and mode 2 forces it off, whatever the block says. In other modes
// Enabled or the override is enough: with mode 0, Enabled off and the override set, the result is
// true; with mode 2 the same block gives false.
bool AssertionBlock::isAssertionInForce() const
{
    const int mode = getAssertMode();
    const bool enabled = getGrBoolPrmValFromOpenDialog(Prm::ENABLED);
    const bool overridden = blkData != nullptr && blkData->overrideFlag;
    return (enabled && mode != 2) || mode == 1 || (overridden && mode != 2);
}

void AssertionBlock::DialogCallback(int)
{
    const int mode = getAssertMode();
    // Enabled can be edited only in mode 0, where the diagram leaves the choice to the block.
    setGrParamEnabled(Prm::ENABLED, mode == 0);
    // The override is left out here, unlike in isAssertionInForce. A block in force only through
    // its override therefore keeps the callback and stop parameters greyed out.
    const bool byModeAndEnabled = (getGrBoolPrmValFromOpenDialog(Prm::ENABLED) && mode != 2) || mode == 1;
    setGrParamEnabled(Prm::ASSERTION_FAIL_FCN, byModeAndEnabled);
    setGrParamEnabled(Prm::STOP_WHEN_ASSERTION_FAIL, byModeAndEnabled);
    blk_UpdateIntrinsicDialogEnables(this);
}

const VnBlockCapabilities* AssertionBlock::getCapabilities() const
{
    VnBlockCapabilities* caps = const_cast<AssertionBlock*>(this)->AllocCapabilities(7);
    caps->add(12, 1, nullptr);
    return caps;
}

void AssertionBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    // Blocks of a model are clones and carry a record; the factory's default block gets one here
    // rather than being written through a null record.
    AssertionBlkData* record = ensureBlkData();
    record->enabledValue = getGrParamIntValue(Prm::ENABLED) == 1;
    record->assertionObject = VnGrClasses::GetVNContext().createAssertionObject(this);
    // Only an empty reference is filled, so a shadow block set earlier survives repeated parameter
    // checks. Otherwise the block is its own shadow, and get_ShadowObject returns its own handle.
    if (record->shadowBlock == nullptr) {
        record->shadowBlock = this;
    }
}

void AssertionBlock::InitOrCheckPreCompileData()
{
    setPreCompInputPortFrameData(0, -1);
    setPreCompInputPortDims(0, VnDims::DYN_DIMS);
    // The type is left open with -1. setCompInputPortDataTypeFcn reads -1 as not yet typed, so the
    // first assignment does not mark the port as changed.
    setPreCompInputPortDataType(0, -1);
    setPreCompDirectFeedthrough(true);
    setPreCompFixedInMinorStep(true);
    setPreCompDisableInputScalarExpansion(true);
    setPrecompDisallowConstTs(1);
    setPreCompNDSignalCompliant(true);
}

// Accepts built-in and fixed-point types and rejects the others before the port record is touched.
// Without a type table neither test can succeed, so the type is rejected with an empty name in the
// message.
void AssertionBlock::setCompInputPortDataTypeFcn(int port, int dataType)
{
    const VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
    int id = dataType;
    if (table != nullptr && id != kUnresolvedType && table->getDataType(id) != nullptr) {
        // The id from the table entry serves the checks and the message only; the port is given
        // the id that was passed in.
        id = table->getDataType(id)->id;
    }
    const bool builtIn = table != nullptr && table->checkForBuiltInDataType(id);
    // Aliases are followed first, so an alias of a fixed-point type is accepted like the type
    // itself.
    const bool fixpt = table != nullptr &&
                       table->isDataTypeOfCategory(table->getDataTypeAliasedThruTo(id), VNTypeSys::DT_CATEGORY_FIXPT);
    if (!builtIn && !fixpt) {
        const std::string name = table == nullptr ? std::string() : table->getDataTypeName(id);
        const Vantric::DataType::InvPortDType message(getFullPath(), name, std::string("Assertion"));
        const double handle = getHandle();
        vnsvDiagnosticImpl* diagnostic = VNBlock::CreateDiagnostic(&handle, 1, message, "");
        ThrowException(diagnostic);
    }
    // A port whose type changes is marked changed first (the platform's change mark of a port).
    VNCompPortRecord& record = getCompInputPortRecord(port);
    // A port going from type 0 to 6 is marked; one going from -1 to 0, or set again to the type it
    // has, is not.
    if (record.dataType != dataType && record.dataType != -1) {
        record.setAttribChanged(true);
    }
    setCompInputPortDataType(port, dataType);
}

void AssertionBlock::freeFixptProperties()
{
    if (blkData == nullptr || blkData->fixptProperties == nullptr) {
        return;
    }
    // The memory hanging off the properties is released while they still exist; deleting them
    // first would leave no way to reach it.
    Free_fxpArrayProp_Set_Port_Builtin_Mem(blkData->fixptProperties);
    delete blkData->fixptProperties;
    // The null pointer makes a second call harmless, and AssertionIsInFixptMode reads it as no
    // fixed-point properties.
    blkData->fixptProperties = nullptr;
}

// Climbs one enclosing subsystem per call and stops with true at the first one with the
// verification mask type. An assertion in A, with A inside a masked B, is found on the second
// step. The climb ends with false at the root graph or at a graph whose owner is not a subsystem.
bool AssertionBlock::isInsideVerificationSubsystem(const VNBlock* block) const
{
    const VNBlock* subsystem = enclosingSubsystem(block);
    if (subsystem == nullptr) {
        return false;
    }
    const VNMaskInterface* mask = subsystem->getGrMask();
    if (mask != nullptr && mask->getMaskType() == u"VerificationSubsystem") {
        return true;
    }
    return isInsideVerificationSubsystem(subsystem);
}

// Looks at the directly enclosing subsystem only, unlike isInsideVerificationSubsystem. For an
// assertion inside one of the check masks the subsystem is highlighted; otherwise the block passed
// in comes back unchanged.
const VNBlock* AssertionBlock::getBlockForHighlightInModel(const VNBlock* block) const
{
    const VNBlock* subsystem = enclosingSubsystem(block);
    const VNMaskInterface* mask = subsystem == nullptr ? nullptr : subsystem->getGrMask();
    return mask != nullptr && isCheckMaskType(mask->getMaskType()) ? subsystem : block;
}

void AssertionBlock::addRealTimeTestWorkVectors()
{
    VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
    int infoType = table == nullptr ? kUnresolvedType : table->getDataTypeId("vnTestBlkInfo_t");
    // Folds each negative lookup result into one marker, so that a single comparison decides
    // whether the type still has to be registered.
    if (infoType < 0) {
        infoType = kUnresolvedType;
    }
    if (infoType == kUnresolvedType) {
        const std::string path = ConvertUStringToStdString(getFullPath(), true);
        if (vnsvDiagnosticImpl* diagnostic =
                RegisterDataType(table, path.c_str(), "vnTestBlkInfo_t", kDataTypeSource, &infoType)) {
            ThrowException(diagnostic);
        }
        if (VNTypeSys::DataType* entry = table->getDataType(infoType)) {
            // The size is set only right after registration; an entry already in the table under
            // this name is used as it is.
            entry->size = kTestBlkInfoSize;
        }
    }
    const struct {
        const char* name;
        int dataType;
    } vectors[4] = {{"vntestBlkInfo", infoType},
                    {"vntestLastResultTime", kDouble},
                    {"vntestFinalResult", kInt32},
                    {"vntestCurrentResult", kInt32}};
    for (const auto& v : vectors) {
        // Appends after the work vectors the block already has: with 2 present, these four take
        // the indices 2 to 5. The count is raised first so that idx lies inside it when the type
        // and name are written.
        const int idx = getCompNumDWork();
        setCompNumDWork(idx + 1);
        setCompDWorkInfo(idx, 1, v.dataType, 0);
        setCompDWorkName(idx, v.name);
        setCompDWorkUsageFlag(idx, 0);
    }
}

// Runs after the input type is known. The steps depend on each other: the result modes need the
// for-each test, and the Disable-method mark needs both the modes and the target, so it has to
// come last.
void AssertionBlock::DoPostPropagationTasks()
{
    // 1-2. The switches and the target.
    const int verifyResults = VNFEAT_VerifyResultForAssert->value();
    const int verifyInTarget = VNFEAT_VerifyResultForAssertInVNRT->value();
    VNRootBD* diagram = diagramOf(this);
    const bool rt = isRealTimeTarget(diagram);
    // 3. The cached Enabled value becomes the compile value; a failed write is dropped.
    if (blkData != nullptr) {
        auto* compileValue = static_cast<EnabledCompileValuePrmDesc*>(Prm::getInstance()->getPrm(Prm::ENABLED_COMPILE_VALUE));
        vnsvDiagnosticImpl* dropped =
            compileValue->setBooleanValue(this, Prm::ENABLED_COMPILE_VALUE, blkData->enabledValue, false);
        VNBlock::DiscardDiagnostic(dropped);
    }
    // 4. Fixed-point properties of the input.
    const VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
    const int input = getCompInputPortAliasedThruDataType(0);
    if (table != nullptr && table->isDataTypeOfCategory(input, VNTypeSys::DT_CATEGORY_FIXPT)) {
        auto props = std::make_unique<fxpBlockProperties>();
        Init_fxpArrayProp(props.get());
        // A repeated compile may find the properties of the previous one. They are freed before
        // the pointer is overwritten, since they would leak otherwise.
        freeFixptProperties();
        AssertionBlkData* record = ensureBlkData();
        record->fixptProperties = props.release();
        Block_fxpBlockProp_SetBuiltin(record->fixptProperties, this);
        fxpArrayProp_Set_Port_Builtin(this, &record->fixptProperties->arrayProp, record->fixptProperties, 0, 0, -1);
    } else {
        // An input that is no longer fixed-point must not keep old properties, because
        // AssertionIsInFixptMode with a nonzero selector judges by their presence.
        freeFixptProperties();
    }
    // 5. The disabled mark.
    setCompFlag(kDisabledAssertion, !isAssertionInForce());
    // 6-8. Code generation takes the input as an expression; emission is forced.
    setCompInputPortAcceptExprInXCG(0, true);
    const bool configuredForXCG = getCompIsSimConfiguredForXCG();
    // The port information is touched only when its shared flag differs from the wanted value, 0
    // when configured for code generation and 1 otherwise.
    if (vnPort* port = getGrInputPort(0); port != nullptr && port->getInpPortInfoShared() != (configuredForXCG ? 0 : 1)) {
        port->createNewInpPortInfoIfNeeded();
        port->setInpPortInfoShared(configuredForXCG ? 0 : 1);
    }
    setCompForceEmitLevel(2);
    setCompFlag(kEmitIR, true);
    // 9. The verification-result modes.
    bool sim = false;
    if (verifyResults > 0) {
        // Inside a for-each subsystem verification results are not streamed: the user gets a
        // warning, and both result modes end up false.
        insideForEach = VNImplicitIterSSUtil::IsInsideForEachSS(this);
        if (insideForEach) {
            ReportWarning(vnsvCreateDiagnostic(
                Vantric::blocks::AssertionInsideIteratorNoVerifyStreaming(ConvertUStringToStdString(getFullPath(), true)),
                ""));
        } else if (verifyInTarget > 0 && rt && !isInsideVerificationSubsystem(this)) {
            // The work vectors are added only for a real-time target with both switches on,
            // outside for-each and verification subsystems.
            addRealTimeTestWorkVectors();
        }
        sim = !insideForEach;
    }
    // The code-generation mode can only be on together with the simulation mode. Both switches at
    // 1 outside a for-each subsystem give true and true; with the target switch at 0 they give
    // true and false.
    const bool cg = verifyInTarget > 0 ? sim : false;
    verifyResultModeSIM = sim;
    verifyResultModeCG = cg;
    // 10. The Disable-method mark: a block that streams nothing, or that keeps no verdict in the
    // generated code of a code-generating compile, has no Disable method; an accelerated block keeps
    // its call-backs.
    const VNCompBD* compiled = compiledDiagramOf(this);
    const bool cgCompile = compiled != nullptr && (compiled->getBuildMode() & 0x1) != 0;
    // Three cases for a block that is not accelerated: with sim false the mark is set; with sim
    // true and a plain simulation compile it is not; with sim true and a code-generating compile
    // it is set unless cg and the real-time target both hold.
    if (!getCompIsSimAccelerated() && (!sim || (!(cg && rt) && cgCompile))) {
        setCompFlags2(getCompFlags2() | kNoDisableMethod);
    }
}

// ---- the icon ------------------------------------------------------------------------------------

namespace {

// The point (fx, fy) of the box: fx of its width right of its left edge, fy of its height above its
// bottom edge, truncated.
krpoint at(const krrect& box, double fx, double fy)
{
    krpoint p;
    p.h = static_cast<std::int16_t>(box.left + static_cast<int>(fx * (box.right - box.left)));
    // Vertical coordinates grow downwards, so the height fraction is subtracted from the bottom.
    // In a box from top 0 to bottom 40, fy 0.81 gives 32.4, cut to 32, hence 8.
    p.v = static_cast<std::int16_t>(box.bottom - static_cast<int>(fy * (box.bottom - box.top)));
    return p;
}

// Works like at, but in single precision. Truncation can turn a tiny rounding difference into a
// whole pixel, so swapping one helper for the other may shift the drawing.
krpoint atSingle(const krrect& box, float fx, float fy)
{
    krpoint p;
    p.h = static_cast<std::int16_t>(box.left + static_cast<int>(fx * static_cast<float>(box.right - box.left)));
    p.v = static_cast<std::int16_t>(box.bottom - static_cast<int>(fy * static_cast<float>(box.bottom - box.top)));
    return p;
}

void line(WinRec_tag* window, krpoint from, krpoint to)
{
    blk_wm_MoveTo(window, from.h, from.v);
    blk_wm_LineTo(window, to.h, to.v);
}

} // namespace

std::string AssertionBlock::getBlockIconKey() const
{
    // Uses the same threshold as Draw, so the icon comes either from this key or from the drawing
    // code, not from both.
    return VNFEAT_VNBlockIconSVG->value() > 1 ? "BlockIcon.Assertion" : "";
}

void AssertionBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    if (VNFEAT_VNBlockIconSVG->value() > 1 || window == nullptr || rect == nullptr) {
        return;
    }
    const krrect& r = *rect;
    // Fills the icon area, so it has to precede the shapes; called later it would paint over them.
    blk_frame_and_fill_icon(window, rect);
    const krpoint lowerLeft = at(r, 0.5, 0.2);
    const krpoint upperRight = at(r, 0.8, 0.8);
    // The rectangle is built in the order top, left, bottom, right. In a box of 100 by 100
    // starting at 0 the corners are (50, 80) and (80, 20), which gives top 20, left 50, bottom 80,
    // right 80.
    const krrect circle{upperRight.v, lowerLeft.h, lowerLeft.v, upperRight.h};
    blk_FrameOval(window, &circle);
    // The check mark in the circle's box.
    static const float kMark[6][2] = {{0.267F, 0.417F}, {0.45F, 0.184F}, {0.783F, 0.717F},
                                      {0.817F, 0.683F}, {0.45F, 0.116F}, {0.233F, 0.383F}};
    Polygon2 mark;
    for (const auto& p : kMark) {
        mark.points.push_back(atSingle(circle, p[0], p[1]));
    }
    // Repeats the first point to close the outline, so the polygon gets 7 points from the 6 in the
    // table.
    mark.points.push_back(mark.points.front());
    blk_PaintPoly(window, &mark);
    const krpoint tick = atSingle(circle, 0.25F, 0.4F);
    // Strokes a three-point line along the filled mark; each LineTo continues from where the pen
    // stopped.
    blk_wm_MoveTo(window, tick.h, tick.v);
    const krpoint bottom = atSingle(circle, 0.45F, 0.15F);
    blk_wm_LineTo(window, bottom.h, bottom.v);
    const krpoint top = atSingle(circle, 0.8F, 0.7F);
    blk_wm_LineTo(window, top.h, top.v);
    // The switch at half height: closed while the assertion is in force.
    if (isAssertionInForce()) {
        line(window, at(r, 0.0, 0.5), at(r, 0.5, 0.5));
    } else {
        line(window, at(r, 0.0, 0.5), at(r, 0.1, 0.5));
        const krpoint lever = at(r, 0.31, 0.81);
        // Draws the raised lever from the end of the short lead at (0.1, 0.5), where line left the
        // pen. A move inserted between the two calls would detach the lever.
        blk_wm_LineTo(window, lever.h, lever.v);
        line(window, at(r, 0.4, 0.5), at(r, 0.5, 0.5));
    }
    // In force only through the override.
    const int mode = getAssertMode();
    // In mode 0 with Enabled off and the override set, the switch is drawn closed and this text
    // explains why. Modes 1 and 2 decide regardless of the override, so they show no text.
    if (blkData != nullptr && blkData->overrideFlag && !getGrBoolPrmValFromOpenDialog(Prm::ENABLED) && mode != 1 &&
        mode != 2) {
        blk_wm_SetTextAlignment(window, 0, 3);
        const krpoint text = at(r, 0.05, 0.05);
        blk_wm_MoveTo(window, text.h, text.v);
        blk_wm_DrawString(window, u"Override");
    }
}

VNExecBlock* AssertionBlock::CreateExecutionBlock()
{
    return new AssertionExecutionBlock(this);
}

void AssertionBlock::XCGCG(void* codeGenerationBlock)
{
    // The untyped pointer is cast without a check, so the caller must pass an XCGCG::CGIR_Block_IF
    // and no other type.
    XCGCGAssertion constructor(static_cast<XCGCG::CGIR_Block_IF*>(codeGenerationBlock), this);
    constructor.constructCode();
}

// ---- the parameter descriptors ---------------------------------------------------------------------

vnsvDiagnosticImpl* AssertionEnabledPrmDesc::setBooleanValue(VNSVKRObjectBase* object, int index, bool value,
                                                             bool) const
{
    auto* block = dynamic_cast<VNBlock*>(object);
    if (block == nullptr) {
        return nullptr;
    }
    // Read before the write, since afterwards a real change could not be told from setting the
    // same value again. Only a change is reported to the engine.
    const bool previous = block->getGrParamIntValue(index) == 1;
    block->setGrBooleanParamValue(index, value);
    if (previous == value || block->getBlockType() != ASSERTION_BLOCK) {
        return nullptr;
    }
    VNRootBD* diagram = diagramOf(block);
    if (diagram == nullptr) {
        return nullptr;
    }
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
    // While a diagram loads, values come from the stored model and not from an edit, so the engine
    // is not notified.
    if (loadSave != nullptr && loadSave->isLoading()) {
        return nullptr;
    }
    vnsvDiagnosticImpl* diagnostic = VnGrClasses::GetVNContext().onAssertionSettingChanged(diagram);
    // A diagnostic that carries items goes to the caller, who then owns it; otherwise null is
    // returned to mean success.
    if (diagnostic != nullptr && vnsvGetNumItemsInDiagnostic(diagnostic) >= 1) {
        return diagnostic;
    }
    VNBlock::DiscardDiagnostic(diagnostic);
    return nullptr;
}

bool OverridePrmDesc::getBooleanValue(VNSVKRObjectBase* object, int, bool) const
{
    const auto* block = dynamic_cast<const AssertionBlock*>(object);
    // The override lives in the block's record, not in the parameter storage, so the index is
    // ignored. A block without a record reads as false, and the setter leaves it that way.
    return block != nullptr && block->getBlkData() != nullptr && block->getBlkData()->overrideFlag;
}

vnsvDiagnosticImpl* OverridePrmDesc::setBooleanValue(VNSVKRObjectBase* object, int, bool value, bool) const
{
    auto* block = dynamic_cast<AssertionBlock*>(object);
    if (block != nullptr && block->getBlkData() != nullptr) {
        block->getBlkData()->overrideFlag = value;
    }
    return nullptr;
}

bool EnabledCompileValuePrmDesc::getBooleanValue(VNSVKRObjectBase* object, int, bool) const
{
    const auto* block = dynamic_cast<const VNBlock*>(object);
    const char* text = block == nullptr ? nullptr : block->getGrParamValue(Prm::ENABLED_COMPILE_VALUE, false);
    // The value is stored as text and only the exact word "on" counts as true; a missing value or
    // any other spelling reads as false.
    return text != nullptr && std::string_view(text) == "on";
}

vnsvDiagnosticImpl* EnabledCompileValuePrmDesc::setBooleanValue(VNSVKRObjectBase* object, int, bool value, bool) const
{
    auto* block = dynamic_cast<VNBlock*>(object);
    if (block == nullptr) {
        return nullptr;
    }
    try {
        block->setGrPrmValue(Prm::ENABLED_COMPILE_VALUE, value ? "on" : "off");
    } catch (const fl::except::IException& e) {
        // Turns a failed write into a returned diagnostic, so no IException leaves the setter.
        // DoPostPropagationTasks depends on this when it drops the result and carries on.
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

// ---- the list --------------------------------------------------------------------------------------

AssertionBlkPrmDescs* AssertionBlkPrmDescs::mpAssertionBlkPrmDescs = nullptr;

AssertionBlkPrmDescs* AssertionBlkPrmDescs::getInstance()
{
    if (mpAssertionBlkPrmDescs == nullptr) {
        mpAssertionBlkPrmDescs = new AssertionBlkPrmDescs(); // kept for the process
    }
    return mpAssertionBlkPrmDescs;
}

AssertionBlkPrmDescs::AssertionBlkPrmDescs()
{
    using namespace Vantric::blkprm_prompts;
    mPrms[ENABLED] = onOff<AssertionEnabledPrmDesc>("Enabled", msg<AssertionEnabled>(), kEnabledAttribs);
    mPrms[ASSERTION_FAIL_FCN] = std::make_shared<VNStringPrmDesc>("AssertionFailFcn", nullptr, 0, nullptr,
                                                                  msg<AssertionCallback>(), kCallbackAttribs, nullptr,
                                                                  nullptr, kCategory);
    mPrms[STOP_WHEN_ASSERTION_FAIL] =
        onOff<OnOffDesc>("StopWhenAssertionFail", msg<AssertionStopRequest>(), kStopAttribs);
    auto sampleTime = std::make_shared<VNSampleTimePrmDesc>("SampleTime", nullptr, 0, nullptr, msg<AllBlksSampleTime>(),
                                                            kSampleTimeAttribs, nullptr, nullptr, kCategory, false,
                                                            kSampleTimeOptions);
    mPrms[SAMPLE_TIME] = sampleTime;
    mPrms[OVERIDE] = onOff<OverridePrmDesc>("Overide", vnsvStringOrID(), kOverrideAttribs);
    mPrms[ENABLED_COMPILE_VALUE] =
        onOff<EnabledCompileValuePrmDesc>("EnabledCompileValue", vnsvStringOrID(), kCompileValueAttribs);
    // The engine's two descriptors, or a placeholder in each place so that the indices after them
    // stay as the block's code uses them.
    // Without an engine context (a tool that only lists the parameters) there are none.
    VnGrClasses::VNContext* engine = VnGrClasses::hasVNContext() ? &VnGrClasses::GetVNContext() : nullptr;
    const struct {
        Index index;
        std::shared_ptr<VNPrmDesc> desc;
        const char* reserved;
    } extras[2] = {{ENGINE_EXTRA_1, engine == nullptr ? nullptr : engine->getAssertionExtraPrmDesc1(),
                    "AssertionReserved4"},
                   {ENGINE_EXTRA_2, engine == nullptr ? nullptr : engine->getAssertionExtraPrmDesc2(),
                    "AssertionReserved6"}};
    for (const auto& extra : extras) {
        // Records where the descriptor came from, because mPrms holds a valid pointer in either
        // case and cannot tell the engine's own from a placeholder.
        mEngineDescriptor[extra.index] = extra.desc != nullptr;
        mPrms[extra.index] = extra.desc != nullptr
                                 ? extra.desc
                                 : std::make_shared<VNStringPrmDesc>(extra.reserved, nullptr, 0, nullptr,
                                                                     vnsvStringOrID(), kReservedAttribs, nullptr,
                                                                     nullptr, kCategory);
    }
    // Adds the descriptors in index order, so that the list agrees with the Index values used to
    // get and set parameters. The sample time goes in through its own typed pointer with an extra
    // argument.
    for (int i = 0; i < NUM_PARAMS; ++i) {
        if (i == SAMPLE_TIME) {
            addPrmDesc(sampleTime.get(), true);
        } else {
            addPrmDesc(mPrms[i].get());
        }
    }
}

AssertionBlkPrmDescs::~AssertionBlkPrmDescs()
{
    // Releases the descriptors in the reverse of the order in which they were added.
    for (int i = NUM_PARAMS - 1; i >= 0; --i) {
        mPrms[i].reset();
    }
}

bool AssertionBlkPrmDescs::isEngineDescriptor(Index index) const noexcept
{
    return index >= 0 && index < NUM_PARAMS && mEngineDescriptor[index];
}

// Goes from the shared descriptors to the block's dynamic information, sized by their count, and
// then to the default values, which are written by descriptor index.
void AssertionBlkPrmDescs::regBlockDialog(AssertionBlock* block)
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

void AssertionBlkPrmDescs::setStaticDialogInfo(AssertionBlock* block)
{
    using BlockUtilities::DialogInfoUtilities;
    vnDialogInfo* dialog = block->getDialogInfo();
    DialogInfoUtilities::setBlockDescription(dialog, msg<Vantric::dialog::VN_DSCPT_ASSERTION>());
    DialogInfoUtilities::setHelpKey(dialog, "ASSERTION");
    DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescs(), getNumPrmDescs());
    DialogInfoUtilities::setPrmDescList(dialog, this);
}

void AssertionBlkPrmDescs::setDynamicDialogInfo(AssertionBlock* block)
{
    // Allocated per block, unlike the descriptor array, which the blocks share through the single
    // instance.
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getNumPrmDescs());
    if (info == nullptr) {
        block->ThrowMemoryAllocationError();
    }
    block->setGrDynamicInfo(info);
}

void AssertionBlkPrmDescs::setDefaultGrPrmValues(AssertionBlock* block)
{
    // Enabled and its compile value both start as "on" and the override as "off", so a new block
    // asserts unless the diagram's mode is 2.
    block->setGrPrmValue(ENABLED, "on");
    block->setGrPrmValue(STOP_WHEN_ASSERTION_FAIL, "on");
    block->setGrParamValue(ASSERTION_FAIL_FCN, "");
    block->setGrPrmValue(SAMPLE_TIME, "-1");
    block->setGrPrmValue(OVERIDE, "off");
    block->setGrPrmValue(ENABLED_COMPILE_VALUE, "on");
}

// ---- the verification-data functions ---------------------------------------------------------------

bool AssertionIsInFixptMode(const AssertionBlock* block, int selector)
{
    if (block == nullptr) {
        return false;
    }
    // A nonzero selector asks for what the last compile stored in the record; zero asks the type
    // table about the input's present type, which needs no record.
    if (selector != 0) {
        return block->getBlkData() != nullptr && block->getBlkData()->fixptProperties != nullptr;
    }
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    return table != nullptr &&
           table->isDataTypeOfCategory(block->getCompInputPortAliasedThruDataType(0), VNTypeSys::DT_CATEGORY_FIXPT);
}

// Replaces the verification data with a copy of the given array, and the caller keeps its own.
// Null or an empty array clears the data instead. The result is null when there is nothing to
// report.
vnsvDiagnosticImpl* setVnvData(AssertionBlock* block, const dxArray_tag* data, int)
{
    if (block == nullptr) {
        return nullptr;
    }
    vnGraph* graph = block->getGraph();
    AssertionBlkData* record = block->getBlkData();
    if (record == nullptr) {
        // The factory's default block keeps no verification data.
        return block->CreateDiagnostic(Vantric::General::InternalError("setVnvData: the block has no record"), "");
    }
    if (data == nullptr || dxIsEmpty(data)) {
        if (record->verificationData == nullptr) {
            // Clearing data that is already absent returns early, so the diagram is not marked as
            // changed for nothing.
            return nullptr;
        }
        dxDestroyArray(record->verificationData);
        record->verificationData = nullptr;
        return vnGraph::setBDDirtyUpdatingBlockMTimes(graph, nullptr, nullptr);
    }
    // The copy is made first, so that a failed copy keeps the data the block had.
    vnsvDiagnosticImpl* result = nullptr;
    dxArray_tag* copy = nullptr;
    try {
        copy = vnu::DxArrayUtil::SafeCreateSharedCopy(data);
    } catch (const fl::except::bad_alloc&) {
        result = vnsvCreateOutOfMemoryDiagnostic();
    }
    if (copy != nullptr) {
        if (record->verificationData != nullptr) {
            dxDestroyArray(record->verificationData);
        }
        // The record owns the copy from here on; the next replacement or the block's destructor
        // destroys it.
        record->verificationData = copy;
    }
    joinInto(result, vnGraph::setBDDirtyUpdatingBlockMTimes(graph, nullptr, nullptr));
    return result;
}

dxArray_tag* getVnvData(const AssertionBlock* block, int)
{
    // Hands out the block's own array, not a copy. The caller must not destroy it, and the pointer
    // is valid only until setVnvData replaces or clears the data or the block is deleted.
    return block == nullptr || block->getBlkData() == nullptr ? nullptr : block->getBlkData()->verificationData;
}

double get_ShadowObject(const AssertionBlock* block, int)
{
    if (block == nullptr || block->getBlkData() == nullptr || block->getBlkData()->shadowBlock == nullptr) {
        // Returned in place of a handle when there is no shadow block, as on a fresh clone before
        // its first parameter check.
        return -1.0;
    }
    return block->getBlkData()->shadowBlock->getHandle();
}

VN_FILE_STATICS();

// DoPostPropagationTasks reads both switches and tests only whether they are above 0. The second
// has no effect on the result modes while this one is 0.
VN_DEFINE_FEATURE(VerifyResultForAssert, "VerifyResultForAssert", "non_virtual_blks/AssertionBlk", "", 0, 1, nullptr);
VN_DEFINE_FEATURE(VerifyResultForAssertInVNRT, "VerifyResultForAssertInVNRT", "non_virtual_blks/AssertionBlk", "", 0,
                  1, nullptr);

namespace {
[[maybe_unused]] const std::string kAdaptorVersion("adaptorVersion");
} // namespace
