/*
 * Keeps a model block's cached copy of its referenced model's interface and brings it up to date
 * on a refresh. The info object owns two halves: the checked lists, replaced one by one from
 * arrays the interface builds, and the unchecked parameters, to which it mostly forwards.
 * Refreshing the checked half also pushes trigger, enable, version and argument settings into the
 * block when it is a model reference block. A failure while collecting parameter arguments is
 * stored during the unchecked refresh and raised only when the arguments are asked for.
 */
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ParameterArgumentCollector.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/dialog.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticFormat.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/DxArrayUtil.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace mdlref {

namespace {

matrix::unique_dxarray_ptr emptyList()
{
    matrix::unique_dxarray_ptr list = matrix::detail::create_struct(1, 1, {});
    if (list == nullptr) {
        throw fl::except::bad_alloc();
    }
    return list;
}

matrix::unique_dxarray_ptr sharedCopy(const dxArray_tag* value)
{
    matrix::unique_dxarray_ptr copy = matrix::detail::shared_copy(value);
    // A null result counts as a failed allocation only when there was something to copy; a null
    // input is a valid "no list".
    if (value != nullptr && copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    return copy;
}

// The number of entries of a list: the fields of a structure, 0 for anything else.
int listCount(const dxArray_tag* list)
{
    // The element test comes before the field count because a structure without elements can still
    // have fields, yet has no element 0 for entry() to read.
    if (list == nullptr || !dxIsStruct(list) || dxGetNumberOfElements(list) == 0) {
        return 0;
    }
    return dxGetNumberOfFields(list);
}

} // namespace

// ---- checked interface

InterfaceMismatchDiagnosticParameters::InterfaceMismatchDiagnosticParameters()
{
    // A list that cannot be made throws; the ones made before go with the array.
    for (matrix::unique_dxarray_ptr& list : mLists) {
        list = emptyList();
    }
}

InterfaceMismatchDiagnosticParameters::InterfaceMismatchDiagnosticParameters(
    const InterfaceMismatchDiagnosticParameters& other)
{
    for (std::size_t i = 0; i < mLists.size(); ++i) {
        mLists[i] = sharedCopy(other.mLists[i].get());
    }
}

InterfaceMismatchDiagnosticParameters::~InterfaceMismatchDiagnosticParameters()
{
    // i runs from the size down to 1 and indexes i - 1, because an unsigned index tested with i >=
    // 0 would never end the loop.
    for (std::size_t i = mLists.size(); i > 0; --i) {
        mLists[i - 1].reset();
    }
}

void InterfaceMismatchDiagnosticParameters::set(Item item, const dxArray_tag* value)
{
    // Copying before the slot is touched also keeps the call correct when value is the very list
    // stored in this slot, which the assignment below releases.
    matrix::unique_dxarray_ptr copy = sharedCopy(value);
    mLists[item] = std::move(copy);
}

void InterfaceMismatchDiagnosticParameters::refreshAgainstRefModel(
    const std::shared_ptr<const ModelGraphicalInterface>& intrf, VNBlock* block, ModelRefEvalType type)
{
    // intrf must not be null, as it is dereferenced at once. A null block is accepted: the cast
    // further down then gives null and only the lists are refreshed.
    const ModelGraphicalInterface& g = *intrf;
    // The interface makes each array for the caller; an independent copy is kept and the made one goes.
    const auto take = [this](Item item, dxArray_tag* made) {
        const matrix::unique_dxarray_ptr owned(made);
        mLists[item] = ModelBlockGraphicalIntrfInfo::createCopyOfSharedDxArray(owned.get());
    };
    take(InportNames, g.getInportNames());
    take(InputSignalNames, g.getInputSignalNames());
    take(InputUnitExprs, g.getInputUnitExprs());
    take(OutportNames, g.getOutportNames());
    take(InportBusObjectNames, g.getInportBusNames());
    take(OutportBusObjectNames, g.getOutportBusNames());
    take(OutputSignalNames, g.getOutputSignalNames());
    take(OutputUnitExprs, g.getOutputUnitExprs());
    // With the feature off these two slots are not cleared; they keep whatever lists they held
    // before the refresh.
    if (VNFEAT_ModelReferenceConnectionPortSupport->value() != 0) {
        take(LeftConnportNames, g.getLeftConnportNames());
        take(RightConnportNames, g.getRightConnportNames());
    }
    take(InputLatchParams, g.getInputLatchParams());
    take(InputLatchOutsideParams, g.getInputLatchOutsideParams());
    take(OutputBusAsStruct, g.getOutputBusAsStructs());

    auto* modelBlock = dynamic_cast<ModelRefBlock*>(block);
    if (modelBlock == nullptr) {
        return;
    }
    modelBlock->setTriggerPortName(g.getTriggerPortName());
    modelBlock->setTriggerPortType(fl::i18n::to_ustring(g.getTriggerPortTriggerType()));
    modelBlock->setEnablePortName(fl::i18n::to_string(g.getEnablePortName()));
    modelBlock->setModelVersion(g.getModelVersion().ustring());
    modelBlock->syncParamArguments(intrf, type);
}

// ---- the info

ModelBlockGraphicalIntrfInfo::ModelBlockGraphicalIntrfInfo(VNBlock* block)
    : mMismatch(std::make_unique<InterfaceMismatchDiagnosticParameters>()),
      mUnchecked(std::make_unique<UncheckedInterfaceParameters>()), mBlock(block)
{
}

// The lists live in new slots, so a later set() on one object does not replace a list in the
// other.
ModelBlockGraphicalIntrfInfo::ModelBlockGraphicalIntrfInfo(const ModelBlockGraphicalIntrfInfo& other, VNBlock* block)
    : mMismatch(std::make_unique<InterfaceMismatchDiagnosticParameters>(*other.mMismatch)),
      mUnchecked(std::make_unique<UncheckedInterfaceParameters>(*other.mUnchecked)), mBlock(block),
      mState(other.mState), mStateText(other.mStateText)
{
}

// The block is held as a plain pointer and is not released here.
ModelBlockGraphicalIntrfInfo::~ModelBlockGraphicalIntrfInfo() = default;

// The index is the zero-based port number. For a list with three fields, i = 3 and i = -1 both
// give an empty string, and so does a field that holds no text.
vnsvString ModelBlockGraphicalIntrfInfo::entry(Mismatch::Item item, std::int32_t i) const
{
    const dxArray_tag* list = mMismatch->get(item);
    const int count = listCount(list);
    if (count == 0 || i < 0 || i >= count) {
        return vnsvString();
    }
    const dxArray_tag* value = dxGetFieldByNumber(list, 0, i);
    if (value == nullptr || !dxIsChar(value)) {
        return vnsvString();
    }
    return vnsvString(matrix::get_ustring(value));
}

void ModelBlockGraphicalIntrfInfo::setList(ListKind kind, const dxArray_tag* value)
{
    // ModelRefNames has the value 13, one past the last checked list, so it must be branched off
    // before the cast. The other kinds take their numbers from the Mismatch items, which is what
    // makes the cast valid; NumListKinds is not a valid argument.
    if (kind == ModelRefNames) {
        setModelRefNames(value);
    } else {
        mMismatch->set(static_cast<Mismatch::Item>(kind), value);
    }
}

// Follows the same split as setList. A pointer to a checked list goes stale once set() or a
// refresh replaces that list.
const dxArray_tag* ModelBlockGraphicalIntrfInfo::getList(ListKind kind) const noexcept
{
    return kind == ModelRefNames ? getModelRefNames() : mMismatch->get(static_cast<Mismatch::Item>(kind));
}

std::vector<std::string> ModelBlockGraphicalIntrfInfo::getVantricFunctionOutArgBusObjectNames(
    const std::u16string& function) const
{
    const auto& paths = mUnchecked->getFunctionPaths();
    const auto found = paths.find(function);
    return found == paths.end() ? std::vector<std::string>() : found->second;
}

const dxArray_tag* ModelBlockGraphicalIntrfInfo::getParameterArguments() const
{
    const std::optional<std::u16string>& error = mUnchecked->getParameterArgumentError();
    // A recorded failure is tested before the table is looked at, so the caller gets the error and
    // not a table whose collection failed. The block must not be null on this path.
    if (error.has_value()) {
        mBlock->CreateDiagnosticAndThrow(Vantric::dialog::ModelRefArgsTableError(*error), "");
    }
    return mUnchecked->getParameterArguments();
}

void ModelBlockGraphicalIntrfInfo::setOldVerWarnReportedMdl(const std::u16string& model)
{
    // The unchecked half keeps the name as a narrow string, so this setter and its getter convert
    // in opposite directions with the same flag.
    mUnchecked->setOldVerWarnReportedMdl(ConvertUStringToStdString(model, true));
}

std::u16string ModelBlockGraphicalIntrfInfo::getOldVerWarnReportedMdl() const
{
    return ConvertStdStringToUString(mUnchecked->getOldVerWarnReportedMdl(), true);
}

matrix::unique_dxarray_ptr ModelBlockGraphicalIntrfInfo::createCopyOfSharedDxArray(const dxArray_tag* array)
{
    return matrix::unique_dxarray_ptr(vnu::DxArrayUtil::SafeCopyMatrix(array));
}

void ModelBlockGraphicalIntrfInfo::refreshCheckedInterface(const std::shared_ptr<const ModelGraphicalInterface>& intrf,
                                                           ModelRefEvalType type)
{
    // Passes the info's own block, so a clone updates the block it was made for and not the one it
    // was copied from.
    mMismatch->refreshAgainstRefModel(intrf, mBlock, type);
}

void ModelBlockGraphicalIntrfInfo::refreshUncheckedInterface(
    const std::shared_ptr<const ModelGraphicalInterface>& intrf, bool testpoints, ModelRefEvalType type)
{
    // Runs before the collection below, so the interface's own values are in place when
    // augmentParamArgs is applied to them.
    mUnchecked->refreshAgainstRefModel(intrf, testpoints, type, mBlock);
    if (VNFEAT_GraphicalInterfaceExternalFileReferences->value() < 2) {
        return;
    }
    // Raised outside the try block, so this error reaches the caller instead of being stored. The
    // unchecked half has already been refreshed by then.
    if (VNFEAT_ParameterTestPoint->value() >= 6) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::modelReference::ParameterTestPointExternalFileReferencesMismatch(), ""));
    }
    // Building the collector and collecting are both covered. Exceptions of types other than
    // fl::except::IException still leave the method.
    try {
        ParameterArgumentCollector collector(mBlock, intrf);
        mUnchecked->augmentParamArgs(collector.getParameterArguments());
    } catch (const fl::except::IException& e) {
        // Kept for getParameterArguments: the block shows the arguments table's failure where the
        // arguments are asked for, not while it refreshes.
        vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnosticFromIException(e, true);
        // The text must be made while the diagnostic still exists; after the discard only the
        // stored string is left.
        mUnchecked->setParameterArgumentError(vnsvSerializeToFormattedUStringCreate(diagnostic, true, u"-->"));
        vnsvDiscardDiagnostic(diagnostic);
    }
}

} // namespace mdlref

VN_FILE_STATICS();
