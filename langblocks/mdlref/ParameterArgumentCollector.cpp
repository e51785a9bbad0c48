/*
 * Walks the tree of referenced models depth first from the top interface and gathers the arguments
 * a block can set, then sorts them once by their joined path. Three stacks carry the walk's state:
 * two give each argument its path of blocks, and the third, of model names, detects cycles and
 * tells the top model from those below. Interfaces are cached by reference name, so a model
 * reached through two blocks is opened once but walked twice, giving separate arguments for each
 * path.
 */
#include "langblocks/mdlref/ParameterArgumentCollector.hpp"

#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelGraphicalInterfaceFactory.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <algorithm>

namespace mdlref {

namespace {

// Pushes a text on a stack for the lifetime of the object: the stack is left as it was found on
// every way out, also when the walk below throws.
class ScopedPush {
public:
    // The stack is held by reference and must outlive this object. The destructor pops whatever is
    // last, so instances on the same stack have to end in reverse order, as block scopes ensure.
    ScopedPush(std::vector<std::u16string>& stack, std::u16string text) : mStack(stack)
    {
        mStack.push_back(std::move(text));
    }
    ~ScopedPush() { mStack.pop_back(); }
    ScopedPush(const ScopedPush&) = delete;
    ScopedPush& operator=(const ScopedPush&) = delete;

private:
    std::vector<std::u16string>& mStack;
};

} // namespace

ParameterArgument::ParameterArgument(vnsvString displayName, vnsvString argName, vnsvString modelName,
                                     std::vector<std::u16string> fullPath, std::vector<std::u16string> sidPath,
                                     vnsvString defaultValue, bool grouped)
    : mDisplayName(std::move(displayName)), mArgName(std::move(argName)), mModelName(std::move(modelName)),
      mFullPath(std::move(fullPath)), mSIDPath(std::move(sidPath)), mDefaultValue(std::move(defaultValue)),
      mGrouped(grouped)
{
}

// Leaves out the cached joined path, so the copy builds it when asked. Because this constructor is
// declared, no move constructor is generated, and a move construction, as in sorting, lands here
// too.
ParameterArgument::ParameterArgument(const ParameterArgument& other)
    : mDisplayName(other.mDisplayName), mArgName(other.mArgName), mModelName(other.mModelName),
      mFullPath(other.mFullPath), mSIDPath(other.mSIDPath), mDefaultValue(other.mDefaultValue),
      mGrouped(other.mGrouped)
{
}

const std::u16string& ParameterArgument::getNameAndSIDPath() const
{
    // Empty text marks a path that has not been built yet.
    if (!mNameAndSIDPath.empty()) {
        return mNameAndSIDPath;
    }
    // Each SID needs one extra place for its dot. SIDs 12 and 7 with the name Kp need 2 + 3 + 2 =
    // 7 units for 12.7.Kp.
    std::size_t length = mArgName.size();
    for (const std::u16string& sid : mSIDPath) {
        length += sid.size() + 1;
    }
    std::u16string text;
    text.reserve(length);
    for (const std::u16string& sid : mSIDPath) {
        if (!text.empty()) {
            text += u'.';
        }
        text += sid;
    }
    if (!text.empty()) {
        text += u'.';
    }
    text += mArgName.ustring();
    mNameAndSIDPath = std::move(text);
    return mNameAndSIDPath;
}

ParameterArgumentCollector::ParameterArgumentCollector(const VNBlock* block,
                                                       std::shared_ptr<const ModelGraphicalInterface> intrf)
    : mBlock(block), mInterface(std::move(intrf))
{
}

ParameterArgumentCollector::~ParameterArgumentCollector() = default;

// Once a call has succeeded the list is not changed again, so the returned reference stays good
// for the collector's lifetime.
const std::vector<ParameterArgument>& ParameterArgumentCollector::getParameterArguments()
{
    if (!mCollected) {
        try {
            collectParameterArguments(mInterface);
        } catch (...) {
            // A failed walk leaves no half list, no stale path and no interface read before the
            // failure: a retry reads the models as they are then, so a cycle or a broken model that
            // has been mended since is not reported again.
            mArguments.clear();
            mFullPathStack.clear();
            mSIDPathStack.clear();
            mModelNameStack.clear();
            mInterfaceCache.clear();
            throw;
        }
        // The order is that of text, not of numbers: 10.Kp comes before 2.Kp. Callers that address
        // arguments by index depend on this order.
        std::sort(mArguments.begin(), mArguments.end());
        mCollected = true;
    }
    return mArguments;
}

void ParameterArgumentCollector::collectParameterArguments(const std::shared_ptr<const ModelGraphicalInterface>& intrf)
{
    if (intrf == nullptr) {
        return; // a reference the loaders only warned about: nothing to read, nothing below
    }
    const std::u16string name = intrf->getModelName().ustring();
    // The stack holds only the models above this one, so two sibling references to one model are
    // fine while a model below itself is not. With A and B on the stack, reaching A again reports
    // the chain A:B:A. The throw is also what ends the recursion.
    if (std::find(mModelNameStack.begin(), mModelNameStack.end(), name) != mModelNameStack.end()) {
        std::u16string chain;
        for (const std::u16string& n : mModelNameStack) {
            chain += n;
            chain += u':';
        }
        chain += name;
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::modelReference::CycleNotAllowed(name, chain), ""));
    }
    // Must come before the name is pushed, because the recording step recognises the top model by
    // an empty name stack.
    recordOneModelParameterArguments(intrf);
    const ScopedPush model(mModelNameStack, name);
    for (std::size_t i = 0; i < intrf->getNumExternalFileReferences(); ++i) {
        if (intrf->getExternalFileReferenceType(i) != "MODEL_BLOCK") {
            continue;
        }
        // The child may be null; the recursive call returns at once for it.
        const std::shared_ptr<const ModelGraphicalInterface> child =
            getGraphicalInterface(vnsvString(intrf->getExternalFileReference(i)));
        // Both pushes describe the block in this model that refers to the child. They are undone
        // at the end of each pass, so the next reference starts again from this model's own path.
        const ScopedPush path(mFullPathStack, intrf->getExternalFileReferencePath(i));
        const ScopedPush sid(mSIDPathStack, intrf->getExternalFileReferenceSID(i));
        collectParameterArguments(child);
    }
}

void ParameterArgumentCollector::recordOneModelParameterArguments(
    const std::shared_ptr<const ModelGraphicalInterface>& intrf)
{
    const vnsvString model = intrf->getModelName();
    const bool top = mModelNameStack.empty();
    if (intrf->getHasParameterArgumentInfo()) {
        for (std::size_t i = 0; i < intrf->getNumParameterArguments(); ++i) {
            const ModelGraphicalInterface::ParameterArgumentElement& e = intrf->getParameterArgument(i);
            // The top model offers all its arguments, while a model further down offers only those
            // promoted to all ancestors.
            if (top || e.promoteToAllAncestors) {
                mArguments.emplace_back(vnsvString(e.displayName), vnsvString(e.argName), model, mFullPathStack,
                                        mSIDPathStack, vnsvString(e.defaultValue), e.promoteToAllAncestors);
            }
        }
        // Also taken when the detailed list is empty; the names text below serves only interfaces
        // without argument details.
        return;
    }
    // Without details there is no promotion flag, so a lower model has nothing to offer.
    if (!top) {
        return;
    }
    const std::u16string names = intrf->getParamArgNames(false);
    std::size_t start = 0;
    // Each piece becomes both display name and argument name, with no default. Empty pieces are
    // dropped: a,,b gives a and b, and an empty text gives nothing.
    while (start <= names.size()) {
        const std::size_t comma = std::min(names.find(u',', start), names.size());
        if (comma > start) {
            const vnsvString piece(names.substr(start, comma - start));
            mArguments.emplace_back(piece, piece, model, mFullPathStack, mSIDPathStack, vnsvString(), false);
        }
        start = comma + 1;
    }
}

std::shared_ptr<const ModelGraphicalInterface> ParameterArgumentCollector::getGraphicalInterface(const vnsvString& modelName)
{
    auto it = mInterfaceCache.find(modelName.ustring());
    if (it != mInterfaceCache.end()) {
        return it->second;
    }
    const ModelFileInformation info = askDispatcherForModelFileInformation(modelName);
    const ModelBlockReferencedPackageManager manager(mBlock, modelName, false);
    const ModelGraphicalInterfaceFactory factory(false);
    // The status is not needed: a model the factory only warned about comes back empty and is
    // skipped by the walk.
    ModelRefLoadStatus status = 0;
    std::shared_ptr<const ModelGraphicalInterface> result =
        factory.createGraphicalInterface(manager, removeMdlExtensionsFromFileName(modelName), info.modelFile, false,
                                         info.isProtected, mBlock, EvalForRefresh, status);
    // A null result is cached as well, so a model that yielded no interface is not tried again
    // during this walk. If opening throws, nothing is entered.
    mInterfaceCache.emplace(modelName.ustring(), result);
    return result;
}

} // namespace mdlref

VN_FILE_STATICS();
