/*
 * Gives the model block its life cycle: creation, cloning, compile-time set-up and release of what
 * it owns. CreateDefaultBlock makes a fresh block and Clone a copy without a compile target;
 * createCompTgt then builds the target with its companions and enters the block in the compiled
 * diagram's model-block list, which SetCompiledModelBlockIndices walks to number the blocks.
 * destroyCompiledInformation drops the companions but leaves the list entry, which the destructor
 * removes because the list holds plain pointers. Two small helper classes keep a model's time
 * stamp and what one parameter evaluation learned. Much of the rest forwards to the engine context
 * or the compile target.
 */
#include "langblocks/mdlref/ModelRefBlock.hpp"

#include "langblocks/mdlref/ExpFcnMdlSampleHitChecker.hpp"
#include "langblocks/mdlref/MdlRefSampleTimeConstraint.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ParamArgMap.hpp"
#include "langblocks/mdlref/PreEvalCompTgt.hpp"
#include "langblocks/mdlref/VnBlockPortBasedColorInfo.hpp"
#include "langblocks/mdlref/modelref_signals.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnMdlRefSampleTimePropagator.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/mdlref_hier/MdlRefTestingPrinters.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/PreserveBlockDiagramDirtyFlag.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/CSimpleAllAllocListsGuard.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <string>

namespace {

// Option bits the block platform gives model blocks: set in the block's attribute word (bit 0x10000
// cleared), on the graphical flag word, and on the block's second flag byte.
constexpr std::uint64_t FACTORY_ATTRIB_BITS = 0x1839ab7ffULL;
// This bit is not part of FACTORY_ATTRIB_BITS, so setting and clearing do not compete: it goes
// only if the new block's word already carried it.
constexpr std::uint64_t FACTORY_ATTRIB_CLEARED = 0x10000ULL;
// Together 0x4062; the bits are added to the flag word, so flags set by the base constructors
// stay.
constexpr std::uint32_t FACTORY_GR_FLAGS = 0x2U | 0x20U | 0x40U | 0x4000U;
constexpr std::uint8_t FACTORY_SECOND_FLAG_BITS = 0x8U;

// An operation whose model-block behaviour is not part of this library yet: the internal-error
// diagnostic names it.
[[noreturn]] void notAvailable(const ModelRefBlock* block, const char* operation)
{
    // The function is declared [[noreturn]], so this call has to leave by an exception; coming
    // back from it would be undefined behaviour.
    block->CreateDiagnosticAndThrow(
        Vantric::General::InternalError(std::string("ModelRefBlock::") + operation + " is not available"), "");
}

// A block may be destroyed after the diagram it was compiled in (the editor keeps removed blocks
// for undo): only a diagram that is still open is asked for its compiled data.
void removeFromModelBlockList(const VNRootBD* diagram, const VNBlock* block) noexcept
{
    // The search compares addresses and does not look into `diagram`, which may point to a diagram
    // that is already gone. The pointer is dereferenced only after it was found among the open
    // ones.
    bool open = false;
    for (const VNRootBD* d = vnBlockDiagramSet::first(); d != nullptr && !open; d = vnBlockDiagramSet::next(d)) {
        open = d == diagram;
    }
    VNCompBD* compiled = open ? diagram->getCompBD() : nullptr;
    if (compiled == nullptr) {
        return;
    }
    std::vector<VNBlock*>& list = compiled->getModelBlockList();
    // Takes out every entry for the block and keeps the others in order, which matters because
    // compiled indices are given in list order.
    list.erase(std::remove(list.begin(), list.end(), block), list.end());
}

} // namespace

VN_DEFINE_FEATURE(OverrideSettingsForVariantMdlNoError,
                  "Allow to override SigLogSelector settings within modelref variants", "mdlref/ModelRefBlock",
                  "Vantric Engine [Data Logging and Loading]", 1015616, 1, nullptr);
VN_DEFINE_FEATURE(ProtectedModelRapidAccel, "Support Rapid Accel simulation for protected models",
                  "mdlref/ModelRefBlock", "Vantric Engine [Model Reference]", 1099521, 1, nullptr);
VN_DEFINE_FEATURE(NoEmptyMdlrefInitializeFnc, "If the Initialize function is empty, I will not be written",
                  "mdlref/ModelRefBlock", "Vantric Engine [Model Reference]", 1369003, 1, nullptr);

const std::string mdlref::ModelHierarchyChecksID = "ModelHierarchyChecksID";

bool ReportErrorIfModelNotFound(mdlref::ModelRefEvalType type) noexcept
{
    return type == mdlref::EvalForRefresh || type == mdlref::EvalForRefreshNoReconnect || type == mdlref::EvalStrict;
}

// ---- ModelMaskTimeStamp --------------------------------------------------------------------------

ModelMaskTimeStamp::ModelMaskTimeStamp(const vnsvString& modelName)
    : mTime(vnsFileNameUtils::GetLastModifiedTime(mdlref::askDispatcherForModelFileInformation(modelName).modelFile))
{
}

// A null diagram leaves the stamp as the default constructor makes it. Comparison looks at the
// time alone, not at the valid mark.
ModelMaskTimeStamp::ModelMaskTimeStamp(const VNRootBD* diagram)
{
    if (diagram != nullptr) {
        mTime.time = diagram->getMaskTimeStamp();
        mTime.valid = true;
    }
}

// ---- ModelRefBlockCachedEvalPrm ------------------------------------------------------------------

ModelRefBlockCachedEvalPrm::ModelRefBlockCachedEvalPrm(ModelRefBlock* block)
    : mBlock(block), mDefaultName(mdlref::isModelRefDefaultModelName(std::u16string_view(mdlref::GetModelRefName(block))))
{
    const bool variant = block != nullptr && block->getGrParamIntValue(mdlref::prm::Variant) != 0;
    // The guard object is made in both cases, with a null diagram when Variant is off, so that the
    // destructor can call disable() without a test.
    mPreserveDirty = std::make_unique<PreserveBlockDiagramDirtyFlag>(variant ? VNRootBlockPlatformInfo::getGrBlockDiagram(block) : nullptr);
    mPreserveDirty->enable();
}

// Ends what the constructor enabled. The length of the protection is therefore the life of this
// cache, which the block holds until setCachedEvalPrm replaces or clears it.
ModelRefBlockCachedEvalPrm::~ModelRefBlockCachedEvalPrm()
{
    mPreserveDirty->disable();
}

// Both values come from one answer of the dispatcher, so they describe the same file. Until this
// has run, isProtected() answers false and the model file is a default-constructed string.
void ModelRefBlockCachedEvalPrm::cacheDispatcherInformation()
{
    mdlref::ModelFileInformation info = mdlref::askDispatcherForModelFileInformation(mBlock);
    mIsProtected = info.isProtected;
    mModelFile = info.modelFile;
}

// mDefaultName was read when the cache was constructed, so the answer rests on the name the block
// had at the start of the evaluation, even if a new name has been stored since.
bool ModelRefBlockCachedEvalPrm::refreshingInLibraryWithDefaultName(const VNRootBD* root,
                                                                     mdlref::ModelRefEvalType type) const
{
    return (type == mdlref::EvalForRefresh || type == mdlref::EvalForRefreshNoReconnect) && root != nullptr &&
           root->isLibrary() && mDefaultName;
}

// ---- ModelRefBlockMethod_ToBeDeprecated ----------------------------------------------------------

ModelRefBlockMethod_ToBeDeprecated::~ModelRefBlockMethod_ToBeDeprecated() = default;


// ---- factory, construction, copy, destruction ----------------------------------------------------

VNBlock* ModelRefBlock::CreateDefaultBlock(VnBlockContext* context)
{
    static const vnsvString defaultName(u"Model Reference");

    // The smart pointer owns the block until the end, so the early return for a failed dialog
    // registration destroys it through the normal destructor.
    std::unique_ptr<ModelRefBlock> block(new ModelRefBlock(context));
    block->setGrName(defaultName.ustring());
    block->setAttribWord((block->getAttribWord() | FACTORY_ATTRIB_BITS) & ~FACTORY_ATTRIB_CLEARED);
    block->setGrFlagWord(block->getGrFlagWord() | FACTORY_GR_FLAGS);
    block->setSecondFlagByte(static_cast<std::uint8_t>(block->getSecondFlagByte() | FACTORY_SECOND_FLAG_BITS));

    // Without its dialog the block is no block: it goes before anything else is given to it.
    if (!ModelRefBlockPrmDescs::getInstance().regBlockDialog(block.get())) {
        return nullptr;
    }
    // The methods object keeps a plain pointer back to the block and does not own it, so it must
    // not be used once the block is gone.
    block->setDAMethods(std::make_shared<ModelRefBlockMethod_ToBeDeprecated>(block.get()));
    return block.release();
}

// The argument map is made at once because getParamArgMap() dereferences it without a test. The
// other owned companions start as null and are made when they are needed.
ModelRefBlock::ModelRefBlock(VnBlockContext* context)
    : PortGroupedBlock(MODELREFERENCE_BLOCK, context), mParamArgMap(std::make_unique<mdlref::ParamArgMap>())
{
}

// Members not named here take their initial values from the class. The copy thus has no compile
// target, no signal lists and a null mListedInDiagram, so destroying it neither frees what the
// source owns nor touches a model-block list. Its compiled index starts at 0, where a new block
// has -1.
ModelRefBlock::ModelRefBlock(const ModelRefBlock* other)
    : PortGroupedBlock(*other),
      mMdlEventPortInfo(other->mMdlEventPortInfo),
      mCompiledModelBlockIndex(0),
      mParamArgMap(std::make_unique<mdlref::ParamArgMap>(*other->mParamArgMap))
{
    // The port groups are rebuilt for the copy; only the counters and the flag carry over.
    mInputPortGroupIdx.clear();
    mOutputPortGroupIdx.clear();
    mInputPortLatched.clear();
    mFcnCallPortGroups.clear();
    mDataPortGroup = DataPortGroup();
    mPortGroupsRequireSameRate.clear();
}

ModelRefBlock::~ModelRefBlock()
{
    // Run-time parameters are registered with the block context, which releases them itself.
    // Readers of the compiled model-block list dereference every entry, so the block leaves it even
    // when its compile target is gone already.
    if (mListedInDiagram != nullptr) {
        removeFromModelBlockList(mListedInDiagram, this);
    }
    // The lists are held as plain pointers, which member destruction would not delete.
    DestroyAllAvailSigsVectors(this);
    mVariants.clear();
    // The owned members go in reverse order of declaration; these two are held by plain pointers.
    setReturnedParameterArgumentValue(nullptr);
    // Setting null releases the stored target with the deleter that came with it.
    setPreEvalCompTgt(nullptr, nullptr);
}

// Builds the copy step by step under a smart pointer, so each early return and each exception
// destroys the half-made block with whatever it has received so far. The caller owns the result
// and has to expect null.
VNBlock* ModelRefBlock::Clone() const
{
    std::unique_ptr<ModelRefBlock> copy(new ModelRefBlock(this));
    // Made anew because the colour information is tied to its block; the source's colours are
    // taken over below, when both have them.
    copy->mPortColorInfo = std::make_unique<VnBlockPortBasedColorInfo>(copy.get());

    CSimpleAllAllocListsGuard guard(0, nullptr);
    try {
        // A cached interface on the source decides how much is copied. Without one, the mismatch
        // flags, logging settings, signal lists and variants are not carried over, and the copy
        // gets a fresh interface object, so a finished clone has one in either case.
        if (mGrIntrfInfo != nullptr) {
            copy->mGrIntrfInfo = std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(*mGrIntrfInfo, copy.get());
            if (mPortColorInfo != nullptr) {
                copy->mPortColorInfo->resetSampleTimeColors(*mPortColorInfo);
            }
            // Carries the two mismatch flags over to the copy; DoPostInteractiveCopyToGraphFcn
            // reads them again later to bring the parent in line.
            for (const mdlref::ModelRefDiagnosticsType type : {mdlref::IOMismatch, mdlref::VersionMismatch}) {
                mdlref::SetBlockMismatch(copy.get(), type, mdlref::GetBlockMismatch(this, type));
            }
            CacheClonedLoggingSettings(this, copy.get());
            // Copies lists 0 and 1 of the six; slots 2 to 5 of the copy stay null.
            for (int i = 0; i < 2; ++i) {
                copy->mAvailSigs[static_cast<std::size_t>(i)] = CopyQBIVector(mAvailSigs[static_cast<std::size_t>(i)], false);
                if (copy->mAvailSigs[static_cast<std::size_t>(i)] == nullptr) {
                    return nullptr; // the copy goes with its lists
                }
            }
            // The call needs this output, but nothing here reads it.
            bool variantsChanged = false;
            vnsvDiagnosticImpl* refused = copy->mVariants.setFromDxArray(copy.get(), mVariants.getDxArray(),
                                                                         variantsChanged);
            // Variants that are refused do not stop the cloning: the diagnostic is dropped and the
            // active variant's name is still copied.
            VNBlock::DiscardDiagnostic(refused);
            copy->mActiveVariantName = mActiveVariantName;
        } else {
            copy->mGrIntrfInfo = std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(copy.get());
        }
        // The map entries are shared pointers, so source and copy refer to the same constraint
        // objects; changing one through either block shows in both.
        copy->mSampleTimeConstraints.insert(mSampleTimeConstraints.begin(), mSampleTimeConstraints.end());
    } catch (const fl::except::IException& e) {
        // The caller learns of this failure through the null result alone, as the diagnostic is
        // released here. Exceptions of other kinds mark the guard and travel on.
        vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnosticFromIException(e, true);
        VNBlock::DiscardDiagnostic(diagnostic);
        return nullptr;
    } catch (...) {
        guard.mark();
        throw;
    }
    // With this name emptied, isNormalModelCopy() answers false for the copy until a new name is
    // given.
    mdlref::SetModelRefNormalModeModelName(copy.get(), std::u16string());
    return copy.release();
}

// ---- virtual operations --------------------------------------------------------------------------

bool ModelRefBlock::getGrCanBePlacedWithinIRTSystem() const
{
    return false;
}

void ModelRefBlock::DestroyDataForExecution()
{
    // Drops the run's data and keeps the target itself, so the compiled information outlives the
    // execution.
    if (mCompTgt != nullptr) {
        mCompTgt->destroyDataForExecution();
    }
}

VNExecBlock* ModelRefBlock::CreateExecutionBlock()
{
    // The execution block receives the compile target as a plain pointer; ownership stays here,
    // and the pointer is null when no target has been made.
    return VnGrClasses::GetVNContext().createModelRefExecutionBlock(this, mCompTgt.get());
}

void ModelRefBlock::DoPostInteractiveCopyToGraphFcn()
{
    // Each flag is written back with the value it already has. The point is the parent's flag,
    // which has to reflect the block that has just arrived in its graph.
    for (const mdlref::ModelRefDiagnosticsType type : {mdlref::IOMismatch, mdlref::VersionMismatch}) {
        mdlref::UpdateBlockAndParentMismatchFlags(this, mdlref::GetBlockMismatch(this, type), type);
    }
}

void ModelRefBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    VnGrClasses::GetVNContext().drawModelRefBlock(this, rect, window);
}

vnsvDiagnosticImpl* ModelRefBlock::DeleteCallbackExternal()
{
    // Flags that are set are cleared while the block still exists, so that its parent does not go
    // on showing a mismatch for a deleted block.
    for (const mdlref::ModelRefDiagnosticsType type : {mdlref::IOMismatch, mdlref::VersionMismatch}) {
        if (mdlref::GetBlockMismatch(this, type)) {
            mdlref::UpdateBlockAndParentMismatchFlags(this, false, type);
        }
    }
    // A problem with closing the logging dialog must not hold up the deletion, so its diagnostic
    // is dropped and the base's answer alone is returned.
    vnsvDiagnosticImpl* diagnostic = mdlref::ModelRefCallSigLoggingDialog(this, "Close");
    VNBlock::DiscardDiagnostic(diagnostic);
    return VNBlock::DeleteCallbackExternal();
}

const VnBlockCapabilities* ModelRefBlock::getCapabilities() const
{
    return VnGrClasses::GetVNContext().getModelRefBlockCapabilities(this);
}

// Compares by name and catches the direct case: a block that references model A cannot enter a
// graph of A. A loop that runs through a second model is not looked for here. A null graph, or one
// without a diagram, passes.
void ModelRefBlock::checkCanAddToGraph(bool, const vnGraph* graph)
{
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    if (diagram != nullptr && diagram->getName() == mdlref::GetModelRefName(this)) {
        CreateDiagnosticAndThrow(Vantric::modelReference::SelfReferenceNotAllowedEdit(diagram->getName()), "");
    }
}

// ---- compile-time information --------------------------------------------------------------------

vnsvDiagnosticImpl* ModelRefBlock::createCompTgt(VNRootBD* root)
{
    // The order matters: old companions go, the new target is made, the block is listed, the
    // target is set up, and the checks and the propagator follow. A diagnostic on the way returns
    // at once and leaves the target and the list entry made so far in place.
    try {
        const bool replacing = mCompTgt != nullptr;
        // Releases the same things as destroyCompiledInformation(false). On a first compile
        // nothing is cleared, so sample-time constraints that Clone copied are still there.
        if (replacing) {
            mCompTgt.reset();
            mConsistencyChecks.reset();
            mSampleTimeConstraints.clear();
            mSampleHitChecker.reset();
            mSampleTimePropagator.reset();
            mCodeVariantFlag = false;
        }
        // Listed only once the engine made the target: a block whose target could not be made has
        // nothing for the list's readers to ask. A target kept from an earlier compile says nothing
        // about this compile's list, which starts empty: the list itself tells whether the block is
        // in it.
        std::unique_ptr<vnMdlRefCompTgt> target = vnMdlRefCompTgt::createCompTgt(this, root);
        if (VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD(); compiled != nullptr) {
            std::vector<VNBlock*>& list = compiled->getModelBlockList();
            if (std::find(list.begin(), list.end(), this) == list.end()) {
                list.push_back(this);
            }
            // Recorded even when the block was already in the list, since the destructor relies on
            // it to find the list.
            mListedInDiagram = root;
        }
        // The block takes the target before the set-up runs, so getCompTgt() already answers with
        // it during setupAfterCreation().
        mCompTgt = std::move(target);
        if (vnsvDiagnosticImpl* diagnostic = mCompTgt->setupAfterCreation()) {
            return diagnostic;
        }
        mConsistencyChecks = std::make_unique<vnMdlrefSimTargetConsistencyChecks>(root, this);
        if (vnsvDiagnosticImpl* diagnostic = mCompTgt->checkForConsistentIO()) {
            return diagnostic;
        }
        // The port counts come from mModelBlockPorts when that exists and from the graphical ports
        // otherwise. The propagator is sized with them, so they have to be settled before it is
        // made.
        const int numInputs = mModelBlockPorts != nullptr ? mModelBlockPorts->getNumInputPorts() : getGrNumInputPorts();
        const int numOutputs =
            mModelBlockPorts != nullptr ? mModelBlockPorts->getNumOutputPorts() : getGrNumOutputPorts();
        // Counts the function-call groups of the new target, not the block's own
        // mFcnCallPortGroups, which may still stem from an earlier compile.
        const int numPortGroups = static_cast<int>(mCompTgt->getFcnCallPortGroups().size());
        mSampleTimePropagator = std::make_unique<vnMdlRefSampleTimePropagator>(
            this, static_cast<std::uint64_t>(numInputs), static_cast<std::uint64_t>(numOutputs),
            static_cast<std::uint64_t>(numPortGroups));
        mSampleTimePropagator->createSampleTimeConstraintsMap();
        if (VNFEAT_ModelReferenceTestingPrintMsg->value() == 1 && root != nullptr) {
            vnPrintMdlRefTestingMdlRefBlkSimMode(root, this);
        }
        return nullptr;
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    } catch (...) {
        // Any exception that is not an IException is reported as lack of memory, so none of them
        // reaches the caller.
        return vnsvCreateOutOfMemoryDiagnostic();
    }
}

void ModelRefBlock::destroyCompiledInformation(bool alsoPreEvalTarget)
{
    if (alsoPreEvalTarget) {
        setPreEvalCompTgt(nullptr, nullptr);
    }
    // mListedInDiagram is left alone here, so the destructor can still take the block out of the
    // list.
    mCompTgt.reset();
    mConsistencyChecks.reset();
    mSampleTimeConstraints.clear();
    mSampleHitChecker.reset();
    mSampleTimePropagator.reset();
    mCodeVariantFlag = false;
}

void ModelRefBlock::setSampleHitChecker(std::unique_ptr<ExpFcnMdlSampleHitChecker> checker) noexcept
{
    mSampleHitChecker = std::move(checker);
}

void SetCompiledModelBlockIndices(const VNRootBD* root)
{
    // This return also comes before getCompBD() is dereferenced, which happens without a test
    // below.
    if (vnGetNumNonVirtualMdlRefBlocks(root) <= 0) {
        return;
    }
    int next = 0;
    for (VNBlock* block : root->getCompBD()->getModelBlockList()) {
        // The cast reads the object behind each entry, so a destroyed block left in the list would
        // be fatal here.
        auto* modelBlock = dynamic_cast<ModelRefBlock*>(block);
        if (modelBlock != nullptr && mdlref::isValidModelBlock(modelBlock)) {
            // The counter moves on only for valid model blocks, so indices have no gaps: valid,
            // not valid, valid gives 0, unchanged, 1.
            modelBlock->setCompiledModelBlockIndex(next++);
        }
    }
}

// ---- owned members -------------------------------------------------------------------------------

void ModelRefBlock::setCachedEvalPrm(std::unique_ptr<ModelRefBlockCachedEvalPrm> cache) noexcept
{
    mCachedEvalPrm = std::move(cache);
}

// Must not be given the pointer already held: the object would be deleted and its dead address
// kept.
void ModelRefBlock::setVnModelBlockPorts(vnModelBlockPorts* ports) noexcept
{
    mModelBlockPorts.reset(ports);
}

void ModelRefBlock::setGraphicalIntrfInfo(std::unique_ptr<mdlref::ModelBlockGraphicalIntrfInfo> info) noexcept
{
    mGrIntrfInfo = std::move(info);
}

bool ModelRefBlock::getGrIsExportFunctions() const noexcept
{
    return mGrIntrfInfo != nullptr && mGrIntrfInfo->getIsExportFunctionModel();
}

void ModelRefBlock::setClonedLoggingInfo(vng::ModelLoggingInfo* info, const std::u16string& name) noexcept
{
    mClonedLoggingInfo.reset(info);
    // Copying the string can throw, and an exception leaving a noexcept function would end the
    // program.
    try {
        mClonedLoggingName = name;
    } catch (...) {
        // The name cannot be stored without memory; the info stays without its name.
        mClonedLoggingName.clear();
    }
}

void ModelRefBlock::resetClonedLoggingInfo() noexcept
{
    mClonedLoggingInfo.reset();
    mClonedLoggingName.clear();
}

// An index outside 0 to 5 answers null, the same as an empty slot, so callers cannot tell the two
// apart.
AvailSigsVector* ModelRefBlock::getAvailSigsVector(int i) const noexcept
{
    return i >= 0 && i < NUM_AVAIL_SIGS_VECTORS ? mAvailSigs[static_cast<std::size_t>(i)] : nullptr;
}

// Ownership passes in every case: with index 6, for example, the list is deleted instead of
// stored, so the caller must not use it afterwards. Storing the list a slot already holds would
// leave a deleted pointer there.
void ModelRefBlock::setAvailSigsVector(int i, AvailSigsVector* list) noexcept
{
    if (i >= 0 && i < NUM_AVAIL_SIGS_VECTORS) {
        delete mAvailSigs[static_cast<std::size_t>(i)];
        mAvailSigs[static_cast<std::size_t>(i)] = list;
    } else {
        delete list;
    }
}

void ModelRefBlock::releaseAvailSigsVectors() noexcept
{
    for (AvailSigsVector*& list : mAvailSigs) {
        delete list;
        list = nullptr;
    }
}

// Target and deleter form a pair. The old target is destroyed with the old deleter, or with plain
// delete when none was supplied, before the new pair is stored. Calling it with two nulls is how
// the block releases its target.
void ModelRefBlock::setPreEvalCompTgt(PreEvalCompTgt* target, PreEvalCompTgtDeleter deleter) noexcept
{
    if (mPreEvalCompTgt != nullptr) {
        if (mPreEvalCompTgtDeleter != nullptr) {
            mPreEvalCompTgtDeleter(mPreEvalCompTgt);
        } else {
            delete mPreEvalCompTgt;
        }
    }
    mPreEvalCompTgt = target;
    mPreEvalCompTgtDeleter = deleter;
}

void ModelRefBlock::DestroyArray::operator()(dxArray_tag* array) const noexcept
{
    dxDestroyArray(array);
}

// Const because the stored value is a mutable result slot. Storing the array that is already held
// leaves it alive; a different value, null included, destroys the old one, so pointers obtained
// from the getter earlier become invalid.
void ModelRefBlock::setReturnedParameterArgumentValue(dxArray_tag* value) const noexcept
{
    if (mReturnedParamArgValue != nullptr && mReturnedParamArgValue != value) {
        dxDestroyArray(mReturnedParamArgValue);
    }
    mReturnedParamArgValue = value;
}

// ---- small operations ----------------------------------------------------------------------------

void ModelRefBlock::setIOMismatchStringWasDraw(const char* text)
{
    // A null text is stored as an empty string.
    setGrParamValue(mdlref::prm::IOMismatchStringWasDrawn, text == nullptr ? "" : text);
}

void ModelRefBlock::setVersionStringAsDrawn(const char* text)
{
    setGrParamValue(mdlref::prm::VersionStringAsDrawn, text == nullptr ? "" : text);
}

bool ModelRefBlock::isNormalModelCopy() const
{
    // Any simulation mode other than 0 answers false before the names are looked at. In mode 0, a
    // block for "plant" with the normal-mode name "plant_copy" answers true; with "plant" or an
    // empty name it answers false.
    if (getGrEnumPrmValue(mdlref::prm::SimulationMode) != 0) {
        return false;
    }
    const std::u16string normalName = mdlref::GetModelRefNormalModeModelName(this);
    return !normalName.empty() && normalName != mdlref::GetModelRefName(this);
}

void ModelRefBlock::notifyUserOnceAboutInconsistentInterface() const
{
    if (mInterfaceNoticeGiven) {
        return;
    }
    const Vantric::modelReference::IOMismatchNotificationBar message(getFullPath());
    const std::u16string text = vnsvGetMessageFromMessageIDAsUString(message, true);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // A block outside any diagram passes 0.0 in place of a diagram handle.
    VnGrClasses::GetVNContext().showEditorNotification(diagram == nullptr ? 0.0 : diagram->getBlockDiagramHandle(),
                                                       message.getName(), text);
    // Set last, so if building or showing the notice throws, the next call tries again.
    mInterfaceNoticeGiven = true;
}

void ModelRefBlock::updateModelBlockParentGraph(VNRootBD* referencedDiagram) const
{
    // Changes the referenced diagram, not this block, which is why the method can be const.
    // Without a diagram or a graph nothing is recorded.
    const vnGraph* graph = getGraph();
    if (referencedDiagram != nullptr && graph != nullptr) {
        referencedDiagram->setModelrefParent(graph->getFullPath());
    }
}

vnsvDiagnosticImpl* ModelRefBlock::registerIdentifierFromReferencedModel(const std::string& name) const
{
    // A missing target is thrown as an internal error, while problems found by the target come
    // back as a returned diagnostic.
    if (mCompTgt == nullptr) {
        notAvailable(this, "registerIdentifierFromReferencedModel without a compile target");
    }
    // The name alone: the target takes what the model exports from the parent's build information.
    ModelRefMdlInfoSet set;
    // Lends the buffer of `name` without copying it, so the pointer is good only as long as the
    // caller's string.
    set.mdlName = const_cast<char*>(name.c_str());
    return mCompTgt->regExportedMdlInfo(set);
}

int ModelRefBlock::getMdlRefTgtTypeForSILPIL() const
{
    return getGrEnumPrmValue(mdlref::prm::CodeInterface) == 0 ? 2 : 0;
}

int ModelRefBlock::getMdlRefTgtTypeBasedOnContext() const
{
    // The parent's code generation is asked first and wins over the block's own mode: a SIL block
    // under such a parent gives 2, whatever its CodeInterface says. Without it, a SIL block whose
    // CodeInterface is not 0 gives 0, and a block in neither SIL nor PIL mode gives 1.
    if (mCompTgt != nullptr && mCompTgt->isParentGeneratingCode()) {
        return 2;
    }
    if (mdlref::vnIsMdlRefBlkSILOrPILModeBasedOnContext(this)) {
        return getMdlRefTgtTypeForSILPIL();
    }
    return 1;
}

void ModelRefBlock::getFunctionCallerPortGroupIdx(const vn::fcncall::QualifiedFunctionName& name,
                                                  std::vector<int>& out) const
{
    // Old contents are dropped first, so an empty result means that no group calls the function.
    // If groups 0 and 2 of three list the name, the result is 0, 2; a group that lists it twice
    // still appears once.
    out.clear();
    for (std::size_t i = 0; i < mFcnCallPortGroups.size(); ++i) {
        const auto& callers = mFcnCallPortGroups[i].mFcnCallersInside;
        if (std::find(callers.begin(), callers.end(), name) != callers.end()) {
            out.push_back(static_cast<int>(i));
        }
    }
}

VN_FILE_STATICS();
