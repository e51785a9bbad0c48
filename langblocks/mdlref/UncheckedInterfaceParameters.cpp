/*
 * Takes over a referenced model's interface into values the block keeps itself, so that they can
 * be read later without asking the interface again. refreshAgainstRefModel does this in one pass:
 * arrays, functions, test-pointed signals, events, arguments, then two settings pushed into the
 * model block. There is no rollback, so the order of its steps decides what is new after an error.
 * augmentParamArgs afterwards swaps the argument table for one built from collected arguments, and
 * the next refresh overwrites that table again.
 */
#include "langblocks/mdlref/UncheckedInterfaceParameters.hpp"

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ParameterArgumentCollector.hpp"
#include "langblocks/mdlref_hier/NormalModeCallbackManager.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/ModelRefSigInfo.hpp"
#include "platform/blockdiagram/modelutil/DxArrayUtil.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

namespace mdlref {

namespace {

// Never answers null: a failed creation becomes an exception, so the constructor can store the
// result unchecked.
matrix::unique_dxarray_ptr emptyStructure()
{
    matrix::unique_dxarray_ptr s = matrix::detail::create_struct(1, 1, {});
    if (s == nullptr) {
        throw fl::except::bad_alloc();
    }
    return s;
}

// Null in gives null out, which keeps "no array" apart from a failure; only a copy that fails for
// an existing array throws.
matrix::unique_dxarray_ptr sharedCopy(const dxArray* a)
{
    matrix::unique_dxarray_ptr copy = matrix::detail::shared_copy(a);
    if (a != nullptr && copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    return copy;
}

// An independent copy of an array that the interface made for the caller; the interface's own goes.
matrix::unique_dxarray_ptr independentCopy(dxArray* made)
{
    // Owned from the first statement, so that the interface's array is freed even if the copy
    // throws.
    const matrix::unique_dxarray_ptr owned(made);
    return matrix::unique_dxarray_ptr(vnu::DxArrayUtil::SafeCopyMatrix(owned.get()));
}

// The result is a raw array because it goes straight into a field of the table in
// augmentParamArgs; nothing here frees it.
dxArray* text(const std::u16string& value)
{
    dxArray* a = dxCreateString_UTF16(std::u16string_view(value));
    if (a == nullptr) {
        throw fl::except::bad_alloc();
    }
    return a;
}

// Plain ASCII ranges, independent of the locale. A byte of a non-ASCII character is not an
// identifier character and so counts as a word boundary.
bool isIdentifierChar(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

UncheckedInterfaceParameters::UncheckedInterfaceParameters()
    : mModelReferenceNames(emptyStructure()), mInputWithFcnCallOutputParams(emptyStructure())
{
}

UncheckedInterfaceParameters::UncheckedInterfaceParameters(const UncheckedInterfaceParameters& other)
    : mModelReferenceNames(sharedCopy(other.mModelReferenceNames.get())),
      mOldVerWarnReportedMdl(other.mOldVerWarnReportedMdl), mDirty(other.mDirty),
      mInputWithFcnCallOutputParams(sharedCopy(other.mInputWithFcnCallOutputParams.get())),
      mExternalFileReferences(sharedCopy(other.mExternalFileReferences.get())),
      mExternalFileReferencePaths(sharedCopy(other.mExternalFileReferencePaths.get())),
      mExternalFileReferenceTypes(sharedCopy(other.mExternalFileReferenceTypes.get())),
      mFunctionCatalog(other.mFunctionCatalog), mFunctionPrototypes(other.mFunctionPrototypes),
      mFunctionPaths(other.mFunctionPaths), mIsExportFunctionModel(other.mIsExportFunctionModel),
      mResetEvents(other.mResetEvents), mPeriodicEvents(other.mPeriodicEvents),
      mHasInitializeEvent(other.mHasInitializeEvent), mHasTerminateEvent(other.mHasTerminateEvent),
      mParamArgNames(other.mParamArgNames), mParameterArguments(sharedCopy(other.mParameterArguments.get())),
      mParameterArgumentError(other.mParameterArgumentError), mOrderedModelArguments(other.mOrderedModelArguments)
{
    // The signals are held through unique pointers, so each record is copied into a new one. Each
    // entry is dereferenced and must not be null.
    mTestPointedSignals.reserve(other.mTestPointedSignals.size());
    for (const std::unique_ptr<ModelRefSigInfo>& signal : other.mTestPointedSignals) {
        mTestPointedSignals.push_back(std::make_unique<ModelRefSigInfo>(*signal));
    }
}

UncheckedInterfaceParameters::~UncheckedInterfaceParameters() = default;

void UncheckedInterfaceParameters::setModelReferenceNames(const dxArray* names)
{
    mModelReferenceNames = sharedCopy(names);
}

void UncheckedInterfaceParameters::setInputWithFcnCallOutputParams(const dxArray* params)
{
    mInputWithFcnCallOutputParams = sharedCopy(params);
}

// Copies the text piece by piece, where "from" marks the first character not yet copied. Prototype
// "y=f(fx)", name "f" and qualified name "B.f" give "y=B.f(fx)": the match at 2 stands between "="
// and "(", while the one at 4 is followed by "x" and stays.
std::string UncheckedInterfaceParameters::qualifyPrototype(const std::string& prototype, const std::string& name,
                                                           const std::string& qualified)
{
    if (name.empty()) {
        return prototype;
    }
    // A side of the name that is an identifier character must not continue a longer identifier in
    // the text; a side that is not one (the name is used literally, whatever it holds) needs nothing.
    const bool checkBefore = isIdentifierChar(name.front());
    const bool checkAfter = isIdentifierChar(name.back());
    std::string result;
    result.reserve(prototype.size());
    std::size_t from = 0;
    std::size_t at = prototype.find(name);
    while (at != std::string::npos) {
        const std::size_t end = at + name.size();
        const bool startsWord = !checkBefore || at == 0 || !isIdentifierChar(prototype[at - 1]);
        const bool endsWord = !checkAfter || end == prototype.size() || !isIdentifierChar(prototype[end]);
        if (startsWord && endsWord) {
            result.append(prototype, from, at - from);
            result += qualified;
            // The search continues behind the match in the original text, so the inserted
            // qualified name, which may contain the name itself, is not searched again.
            from = end;
            at = prototype.find(name, end);
        } else {
            // Only one character further, because a rejected match can overlap a good one: for the
            // name "a.a" in "ba.a.a" the match at 1 fails on the "b" before it, and the one at 3
            // is replaced. "from" stays, so the passed text is copied with the next piece.
            at = prototype.find(name, at + 1);
        }
    }
    result.append(prototype, from, std::string::npos);
    return result;
}

// The interface must not be null. A null block gives an empty block name and skips the block's
// setters at the end, but is still handed to the catalogue.
bool UncheckedInterfaceParameters::refreshAgainstRefModel(const std::shared_ptr<const ModelGraphicalInterface>& intrf,
                                                          bool testpoints, ModelRefEvalType type, VNBlock* block)
{
    const ModelGraphicalInterface& g = *intrf;
    mOldVerWarnReportedMdl.clear();
    mDirty = g.isDirty();

    mModelReferenceNames = independentCopy(g.getModelReferenceNames());
    mInputWithFcnCallOutputParams = independentCopy(g.getInputWithFcnCallOutputParams());

    // An error recorded for the earlier arguments must not outlast the refresh that replaces them.
    mParameterArgumentError.reset();
    mParamArgNames = vnsvString(g.getParamArgNames(true));

    // The loops below only add. Without these calls a second refresh would double the prototypes,
    // and the paths would keep their old entries, since emplace does not overwrite.
    mFunctionCatalog.clear();
    mFunctionPrototypes.clear();
    mFunctionPaths.clear();
    const std::string blockName = block == nullptr ? std::string() : fl::i18n::to_string(block->getName());
    for (std::size_t i = 0; i < g.getNumProvidedFunctions(); ++i) {
        const GraphicalInterface::ProvidedFunction& function = g.getProvidedFunction(i);
        const std::string name = fl::i18n::to_string(function.name);
        const std::string prototype = fl::i18n::to_string(function.prototype);
        const std::string infoList = fl::i18n::to_string(function.infoList);
        // A scoped function is known outside its model by the model block's name before its own.
        std::string qualified = name;
        if (!prototype.empty() && prototype.front() == 'P') {
            qualified = blockName;
            qualified += '.';
            qualified += name;
        }
        mFunctionCatalog.registerFunction(qualified, block);
        // The first character is a marker and not part of the text, so it is cut off: block "Ctl",
        // function "f" and prototype "Py=f(u)" give "y=Ctl.f(u)". A function without a prototype
        // adds no entry, so positions in this list need not match the interface's function
        // indexes.
        if (!prototype.empty()) {
            mFunctionPrototypes.push_back(qualifyPrototype(prototype.substr(1), name, qualified));
        }
        std::vector<std::string> pieces;
        // A run of slashes counts as one separator, so "a//b" gives "a" and "b". A leading slash
        // still gives an empty first piece, and an empty text gives one empty piece.
        boost::algorithm::split(pieces, infoList, boost::algorithm::is_any_of("/"), boost::algorithm::token_compress_on);
        mFunctionPaths.emplace(fl::i18n::to_ustring(qualified), std::move(pieces));
    }
    for (std::size_t i = 0; i < g.getNumRequiredFunctions(); ++i) {
        mFunctionCatalog.registerCaller(fl::i18n::to_string(g.getRequiredFunction(i).name), block, std::string());
    }

    refreshTestpointedSignals(intrf, testpoints, type);

    // With the feature off, the event lists and both flags keep the values they had before the
    // refresh.
    if (VNFEAT_InitTermSubsystems->value() > 0) {
        mResetEvents.clear();
        for (std::size_t i = 0; i < g.getNumResetEvents(); ++i) {
            mResetEvents.emplace_back(g.getResetEventName(i), g.getResetIncludeImplicitInitialize(i));
        }
        mHasInitializeEvent = g.getHasInitializeEvent();
        mHasTerminateEvent = g.getHasTerminateEvent();
        // Cleared outside the inner feature test, so that with only that feature off the list ends
        // up empty rather than stale.
        mPeriodicEvents.clear();
        if (VNFEAT_FcnCallAdaptationForRateBasedModel->value() > 0) {
            for (std::size_t i = 0; i < g.getNumPeriodicEvents(); ++i) {
                mPeriodicEvents.push_back(
                    {g.getPeriodicEventPeriod(i), g.getPeriodicEventOffset(i), g.getPeriodicEventIndex(i)});
            }
        }
    }

    mIsExportFunctionModel = g.getIsExportFunctionModel();
    // Takes ownership of the array as it comes. This also discards a table set by
    // augmentParamArgs, which therefore has to run after the refresh.
    mParameterArguments.reset(g.getParameterArguments());

    if (VNFEAT_GraphicalInterfaceExternalFileReferences->value() != 0) {
        mExternalFileReferences = independentCopy(g.getExternalFileReference());
        mExternalFileReferencePaths = independentCopy(g.getExternalFileReferencePath());
        mExternalFileReferenceTypes = independentCopy(g.getExternalFileReferenceType());
    }

    // The cast gives null for a null block as well as for a block of another class, so both skip
    // the setters.
    if (auto* modelBlock = dynamic_cast<ModelRefBlock*>(block)) {
        modelBlock->setTriggerPortEnableStates(fl::i18n::to_ustring(g.getTriggerPortEnableStates()));
        modelBlock->setEnablePortResetStates(g.getEnablePortEnableStates());
    }

    mOrderedModelArguments = g.hasOrderedModelArguments();
    return mOrderedModelArguments;
}

void UncheckedInterfaceParameters::refreshTestpointedSignals(const std::shared_ptr<const ModelGraphicalInterface>& intrf,
                                                             bool testpoints, ModelRefEvalType type)
{
    // Fetched into a local first: if the interface throws, the earlier signals remain.
    SigInfoList signals = intrf->getTestPointedSigInfo(testpoints, type);
    mTestPointedSignals = std::move(signals);
}

// Row i of the table is argument i, so the caller's order is kept; an empty list gives a table
// without rows.
void UncheckedInterfaceParameters::augmentParamArgs(const std::vector<ParameterArgument>& arguments)
{
    matrix::unique_dxarray_ptr table = matrix::detail::create_struct(
        arguments.size(), 1, {"DisplayName", "ArgName", "ModelName", "FullPath", "SIDPath", "DefaultValue"});
    if (table == nullptr) {
        throw fl::except::bad_alloc();
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const ParameterArgument& a = arguments[i];
        dxSetField(table.get(), i, "DisplayName", text(a.getDisplayName().ustring()));
        dxSetField(table.get(), i, "ArgName", text(a.getArgName().ustring()));
        dxSetField(table.get(), i, "ModelName", text(a.getModelName().ustring()));
        // An empty path has no block path to build, so its field gets an empty text and is still
        // filled.
        dxSetField(table.get(), i, "FullPath",
                   a.getFullPath().empty() ? text(std::u16string()) : NormalModeCallbackManager::createBlockPath(a.getFullPath()));
        dxSetField(table.get(), i, "SIDPath", text(a.getNameAndSIDPath()));
        dxSetField(table.get(), i, "DefaultValue", text(a.getDefaultValue().ustring()));
    }
    // Replaced only once every row is filled, so an exception on the way leaves the earlier table
    // in place.
    mParameterArguments = std::move(table);
}

} // namespace mdlref

VN_FILE_STATICS();
