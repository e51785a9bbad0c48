/*
 * Implements the block that carries a signal out of a graph: creation and cloning, the dialog
 * check, icon text, virtuality, and the rules for its initial output.
 * CheckPrmsAndCreateDlgPrmCache is the hub: it evaluates the dialog, fills the mDlg cache, hands
 * over or clears the evaluated InitialOutput and sets bits in mFlags. Later queries, such as
 * getPreCompIsInheritingIC and the free functions on the initial condition, read that evaluated
 * value and those bits, so their answers depend on the check having run.
 * computeICParamHandlingState decides which initial-output parameters count for the kind of owning
 * system, and both the check and the utility queries go through it. The two companion blocks and
 * the resolved signal object belong to the block and are released in its destructor.
 */
#include "langblocks/subsys/OutportBlock.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"
#include "langblocks/subsys/PortBlockSharedBodies.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Parameters.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNPreCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/sampletime/RateUtil.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <boost/regex.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

namespace {

using P = OutportBlockPrmDescs;

constexpr int CAPABILITY_SET = 9;
constexpr std::int32_t OUTPORT_RECORD_KIND = 9;
// The engine's flag bits the factory sets on a new block and on its type's flag word.
constexpr std::uint64_t FACTORY_BLOCK_FLAGS = 0x1100030042ULL;
constexpr std::uint32_t FACTORY_TYPE_FLAGS = 0x2 | 0x4000;
// The simulation-status setting under which the evaluated settings are kept.
constexpr int SIM_STATUS_KEEP = 1;
// The settings under which the dialog initial output is handed to the engine, respectively dropped
// when the block has no compiled run-time parameter.
constexpr int SIM_STATUS_HAND_OVER = 2;
constexpr int SIM_STATUS_DROP_UNUSED = 3;
// Source choice: input signal.
constexpr int SOURCE_INPUT_SIGNAL = 1;

using portblocks::PortNumberChangeRecord;

// An empty text counts as blank too, since the search then finds nothing. Other Unicode spaces do
// not count as blank.
bool isBlank(const std::u16string& text)
{
    return text.find_first_not_of(u" \t\r\n") == std::u16string::npos;
}

// With no engine context the answer is false, so steps meant for root ports are skipped rather
// than failing.
bool rootPortOf(const VNBlock* block)
{
    return VnGrClasses::hasVNContext() && VnGrClasses::GetVNContext().isRootLevelPortBlock(block);
}

// Gives null both for a null block and for a block of another type, which lets the flag helpers
// below accept any block.
OutportBlock* asOutport(VNBlock* block)
{
    return dynamic_cast<OutportBlock*>(block);
}

const OutportBlock* asOutport(const VNBlock* block)
{
    return dynamic_cast<const OutportBlock*>(block);
}

void setFlag(VNBlock* block, std::uint16_t bit, bool on)
{
    if (OutportBlock* o = asOutport(block)) {
        // The bit operations promote to int, hence the cast back to 16 bits. With flags 0x3 and
        // bit 0x1, switching off leaves 0x2 and switching on leaves 0x3.
        o->mFlags = static_cast<std::uint16_t>(on ? (o->mFlags | bit) : (o->mFlags & ~bit));
    }
}

// A block that is not an Outport reads as having the bit clear, matching setFlag, which ignores
// such a block.
bool getFlag(const VNBlock* block, std::uint16_t bit)
{
    const OutportBlock* o = asOutport(block);
    return o != nullptr && (o->mFlags & bit) != 0;
}

// The data type ID of an evaluated value: double 0, logical (boolean) 8; -10 for a value that is
// no number.
int dataTypeIdOfValue(const dxArray* value)
{
    if (dxIsLogical(value)) {
        return 8;
    }
    return dxIsNumeric(value) ? 0 : -10;
}

// A numeric array of at least two dimensions whose elements are all finite.
bool isFiniteNumericNDMatrix(const dxArray* value)
{
    if (!dxIsNumeric(value) || dxGetNumberOfDimensions(value) < 2) {
        return false;
    }
    if (dxIsLogical(value)) {
        return true;
    }
    const std::size_t n = dxGetNumberOfElements(value);
    const double* re = dxGetPr(value);
    // The imaginary part is fetched only for a complex array; a null im makes the loop test the
    // real part alone.
    const double* im = dxIsComplex(value) ? dxGetPi(value) : nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        // NaN fails this test as well as infinity, and one bad part of one element rejects the
        // array. An array with no elements passes, because the loop does not run.
        if (!std::isfinite(re[i]) || (im != nullptr && !std::isfinite(im[i]))) {
            return false;
        }
    }
    return true;
}

// Copies the first element (stride bytes) of the buffer into the following count - 1 elements.
void replicateFirstElement(char* buffer, std::size_t stride, std::size_t count)
{
    // The filled prefix doubles on each pass: for a count of 5 it grows 1, 2, 4, 5, the last step
    // being cut to one element. A chunk is no longer than the prefix, so source and target of the
    // memcpy do not overlap. The first element must be written beforehand.
    std::size_t filled = 1;
    while (filled < count) {
        const std::size_t chunk = std::min(filled, count - filled);
        std::memcpy(buffer + filled * stride, buffer, chunk * stride);
        filled += chunk;
    }
}

// The evaluated InitialOutput (R): absent, empty or with elements.
const dxArray* evaluatedIC(const VNBlock* block)
{
    // Null also results after CheckPrmsAndCreateDlgPrmCache has cleared the value, so callers test
    // for null before counting elements.
    return block->getEvaledDlgPrmValue("InitialOutput");
}

} // namespace

// Walks from block to graph to owner to record and yields 0 as soon as one link is missing. Just
// the low two bits are kept, so the result lies in 0 to 3; a stored 6, for instance, gives 2.
int OutportOwnerCompInitialOutputKind(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    const VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    const SubsystemInfoRecord* record = owner == nullptr ? nullptr : owner->getSubsystemInfoRecord();
    return record == nullptr ? 0 : record->compInitialOutputKind & 0x3;
}

// ---- construction ------------------------------------------------------------------------------------

OutportBlock::OutportBlock(VnBlockContext* context, InternalBlockTypeEnum type) : NumberedPortBlock(type, context)
{
    resetDialogCache();
    // resetDialogCache leaves the valid flag true, so it must be cleared after that call: no
    // dialog has been evaluated for this block yet.
    mDlgSettingsValid = false;
}

// The dialog cache is not taken over from the other block; the copy needs its own dialog check.
// Companion blocks are dealt with in Clone, not here.
OutportBlock::OutportBlock(const OutportBlock* other) : NumberedPortBlock(other)
{
    resetDialogCache();
    mDlgSettingsValid = false;
}

OutportBlock::~OutportBlock()
{
    try {
        BlockInvalidateParentSubsystem(this, VN_INVALIDATE_ALWAYS);
        // The companions are the Outport's: detached and destroyed through the engine, or, with no
        // engine to hand them to, deleted here (a block leaves its graph as it goes).
        for (VNBlock*& companion : mIterAssignmentBlocks) {
            // The slot is emptied before the companion is destroyed, so code that runs during the
            // destruction cannot reach the dying block through this one.
            VNBlock* block = std::exchange(companion, nullptr);
            if (block == nullptr) {
                continue;
            }
            if (VnGrClasses::hasVNContext()) {
                VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
                // Detaching by passing a null graph comes first, so that no graph still refers to
                // the block when it is destroyed.
                engine.addAssignmentBlockToGraph(block, nullptr);
                engine.destroyBlock(block);
            } else {
                delete block;
            }
        }
        resetCompOutportBlockSignalInfo();
        dxDestroyArray(mpFuncSignalObject);
        mpFuncSignalObject = nullptr;
    } catch (...) {
        // An exception must not leave a destructor. Ending the program here makes that explicit
        // and covers the engine calls above.
        std::terminate();
    }
}

// Brings the cache to its unset state, with -1 marking a setting that has no value. The valid flag
// starts as true because the check that follows only has to clear it when something could not be
// evaluated.
void OutportBlock::resetDialogCache()
{
    mDlgDims = VnDims();
    mDlgDimsMode.mode = -1;
    mDlgDataTypeId = -1;
    mDlgSymbolicDimsId = -1;
    mDlgUnitId = -1;
    mDlgComplexity = -1;
    mDlgFrameData = -1;
    mDlgSettingsValid = true;
}

VNBlock* OutportBlock::CreateDefaultBlock(VnBlockContext* context)
{
    auto* block = new OutportBlock(context);
    block->setGrName(u"Outport");
    block->setGrNumInputPorts(1, nullptr, 1);
    // The block consumes one signal and has no output of its own; the matching output port sits on
    // the owning subsystem.
    block->setGrNumOutputPorts(0);
    block->setGrInputPortMessageMode(0, 0);
    OutportBlockPrmDescs::getInstance()->regBlockDialog(block);
    // The flags are added to the existing word, so bits set earlier by the base class or the
    // dialog registration survive.
    block->setAttribWord(block->getAttribWord() | FACTORY_BLOCK_FLAGS);
    if (VnGrClasses::hasVNContext()) {
        VnGrClasses::GetVNContext().newBlockHook(block);
    }
    block->setBlockTypeFlag(FACTORY_TYPE_FLAGS, true);
    block->setEngineMember32(0);
    return block;
}

// The copy constructor leaves the companions out, so they are copied here. Sharing them would make
// two destructors destroy the same block.
VNBlock* OutportBlock::Clone() const
{
    auto* clone = new OutportBlock(this);
    for (int i = 0; i < 2; ++i) {
        if (mIterAssignmentBlocks[i] != nullptr) {
            // The engine is fetched only when there is a companion to copy, so a block without
            // companions can be cloned without this step needing a context.
            VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
            VNBlock* copy = engine.copySelectorBlock(mIterAssignmentBlocks[i], true);
            engine.attachAssignmentBlock(copy, clone);
            clone->mIterAssignmentBlocks[i] = copy;
        }
    }
    // The embedded signal object is copied by its own descriptor, and only while the feature that
    // permits it on root ports is on.
    if (VNFEAT_AllowSCOnRootIO->value() == 1) {
        OutportBlockPrmDescs::getInstance()->getSignalObjectPrmDesc()->copyEmbeddedSigObj(
            const_cast<OutportBlock*>(this), clone);
    }
    clone->setCloneByte(static_cast<std::uint8_t>(clone->getCloneByte() | 0x1));
    return clone;
}

// ---- structural queries ------------------------------------------------------------------------------

VNPortBlockInfo OutportBlock::getPortBlockInfo() const
{
    return VNPortBlockInfo{OUTPORT_RECORD_KIND, getPortNumber(), getPortSubIndex()};
}

int OutportBlock::getBlockInterfaceElementType() const
{
    return vn::sysarch::compositePortsFeatIsOn() && getIsComposite() ? 4 : 2;
}

std::u16string OutportBlock::GetBaseName() const
{
    static const std::u16string base = u"Out";
    return base;
}

// Query type 0 reports virtual for each Outport, root or not. For other query types a root Outport
// is non-virtual and one inside a subsystem is virtual.
bool OutportBlock::isVirtual(VNBlkVirtualQueryType query) const
{
    return static_cast<int>(query) == 0 || !IS_ROOT_OUTPORT_BLOCK(this, 0);
}

const VnBlockCapabilities* OutportBlock::getCapabilities() const
{
    // Allocation changes the block, hence the cast in a const method. The result may be null, in
    // which case null is passed on to the caller.
    auto* self = const_cast<OutportBlock*>(this);
    VnBlockCapabilities* capabilities = self->AllocCapabilities(CAPABILITY_SET);
    if (capabilities != nullptr) {
        capabilities->add(11, 1, nullptr);
        if (!getIsComposite()) {
            capabilities->add(12, 1, nullptr);
            capabilities->add(13, 1, nullptr);
        }
    }
    return capabilities;
}

const NumberedPortBlockPrmDescs* OutportBlock::getPrmDescs() const
{
    return OutportBlockPrmDescs::getInstance();
}

void OutportBlock::postSetPortNumber(int)
{
    if (VNFEAT_EnableNumberedPortBlockParamUndo->value() == 1 && VnGrClasses::hasVNContext()) {
        VnGrClasses::GetVNContext().paramUndoHook(this, std::string());
    }
}

// Counts Outport blocks inside the graph, while getNumSubsystemPortsFromBlock reads the output
// ports on the owner. An Outport inside corresponds to an output outside, so the methods that
// follow deal with output ports, not input ports.
int OutportBlock::getNumSubsystemPortsFromGraph(const vnGraph* graph) const
{
    return graph == nullptr ? 0 : graph->getNumOutportBlocks();
}

int OutportBlock::getNumSubsystemPortsFromBlock(VNBlock* subsystem) const
{
    return subsystem == nullptr ? 0 : subsystem->getGrNumOutputPorts();
}

void OutportBlock::setNumSubsystemPorts(VNBlock* subsystem, const vnGraph*, int count) const
{
    if (subsystem != nullptr) {
        subsystem->setGrNumOutputPorts(count);
    }
}

void OutportBlock::deleteSubsystemPorts(VNBlock* subsystem, int first, int count) const
{
    if (subsystem != nullptr) {
        subsystem->removeGrOutputPorts(first, count);
    }
}

// ---- dialog ------------------------------------------------------------------------------------------

const char* OutportBlock::getDialogController() const
{
    return vn::sysarch::compositePortsFeatIsOn() && getIsComposite() ? "Vantric.UIFSource" : nullptr;
}

vnsvDiagnosticImpl* OutportBlock::Open(BlockOpenRec_tag* record)
{
    // A true result means the composite port dialog has taken over, so the standard one is not
    // opened; null reports that there is no diagnostic.
    if (portblocks::openCompositePortDialog(this)) {
        return nullptr;
    }
    return VNBlock::Open(record);
}

void OutportBlock::DialogCallback(int position)
{
    OutportBlockPrmDescs::getInstance()->DialogCallback(this, position);
}

std::string OutportBlock::getBusObjectNameFromDialog() const
{
    return OutportGetBusObjectName(this);
}

// Evaluates the dialog in a fixed order: settings, signal object, initial output, behaviour when
// disabled, then the port number. Errors leave by exception, and the port number is touched last
// so that a failure in the earlier checks leaves the numbering as it was.
void OutportBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    // 1, 2
    resetDialogCache();
    // The data type goes into a local first, because it reaches the cache only under the keep
    // setting. Otherwise mDlgDataTypeId stays at the -1 from the reset.
    int dataType = -1;
    if (vnsvDiagnosticImpl* diagnostic =
            GetOutportBlkDlgPrmSetting(this, &mDlgDims, &mDlgSymbolicDimsId, &mDlgDimsMode, &dataType, &mDlgUnitId,
                                       &mDlgComplexity, &mDlgFrameData, &mDlgSettingsValid)) {
        ThrowException(diagnostic);
    }
    // 3, 4
    const bool keep = QuerySimStatusSetting(SIM_STATUS_KEEP, true);
    // The same condition later guards the reset bit and the clearing of cached attributes, so a
    // run under another status setting does not disturb what was kept.
    if (keep) {
        mDlgDataTypeId = dataType;
    }
    const bool root = rootPortOf(this);
    if (root && VNFEAT_MessageModelRefSupport->value() == 0) {
        setGrInputPortMessageMode(0, 1);
    }
    // 5: a root Outport may resolve its signal to a signal object.
    if (root && VNFEAT_AllowResolveOutportBlockSignal->value() == 1) {
        if (vnsvDiagnosticImpl* diagnostic =
                ResolveSignalObjectsForStates(P::SIGNAL_NAME, P::MUST_RESOLVE_TO_SIGNAL_OBJECT, P::XCG_STORAGE_CLASS,
                                              P::XCG_STORAGE_TYPE_QUALIFIER, &mpFuncSignalObject)) {
            ThrowException(diagnostic);
        }
    }
    // 6: inheriting the initial output needs the simplified initialization.
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const bool simplified = BDConfigSetInfo::getDebugComponentSimplifiedInitMode(diagram);
    // Passing false takes the stored parameter values, not those of an open dialog.
    const ICParamHandlingState state = computeICParamHandlingState(this, false);
    // The error needs four things together: no simplified initialization, no exemption for this
    // diagram, a source setting that counts for this kind of system, and the input signal as that
    // source. An Outport outside a conditionally executed system thus never trips it.
    if (!simplified && !VnGrClasses::GetVNContext().isExemptFromInheritedICCheck(diagram) && state.icSourceInUse &&
        getGrEnumPrmValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE) == SOURCE_INPUT_SIGNAL) {
        ThrowException(CreateDiagnostic(
            Vantric::Engine::OutportCannotInheritICWhenNotUsingConsistentOutportInit(
                getFullPath(false), diagram == nullptr ? std::u16string() : diagram->getDisplayName()),
            ""));
    }
    // 7: the evaluated initial output.
    const dxArray* initialValue = nullptr;
    const void* initialData = nullptr;
    int initialType = 0;
    bool initialComplex = false;
    if (!state.dialogICUsed) {
        // An unused value is removed so that later queries, such as
        // OutportBlockHasInitialCondition, do not see a setting that has no effect here.
        setEvaledDlgPrmValue("InitialOutput", nullptr);
    } else if (const dxArray* value = evaluatedIC(this)) {
        // The marker -10 for a value that is no number is raised to 0, so the type passed on is
        // never negative: a logical gives 8, a struct gives 0.
        initialType = std::max(0, dataTypeIdOfValue(value));
        // Struct values must be picked out first; the numeric test in the next branch would reject
        // them. An empty value passes that branch, since an empty initial output has a meaning of
        // its own in getPreCompIsInheritingIC.
        if (VnGrClasses::GetVNContext().isStructParamValue(value)) {
            VnGrClasses::GetVNContext().checkStructInitialOutput(diagram, this, P::INITIAL_OUTPUT);
        } else if (!dxIsEmpty(value) && (!isFiniteNumericNDMatrix(value) || dataTypeIdOfValue(value) == -10)) {
            ThrowException(CreateDiagnostic(
                Vantric::Parameters::InvParamSetting(getFullPath(false), "InitialOutput"), ""));
        }
        initialValue = value;
        // Logical arrays keep their elements in a different storage type from doubles, so the data
        // pointer has to come from the matching accessor.
        initialData = dxIsLogical(value) ? static_cast<const void*>(dxGetLogicals(value))
                                         : static_cast<const void*>(dxGetPr(value));
        initialComplex = dxIsComplex(value);
        mDlgComplexity = initialComplex ? 1 : -1;
    } else {
        // The dialog value is needed but was not evaluated. Clearing the flag skips the reset bit
        // and the hand-over below, while the port number is still applied.
        mDlgSettingsValid = false;
    }
    // 8, 9: held or reset when disabled.
    const bool reset = state.appliesWhenDisabled && getGrEnumPrmValue(P::OUTPUT_WHEN_DISABLED) == 1;
    if (!state.appliesWhenDisabled) {
        setEvaledDlgPrmValue("OutputWhenDisabled", nullptr);
    }
    if (keep && mDlgSettingsValid) {
        mFlags = static_cast<std::uint16_t>(reset ? (mFlags | FLAG_RESET_WHEN_DISABLED)
                                                  : (mFlags & ~FLAG_RESET_WHEN_DISABLED));
    }
    // 10: the dialog initial output goes to the engine, or is dropped when nothing compiled uses it.
    if (mDlgSettingsValid && initialValue != nullptr && !VNImplicitIOUtil::ConcatOutput(this)) {
        if (!simplified && QuerySimStatusSetting(SIM_STATUS_HAND_OVER, true) && state.dialogICUsed) {
            VnGrClasses::GetVNContext().setDialogInitialOutput(this, initialValue, initialData, initialType,
                                                               initialComplex);
        }
        // Run-time parameters compiled for the block would still need the value, so it is dropped
        // only when there are none. The reset bit goes with it: with no value and no reset,
        // getPreCompIsInheritingIC ends up reporting an inherited initial output unless its
        // variable-size case decides earlier.
        if (QuerySimStatusSetting(SIM_STATUS_DROP_UNUSED, true) && getCompNumRTPs() == 0) {
            setEvaledDlgPrmValue("InitialOutput", nullptr);
            mFlags = static_cast<std::uint16_t>(mFlags & ~FLAG_RESET_WHEN_DISABLED);
        }
    }
    // 11: the port number; a text that does not parse changes nothing.
    vnGraph* graph = getGraph();
    // The old number must be read before the dialog text is applied, because the change record and
    // the refresh below both need it. If the text does not parse, old and new number are equal.
    const int oldNumber = getPortNumber();
    portblocks::applyDialogPortNumber(this, graph, oldNumber, true);
    // 12-14: the change record, released without commit when anything below throws.
    PortNumberChangeRecord record(this, oldNumber, getPortNumber());
    portblocks::refreshForEachOwner(this, graph, oldNumber);
    if (keep) {
        // Attributes cached from an earlier run are replaced by the unset record, and the mask
        // keeps just the two lowest flag bits. For example, flags of 0x7 become 0x3.
        mCachedICAttributes = VNICAttribs::record(VNICAttribs::UNSET);
        mFlags = static_cast<std::uint16_t>(mFlags & 0x3);
    }
    // Must stay the last step: an exception before it destroys the record uncommitted.
    record.commit();
}

// ---- icon --------------------------------------------------------------------------------------------

std::u16string OutportIconLabel(int display, const std::u16string& portText, const std::u16string& name,
                                bool propagated)
{
    std::u16string decorated;
    // Skipping blank names also guarantees that front and back below are called on a text with at
    // least one character.
    if (!isBlank(name)) {
        // A propagated name is shown in angle brackets, adding only those that are missing: "sig"
        // and "<sig" both become "<sig>". A name that is the block's own loses them instead, so
        // "<sig>" is shown as "sig".
        if (propagated) {
            if (name.empty() || name.front() != u'<') {
                decorated.push_back(u'<');
            }
            decorated.append(name);
            if (decorated.back() != u'>') {
                decorated.push_back(u'>');
            }
        } else {
            decorated = name.front() == u'<' ? name.substr(1) : name;
            // The text can be empty by now, as a name of just "<" has lost its only character, so
            // this is tested before back is called.
            if (!decorated.empty() && decorated.back() == u'>') {
                decorated.pop_back();
            }
        }
    }
    // With port text "3" and name "sig", display 1 gives "sig", display 2 gives "3.sig" and other
    // values give "3". A blank name falls back to the port text in both name modes, so the icon
    // does not go unlabelled for want of a name.
    if (display == 1) {
        return isBlank(name) ? portText : decorated;
    }
    if (display == 2) {
        return isBlank(name) ? portText : portText + u"." + decorated;
    }
    return portText;
}

void OutportBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    if (vn::sysarch::compositePortsFeatIsOn() && getIsComposite()) {
        return;
    }
    const int display = OutportIconDisplayOpt(this);
    std::u16string name;
    bool propagated = false;
    // The name is looked up only for the two displays that show it, which spares the engine query
    // for the plain port number.
    if (display == 1 || display == 2) {
        const std::u16string own = GetOutportBlockSignalName(this);
        // The block's own signal name wins when the feature is on, and propagated then stays
        // false, so it is drawn without brackets. Otherwise the engine supplies the name and says
        // whether it was propagated.
        if (VNFEAT_AllowSCOnRootIO->value() != 0 && !own.empty()) {
            name = own;
        } else {
            vnsvString queried;
            if (vnsvDiagnosticImpl* diagnostic =
                    VnGrClasses::GetVNContext().getPortIconSignalName(this, queried, &propagated)) {
                ThrowException(diagnostic);
            }
            name = queried.ustring();
        }
    }
    const std::u16string label = OutportIconLabel(display, getGrParamUValue(P::PORT, false), name, propagated);
    if (VNImplicitIterSSUtil::ShowParentDims(this)) {
        VnGrClasses::GetVNContext().drawLabelWithParentDims(this, window, rect, label);
    } else {
        blk_label_icon(window, rect, label);
    }
}

int OutportIconDisplayOpt(const VNBlock* block)
{
    // The 0 for a null block is neither of the name displays, so OutportIconLabel would show the
    // port text.
    return block == nullptr ? 0 : block->getGrEnumPrmValue(P::ICON_DISPLAY);
}

std::u16string GetOutportBlockSignalName(const VNBlock* block)
{
    const VNPrmDesc* desc = block == nullptr ? nullptr : OutportBlockPrmDescs::getInstance()->getPrmDescAt(P::SIGNAL_NAME);
    return desc == nullptr ? std::u16string() : desc->getValueInStr(const_cast<VNBlock*>(block), P::SIGNAL_NAME);
}

// ---- virtuality --------------------------------------------------------------------------------------

bool OutportBlock::getEnsureOutportIsVirtual() const
{
    // Uses the stored parameter. The overload taking a bool exists so that
    // computeICParamHandlingState can pass in a value that so far is only in the open dialog.
    return getEnsureOutportIsVirtual(getGrParamIntValue(P::ENSURE_OUTPORT_IS_VIRTUAL) == 1);
}

bool OutportBlock::getEnsureOutportIsVirtual(bool parameterOn) const
{
    // The forced flag outranks everything below, including the feature, the parameter and a
    // missing graph.
    if (mEnsureVirtualForced) {
        return true;
    }
    const vnGraph* graph = getGraph();
    if (graph == nullptr) {
        return false;
    }
    // The parameter takes effect only with the feature on, simplified initialization, and a block
    // that is in a conditionally executed system or at the root. In other places a switched-on
    // parameter has no effect.
    return VNFEAT_EnsureOutportIsVirtual->value() > 0 &&
           BDConfigSetInfo::getDebugComponentSimplifiedInitMode(graph->getBlockDiagram()) &&
           (IsCondExecSystem(graph) || rootPortOf(this)) && parameterOn;
}

std::string OutportBlock::getEnsureOutportPromptId() const
{
    const VNPrmDesc* desc = OutportBlockPrmDescs::getInstance()->getPrmDescAt(P::ENSURE_OUTPORT_IS_VIRTUAL);
    return desc == nullptr ? std::string() : ConvertUStringToStdString(desc->getPrompt().getValueText().ustring(), false);
}

bool OutportBlock::getCompEnsureOutportIsVirtual() const
{
    // Adds a case known from the sample rate: an Outport whose input 0 runs at an initialize,
    // reset or terminate event counts as virtual whatever the parameter says.
    return getEnsureOutportIsVirtual() || vnRateUtil::isInitResetTermEvent(BlockSamplingInfo::getBlockRate(this, 0));
}

// ---- initial output ----------------------------------------------------------------------------------

ICParamHandlingState computeICParamHandlingState(int kind, int source, bool forced)
{
    ICParamHandlingState state;
    // Kinds outside 4 to 9 have no use for these parameters, so the default state is returned.
    if (kind < 4 || kind > 9) {
        return state;
    }
    // Kinds 5 and 9 use the initial output but have no setting for the disabled state. Kind 5 with
    // source 0 and not forced gives dialogICUsed and icSourceInUse without appliesWhenDisabled;
    // kind 4 with source 1 gives icSourceInUse alone. Forced virtuality switches off all three.
    state.appliesWhenDisabled = (kind == 4 || kind == 6 || kind == 7 || kind == 8) && source == 0 && !forced;
    state.dialogICUsed = source == 0 && !forced;
    state.icSourceInUse = !forced;
    return state;
}

ICParamHandlingState computeICParamHandlingState(const VNBlock* block, bool fromDescriptors)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    // Without a graph, or in a system that is not conditionally executed, the parameters do not
    // matter and the default state is returned before the kind is asked for.
    if (graph == nullptr || !IsCondExecSystem(graph)) {
        return {};
    }
    const int kind = GetCondExecSystemType(graph);
    if (kind < 4 || kind > 9) {
        return {};
    }
    const OutportBlock* outport = asOutport(block);
    if (!fromDescriptors) {
        return computeICParamHandlingState(kind, block->getGrEnumPrmValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE),
                                           outport != nullptr && outport->getEnsureOutportIsVirtual());
    }
    // What the open dialog holds may not be stored yet: the two values come from their descriptors.
    auto* self = const_cast<VNBlock*>(block);
    const OutportBlockPrmDescs& list = *OutportBlockPrmDescs::getInstance();
    const auto* source = dynamic_cast<const VNEnumPrmDesc<VNBlock, int, VNBlock>*>(
        list.getPrmDescAt(P::SOURCE_OF_INITIAL_OUTPUT_VALUE));
    const auto* ensure =
        dynamic_cast<const VNBooleanPrmDesc<VNBlock, VNBlock>*>(list.getPrmDescAt(P::ENSURE_OUTPORT_IS_VIRTUAL));
    // If the descriptor is not of the expected type the cast gives null, and the stored value is
    // used instead. The same holds for the virtuality switch below.
    const int src = source != nullptr ? source->getBlockEnumValue(self, 0)
                                      : block->getGrEnumPrmValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE);
    const bool ensureOn =
        ensure != nullptr ? ensure->getBlockBooleanValue(self) : block->getGrParamIntValue(P::ENSURE_OUTPORT_IS_VIRTUAL) == 1;
    return computeICParamHandlingState(kind, src, outport != nullptr && outport->getEnsureOutportIsVirtual(ensureOn));
}

bool OutportBlock::getPreCompIsInheritingIC() const
{
    const vnGraph* graph = getGraph();
    const VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    const bool varSize = getGrNumInputPorts() > 0 && getCompInputPortIsVarSize(0);
    // The special case needs an owner, a variable-size input and owner kind 2. The input count is
    // checked before input 0 is asked about.
    const bool special = owner != nullptr && varSize && OutportOwnerCompInitialOutputKind(this) == 2;
    // An input signal as source settles the question before the evaluated value or the flags are
    // looked at.
    if (getGrEnumPrmValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE) == SOURCE_INPUT_SIGNAL) {
        return true;
    }
    const bool resetBit = (mFlags & FLAG_RESET_WHEN_DISABLED) != 0;
    if (special) {
        // Groups as (no bracket text or reset bit) ? virtuality : true. A literal [] with the
        // output held therefore inherits, while in the other cases only forced or requested
        // virtuality does.
        return !OutportBlockHasEmptyBracketDialogIC(this) || resetBit ? getEnsureOutportIsVirtual() : true;
    }
    if (getEnsureOutportIsVirtual()) {
        return true;
    }
    const dxArray* value = evaluatedIC(this);
    // A value with elements is the block's own initial output, so nothing is inherited. An absent
    // or empty value inherits only if the block holds its output when disabled.
    if (value != nullptr && dxGetNumberOfElements(value) > 0) {
        return false;
    }
    return !resetBit;
}

// Root ports are excluded, and the owner must be a non-virtual subsystem; an Outport with no owner
// gives false.
bool OutportBlock::IsNonVirtualSubsysOutputWithIC(const VNBlock* block)
{
    if (block == nullptr || block->getBlockType() != OUTPORT_BLOCK || IS_ROOT_OUTPORT_BLOCK(block, 0)) {
        return false;
    }
    const vnGraph* graph = block->getGraph();
    const VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    return owner != nullptr && !owner->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL) && OutportBlockHasInitialCondition(block);
}

bool OutportTextIsEmptyBracketPair(const std::u16string& text)
{
    // The pattern is compiled once, on first use. regex_match must cover the whole text, so " [ ]
    // " matches while "[0]" and "[] + 1" do not.
    static const boost::regex pattern("\\s*\\[\\s*\\]\\s*", boost::regex::perl);
    return boost::regex_match(ConvertUStringToStdString(text, false), pattern);
}

bool OutportBlockHasEmptyBracketDialogIC(const VNBlock* block)
{
    // Works on the text as typed, not on the evaluated value. An expression such as zeros(0,1)
    // also evaluates to empty but is not a bracket pair, so the two can be told apart.
    const char* text = block == nullptr ? nullptr : block->getGrParamStoredText(P::INITIAL_OUTPUT);
    if (text == nullptr) {
        return false;
    }
    static const boost::regex pattern("\\s*\\[\\s*\\]\\s*", boost::regex::perl);
    return boost::regex_match(text, pattern);
}

bool IsOutportBlockResetWhenDisabled(const VNBlock* block)
{
    return getFlag(block, OutportBlock::FLAG_RESET_WHEN_DISABLED);
}

void OutportGetICParamHandlingState(const VNBlock* block, bool* appliesWhenDisabled, bool* dialogICUsed)
{
    // Either output pointer may be null when the caller wants just one of the answers.
    const ICParamHandlingState state = computeICParamHandlingState(block, false);
    if (appliesWhenDisabled != nullptr) {
        *appliesWhenDisabled = state.appliesWhenDisabled;
    }
    if (dialogICUsed != nullptr) {
        *dialogICUsed = state.dialogICUsed;
    }
}

const VNICAttribs* OutportBlockUtil::GetCachedICAttributes(const VNBlock* block)
{
    const OutportBlock* o = asOutport(block);
    return o == nullptr ? nullptr : o->mCachedICAttributes;
}
// The block stores only the pointer and its destructor does not release the record, so the record
// must outlive its use here. The next dialog check under the keep setting replaces it with the
// unset record.
void OutportBlockUtil::SetCachedICAttributes(VNBlock* block, const VNICAttribs* attribs)
{
    if (OutportBlock* o = asOutport(block)) {
        o->mCachedICAttributes = attribs;
    }
}
bool OutportBlockUtil::GetHasICBeforeSignalObject(const VNBlock* b) { return getFlag(b, OutportBlock::FLAG_IC_BEFORE_SIGNAL_OBJECT); }
void OutportBlockUtil::SetHasICBeforeSignalObject(VNBlock* b, bool on) { setFlag(b, OutportBlock::FLAG_IC_BEFORE_SIGNAL_OBJECT, on); }
bool OutportBlockUtil::GetHasPartialVirtSemantics(const VNBlock* b) { return getFlag(b, OutportBlock::FLAG_PARTIAL_VIRT_SEMANTICS); }
void OutportBlockUtil::SetHasPartialVirtSemantics(VNBlock* b, bool on) { setFlag(b, OutportBlock::FLAG_PARTIAL_VIRT_SEMANTICS, on); }
bool OutportBlockUtil::GetNeedEmptyICCheck(const VNBlock* b) { return getFlag(b, OutportBlock::FLAG_NEED_EMPTY_IC_CHECK); }
void OutportBlockUtil::SetNeedEmptyICCheck(VNBlock* b, bool on) { setFlag(b, OutportBlock::FLAG_NEED_EMPTY_IC_CHECK, on); }
bool OutportBlockUtil::GetICBeingInherited(const VNBlock* b) { return getFlag(b, OutportBlock::FLAG_IC_BEING_INHERITED); }
void OutportBlockUtil::SetICBeingInherited(VNBlock* b, bool on) { setFlag(b, OutportBlock::FLAG_IC_BEING_INHERITED, on); }

int OutportBlockUtil::GetDlgInitOutputSrc(const VNBlock* block)
{
    // The 0 for a null block is the same value that computeICParamHandlingState takes as the
    // dialog being the source.
    return block == nullptr ? 0 : block->getGrEnumPrmValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE);
}

vnsvDiagnosticImpl* OutportBlockUtil::SetDlgInitOutputSrc(VNBlock* block, int source)
{
    // Turns an exception from the parameter setter into a returned diagnostic; null means success.
    // Only IException is converted, others pass through. The block must not be null.
    try {
        block->setGrEnumParamValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE, source);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, false);
    }
    return nullptr;
}

bool OutportBlockUtil::GetDlgInitOutputSrcInUse(const VNBlock* block)
{
    return computeICParamHandlingState(block, false).icSourceInUse;
}

bool OutportBlockUtil::HasScalarInitialCondition(const VNBlock* block)
{
    return OutportBlockHasScalarInitialCondition(block);
}

void OutportBlockUtil::ThrowErrorOnEmptyDialogIC(VNBlock* block)
{
    OutportThrowErrorOnEmptyDialogIC(block);
}

// ---- region copies -------------------------------------------------------------------------------------

void OutportBlock::CopyRegionForOutportWithSameDataType(char* dst, bool dstComplex, int width, int elementSize,
                                                        const void* imagFill, const char* src, bool srcComplex,
                                                        int srcWidth, bool useSrcWidth)
{
    // Null buffers or non-positive sizes make the call do nothing, which also keeps the later
    // conversions to size_t free of negative numbers.
    if (dst == nullptr || src == nullptr || width <= 0 || elementSize <= 0 || srcWidth <= 0) {
        return;
    }
    // Complex data is interleaved, real part then imaginary part, each elementSize bytes. With
    // 8-byte parts a complex element therefore takes 16 bytes and a real one 8.
    const std::size_t e = static_cast<std::size_t>(elementSize);
    const std::size_t dstStride = e * (dstComplex ? 2 : 1);
    const std::size_t srcStride = srcWidth == 1 ? 0 : e * (srcComplex ? 2 : 1);
    // Never more elements than either side holds; a one-element source fills every element.
    const int n = srcWidth == 1 ? width : std::min(width, srcWidth);
    (void)useSrcWidth;
    // With equal complexity the layouts match and one block copy is enough. If the width is 4 and
    // the source holds 3, three elements are copied and the fourth is left untouched. A
    // one-element source must not come here, as the copy would read past its end.
    if (srcComplex == dstComplex && srcWidth != 1) {
        std::memcpy(dst, src, dstStride * static_cast<std::size_t>(n));
        return;
    }
    if (srcWidth == 1) {
        // One element fills every destination element: write the first, then double the filled
        // prefix (a few block copies instead of one small copy per element).
        std::memcpy(dst, src, e);
        // A complex destination needs its imaginary part written too: from the source, from
        // imagFill, or as zero bytes. This has to happen before replication, which copies the real
        // and imaginary parts together.
        if (dstComplex) {
            if (srcComplex) {
                std::memcpy(dst + e, src + e, e);
            } else if (imagFill != nullptr) {
                std::memcpy(dst + e, imagFill, e);
            } else {
                std::memset(dst + e, 0, e);
            }
        }
        replicateFirstElement(dst, dstStride, static_cast<std::size_t>(n));
        return;
    }
    // Reached only when the complexities differ and the source has several elements. From real to
    // complex with 8-byte parts, the destination advances 16 bytes and the source 8; from complex
    // to real it is the reverse, and only the real parts are taken.
    for (int i = 0; i < n; ++i) {
        std::memcpy(dst, src, e);
        if (dstComplex) {
            if (srcComplex) {
                std::memcpy(dst + e, src + e, e);
            } else if (imagFill != nullptr) {
                std::memcpy(dst + e, imagFill, e);
            } else {
                std::memset(dst + e, 0, e);
            }
        }
        dst += dstStride;
        src += srcStride;
    }
}

// ---- typed setters ---------------------------------------------------------------------------------------

void OutportBlock::setMinParam(const std::u16string& v) { setGrParamValue(P::OUT_MIN, v); }
void OutportBlock::setMaxParam(const std::u16string& v) { setGrParamValue(P::OUT_MAX, v); }
void OutportBlock::setDataTypeParam(const std::u16string& v) { setGrParamValue(P::OUT_DATA_TYPE_STR, v); }
void OutportBlock::setDimensionsParam(const std::u16string& v) { setGrParamValue(P::PORT_DIMENSIONS, v); }
void OutportBlock::setDimensionsModeParam(const std::u16string& v) { setGrParamValue(P::VAR_SIZE_SIG, v); }
void OutportBlock::setSamplingModeParam(const std::u16string& v) { setGrParamValue(P::SAMPLING_MODE, v); }
void OutportBlock::setUnitsParam(const std::u16string& v) { setGrParamValue(P::UNIT, v); }
void OutportBlock::setSampleTimeParam(const std::u16string& v) { setGrParamValue(P::SAMPLE_TIME, v); }
// The signal type is an enumeration, so it goes through the integer setter, while the setters
// above pass on text that still has to be evaluated.
void OutportBlock::setSignalTypeParam(int complexity) { setGrEnumParamValue(P::SIGNAL_TYPE, complexity); }

// Copies parameter by parameter into an existing block, unlike Clone, which creates one.
// Companions and flags are not copied. An exception from a setter leaves the parameters before it
// already changed.
void CloneOutportBlockParameters(VNBlock* destination, VNBlock* source)
{
    if (destination == nullptr || source == nullptr) {
        return;
    }
    for (int i = 0; i < P::NUM_PARAMS; ++i) {
        destination->setGrParamValue(i, source->getGrParamUValue(i, false));
    }
    if (VNFEAT_AllowSCOnRootIO->value() == 1) {
        OutportBlockPrmDescs::getInstance()->getSignalObjectPrmDesc()->copyEmbeddedSigObj(source, destination);
    }
}

// Absent and empty both count as no value, so this reflects the state after the dialog check,
// which may have cleared the value.
bool OutportBlockHasNonEmptyDialogIC(const VNBlock* block)
{
    const dxArray* value = block == nullptr ? nullptr : evaluatedIC(block);
    return value != nullptr && dxGetNumberOfElements(value) > 0;
}

bool OutportBlockHasScalarInitialCondition(const VNBlock* block)
{
    const dxArray* value = block == nullptr ? nullptr : evaluatedIC(block);
    return value != nullptr && dxGetNumberOfElements(value) == 1;
}

bool OutportBlockHasInitialCondition(const VNBlock* block)
{
    const dxArray* value = block == nullptr ? nullptr : evaluatedIC(block);
    if (value == nullptr) {
        return false;
    }
    // An empty value still counts as an initial condition when input 0 has a variable size; for a
    // fixed-size input it does not. An absent value was ruled out above.
    return dxGetNumberOfElements(value) > 0 || (block->getGrNumInputPorts() > 0 && block->getCompInputPortIsVarSize(0));
}

void OutportThrowErrorOnEmptyDialogIC(VNBlock* block)
{
    // An absent value is reported in the same way as an empty one, so this belongs after the
    // dialog has been evaluated.
    if (block != nullptr && !OutportBlockHasNonEmptyDialogIC(block)) {
        block->CreateDiagnosticAndThrow(Vantric::Engine::OutportEmptyDialogIC(block->getFullPath(false)), "");
    }
}

// Answers from the feature and the parameter alone and does not look at mpFuncSignalObject, so it
// can be asked before the dialog check has resolved the signal.
bool isOutportBlockSignalObjectResolved(const VNBlock* block)
{
    return block != nullptr && VNFEAT_AllowResolveOutportBlockSignal->value() == 1 &&
           block->getGrParamIntValue(P::MUST_RESOLVE_TO_SIGNAL_OBJECT) == 1;
}

vnsvDiagnosticImpl* SetOutportBlockSignalName(VNBlock* block, const std::u16string& name)
{
    const auto* desc = block == nullptr ? nullptr
                                        : dynamic_cast<const VNStringPrmDesc*>(
                                              OutportBlockPrmDescs::getInstance()->getPrmDescAt(P::SIGNAL_NAME));
    // Null comes back both when the descriptor reports no problem and when there was no block or
    // no text descriptor to set, in which case nothing is changed.
    return desc == nullptr ? nullptr : desc->setUStringValue(block, P::SIGNAL_NAME, name, false);
}

// The array stays the property of the block, whose destructor destroys it, so callers must neither
// destroy it nor keep it longer than the block.
dxArray_tag* GetOutportBlockFuncSignalObject(const VNBlock* block)
{
    const OutportBlock* o = asOutport(block);
    return o == nullptr ? nullptr : o->mpFuncSignalObject;
}

VN_FILE_STATICS();
