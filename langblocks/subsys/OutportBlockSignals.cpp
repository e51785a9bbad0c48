// The Outport's compiled signal record, whether a signal object may give its initial output, its
// run-time initial-output parameter and the conversion copy of a scalar initial output; its
// graphics, renaming and the last step of loading.

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/PortBlockSharedBodies.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/ConnectorPlacement.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/utVnDtypeConv.hpp"
#include "platform/dxruntime/dxarray/VnDataObject.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>
#include <vector>

namespace {

using P = OutportBlockPrmDescs;

// Gives null for a null block, for a block outside a graph and for a graph without a diagram, so
// callers must allow a null answer. setCompOutportBlockSignalObject skips its virtual-bus check on
// null, while OutportICParamCanBeSetBySigObj hands the null on to the engine.
const VNRootBD* diagramOfBlock(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->getBlockDiagram();
}

std::shared_ptr<const ConnectorPlacement::ConnectorPlacementSchema> compositePlacement()
{
    // The static is built on the first call, and C++ guards that against concurrent first calls.
    // Later calls hand out the same schema, so composite Outports share one object; it is const,
    // so no holder can alter it for the others.
    static const auto schema = portblocks::makeCompositePlacement(0, 3);
    return schema;
}

} // namespace

// ---- signal object as the initial-output source ---------------------------------------------------

bool OutportICParamCanBeSetBySigObj(const VNBlock* outport)
{
    // The answer is true only when the whole chain holds: an Outport, a first source that covers
    // its port, a signal object resolved on that port, a storage class specified for it, and an
    // initial value text in that class. A break at any link answers false without a diagnostic.
    if (dynamic_cast<const OutportBlock*>(outport) == nullptr) {
        return false;
    }
    const VneActSrcs* sources = vneGetActSrcs(outport, 0);
    if (sources == nullptr || sources->empty()) {
        return false;
    }
    // Only the first source is examined, so later ones do not affect the answer. The empty() test
    // has to come before this line, because dereferencing begin() of an empty list is undefined.
    const VneActSrc& first = *sources->begin();
    if (!first.doesRegionMapFullyToPort() || first.getBlock() == nullptr) {
        return false;
    }
    const void* signalObject = first.getBlock()->getCompOutputPortRecord(first.getPort()).resolvedSignalObject;
    if (signalObject == nullptr) {
        return false;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const void* storageClass = engine.getStorageClassSpec(static_cast<const dxArray_tag*>(signalObject));
    if (!engine.isStorageClassSpecified(storageClass, diagramOfBlock(outport))) {
        return false;
    }
    // A storage class can be specified and still carry no initial value; the empty text then
    // answers false.
    return !engine.getInitialValueText(storageClass).empty();
}

const VNCompBlock::RunTimePrm* GetOutportRunTimeICParam(const VNBlock* block)
{
    if (block == nullptr || block->getCompilerData() == nullptr || block->getCompNumRTPs() != 1) {
        return nullptr;
    }
    const VNCompBlock::RunTimePrm& prm = block->getCompRTP(0);
    // The count alone does not prove a registration: OutportRegRunTimeParamForVarDimsEmptyIC sets
    // it to 1 before it registers the parameter, so `present` decides. The caller does not own the
    // result, which points at the block's own record.
    return prm.present ? &prm : nullptr;
}

// ---- compiled signal record -----------------------------------------------------------------------

void OutportBlock::setCompOutportBlockSignalObject(const dxArray_tag* signalObject)
{
    // Null is ignored and leaves an earlier object in place; clearing is the work of
    // resetCompOutportBlockSignalInfo. Both checks below run before anything is stored, so a
    // refusal leaves the existing record as it was.
    if (signalObject == nullptr) {
        return;
    }
    const VNRootBD* diagram = diagramOfBlock(this);
    // 1: a reusable custom storage cannot back an Outport's signal.
    if (const std::unique_ptr<VnDataObject> data = vnGetDataObjectFromDxArray(signalObject);
        data != nullptr && data->getIsReusable()) {
        vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnostic(
            Vantric::blocks::OutportDoesNotSupportReusableCSC(data->getCustomStorageRecord().CustomStorageName,
                                                              getFullPath(false)),
            "");
        ThrowException(diagnostic);
    }
    // 2: in a referenced model's target a virtual bus cannot take a storage class.
    if (diagram != nullptr && diagram->getModelRefTargetKind() != 0 && VNFEAT_AllowSCOnRootIO->value() != 0 &&
        mpFuncSignalObject != nullptr) {
        VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
        const void* storageClass = engine.getStorageClassSpec(mpFuncSignalObject);
        // The error needs three things at once: a specified storage class, a bus data type and a
        // BUS_OUTPUT_AS_STRUCT value other than 1. A bus with the value 1 passes, and so does a
        // type that is not a bus.
        if (engine.isStorageClassSpecified(storageClass, diagram) && diagram->getDataTypeTable().isBusType(mDlgDataTypeId) &&
            getGrParamIntValue(P::BUS_OUTPUT_AS_STRUCT) != 1) {
            ThrowException(CreateDiagnostic(
                Vantric::modelReference::InvalidVirtualBusWithStorageClassSpec(getFullPath(false)), ""));
        }
    }
    // 3
    if (mCompSignalInfo == nullptr) {
        // Either setter may be the first to run, so this one and setCompOutportBlockSignalName
        // both create the record on demand and keep what the other has stored.
        mCompSignalInfo = std::make_unique<CompSignalInfo>();
    }
    // The copy is made before the old array is destroyed, so passing the very array the record
    // already holds still works. With the order reversed, the argument would be freed before it is
    // copied.
    dxArray* copy = dxCreateSharedDataCopy(signalObject);
    dxSetArrayScope(copy, 0);
    dxDestroyArray(mCompSignalInfo->signalObject);
    mCompSignalInfo->signalObject = copy;
}

// Null means either no record or a record that holds only a name. The array stays the record's
// own: the next successful set, or a reset, destroys it, so callers must not keep the pointer
// across those calls.
const dxArray_tag* OutportBlock::getCompOutportBlockSignalObject() const
{
    return mCompSignalInfo == nullptr ? nullptr : mCompSignalInfo->signalObject;
}

void OutportBlock::setCompOutportBlockSignalName(const std::string& name)
{
    // An empty name does not erase an earlier one, and it creates no record either.
    if (name.empty()) {
        return;
    }
    if (mCompSignalInfo == nullptr) {
        mCompSignalInfo = std::make_unique<CompSignalInfo>();
    }
    mCompSignalInfo->name = name;
}

const char* OutportBlock::getCompOutportBlockSignalName() const
{
    // Null says there is no record at all, whereas a record made by the signal object setter alone
    // yields an empty text. The pointer leads into the stored string and is valid only until the
    // name is set again or the record is reset.
    return mCompSignalInfo == nullptr ? nullptr : mCompSignalInfo->name.c_str();
}

std::string OutportBlock::getCompOutportBlockRawXCGStorageClass() const
{
    VnBlockContext* context = getBlockContext();
    if (mCompSignalInfo == nullptr || mCompSignalInfo->signalObject == nullptr || context == nullptr) {
        return std::string();
    }
    return context->getRawStorageClass(context->getStorageClassOwner(this), mCompSignalInfo->signalObject);
}

std::string OutportBlock::getCompOutportBlockXCGSignalIdentifier() const
{
    if (mCompSignalInfo == nullptr) {
        return std::string();
    }
    VnBlockContext* context = getBlockContext();
    // The signal object's identifier wins over the stored name. With identifier "sigA" and name
    // "y1" the answer is "sigA"; with no object, no context or an empty identifier it is "y1".
    if (mCompSignalInfo->signalObject != nullptr && context != nullptr) {
        std::string identifier = context->getSignalIdentifier(mCompSignalInfo->signalObject);
        if (!identifier.empty()) {
            return identifier;
        }
    }
    return mCompSignalInfo->name;
}

void OutportBlock::resetCompOutportBlockSignalInfo()
{
    if (mCompSignalInfo != nullptr) {
        // The record holds the array as a raw pointer, so it is destroyed here by hand before the
        // record goes. Nulling the pointer keeps the record from carrying a dangling one into its
        // own destruction.
        dxDestroyArray(mCompSignalInfo->signalObject);
        mCompSignalInfo->signalObject = nullptr;
    }
    mCompSignalInfo.reset();
}

// ---- conversion copy ------------------------------------------------------------------------------

void OutportBlock::CopyRegionForOutportFromScalarValueWithDifferentDataType(const VNTypeSys::DataTypeTable* table,
                                                                            char* dst, bool dstComplex,
                                                                            int dstDataType, int width,
                                                                            const char* src, bool srcComplex,
                                                                            int srcDataType)
{
    // Overflow mode 0 and rounding mode 4, as the engine converts initial values.
    utVnDtypeConvFcn(table, src, dst, 1, width, srcComplex, dstComplex, srcDataType, dstDataType, 0, 4);
}

// ---- graphics, naming, loading --------------------------------------------------------------------

void OutportBlock::fillBlockGraphicalDescriptor(VNBlockGraphicalDescriptor& descriptor) const
{
    // A primitive Outport, or a composite one with the feature off, leaves the descriptor's
    // placement untouched.
    if (vn::sysarch::compositePortsFeatIsOn() && getIsComposite()) {
        descriptor.setPortPlacementSchema(compositePlacement());
    }
}

vnsvDiagnosticImpl* OutportBlock::NameChange(const vnsvString& newName)
{
    return portblocks::renamePort(this, newName);
}

void OutportBlock::UnitChange()
{
    BlockInvalidateParentSubsystem(this, VN_INVALIDATE_IF_PORT_LABELS);
    VnBlockContext* context = getBlockContext();
    // The parent's redraw is requested in any case, but the engine update is limited to a block
    // that has a diagram and is not excluded from it.
    if (context != nullptr && context->getBlockDiagram(this) != nullptr && !context->isBlockExcluded(this)) {
        VnGrClasses::GetVNContext().updateBlock(this, 0);
    }
}

void OutportBlock::DisplayName(bool show)
{
    const bool shown = (getGrFlagWord() & GR_FLAG_NAME_SHOWN) != 0;
    // Asking for the state already in force does nothing, which spares the parent a redraw.
    if (show != shown) {
        BlockInvalidateParentSubsystem(this, VN_INVALIDATE_IF_PORT_LABELS);
        VNBlock::DisplayName(show);
    }
}

void OutportBlock::vnModelConstructorDoFinishBlock()
{
    vnGraph* graph = getGraph();
    // The two ways of loading exclude each other. With the data model on, the saved interface data
    // is added as a part and the dialog's port number is not evaluated here; otherwise the
    // interface is renumbered from the block's present number to the evaluated one.
    if (vn::sysarch::dataModelFeatIsOn()) {
        SavedInterfaceData data(this);
        vn::interfaceModel::PortInterfaceModifier::addPart(graph, data);
        return;
    }
    int parsed = 0;
    // Evaluation comes before renumbering, so a port number that fails to evaluate throws while
    // the interface is still unchanged. During a dialog edit, applyDialogPortNumber drops the same
    // failure instead.
    if (vnsvDiagnosticImpl* diagnostic = validate_and_evaluate_portnum(this, getDlgPortNumber(), parsed)) {
        ThrowException(diagnostic);
    }
    vn::interfaceModel::PortInterfaceModifier::renumberPortDuringLoad(graph, getBlockInterfaceElementType(),
                                                                       getPortNumber(), parsed);
}

VN_FILE_STATICS();
