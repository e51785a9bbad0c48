/*
 * Creates, copies and destroys subsystem blocks and holds the process-wide state they share: a
 * pointer to the block the factory made last and one table of parameter descriptors. The factory
 * fills the host entries of that table from the context it is given, attaches the table to the new
 * block's dialog, writes the default values and lets the context finish the block between two
 * rounds of type flags. Later operations such as cloning and execution-block creation are handed
 * to the context each block was built with, and answer null or do nothing without one. The
 * destructor releases what the block owns and withdraws it as the default block.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/subsys/SSDataStoreInfo.hpp"
#include "langblocks/subsys/SubsystemBlockFeatures.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlockAuxObject.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/diagramgraph/BdPropertiesHashTable.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <memory>

namespace {

// The block the factory made last; cleared when that block goes.
SubsystemBlock* gDefaultBlock = nullptr;

// The subsystem parameter table: constant-initialised, so it exists before any initialiser runs.
constinit VNPrmDesc* gPrmDescTable[SubsystemBlock::NUM_DIALOG_PARAMS] = {};

// Bits the factory sets on the block base.
constexpr std::uint16_t FACTORY_BLOCK_FLAG = 0x08;
// ORed into the attribute word at creation, so bits that are already set there survive.
constexpr std::uint64_t FACTORY_ATTRIB_BITS = 0x11C39BF7FEULL;
// Set before the context's afterCreation call, so that hook already sees it; the flags in the next
// array are set only afterwards and hold whatever the hook did to them.
constexpr std::uint32_t TYPE_FLAG_BEFORE_HOOK = 0x4000;
constexpr std::uint32_t TYPE_FLAGS_AFTER_HOOK[] = {0x2, 0x10000, 0x40, 0x80};

// The diagram a block belongs to, also when it has already left its graph (through its own graph).
VNRootBD* diagramOf(const VNBlock* block)
{
    // The graph the block sits in wins; its own content graph is asked only when there is none.
    // With neither graph the answer is null.
    if (const vnGraph* g = block->getGraph()) {
        return g->getBlockDiagram();
    }
    const vnGraph* owned = block->getOwnedGraph();
    return owned == nullptr ? nullptr : owned->getBlockDiagram();
}

// Sets the defaults of a new block, in the factory's order.
void setFactoryDefaults(SubsystemBlock& b)
{
    using S = SubsystemBlock;
    // The four helpers differ only in the kind of value they write; choosing the wrong one for an
    // index would store the default as the wrong type.
    auto text = [&b](int i, const char* value) { b.setGrParamValue(i, value); };
    auto choice = [&b](int i, int value) { b.setGrEnumParamValue(i, value); };
    auto onOff = [&b](int i, bool value) { b.setGrBooleanParamValue(i, value); };
    auto hide = [&b](int i) { b.setGrParamVisible(i, false); };

    choice(S::PRM_SHOW_PORT_LABELS, SUBSYS_PORT_LABEL_FROM_PORT_ICON);
    text(S::PRM_TEMPLATE_BLOCK, "");
    text(S::PRM_MEMBER_BLOCKS, "");
    text(S::PRM_HOST_BLOCK_CHOICE, "");
    onOff(S::PRM_TREAT_AS_ATOMIC_UNIT, false);
    onOff(S::PRM_MIN_ALG_LOOP_OCCURRENCES, false);
    onOff(S::PRM_PROP_EXEC_CONTEXT_OUTSIDE_SUBSYSTEM, false);
    choice(S::PRM_XCG_SYSTEM_CODE, 0);
    choice(S::PRM_XCG_FCN_NAME_OPTS, 0);
    text(S::PRM_XCG_FCN_NAME, "");
    choice(S::PRM_XCG_FILE_NAME_OPTS, 0);
    text(S::PRM_XCG_FILE_NAME, "");
    text(S::PRM_DSM_NAMES, "");
    text(S::PRM_DSM_VALUES, "");
    // Relies on the memory-section indices being consecutive: it runs from 23 to 27 and writes
    // five texts. A new parameter index placed inside that range would get this text as well.
    for (int i = S::PRM_HOST_MEMSEC_FUNC_INIT_TERM; i <= S::PRM_HOST_MEMSEC_DATA_PARAMETERS; ++i) {
        text(i, "Inherit from model");
    }
    choice(S::PRM_EXECUTION_MODE, 6); // regular
    text(S::PRM_RESET_IDENTIFIER, "");
    text(S::PRM_SYSTEM_SAMPLE_TIME, "-1");
    choice(S::PRM_SYSTEM_SAMPLE_TIME_TYPE, 2);
    // The sample time and its type keep their defaults but are both hidden and disabled, so giving
    // a block these fields means undoing both states.
    hide(S::PRM_SYSTEM_SAMPLE_TIME);
    b.setGrParamEnabled(S::PRM_SYSTEM_SAMPLE_TIME, false);
    hide(S::PRM_SYSTEM_SAMPLE_TIME_TYPE);
    b.setGrParamEnabled(S::PRM_SYSTEM_SAMPLE_TIME_TYPE, false);
    text(S::PRM_SYSTEM_ENTRY_POINT, "");
    onOff(S::PRM_CHECK_FCN_CALL_INP_INSIDE_CONTEXT_MSG, false);
    onOff(S::PRM_MASK_HIDE_CONTENTS, false);
    text(S::PRM_CDX_CONFIG_FCN, "");
    onOff(S::PRM_FUNCTION_WITH_SEPARATE_DATA, false);
    choice(S::PRM_FUNCTION_INTERFACE_SPEC, 0);
    text(S::PRM_QN_BLOCK_TYPE, "NONE");
    onOff(S::PRM_SIM_VIEWING_DEVICE, false);
    choice(S::PRM_PERMISSIONS, 0);
    text(S::PRM_ERROR_FCN, "");
    choice(S::PRM_DATA_TYPE_OVERRIDE, 0);
    choice(S::PRM_DATA_TYPE_OVERRIDE_APPLIES_TO, 0);
    choice(S::PRM_MIN_MAX_OVERFLOW_LOGGING, 0);
    // Both texts were set empty above; only their visibility changes here.
    hide(S::PRM_MEMBER_BLOCKS);
    hide(S::PRM_TEMPLATE_BLOCK);
    // Goes through the block's own setter and not through the on/off helper, so whatever that
    // setter does besides storing also happens for a new block.
    b.setOpaque(false);
    choice(S::PRM_PERMIT_HIERARCHICAL_RESOLUTION, 0);
    onOff(S::PRM_HOST_REQUEST_EXEC_CONTEXT_INHERIT, false);
    for (int i : {S::PRM_OUTPUT_UPDATE_COMBINED, S::PRM_IS_SINGLE_RATE_SS, S::PRM_PROP_EXEC_CONTEXT_ACROSS_SS_BOUNDARY,
                  S::PRM_PRINT_CHECKSUM_INFO, S::PRM_IS_SUBSYSTEM_VIRTUAL, S::PRM_TREAT_AS_COMPONENT, S::PRM_VARIANT}) {
        onOff(i, false);
    }
    text(S::PRM_VARIANT_CONTROL, "");
    text(S::PRM_OVERRIDE_USING_VARIANT, "");
    for (int i : {S::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, S::PRM_PROPAGATE_VARIANT_CONDITIONS,
                  S::PRM_ALLOW_ZERO_VARIANT_CONTROLS}) {
        onOff(i, false);
    }
    // The one switch in this function that starts on.
    onOff(S::PRM_TREAT_AS_GROUPED_WHEN_PROPAGATING_VARIANT_CONDITIONS, true);
    // A new block is no variant subsystem, so the parameters that matter only to one start hidden;
    // the grouping switch below stays visible.
    for (int i : {S::PRM_VARIANT, S::PRM_VARIANT_CONTROL, S::PRM_OVERRIDE_USING_VARIANT,
                  S::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, S::PRM_PROPAGATE_VARIANT_CONDITIONS,
                  S::PRM_ALLOW_ZERO_VARIANT_CONTROLS}) {
        hide(i);
    }
    b.setGrParamVisible(S::PRM_TREAT_AS_GROUPED_WHEN_PROPAGATING_VARIANT_CONDITIONS, true);
    // The active-variant parameters are only hidden: no default value is written for them here.
    hide(S::PRM_ACTIVE_VARIANT);
    hide(S::PRM_ACTIVE_VARIANT_BLOCK);
}

} // namespace

// ---- the editor's older methods ------------------------------------------------------------------

SubsystemBlock::SubsystemBlockMethod_ToBeDeprecated::~SubsystemBlockMethod_ToBeDeprecated() = default;

// Does nothing while the block has no block context. The helper keeps a plain pointer to its block
// and must not be used after the block is gone.
void SubsystemBlock::SubsystemBlockMethod_ToBeDeprecated::positionPorts()
{
    if (VnBlockContext* context = mBlock->getBlockContext()) {
        context->positionPorts(mBlock);
    }
}

void SubsystemBlock::SubsystemBlockMethod_ToBeDeprecated::invalidate()
{
    if (VnBlockContext* context = mBlock->getBlockContext()) {
        context->invalidate(mBlock);
    }
}

// ---- creation, copying, destruction ----------------------------------------------------------------

SubsystemBlock::SubsystemBlock(InternalBlockTypeEnum type, VnBlockContext* context, SubsystemContext* subsystemContext)
    : VNBlock(type, context), mSubsystemContext(subsystemContext)
{}

// Members missing from the list take their in-class defaults: the decorator list, compiled data
// and auxiliary objects start empty, and so does the library function name. The flag word starts
// at 0, which drops the reusable-library mark and makes the cached For Each subsystem invalid, as
// that cache describes the original's surroundings. The active variant handle goes back to -1. The
// subsystem context is shared with the original, while the partition settings are duplicated
// because each block owns its own.
SubsystemBlock::SubsystemBlock(const SubsystemBlock* other)
    : VNBlock(*other),
      mActiveVariantHandle(-1.0),
      mSpareA(-1),
      mSpareB(0),
      mSpareE(0),
      mEvaluationMarks{0, 0},
      mFcnCallArgSpecs(other->mFcnCallArgSpecs),
      mPendingFunctionPrototype(other->mPendingFunctionPrototype),
      mPendingIsVantricFunction(other->mPendingIsVantricFunction),
      mModelWideEventFcnNames(other->mModelWideEventFcnNames),
      mSubsystemContext(other->mSubsystemContext),
      mFlagWord(0),
      mMaskPrmPartitionSettings(other->mMaskPrmPartitionSettings == nullptr
                                    ? nullptr
                                    : std::make_unique<MaskPrmPartitionSettings>(*other->mMaskPrmPartitionSettings))
{}

// Frees the graphical content graph first and the information record after it. An older default
// block is not reinstated when the current one goes: the default is simply null until the factory
// runs again.
SubsystemBlock::~SubsystemBlock()
{
    // Callers of the default block fall back to their own block's context once it is gone.
    if (gDefaultBlock == this) {
        gDefaultBlock = nullptr;
    }
    mMaskPrmPartitionSettings.reset();

    // The lookup goes through the diagram, so it must also work for a block that has already left
    // its graph; diagramOf covers that case.
    if (BdPropertiesHashTable* table = BdPropertiesHashTable::get(diagramOf(this))) {
        vnGraph* graphical = table->getSSGraphical(this);
        // A graph marked keep-alive is neither destroyed nor taken out of the table. Otherwise
        // both steps belong together, since a table entry left behind would point to a destroyed
        // graph.
        if (graphical != nullptr && (graphical->getFlagByte() & vnGraph::GRAPH_FLAG_KEEP_ALIVE) == 0) {
            vnGraph::destroy(graphical);
            table->removeSSGraphical(this);
        }
    }

    if (SubsystemInfoRecord* record = getSubsystemInfoRecord()) {
        // Detached before it is emptied, so anything that asks the block for its record from here
        // on finds none and not a half-freed one.
        setSubsystemInfoRecord(nullptr);
        for (SubsystemInfoRecord::Entry& entry : record->entries) {
            // These blocks come from the ut allocator and must go back through utFree, not delete.
            utFree(entry.heapBlock);
            entry.heapBlock = nullptr;
        }
        record->entries.clear();
        record->elapsedTimeUsers.clear();
        // Iterates by reference so that the null is written into the record's own slot and not
        // into a copy.
        for (VnAvailSigsVector*& vector : record->availSigs) {
            DestroyAvailSigsVector(vector);
            vector = nullptr;
        }
        delete record->auxObject;
        record->auxObject = nullptr;
        delete record->dataStoreInfo;
        record->dataStoreInfo = nullptr;
        record->configuratorBlockMgrCache.clear();
        delete record;
    }

    for (std::unique_ptr<VNBlockAuxObject>& object : mAuxObjects) {
        object.reset();
    }
}

// Ownership stays with the local smart pointer until the last line, so an early return or an
// exception destroys the unfinished block. The order matters: dialog information first, then
// descriptors, default values, type flags and the context's hook.
VNRootBlock* SubsystemBlock::CreateDefaultBlock(VnBlockContext* context, SubsystemContext* subsystemContext)
{
    static const vnsvString defaultName(u"Subsystem");

    auto block = std::make_unique<SubsystemBlock>(SUBSYSTEM_BLOCK, context, subsystemContext);
    // Recorded before the defaults are set, so getDefaultSubsystemContext already answers the new
    // context during the rest of the set-up. The pointer does not own the block.
    gDefaultBlock = block.get();

    block->setGrName(defaultName.ustring());
    block->setBlockFlag(FACTORY_BLOCK_FLAG, true);
    block->allocEngineRecord();
    block->setDAMethods(std::make_shared<SubsystemBlockMethod_ToBeDeprecated>(block.get()));

    vnDynamicInfo* info = CreateAndInitDynamicInfo(NUM_DIALOG_PARAMS, &SubsystemBlock::DialogCallbackFcn);
    // Failure also costs the previous default: it was replaced above, and the destructor of this
    // block then sets the pointer to null.
    if (info == nullptr) {
        return nullptr; // the half-built block goes with `block`
    }
    block->setGrDynamicInfo(info);
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(
        dialog, vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::SubsysParameterDialogDescr>()));
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "SUBSYSTEM");

    // Overwrites the sixteen host entries for all users of the table. Without a context they keep
    // what an earlier call stored, or null if there was none.
    if (subsystemContext != nullptr) {
        SubsystemContext& c = *subsystemContext;
        gPrmDescTable[PRM_HOST_BLOCK_CHOICE] = c.getPrmDesc1();
        gPrmDescTable[PRM_HOST_MEMSEC_FUNC_INIT_TERM] = c.getPrmDesc23();
        gPrmDescTable[PRM_HOST_MEMSEC_FUNC_EXECUTE] = c.getPrmDesc24();
        gPrmDescTable[PRM_HOST_MEMSEC_DATA_CONSTANTS] = c.getPrmDesc25();
        gPrmDescTable[PRM_HOST_MEMSEC_DATA_INTERNAL] = c.getPrmDesc26();
        gPrmDescTable[PRM_HOST_MEMSEC_DATA_PARAMETERS] = c.getPrmDesc27();
        gPrmDescTable[PRM_HOST_36] = c.getPrmDesc36();
        gPrmDescTable[PRM_HOST_37] = c.getPrmDesc37();
        gPrmDescTable[PRM_HOST_38] = c.getPrmDesc38();
        gPrmDescTable[PRM_HOST_REQUEST_EXEC_CONTEXT_INHERIT] = c.getPrmDesc39();
        gPrmDescTable[PRM_HOST_47] = c.getPrmDesc47();
        gPrmDescTable[PRM_HOST_48] = c.getPrmDesc48();
        gPrmDescTable[PRM_HOST_50] = c.getPrmDesc50();
        gPrmDescTable[PRM_HOST_51] = c.getPrmDesc51();
        gPrmDescTable[PRM_HOST_66] = c.getPrmDesc66();
        gPrmDescTable[PRM_HOST_CONTENT_PREVIEW] = c.getPrmDesc68();
    }

    static const char* const groupNames[] = {"Vantric:dialog:Main", "Vantric:dialog:CodeGeneration"};
    // The host entries have to be in the table by now, because the dialog gets the whole array of
    // 73 here, null entries included.
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, gPrmDescTable, NUM_DIALOG_PARAMS);
    // The count must match the length of the group name array.
    BlockUtilities::DialogInfoUtilities::setArrayGroupNames(dialog, groupNames, 2);

    setFactoryDefaults(*block);

    block->setAttribWord(block->getAttribWord() | FACTORY_ATTRIB_BITS);
    block->setBlockTypeFlag(TYPE_FLAG_BEFORE_HOOK, true);
    if (subsystemContext != nullptr) {
        subsystemContext->afterCreation(block.get());
    }
    // The four bits together make 0x100C2; each is set on its own and leaves the other type flags
    // alone.
    for (std::uint32_t bit : TYPE_FLAGS_AFTER_HOOK) {
        block->setBlockTypeFlag(bit, true);
    }
    // Hands the block to the caller, who must destroy it; the default pointer goes on referring to
    // it until then.
    return block.release();
}

SubsystemBlock* SubsystemBlock::GetDefaultSubsystemBlock() noexcept
{
    return gDefaultBlock;
}

// A default block takes precedence even when it was made without a context: the answer is then
// null, although this block may have one of its own.
SubsystemContext* SubsystemBlock::getDefaultSubsystemContext() const noexcept
{
    return gDefaultBlock != nullptr ? gDefaultBlock->mSubsystemContext : mSubsystemContext;
}

// Returns the shared table itself, so a write through the pointer changes it for the whole
// process.
VNPrmDesc** SubsystemBlock::GetSubsystemPrmDescTable() noexcept
{
    return gPrmDescTable;
}

// Uses the context of the block the event concerns, not the default one. Another kind of block or
// a missing context is ignored, and the answer is null in every case.
vnsvDiagnosticImpl* SubsystemBlock::DialogCallbackFcn(VNBlock* block, int paramIndex)
{
    auto* subsystem = dynamic_cast<SubsystemBlock*>(block);
    if (subsystem != nullptr && subsystem->mSubsystemContext != nullptr) {
        subsystem->mSubsystemContext->dialogCallback(block, paramIndex);
    }
    return nullptr;
}

// ---- operations of the block base ----------------------------------------------------------------

bool SubsystemBlock::unnamed17() const
{
    const vnGraph* graph = get_subsystem_graph();
    // A block without a content graph counts as having the bit clear.
    return graph == nullptr || (graph->getFlagByte() & vnGraph::GRAPH_FLAG_0x80) == 0;
}

VNExecBlock* SubsystemBlock::CreateExecutionBlock()
{
    return mSubsystemContext == nullptr ? nullptr : mSubsystemContext->createExecutionBlock(this);
}

// The context makes the copy; this method only handles failure and the plug-in data. Without a
// context the result is null, and the caller owns any copy returned.
VNBlock* SubsystemBlock::Clone() const
{
    if (mSubsystemContext == nullptr) {
        return nullptr;
    }
    VNBlock* copy = nullptr;
    vnsvDiagnosticImpl* diagnostic = mSubsystemContext->clone(&copy, this, 0);
    if (diagnostic != nullptr) {
        // The context may have handed out a copy along with the diagnostic. It is deleted before
        // the throw, since nobody else would receive it; deleting null is harmless.
        delete copy;
        ThrowException(diagnostic);
    }
    if (copy != nullptr) {
        vnGraph* copyGraph = copy->getOwnedGraph();
        const vnGraph* graph = get_subsystem_graph();
        // Plug-in data is cloned only when both sides have a graph; a copy without one is still
        // returned.
        if (copyGraph != nullptr && graph != nullptr) {
            copyGraph->ClonePluginData(*graph);
        }
    }
    return copy;
}

void SubsystemBlock::XCGCG(void* codeGenerationBlock)
{
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->xcgcg(this, codeGenerationBlock);
    }
}

void SubsystemBlock::EvalDlgPrms(int) {}

// ---- members -------------------------------------------------------------------------------------

void SubsystemBlock::setMaskPrmPartitionSettings(std::unique_ptr<MaskPrmPartitionSettings> settings) noexcept
{
    // The previous settings are destroyed by the assignment, so pointers taken from the getter
    // become invalid; passing null clears them.
    mMaskPrmPartitionSettings = std::move(settings);
}

VNBlockAuxObject* SubsystemBlock::getAuxObject(int i) const noexcept
{
    // Valid indices are 0 to 2. Null means either an index outside that range or an object not yet
    // given.
    return i >= 0 && i < NUM_AUX_OBJECTS ? mAuxObjects[i].get() : nullptr;
}

void SubsystemBlock::setAuxObject(int i, std::unique_ptr<VNBlockAuxObject> object) noexcept
{
    // The caller has given up ownership in either case: with index 3, for example, the object is
    // destroyed when the call ends.
    if (i >= 0 && i < NUM_AUX_OBJECTS) {
        mAuxObjects[i] = std::move(object);
    }
}

std::string SubsystemBlock::paramText(int index) const
{
    // An index without a descriptor has only its stored text to offer. A missing value becomes an
    // empty string, because building a string from null is not allowed, so callers cannot tell
    // unset from empty.
    const char* text = getGrPrmDesc(index) != nullptr ? getGrParamValue(index, false) : getGrParamStoredText(index);
    return text == nullptr ? std::string() : std::string(text);
}

// ---- the source file's statics ---------------------------------------------------------------------

VN_FILE_STATICS();

VN_DEFINE_TESTING_HOOK(TestVantricFunctionCodegen, "Code generation for Vantric Function modeling",
                       "subsys/SubsystemBlock", "Vantric Event Semantics[Client-Server]", 0, nullptr);
VN_DEFINE_FEATURE(SubsysOptIntf, "Subsystem with optimized interface", "subsys/SubsystemBlock",
                  "XCGCG [Subsystem - codegen]", 982383, 1, nullptr);
VN_DEFINE_FEATURE(SSMaskDataStores, "Enables support for DSM name resolution", "subsys/SubsystemBlock",
                  "Vantric Engine [Data Stores]", 546234, 1, nullptr);
VN_DEFINE_FEATURE(ConstSampleTimeCleanup, "ConstantTsCleanup: Disallow constant sample time on conditional subsystems",
                  "subsys/SubsystemBlock", "Vantric Engine [Subsystem - Semantics]", 132410, 1, nullptr);
VN_DEFINE_FEATURE(PropagateConditionsOutOfVSS, "Propagate variant conditions out of variant subsystems",
                  "subsys/SubsystemBlock", "Vantric Subsystems and Models", 1317086, 1, nullptr);
VN_DEFINE_FEATURE(InsertBufferForVBDirectConnection, "Insert hidden buffer for virtual buses with direct connection",
                  "subsys/SubsystemBlock", "Vantric Engine/Subsystems - Nonvirtual", 1277944, 0, nullptr);
VN_DEFINE_FEATURE(AZVCForVSS, "Allow zero active variant controls for variant subsystems", "subsys/SubsystemBlock",
                  "Vantric Variants", 1279136, 0, nullptr);
