/*
 * Carries out the reads and writes of model block parameters that touch more than their own stored
 * text. A write runs its checks, stores the value and brings what depends on it into line: the
 * variants, the instance parameters, the referenced model's name or the argument map. Setters
 * answer null when done and a diagnostic when they refuse, so a caller must look at the result.
 * Text and array writes of the argument values come in by separate entries, and the text entry has
 * its own change check. The array getters build a new array on each call and hand it over only
 * when it is complete.
 */
#include "langblocks/mdlref/ModelRefBlockPrmOps.hpp"
#include "langblocks/mdlref/ParamArgText.hpp"

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ParamArgMap.hpp"
#include "langblocks/mdlref/VNPrmArgValuesPrmDesc.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/datadict/vnidBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"
#include "platform/blockdiagram/modelutil/vnuParseTopLevelExpressions.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/FlatElementAccess.hpp"
#include "platform/dxruntime/dxarray/CSimpleAllAllocListsGuard.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/FatalException.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/VNMdfModel.hpp"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace mdlref::prmops {

namespace {

// Answers null both for a null pointer and for a block of another class, so callers can use one
// test for the two cases.
ModelRefBlock* modelBlock(VNBlock* block)
{
    return dynamic_cast<ModelRefBlock*>(block);
}

// Stores the text as the parameter's value; a failure to store becomes the diagnostic.
vnsvDiagnosticImpl* store(VNBlock* block, int index, const std::u16string& text)
{
    // Only an IException becomes a diagnostic here; anything else that the store throws goes on to
    // the caller.
    try {
        block->setGrParamValue(index, text);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

} // namespace

// With variants the names go straight into the variant records; without them the first name goes
// through SetModelRefNameDialog, which may refuse it. A block that is not a model block is left
// alone and the answer is null, the same as for success.
vnsvDiagnosticImpl* setModelNames(VNBlock* block, const dxArray_tag* cells, int)
{
    ModelRefBlock* mb = modelBlock(block);
    if (mb == nullptr) {
        return nullptr;
    }
    // A null array counts as having no elements, so it meets the same count tests as an empty one
    // before a name is read from it.
    const std::size_t count = cells == nullptr ? 0 : dxGetNumberOfElements(cells);
    const auto cellText = [&](std::size_t i) {
        // An array that is not a cell array is read whole, whatever i is. An unset cell reads as
        // empty text.
        const dxArray_tag* cell = dxIsCell(cells) ? dxGetCell(cells, i) : cells;
        return cell == nullptr ? std::string() : dxArrayToStdString(cell);
    };
    if (GetMdlRefHasVariants(block) && mb->getVariants().getDxArray() != nullptr) {
        const std::size_t variants = mb->getVariants().numVariants();
        // Each variant needs its own cell: a short array is refused before any variant changes.
        if (count < variants) {
            // Two cells for three variants end here, with 2 and 3 in the message. Surplus cells
            // pass the test and are not read.
            return block->CreateDiagnostic(Vantric::modelReference::ModelNamesFewerThanVariants(
                                               block->getFullPath(), static_cast<std::int64_t>(count),
                                               static_cast<std::int64_t>(variants)),
                                           "");
        }
        std::size_t i = 0;
        // The counter moves with the iterator, which is what ties cell i to variant i in the order
        // of the variants array.
        for (ModelRefVariants::Iterator it = mb->getVariants().beginMutable(); !it.atEnd(); ++it, ++i) {
            it.setModelName(cellText(i));
        }
    } else {
        if (count == 0) {
            // One name is the least a block without variants needs, hence the 0 and 1 in the
            // message. An empty text has no elements either, so it is refused here and does not
            // clear the name.
            return block->CreateDiagnostic(Vantric::modelReference::ModelNamesFewerThanVariants(block->getFullPath(), 0, 1),
                                           "");
        }
        if (vnsvDiagnosticImpl* refused = SetModelRefNameDialog(block, fl::i18n::to_ustring(cellText(0)))) {
            return refused;
        }
    }
    // Reached only when the names are in place on either path; a refusal above returns first and
    // leaves the logging names as they were.
    UpdateModelBlockRefModelNamesForLogging(block);
    return nullptr;
}

// Compares the old and new argument names as sets and changes only the difference, so an instance
// parameter whose name stays is not removed and made again.
vnsvDiagnosticImpl* setParameterArgumentNames(VNBlock* block, const std::u16string& text, int)
{
    // The element is held for the whole step.
    if (const std::shared_ptr<vnid::Block> element = vnid::Block::forBlock(block);
        element != nullptr && element->getTrackParameters()) {
        // The old names must be read before the new text is stored at the end; afterwards both
        // lists would be the same and no parameter would be created or removed.
        const std::vector<std::string> current = vnid::util::ExtractArguments(
            fl::i18n::to_string(block->getGrParamUValue(mdlref::prm::ParameterArgumentNames, false)));
        const std::vector<std::string> given = vnid::util::ExtractArguments(fl::i18n::to_string(text));
        std::set<std::string> gone(current.begin(), current.end());
        const mdf::core::Model& model = VNMdfModel::getInstance();
        for (const std::string& name : given) {
            // Erasing a name from the old set tells whether it was there. With old names a, b and
            // new names b, c, erasing b succeeds and nothing is made, erasing c gives 0 and c is
            // created, and a is left over for removal.
            if (gone.erase(name) == 0) {
                vnid::util::CreateBlockParameter(model, *element, name);
            }
        }
        for (const std::string& name : gone) {
            vnid::util::RemoveBlockParameter(model, *element, name);
        }
    }
    // The text is stored as given, not rebuilt from the parsed names, and also when the block has
    // no element or the element does not track parameters.
    return store(block, mdlref::prm::ParameterArgumentNames, text);
}

// Works in stages: compare, check, remember the old values, store, copy the variant's settings,
// refresh. The refusals before the store need no undoing; those after it must put back exactly
// what has been written by then.
vnsvDiagnosticImpl* setOverrideUsingVariant(VNBlock* block, const std::u16string& text, int index)
{
    ModelRefBlock* mb = modelBlock(block);
    const std::string trimmed = vnuTrimStr(fl::i18n::to_string(text));
    const char* storedText = block->getGrParamStoredText(index);
    // Writing the selection the block already has is not a change, so it causes no refresh. The
    // comparison uses the trimmed text: " V1 " over a stored "V1" ends here. A null stored text
    // counts as empty.
    if (trimmed == (storedText == nullptr ? "" : storedText)) {
        return nullptr;
    }
    if (vnsvDiagnosticImpl* refused = ValidateOverrideUsingVariantForMdlRefVariant(block, trimmed)) {
        return refused;
    }
    const bool variantOn = block->getGrParamIntValue(mdlref::prm::Variant) == 1;
    const bool hasVariants = mb != nullptr && mb->getVariants().getDxArray() != nullptr;
    // This check applies only where the text will not be looked up among the block's own variants,
    // and only for a block that sits in a diagram.
    if (VNRootBlockPlatformInfo::getGrBlockDiagram(block) != nullptr && (!variantOn || !hasVariants)) {
        if (vnsvDiagnosticImpl* refused = VnGrClasses::GetVNContext().checkVariantControl(block, trimmed)) {
            return refused;
        }
    }
    // What a failed refresh puts back.
    const std::u16string priorOverride = block->getGrParamUValue(index, false);
    // All four old values have to be read before the first write below, or the way back would
    // restore the new ones.
    const std::u16string priorName = block->getGrParamUValue(mdlref::prm::ModelNameDialog, false);
    const std::u16string priorValues = block->getGrParamUValue(mdlref::prm::ParameterArgumentValues, false);
    const int priorMode = block->getGrEnumPrmValue(mdlref::prm::SimulationMode);

    block->setGrParamValue(index, trimmed.c_str());
    // Without active variants there is nothing to copy, so storing the text completes the change.
    if (!variantOn || !hasVariants) {
        return nullptr;
    }
    const ModelRefVariants::constIterator variant = mb->getVariants().findVariant(trimmed);
    // A text that names none of the variants stays stored, while the model name, argument values
    // and simulation mode remain as they are.
    if (variant.atEnd()) {
        return nullptr;
    }
    if (vnsvDiagnosticImpl* refused = SetModelRefNameDialog(block, fl::i18n::to_ustring(variant.modelNameDialog()))) {
        // Only the override has been written besides the refused name, so it alone is put back.
        block->setGrParamValue(index, priorOverride);
        return refused;
    }
    // The refresh below works on the block's own parameters, so the variant's argument values and
    // mode have to be in them before it runs.
    block->setGrParamValue(mdlref::prm::ParameterArgumentValues, variant.parameterArgumentValues().c_str());
    block->setGrPrmValue(mdlref::prm::SimulationMode, variant.simulationMode().c_str());
    vnsvDiagnosticImpl* failure = nullptr;
    {
        // The guard encloses just the refresh. A FatalException marks it and goes on to the caller
        // without the old values being restored; an IException is kept as a diagnostic so that the
        // restoring below can run.
        CSimpleAllAllocListsGuard guard(0, nullptr);
        try {
            mb->Refresh(mdlref::EvalForRefresh);
        } catch (const Korbelt::System::FatalException&) {
            guard.mark();
            throw;
        } catch (const fl::except::IException& e) {
            failure = vnsvCreateDiagnosticFromIException(e, true);
        }
    }
    if (failure != nullptr) {
        // The block goes back to the variant it had: nothing of the refused selection stays.
        block->setGrParamValue(index, priorOverride);
        // A diagnostic from putting the name back is dropped, because the caller is to see why the
        // refresh failed.
        vnsvDiscardDiagnostic(SetModelRefNameDialog(block, priorName));
        block->setGrParamValue(mdlref::prm::ParameterArgumentValues, priorValues);
        // The mode was remembered as its enum number and goes back through the enum setter,
        // whereas the variant supplied it as text.
        block->setGrEnumParamValue(mdlref::prm::SimulationMode, priorMode);
    }
    return failure;
}

// Looks in three places, each only if the one before left the name empty: the name held by the
// block, the engine's determination, and a comparison with the variants.
std::u16string getActiveVariant(VNBlock* block, int)
{
    ModelRefBlock* mb = modelBlock(block);
    if (mb == nullptr) {
        return {};
    }
    if (mb->getActiveVariantName().empty()) {
        // A failed determination is no error for a read, so its diagnostic is dropped and the
        // search below takes over.
        vnsvDiscardDiagnostic(VnGrClasses::GetVNContext().determineModelBlockActiveVariant(block, true));
    }
    // What the engine did not find is derived from the block's variants.
    if (mb->getActiveVariantName().empty()) {
        const std::u16string modelName = GetModelRefName(block);
        const std::string values = fl::i18n::to_string(block->getGrParamUValue(mdlref::prm::ParameterArgumentValues, false));
        const std::string mode = fl::i18n::to_string(block->getGrParamUValue(mdlref::prm::SimulationMode, false));
        for (ModelRefVariants::constIterator it = mb->getVariants().begin(); !it.atEnd(); ++it) {
            // Model name, argument values and mode must all agree as exact text; variants of one
            // model are thus told apart by their values or mode. If two agree fully, the first in
            // the array wins.
            if (fl::i18n::to_ustring(it.modelName()) == modelName && it.parameterArgumentValues() == values &&
                it.simulationMode() == mode) {
                // Keeping the name in the block spares later reads the search. With no match the
                // name stays empty, the answer is empty text and the next read searches again.
                mb->setActiveVariantName(it.variantName());
                break;
            }
        }
    }
    return fl::i18n::to_ustring(mb->getActiveVariantName());
}

vnsvDiagnosticImpl* setParameterArgumentValuesAsString(VNBlock* block, const std::u16string& text, int)
{
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> value(dxCreateString_UTF16(std::u16string_view(text)));
    // The array is only lent to the setter; it is still owned here and is destroyed on return.
    return set_model_parameter_argument_values(modelBlock(block), value.get());
}

vnsvDiagnosticImpl* checkParameterArgumentValuesChange(ModelRefBlock* block, const std::u16string& text)
{
    if (text == block->getGrParamUValue(mdlref::prm::ParameterArgumentValues, false)) {
        return nullptr;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // All the conditions must hold for a refusal. The diagram and the compile target are tested
    // for null before they are read, so a block outside a diagram or without a compile target may
    // change its values.
    if (VNFEAT_ParameterTestPoint->value() > 0 && diagram != nullptr && diagram->getStatusWord() != 0 &&
        block->QuerySimStatusSetting(2, true) && block->getCompTgt() != nullptr &&
        block->getCompTgt()->getParamTestPoints().hasGroupedArguments) {
        return block->CreateDiagnostic(
            Vantric::modelReference::GroupedArg_ParamArgValueCannotbeChangedDuringSim(block->getFullPath()), "");
    }
    return nullptr;
}

// Every check comes before the store, so a refused text leaves both the stored value and the
// argument map untouched.
vnsvDiagnosticImpl* setParameterArgumentValuesText(ModelRefBlock* block, const std::u16string& text)
{
    std::vector<std::u16string> expressions;
    std::vector<std::u16string> comments;
    vnsvDiagnosticImpl* parse = vnuParseTopLevelExpressions(text, expressions, comments);
    if (parse != nullptr) {
        vnsvDiagnosticImpl* refused = block->CreateDiagnostic(
            Vantric::modelReference::CouldNotParseParameterArgumentValues(text, block->getFullPath()), "");
        if (!parse->empty()) {
            // The parser's reason is attached to the last item of the refusal, and only if there
            // is one: an empty parse diagnostic still means failure but has nothing to add.
            vnsvAddCauseToDiagnosticItem(refused, refused->size() - 1, parse);
        }
        vnsvDiscardDiagnostic(parse);
        return refused;
    }
    // Comments parse without error but are not accepted in this parameter, so they get a refusal
    // of their own.
    if (!comments.empty()) {
        return block->CreateDiagnostic(
            Vantric::modelReference::ParameterArgumentValuesWithComment(text, block->getFullPath()), "");
    }
    if (vnsvDiagnosticImpl* refused = check_model_parameter_argument_values_list(block, expressions)) {
        return refused;
    }
    if (vnsvDiagnosticImpl* refused = checkParameterArgumentValuesChange(block, text)) {
        return refused;
    }
    if (vnsvDiagnosticImpl* refused = store(block, mdlref::prm::ParameterArgumentValues, text)) {
        return refused;
    }
    // This step wants the feature at exactly 1, while the change check above is satisfied by any
    // value over 0. Without a cached interface the pending names stay as they are.
    if (VNFEAT_ParameterTestPoint->value() == 1 && block->getGraphicalIntrfInfo() != nullptr) {
        block->setPendingParamArgNames(block->getGraphicalIntrfInfo()->getParameterArgumentNamesFromGraphicalInterface().ustring());
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // Outside these diagram states the map is not touched and only the stored text changes.
    if (diagram != nullptr &&
        ((diagram->getSimulationStatus() >= 1 && diagram->getSimulationStatus() <= 3) ||
         (diagram->getSettingsFlags() & 0x80) != 0)) {
        mdlref::ParamArgMap& map = block->getParamArgValueInfo();
        const std::vector<std::u16string> names =
            cutAtCommas(block->getGrParamUValue(mdlref::prm::ParameterArgumentNames, false));
        // Names and expressions are paired by position. With names a, b, c and expressions 1, 2,
        // the map gets 1 for a, 2 for b and [] for c; an expression beyond the last name is not
        // entered.
        for (std::size_t j = 0; j < names.size(); ++j) {
            // Only names the map knows keep their flag; the others get "0".
            const std::u16string flag = map.hasValue(names[j]) ? map.getValue(names[j]).getUsingDefault() : u"0";
            map.updateValue(names[j], j < expressions.size() ? expressions[j] : u"[]", flag);
        }
    }
    return nullptr;
}

// --- interface arrays

namespace {

// A text field value; a failed allocation is the standard one.
dxArray_tag* charArray(const std::u16string& text)
{
    // Throwing here, not answering null, lets callers pass the result straight into a struct
    // field.
    dxArray_tag* value = dxCreateString_UTF16(std::u16string_view(text));
    if (value == nullptr) {
        throw fl::except::bad_alloc();
    }
    return value;
}

dxArray_tag* charArray(const std::string& text)
{
    return charArray(fl::i18n::to_ustring(text));
}

dxArray_tag* doubleScalar(double value)
{
    dxArray_tag* scalar = dxCreateDoubleScalar(value);
    if (scalar == nullptr) {
        throw fl::except::bad_alloc();
    }
    return scalar;
}

// The struct of one expanded bus element of port `port`: its root port o and flat element f.
dxArray_tag* busElementCell(ModelRefBlock* block, bool inputs, int port, int position, int element)
{
    // Both are needed below: the target gives the bus name of the root port, and the type table
    // turns the flat element index into a path.
    const vnMdlRefCompTgt* target = block->getCompTgt();
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    if (target == nullptr || table == nullptr) {
        // The engine expands a root-level virtual bus only for a compiled block in a diagram.
        block->CreateDiagnosticAndThrow(
            Vantric::General::InternalError("the virtual-bus port map of port " + std::to_string(port + 1) +
                                            " needs the block's compile target and diagram"),
            "");
    }
    const std::string busName =
        inputs ? target->getRootInportBusObjectName(position) : target->getRootOutportBusObjectName(position);
    const std::string path =
        VNTypeSys::FlatElementAccess(*table, table->getDataTypeId(busName)).getFullPathAsString(element);
    // The order of these names fixes the field numbers 0 to 3 used below; the two must change
    // together.
    static const char* const kFields[] = {"busName", "originalPort", "flatIndex", "busPath"};
    // The struct is owned while its fields are filled, so an exception from one of the field
    // helpers frees it.
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> cell(dxCreateStructMatrix(1, 1, 4, kFields));
    if (cell == nullptr) {
        throw fl::except::bad_alloc();
    }
    dxSetFieldByNumber(cell.get(), 0, 0, charArray(busName));
    // The root port is counted from 1 and the flat element from 0: position 0 with element 2 gives
    // originalPort 1 and flatIndex 2.
    dxSetFieldByNumber(cell.get(), 0, 1, doubleScalar(static_cast<double>(position) + 1.0));
    dxSetFieldByNumber(cell.get(), 0, 2, doubleScalar(static_cast<double>(element)));
    dxSetFieldByNumber(cell.get(), 0, 3, charArray(path));
    return cell.release();
}

} // namespace

const dxArray_tag* getVirtualBusPortInformation(VNBlock* block, bool inputs)
{
    ModelRefBlock* mb = modelBlock(block);
    if (mb == nullptr) {
        return nullptr;
    }
    // For inputs only the data ports are counted, so event ports get no cell.
    const int count = inputs ? block->getGrNumDataInputPorts() : block->getGrNumOutputPorts();
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> cells(dxCreateCellMatrix(1, static_cast<std::size_t>(count)));
    if (cells == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        // A negative element means the port stands for a whole root port. If three ports map to
        // (0, 0), (0, 1) and (1, -1), the first two get structs with originalPort 1 and flatIndex
        // 0 and 1, and the third an empty double array.
        const auto [position, element] = VnGrClasses::GetVNContext().mapModelBlockPort(block, i, inputs ? 1 : 0);
        dxArray_tag* cell = nullptr;
        if (element < 0) {
            cell = dxCreateDoubleMatrix(0, 0);
            if (cell == nullptr) {
                throw fl::except::bad_alloc();
            }
        } else {
            cell = busElementCell(mb, inputs, i, position, element);
        }
        dxSetCell(cells.get(), static_cast<std::size_t>(i), cell);
    }
    // Gives up ownership only now that each port has its cell; an exception on the way frees the
    // partly filled array.
    return cells.release();
}

namespace {

// A 1-by-n struct array with the fields, marked for the numeric product's temporary scope; null
// when it cannot be made.
dxArray_tag* eventStructs(std::size_t n, int nfields, const char* const* fields)
{
    dxArray_tag* structs = dxCreateStructMatrix(1, n, nfields, fields);
    if (structs != nullptr) {
        dxSetArrayScope(structs, DX_SCOPE_TEMPORARY);
    }
    return structs;
}

} // namespace

const dxArray_tag* getResetEventNames(VNBlock* block, int)
{
    const ModelRefBlock* mb = modelBlock(block);
    using Events = std::vector<mdlref::ModelBlockGraphicalIntrfInfo::ResetEvent>;
    // A missing interface is treated as an empty event list, so the code below needs no separate
    // case for it.
    const Events events = mb == nullptr || mb->getGraphicalIntrfInfo() == nullptr
                              ? Events()
                              : mb->getGraphicalIntrfInfo()->getResetEvents();
    static const char* const kFields[] = {"EventName", "IncludeImplicitInitialize"};
    dxArray_tag* structs = eventStructs(events.size(), 2, kFields);
    if (structs == nullptr) {
        return nullptr;
    }
    // Takes ownership for the time the fields are filled; structs stays as a plain alias for the
    // calls in the loop.
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> owned(structs);
    for (std::size_t i = 0; i < events.size(); ++i) {
        dxSetFieldByNumber(structs, i, 0, charArray(events[i].first.ustring()));
        dxArray_tag* flag = dxCreateLogicalScalar(events[i].second);
        if (flag == nullptr) {
            throw fl::except::bad_alloc();
        }
        dxSetFieldByNumber(structs, i, 1, flag);
    }
    return owned.release();
}

const dxArray_tag* getPeriodicEventNames(VNBlock* block, int)
{
    const ModelRefBlock* mb = modelBlock(block);
    using Events = std::vector<mdlref::ModelBlockGraphicalIntrfInfo::PeriodicEvent>;
    const Events events = mb == nullptr || mb->getGraphicalIntrfInfo() == nullptr
                              ? Events()
                              : mb->getGraphicalIntrfInfo()->getPeriodicEvents();
    // The loop writes parts 0, 1 and 2 of an event into the fields of the same number, so this
    // order has to match the order within PeriodicEvent. All three are written as text, the index
    // too.
    static const char* const kFields[] = {"Period", "Offset", "Index"};
    dxArray_tag* structs = eventStructs(events.size(), 3, kFields);
    if (structs == nullptr) {
        return nullptr;
    }
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> owned(structs);
    for (std::size_t i = 0; i < events.size(); ++i) {
        dxSetFieldByNumber(structs, i, 0, charArray(events[i][0].ustring()));
        dxSetFieldByNumber(structs, i, 1, charArray(events[i][1].ustring()));
        dxSetFieldByNumber(structs, i, 2, charArray(events[i][2].ustring()));
    }
    return owned.release();
}

} // namespace mdlref::prmops

VN_FILE_STATICS();
