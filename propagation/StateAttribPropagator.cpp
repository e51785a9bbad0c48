/*
 * Moves a state owner's attributes to the blocks that access its state and builds the errors for
 * those that disagree. The static entry points read one attribute from the owner, stop if it is
 * still unknown, and run a temporary propagator that visits the accessors recorded in the root
 * diagram's owner map. The presets write known attributes straight into the accessors' compiled
 * ports instead. The status functions record in the root's compiled information whether an
 * attribute was known after the normal walk; the mismatch reporters read that record later to
 * choose the wording, so it has to be written before they run.
 */
#include "propagation/StateAttribPropagator.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDCompInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "propagation/FullyKnownDims.hpp"
#include "propagation/StateComplexSignalPropagator.hpp"
#include "propagation/StateDataTypePropagator.hpp"
#include "propagation/StateDimsPropagator.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "propagation/StateSymbolicDimsPropagator.hpp"

namespace vn_propagation::BlockAccess {

namespace {

using ::BlockAccess::AccessStateUtil;
using ::BlockAccess::StateOwnerAndAccessorInfo;

// A null block counts as inactive, so a handle that no longer resolves to a block is skipped by
// the same test as an inactive block.
bool inactive(const VNBlock* block)
{
    return block == nullptr || block->getCompIsInactive();
}

// Used where no run is at hand, so the feature switch is read again on each call. A null owner
// gives false.
bool allowed(const VNBlock* owner)
{
    // Each test of the switch counts as one use.
    return VNFEAT_AllowExternalAccessToBlockState->value() > 0 && owner != nullptr && owner->hasExternalAccessToState();
}

// Within a run the switch is read once (the run keeps the answer).
bool allowed(const VNBlock* owner, PropMgr& run)
{
    // The run is asked last, after the owner's own tests, so an owner without external access
    // never causes the switch to be consulted.
    return owner != nullptr && owner->hasExternalAccessToState() && run.externalStateAccessAllowed();
}

// Null when the block has no root diagram. The caches reached through this pointer belong to the
// root, so the helpers below have to test it before use.
VNRootBDCompInfo* compInfoOf(const VNBlock* block)
{
    VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return root == nullptr ? nullptr : &root->getCompInfo();
}

// Returns a pointer into the root's own map, not a copy. Null means there is no root, no owner, or
// no entry under the owner's handle; callers treat these alike as nothing to do.
const StateOwnerAndAccessorInfo* recordOf(const VNRootBD* root, const VNBlock* owner)
{
    if (root == nullptr || owner == nullptr) {
        return nullptr;
    }
    const auto it = root->getStateOwnerMap().find(owner->getHandle());
    return it == root->getStateOwnerMap().end() ? nullptr : &it->second;
}

// fn(owner, record) for every owner of the map that still exists and is active.
template <class F>
void forEachActiveOwner(VNRootBD& root, F&& fn)
{
    // This walks the live map, so fn should not add or remove owners while the loop runs. An
    // exception thrown by fn ends the walk and leaves the remaining owners unvisited.
    for (auto& [handle, record] : root.getStateOwnerMap()) {
        VNBlock* owner = VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(handle);
        if (!inactive(owner)) {
            fn(owner, record);
        }
    }
}

// Handles are resolved anew on each walk, and those that give no block or an inactive one are
// passed over, so fn can use its argument without a null test.
template <class F>
void forEachActive(const StateOwnerAndAccessorInfo::Handles& handles, F&& fn)
{
    for (const double h : handles) {
        VNBlock* block = VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(h);
        if (!inactive(block)) {
            fn(block);
        }
    }
}

// The member pointer selects which cache of the compiled information is written, so one body
// serves all four attributes. A false answer is stored as its own value, 1, which keeps "looked at
// and unknown" apart from the 0 that getKnown gives when there is nothing to read.
template <class Cache>
void setKnown(Cache VNRootBDCompInfo::*cache, const VNBlock* block, bool known)
{
    VNRootBDCompInfo* info = compInfoOf(block);
    if (info != nullptr && !inactive(block)) {
        (info->*cache).set(block, known ? VN_TRISTATE_TRUE : VN_TRISTATE_FALSE);
    }
}

template <class Cache>
int getKnown(Cache VNRootBDCompInfo::*cache, const VNBlock* block)
{
    VNRootBDCompInfo* info = compInfoOf(block);
    // 0 stands for no answer: the block has no root or is inactive. It must not be read as "not
    // known", which is VN_TRISTATE_FALSE; reporterRow relies on that difference.
    return info == nullptr || inactive(block) ? 0 : static_cast<int>(*(info->*cache).get(block));
}

// Same guards as setKnown, but these caches hold a plain bool, so an unset flag and a flag set to
// false cannot be told apart by a reader.
template <class Cache>
void setDefault(Cache VNRootBDCompInfo::*cache, const VNBlock* block, bool set)
{
    VNRootBDCompInfo* info = compInfoOf(block);
    if (info != nullptr && !inactive(block)) {
        (info->*cache).set(block, set);
    }
}

template <class Cache>
bool getDefault(Cache VNRootBDCompInfo::*cache, const VNBlock* block)
{
    VNRootBDCompInfo* info = compInfoOf(block);
    // The result of get is dereferenced only after both guards have passed; a block without a
    // root, or an inactive one, reads as false.
    return info != nullptr && !inactive(block) && *(info->*cache).get(block);
}

// The id is checked against the table before the lookup. An owner without a table, or an id the
// table does not hold, gives an empty name, so building an error message does not itself fail on a
// bad id.
std::string typeName(const VNBlock* owner, int id)
{
    const VNTypeSys::DataTypeTable* table = owner->getGrDataTypeTable();
    return table != nullptr && table->isValidId(id) ? table->getDataTypeName(id) : std::string();
}

// Goes through the index of the work vector that holds the state. mismatchTexts asks for this name
// for S-function owners only.
std::string workVectorName(const VNBlock* owner)
{
    return owner->getCompDWorkName(AccessStateUtil::getStateDWorkIdx(owner));
}

bool isReader(const VNBlock* accessor)
{
    return accessor->getBlockType() == STATEREADER_BLOCK;
}

bool isSFunction(const VNBlock* owner)
{
    return owner->getBlockType() == SFUNCTION_BLOCK;
}

} // namespace

StateAttribPropagator::~StateAttribPropagator() = default;

// ---- entry points --------------------------------------------------------------------------------

void StateAttribPropagator::propagateStateDimsToAllBlocks(VNBlock* owner)
{
    // This entry point has no run argument: it reads the switch itself and finds the root from the
    // owner. It also hands no queue to its propagator, unlike the other three.
    if (!allowed(owner)) {
        return;
    }
    const VnDims dims = AccessStateUtil::getOwnerStateDims(owner);
    // Only dimensions that compare equal to DYN_DIMS stop here. This is a weaker test than
    // isFullyKnownDims, which the preset and the status function use.
    if (VnDims::dimscmp(dims, VnDims::DYN_DIMS) == 0) {
        return;
    }
    // The propagator receives the address of the local dims. It is a temporary that ends with this
    // statement, so the pointer does not outlive the variable; a propagator kept longer would need
    // its own copy.
    StateDimsPropagator(VNRootBlockPlatformInfo::getGrBlockDiagram(owner), owner, &dims)
        .propagateStateAttribToAllBlocks();
}

void StateAttribPropagator::propagateStateDataTypeToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run)
{
    if (!allowed(owner, run)) {
        return;
    }
    const int type = AccessStateUtil::getOwnerStateDataType(owner);
    // -1 means the owner's type is not known yet. A function-call type is known but is not a type
    // to hand to accessors, so it stops here too.
    if (type == -1 || type == VN_DTYPE_FCN_CALL) {
        return;
    }
    // The root comes from the run rather than from the owner, so the owner has to belong to the
    // diagram that this run propagates.
    StateDataTypePropagator(&run.getRootBD(), owner, type, queue, &run).propagateStateAttribToAllBlocks();
}

void StateAttribPropagator::propagateStateComplexSignalToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue,
                                                                   PropMgr& run)
{
    if (!allowed(owner, run)) {
        return;
    }
    const int complexity = AccessStateUtil::getOwnerStateComplexSignal(owner);
    // -1 alone means unknown. 0 is a real signal, a valid answer that must still reach the
    // accessors, so this test cannot be shortened to "not above 0".
    if (complexity == -1) {
        return;
    }
    StateComplexSignalPropagator(&run.getRootBD(), owner, complexity, queue, &run).propagateStateAttribToAllBlocks();
}

void StateAttribPropagator::propagateStateSymbolicDimsToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run)
{
    if (!allowed(owner, run)) {
        return;
    }
    const int id = AccessStateUtil::getOwnerStateSymbolicDims(owner);
    // Any negative id means unknown, whereas 0 is a valid id and is propagated.
    if (id < 0) {
        return;
    }
    StateSymbolicDimsPropagator(&run.getRootBD(), owner, id, queue, &run).propagateStateAttribToAllBlocks();
}

// The shared walk behind all four entry points. It takes the accessors from the owner's record and
// leaves the work on each one to the derived class through the virtual
// checkAndPropagateStateAttribToBlock. An owner without a record has no accessors to visit, which
// is not an error.
void StateAttribPropagator::propagateStateAttribToAllBlocks()
{
    if (inactive(mOwner)) {
        return;
    }
    const StateOwnerAndAccessorInfo* record = recordOf(mRoot, mOwner);
    if (record == nullptr) {
        return;
    }
    record->forEachStateAccessorBlock([this](VNBlock* accessor) {
        // The accessor is tested separately because an active owner can still have inactive
        // accessors in its record.
        if (!inactive(accessor)) {
            checkAndPropagateStateAttribToBlock(accessor);
        }
    });
}

::BlockAccess::AccessStateInterface* StateAttribPropagator::getAccessorInterface(VNBlock* accessor) const
{
    return AccessStateUtil::getStateInterface(accessor, mOwner);
}

// Returns normally in two cases: the state has a nonzero width, or the owner yields no
// requirements diagnostic. Otherwise it throws from the owner, so callers have to be ready for
// both outcomes.
void StateAttribPropagator::checkForEmptyState(const VNBlock* owner)
{
    if (AccessStateUtil::getOwnerStateDims(owner).getWidth() != 0) {
        return;
    }
    vnsvDiagnosticImpl* d = ::BlockAccess::CreateStateOwnerRequirementsDiagnostic(owner);
    if (d == nullptr) {
        return;
    }
    vnsvDiagnosticImpl* cause =
        owner->CreateDiagnostic(Vantric::Engine::StateOwnerEmptyStates(owner->getFullPath(false)), "");
    // The cause hangs on the last item of the main diagnostic: with 3 items that is index 2. With
    // no items the index would be -1, so both counts are tested first. A cause that is not
    // attached has to be discarded here, since nothing else takes it over; the main diagnostic is
    // thrown either way.
    if (vnsvGetNumItemsInDiagnostic(d) > 0 && vnsvGetNumItemsInDiagnostic(cause) > 0) {
        vnsvAddCauseToDiagnosticItem(d, vnsvGetNumItemsInDiagnostic(d) - 1, cause);
    } else {
        vnsvDiscardDiagnostic(cause);
    }
    owner->ThrowException(d);
}

// ---- presets ------------------------------------------------------------------------------------

void StateAttribPropagator::initStateAccessorCompDataType(VNRootBD& root)
{
    forEachActiveOwner(root, [](VNBlock* owner, const StateOwnerAndAccessorInfo& record) {
        const int type = AccessStateUtil::getOwnerStateDataType(owner);
        if (type == -1 || type == VN_DTYPE_FCN_CALL) {
            return;
        }
        forEachActive(record.readers(), [type](VNBlock* reader) {
            if (reader->getGrNumOutputPorts() > 0) {
                reader->getCompOutputPortRecord(0).storeDataType(type);
            }
        });
        forEachActive(record.writers(), [type](VNBlock* writer) {
            if (writer->getGrNumInputPorts() > 0) {
                writer->getCompInputPortRecord(0).storeDataType(type);
            }
        });
    });
}

// Follows the same port rule as the data type preset. An owner complexity of 0 is written as well,
// so accessors of a real state are fixed as real and not left open.
void StateAttribPropagator::initStateAccessorCompComplexSignal(VNRootBD& root)
{
    forEachActiveOwner(root, [](VNBlock* owner, const StateOwnerAndAccessorInfo& record) {
        const int complexity = AccessStateUtil::getOwnerStateComplexSignal(owner);
        if (complexity == -1) {
            return;
        }
        forEachActive(record.readers(), [complexity](VNBlock* reader) {
            if (reader->getGrNumOutputPorts() > 0) {
                reader->getCompOutputPortRecord(0).setComplexity(complexity);
            }
        });
        forEachActive(record.writers(), [complexity](VNBlock* writer) {
            if (writer->getGrNumInputPorts() > 0) {
                writer->getCompInputPortRecord(0).setComplexity(complexity);
            }
        });
    });
}

// Only readers are preset here; the writers' input ports are left untouched. Id 0 is stored like
// any other, since only negative ids mean unknown.
void StateAttribPropagator::initStateAccessorCompSymbolicDims(VNRootBD& root)
{
    forEachActiveOwner(root, [](VNBlock* owner, const StateOwnerAndAccessorInfo& record) {
        const int id = AccessStateUtil::getOwnerStateSymbolicDims(owner);
        if (id < 0) {
            return;
        }
        forEachActive(record.readers(), [id](VNBlock* reader) {
            if (reader->getGrNumOutputPorts() > 0) {
                reader->getCompOutputPortRecord(0).storeSymbolicDims(id);
            }
        });
    });
}

// Like the symbolic preset, this writes to readers only. It is also the one preset that can throw,
// through checkForEmptyState, in which case later owners are not preset.
void StateAttribPropagator::initStateAccessorCompDims(VNRootBD& root)
{
    forEachActiveOwner(root, [](VNBlock* owner, const StateOwnerAndAccessorInfo& record) {
        const VnDims dims = AccessStateUtil::getOwnerStateDims(owner);
        // The empty case comes before the fully-known test, so a width of 0 is either reported or
        // skipped and is never written to a reader's port.
        if (dims.getWidth() == 0) {
            // Nothing to report: the owner is passed over and its readers keep what they have.
            checkForEmptyState(owner);
            return;
        }
        // Dimensions that are only partly known are not handed out as a preset.
        if (!isFullyKnownDims(dims)) {
            return;
        }
        // Capturing dims by reference is fine because forEachActive calls the lambda at once and
        // does not keep it.
        forEachActive(record.readers(), [&dims](VNBlock* reader) {
            if (reader->getGrNumOutputPorts() > 0) {
                reader->setCompOutputPortDims(0, dims);
            }
        });
    });
}

// ---- status after the normal walk ---------------------------------------------------------------

void StateAttribPropagator::cacheStateDataTypeStatusAfterNormalPropagation(VNRootBD& root)
{
    forEachActiveOwner(root, [](VNBlock* owner, const StateOwnerAndAccessorInfo&) {
        SetStateDataTypeKnownAfterNormalProp(owner, AccessStateUtil::getOwnerStateDataType(owner) != -1);
    });
}

// Real (0) and complex owners both count as known; only -1 is recorded as unknown.
void StateAttribPropagator::cacheStateComplexSignalStatusAfterNormalPropagation(VNRootBD& root)
{
    forEachActiveOwner(root, [](VNBlock* owner, const StateOwnerAndAccessorInfo&) {
        SetStateComplexSignalKnownAfterNormalProp(owner, AccessStateUtil::getOwnerStateComplexSignal(owner) != -1);
    });
}

// The test mirrors the entry point: negative is unknown, 0 and above is known.
void StateAttribPropagator::cacheStateSymbolicDimsStatusAfterNormalPropagation(VNRootBD& root)
{
    forEachActiveOwner(root, [](VNBlock* owner, const StateOwnerAndAccessorInfo&) {
        SetStateSymbolicDimsKnownAfterNormalProp(owner, AccessStateUtil::getOwnerStateSymbolicDims(owner) >= 0);
    });
}

// Uses the same isFullyKnownDims test as the preset, so dimensions that are only partly known are
// recorded as not known.
void StateAttribPropagator::cacheStateDimsStatusAfterNormalPropagation(VNRootBD& root)
{
    forEachActiveOwner(root, [](VNBlock* owner, const StateOwnerAndAccessorInfo&) {
        SetStateDimsKnownAfterNormalProp(owner, isFullyKnownDims(AccessStateUtil::getOwnerStateDims(owner)));
    });
}

void StateAttribPropagator::SetStateDimsKnownAfterNormalProp(const VNBlock* block, bool known)
{
    setKnown(&VNRootBDCompInfo::stateDimsKnownAfterNormalProp, block, known);
}

void StateAttribPropagator::SetStateDataTypeKnownAfterNormalProp(const VNBlock* block, bool known)
{
    setKnown(&VNRootBDCompInfo::stateDataTypeKnownAfterNormalProp, block, known);
}

void StateAttribPropagator::SetStateComplexSignalKnownAfterNormalProp(const VNBlock* block, bool known)
{
    setKnown(&VNRootBDCompInfo::stateComplexSignalKnownAfterNormalProp, block, known);
}

void StateAttribPropagator::SetStateSymbolicDimsKnownAfterNormalProp(const VNBlock* block, bool known)
{
    setKnown(&VNRootBDCompInfo::stateSymbolicDimsKnownAfterNormalProp, block, known);
}

int StateAttribPropagator::GetStateDimsKnownAfterNormalProp(const VNBlock* block)
{
    return getKnown(&VNRootBDCompInfo::stateDimsKnownAfterNormalProp, block);
}

int StateAttribPropagator::GetStateDataTypeKnownAfterNormalProp(const VNBlock* block)
{
    return getKnown(&VNRootBDCompInfo::stateDataTypeKnownAfterNormalProp, block);
}

int StateAttribPropagator::GetStateComplexSignalKnownAfterNormalProp(const VNBlock* block)
{
    return getKnown(&VNRootBDCompInfo::stateComplexSignalKnownAfterNormalProp, block);
}

int StateAttribPropagator::GetStateSymbolicDimsKnownAfterNormalProp(const VNBlock* block)
{
    return getKnown(&VNRootBDCompInfo::stateSymbolicDimsKnownAfterNormalProp, block);
}

// The block's type is not tested here. The flag matters for S-function owners, since reporterRow
// reads it for those alone and uses the known-after-walk status for the rest.
void StateAttribPropagator::SFcnSetStateWidthDefaultSetInPostProp(const VNBlock* block, bool set)
{
    setDefault(&VNRootBDCompInfo::sfcnStateWidthDefaultSetInPostProp, block, set);
}

void StateAttribPropagator::SFcnSetStateDataTypeDefaultSetInPostProp(const VNBlock* block, bool set)
{
    setDefault(&VNRootBDCompInfo::sfcnStateDataTypeDefaultSetInPostProp, block, set);
}

void StateAttribPropagator::SFcnSetStateComplexSignalDefaultSetInPostProp(const VNBlock* block, bool set)
{
    setDefault(&VNRootBDCompInfo::sfcnStateComplexSignalDefaultSetInPostProp, block, set);
}

bool StateAttribPropagator::SFcnGetStateWidthDefaultSetInPostProp(const VNBlock* block)
{
    return getDefault(&VNRootBDCompInfo::sfcnStateWidthDefaultSetInPostProp, block);
}

bool StateAttribPropagator::SFcnGetStateDataTypeDefaultSetInPostProp(const VNBlock* block)
{
    return getDefault(&VNRootBDCompInfo::sfcnStateDataTypeDefaultSetInPostProp, block);
}

bool StateAttribPropagator::SFcnGetStateComplexSignalDefaultSetInPostProp(const VNBlock* block)
{
    return getDefault(&VNRootBDCompInfo::sfcnStateComplexSignalDefaultSetInPostProp, block);
}

// Works outside the entry points' gate: neither the feature switch nor the owner's external access
// is tested. Writers get nothing, and each reader with an output port is handed the same info
// pointer.
void StateAttribPropagator::propagateOwnerSigHierInfoToStateReader(const VNBlock* owner, const VnSigHierInfo* info)
{
    const StateOwnerAndAccessorInfo* record = recordOf(VNRootBlockPlatformInfo::getGrBlockDiagram(owner), owner);
    if (record == nullptr) {
        return;
    }
    record->forEachStateReaderBlock([info](VNBlock* reader) {
        if (reader->getGrNumOutputPorts() > 0) {
            VnSigHierPropAPI::CacheCompiledSigHierInfo(reader->getGrOutputPort(0), info);
        }
    });
}

// ---- mismatch reporters -------------------------------------------------------------------------
//
// Each reporter picks one cell of its attribute's table: the row by what the owner is and how its
// attribute became known, the column by the accessor (a State Reader, or any other accessor as a
// writer). The cells are written as the messages read, argument for argument.

namespace {

using resource_core::BaseMsgID;

// The texts a mismatch message may name.
struct MismatchTexts {
    // Both value texts stay empty for complexity mismatches, whose messages take only paths and
    // the work vector.
    std::string ownerValue;
    std::string accessorValue;
    std::string workVector; // S-function owners only
    std::u16string ownerPath;
    std::u16string accessorPath;
};

using MessageMaker = BaseMsgID (*)(const MismatchTexts&);

// The numbers are the first index of the three message tables below. Changing the order or adding
// a row means changing each table in step, or a mismatch is reported with the wrong text.
enum ReporterRow : int {
    SFCN_SET_BY_DEFAULT = 0,   // S-function owner whose attribute was set by default after propagation
    SFCN = 1,                  // any other S-function owner
    KNOWN_ONLY_BY_DEFAULT = 2, // other owner whose attribute was not known after the normal walk
    KNOWN = 3,                 // any other owner
};
// The second index of the tables, again tied to the order of the cells within each row.
enum ReporterColumn : int { READER = 0, WRITER = 1 };

using T = const MismatchTexts&;
namespace E = Vantric::Engine;

// clang-format off
const MessageMaker kDimsMessages[4][2] = {
    {[](T t) -> BaseMsgID { return E::InconsistentStateReaderDimsSFcnDefault(t.ownerValue, t.workVector, t.ownerPath, t.accessorValue, t.accessorPath); },
     [](T t) -> BaseMsgID { return E::InconsistentStateWriterDimsSFcnDefault(t.ownerValue, t.workVector, t.ownerPath, t.accessorValue, t.accessorPath); }},
    // No S-function form for a writer: the general writer message, without the work vector.
    {[](T t) -> BaseMsgID { return E::InconsistentStateReaderDimsSFcn(t.ownerValue, t.workVector, t.ownerPath, t.accessorValue, t.accessorPath); },
     [](T t) -> BaseMsgID { return E::InconsistentStateWriterDims(t.ownerValue, t.ownerPath, t.accessorValue, t.accessorPath); }},
    {[](T t) -> BaseMsgID { return E::InconsistentDefaultStateReaderDims(t.ownerPath, t.ownerValue, t.accessorValue, t.accessorPath, t.ownerPath); },
     [](T t) -> BaseMsgID { return E::InconsistentDefaultStateWriterDims(t.ownerPath, t.ownerValue, t.accessorValue, t.accessorPath, t.ownerPath); }},
    {[](T t) -> BaseMsgID { return E::InconsistentStateReaderDims(t.ownerValue, t.ownerPath, t.accessorValue, t.accessorPath); },
     [](T t) -> BaseMsgID { return E::InconsistentStateWriterDims(t.ownerValue, t.ownerPath, t.accessorValue, t.accessorPath); }},
};

// The lambdas capture nothing, which lets them convert to the plain MessageMaker pointers held
// here. Unlike the dimensions table, S-function writers have a message of their own in both
// S-function rows. The third row passes the owner's path first and again last, as its messages
// take it twice.
const MessageMaker kDataTypeMessages[4][2] = {
    {[](T t) -> BaseMsgID { return E::InconsistentStateReaderDataTypeSFcnDefault(t.ownerValue, t.workVector, t.ownerPath, t.accessorValue, t.accessorPath); },
     [](T t) -> BaseMsgID { return E::InconsistentStateWriterDataTypeSFcnDefault(t.ownerValue, t.workVector, t.ownerPath, t.accessorValue, t.accessorPath); }},
    {[](T t) -> BaseMsgID { return E::InconsistentStateReaderDataTypeSFcn(t.ownerValue, t.workVector, t.ownerPath, t.accessorValue, t.accessorPath); },
     [](T t) -> BaseMsgID { return E::InconsistentStateWriterDataTypeSFcn(t.ownerValue, t.workVector, t.ownerPath, t.accessorValue, t.accessorPath); }},
    {[](T t) -> BaseMsgID { return E::InconsistentDefaultStateReaderDataType(t.ownerPath, t.ownerValue, t.accessorValue, t.accessorPath, t.ownerPath); },
     [](T t) -> BaseMsgID { return E::InconsistentDefaultStateWriterDataType(t.ownerPath, t.ownerValue, t.accessorValue, t.accessorPath, t.ownerPath); }},
    {[](T t) -> BaseMsgID { return E::InconsistentStateReaderDataType(t.ownerValue, t.ownerPath, t.accessorValue, t.accessorPath); },
     [](T t) -> BaseMsgID { return E::InconsistentStateWriterDataType(t.ownerValue, t.ownerPath, t.accessorValue, t.accessorPath); }},
};

// Each cell: variant 1 for a real owner state, variant 2 for a complex one.
const MessageMaker kComplexSignalMessages[4][2][2] = {
    {{[](T t) -> BaseMsgID { return E::InconsistentStateReaderComplexSignalSFcnDefault1(t.workVector, t.ownerPath, t.accessorPath); },
      [](T t) -> BaseMsgID { return E::InconsistentStateReaderComplexSignalSFcnDefault2(t.workVector, t.ownerPath, t.accessorPath); }},
     {[](T t) -> BaseMsgID { return E::InconsistentStateWriterComplexSignalSFcnDefault1(t.workVector, t.ownerPath, t.accessorPath); },
      [](T t) -> BaseMsgID { return E::InconsistentStateWriterComplexSignalSFcnDefault2(t.workVector, t.ownerPath, t.accessorPath); }}},
    {{[](T t) -> BaseMsgID { return E::InconsistentStateReaderComplexSignalSFcn1(t.workVector, t.ownerPath, t.accessorPath); },
      [](T t) -> BaseMsgID { return E::InconsistentStateReaderComplexSignalSFcn2(t.workVector, t.ownerPath, t.accessorPath); }},
     {[](T t) -> BaseMsgID { return E::InconsistentStateWriterComplexSignalSFcn1(t.workVector, t.ownerPath, t.accessorPath); },
      [](T t) -> BaseMsgID { return E::InconsistentStateWriterComplexSignalSFcn2(t.workVector, t.ownerPath, t.accessorPath); }}},
    {{[](T t) -> BaseMsgID { return E::InconsistentDefaultStateReaderComplexSignal1(t.ownerPath, t.accessorPath, t.ownerPath); },
      [](T t) -> BaseMsgID { return E::InconsistentDefaultStateReaderComplexSignal2(t.ownerPath, t.accessorPath, t.ownerPath); }},
     {[](T t) -> BaseMsgID { return E::InconsistentDefaultStateWriterComplexSignal1(t.ownerPath, t.accessorPath, t.ownerPath); },
      [](T t) -> BaseMsgID { return E::InconsistentDefaultStateWriterComplexSignal2(t.ownerPath, t.accessorPath, t.ownerPath); }}},
    {{[](T t) -> BaseMsgID { return E::InconsistentStateReaderComplexSignal1(t.ownerPath, t.accessorPath); },
      [](T t) -> BaseMsgID { return E::InconsistentStateReaderComplexSignal2(t.ownerPath, t.accessorPath); }},
     {[](T t) -> BaseMsgID { return E::InconsistentStateWriterComplexSignal1(t.ownerPath, t.accessorPath); },
      [](T t) -> BaseMsgID { return E::InconsistentStateWriterComplexSignal2(t.ownerPath, t.accessorPath); }}},
};
// clang-format on

// The row: for an S-function owner by its set-by-default flag, for any other owner by whether its
// attribute was known after the normal walk (exactly 1: only later, by default).
ReporterRow reporterRow(const VNBlock* owner, bool (*sfcnSetByDefault)(const VNBlock*),
                        int (*knownAfterNormalWalk)(const VNBlock*))
{
    // The S-function test comes first, so the known-after-walk status has no influence on such an
    // owner.
    if (isSFunction(owner)) {
        return sfcnSetByDefault(owner) ? SFCN_SET_BY_DEFAULT : SFCN;
    }
    // Compared with the exact value because the status has three states. A status of 2 gives
    // KNOWN, 1 gives KNOWN_ONLY_BY_DEFAULT, and 0, no answer, also gives KNOWN, so the message
    // speaks of a default only when that was recorded.
    return knownAfterNormalWalk(owner) == VN_TRISTATE_FALSE ? KNOWN_ONLY_BY_DEFAULT : KNOWN;
}

ReporterColumn reporterColumn(const VNBlock* accessor)
{
    return isReader(accessor) ? READER : WRITER;
}

// Gathers the texts before a message is chosen, so each table cell can pick the ones it needs in
// its own order. The value strings are taken by value and moved in.
MismatchTexts mismatchTexts(const VNBlock* owner, const VNBlock* accessor, ReporterRow row, std::string ownerValue,
                            std::string accessorValue)
{
    MismatchTexts t;
    t.ownerValue = std::move(ownerValue);
    t.accessorValue = std::move(accessorValue);
    // The two lower rows have no message that names a work vector, so the lookup is skipped and
    // the text stays empty.
    if (row == SFCN_SET_BY_DEFAULT || row == SFCN) {
        t.workVector = workVectorName(owner);
    }
    t.ownerPath = owner->getFullPath(false);
    t.accessorPath = accessor->getFullPath(false);
    return t;
}

} // namespace

// Row and column together select the message. An S-function owner whose width was not set by
// default, with a State Reader, gives kDimsMessages[1][0], InconsistentStateReaderDimsSFcn; with
// any other accessor it gives [1][1], the general InconsistentStateWriterDims.
void StateAttribPropagator::reportStateDimsMismatch(const VnDims& ownerDims, const VNBlock* owner,
                                                    const VnDims& accessorDims, const VNBlock* accessor)
{
    // The flag and the status passed here must belong to the same attribute as the table used
    // below; the compiler cannot catch a mix-up, since the getters of all attributes share the
    // same signatures.
    const ReporterRow row =
        reporterRow(owner, &SFcnGetStateWidthDefaultSetInPostProp, &GetStateDimsKnownAfterNormalProp);
    const MismatchTexts t =
        mismatchTexts(owner, accessor, row, ownerDims.getAsStrForError(), accessorDims.getAsStrForError());
    owner->CreateDiagnosticAndThrow(kDimsMessages[row][reporterColumn(accessor)](t), "");
}

void StateAttribPropagator::reportStateDataTypeMismatch(int ownerDataType, const VNBlock* owner, int accessorDataType,
                                                        const VNBlock* accessor)
{
    const ReporterRow row =
        reporterRow(owner, &SFcnGetStateDataTypeDefaultSetInPostProp, &GetStateDataTypeKnownAfterNormalProp);
    // Both ids are looked up in the owner's type table, the accessor's included, so the accessor's
    // id has to be meaningful in that table. An id that is not valid there shows as an empty name.
    const MismatchTexts t =
        mismatchTexts(owner, accessor, row, typeName(owner, ownerDataType), typeName(owner, accessorDataType));
    owner->CreateDiagnosticAndThrow(kDataTypeMessages[row][reporterColumn(accessor)](t), "");
}

// Takes no accessor complexity: the owner's value alone selects the wording, as each message comes
// in a form for a real owner and one for a complex owner.
void StateAttribPropagator::reportStateComplexSignalMismatch(int ownerComplexity, const VNBlock* owner,
                                                             const VNBlock* accessor)
{
    const ReporterRow row = reporterRow(owner, &SFcnGetStateComplexSignalDefaultSetInPostProp,
                                        &GetStateComplexSignalKnownAfterNormalProp);
    const MismatchTexts t = mismatchTexts(owner, accessor, row, std::string(), std::string());
    // Folds any nonzero complexity to 1, which keeps the index within the two variants. For an
    // ordinary owner known to be complex and a State Reader the cell is [3][0][1],
    // InconsistentStateReaderComplexSignal2.
    const int variant = ownerComplexity == 0 ? 0 : 1;
    owner->CreateDiagnosticAndThrow(kComplexSignalMessages[row][reporterColumn(accessor)][variant](t), "");
}

} // namespace vn_propagation::BlockAccess

// Applies the same test as the allowed overload without a run: values above 0 are on, 0 and below
// are off. The two have to agree, or the dimensions entry point would follow a different rule from
// the other three.
bool vn_propagation::PropMgr::readExternalStateAccessSwitch()
{
    return VNFEAT_AllowExternalAccessToBlockState->value() > 0;
}

VN_FILE_STATICS();
// The switch is on in a released product; tools and tests turn it off.
VN_DEFINE_FEATURE(AllowExternalAccessToBlockState, "Blocks read and write the state of other blocks",
                  "StateAttribPropagator", "Vantric Engine [Propagation]", 1, 1, nullptr);
