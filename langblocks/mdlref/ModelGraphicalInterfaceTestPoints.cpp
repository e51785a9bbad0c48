// The test-pointed signals of a model hierarchy, gathered through the graphical interfaces of the
// models below a model.

#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelGraphicalInterfaceFactory.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/diagramgraph/ModelRefSigInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>

namespace mdlref {

namespace {

// A null diagnostic means success and lets the caller go on; any other one leaves as an exception.
void throwIfDiagnostic(vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

// The path under the prefix: the prefix, then the path with its separators doubled.
vnsvString underPrefix(const std::string& prefix, const vnsvString& path)
{
    std::string encoded;
    throwIfDiagnostic(vnu::BlockPathUtil::encodePath(prefix, fl::i18n::to_string(path.ustring()), nullptr, '|', encoded));
    return vnsvString(fl::i18n::to_ustring(encoded));
}

// The interface of a referenced model for the walk, or null when it cannot be opened (whatever
// the reason: the walk leaves such a model out).
std::shared_ptr<ModelGraphicalInterface> openForWalk(const ModelGraphicalInterfaceFactory* factory,
                                                     const vnsvString& model, ModelRefEvalType type)
{
    // Without a factory no referenced model can be opened, so the walk yields just the signals of
    // the model it started from.
    if (factory == nullptr) {
        return nullptr;
    }
    try {
        const ModelBlockReferencedPackageManager manager(nullptr, model, false);
        ModelRefLoadStatus status = 0;
        std::shared_ptr<ModelGraphicalInterface> nested =
            factory->createGraphicalInterface(manager, model, model, true, false, nullptr, type, status);
        // A status other than 0 counts as failure even when an interface was returned.
        return status == 0 ? nested : nullptr;
    } catch (const fl::except::IException&) {
        // This try covers the opening alone. The recursion into the opened model runs outside it,
        // so a cycle found further down still reaches the caller.
        return nullptr;
    }
}

} // namespace

ModelGraphicalInterfaceFactory::~ModelGraphicalInterfaceFactory() = default;

ModelGraphicalInterface::SigInfoList ModelGraphicalInterface::getTestPointedSigInfo(bool flag, ModelRefEvalType type) const
{
    // The outermost call starts with an empty path. The recursion shares this one vector, which
    // names the models from the top down to the current one.
    std::vector<vnsvString> path;
    return getTestPointedSigInfo(flag, type, path);
}

ModelGraphicalInterface::SigInfoList ModelGraphicalInterface::getTestPointedSigInfo(bool flag, ModelRefEvalType type,
                                                                                    std::vector<vnsvString>& path) const
{
    // The check must come before the push, or the model would find its own name and report a
    // cycle.
    checkForCycle(path);
    path.push_back(getModelName());
    SigInfoList result;
    // With collection off the result is empty and no reference is opened, though the cycle check
    // has run by then.
    if (mCollectTestpoints) {
        result = getTestPointedSigInfoForThisModel();
        for (const vnsvString& entry : mRecord->modelReferenceNames) {
            std::string blockPath;
            std::string model;
            // Each entry holds a block path and a model name in one encoded string: the name
            // selects the model to open, the block path becomes the prefix of its signals.
            throwIfDiagnostic(
                vnu::BlockPathUtil::decodePath(fl::i18n::to_string(entry.ustring()), '|', blockPath, model, nullptr));
            const std::shared_ptr<ModelGraphicalInterface> nested =
                openForWalk(mFactory.get(), vnsvString(fl::i18n::to_ustring(model)), type);
            if (nested == nullptr) {
                continue;
            }
            for (const std::unique_ptr<ModelRefSigInfo>& info : nested->getTestPointedSigInfo(flag, type, path)) {
                // Each level adds its own block path on the way up. When A references B and B
                // references C, a signal of C is prefixed by B's block path first and by A's
                // afterwards.
                result.push_back(copySigInfo(*info, blockPath.c_str()));
            }
        }
    }
    // Taking the name off again lets two branches share a model: if A references B and C, and both
    // reference D, the paths are A, B, D and A, C, D, neither a cycle. A throw skips this step and
    // leaves the names in place.
    path.pop_back();
    return result;
}

void ModelGraphicalInterface::checkForCycle(std::vector<vnsvString>& path) const
{
    const vnsvString name = getModelName();
    if (std::find(path.begin(), path.end(), name) == path.end()) {
        return;
    }
    // The repeated name closes the chain in the message: path T, A, B with name A gives "T:A:B:A".
    // The first argument of the message is the top model T, not the repeated one.
    path.push_back(name);
    std::u16string joined;
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (k > 0) {
            joined += u':';
        }
        joined += path[k].ustring();
    }
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnosticFromMessageID(Vantric::modelReference::CycleNotAllowed(path.front().ustring(), joined)));
}

ModelGraphicalInterface::SigInfoList ModelGraphicalInterface::getTestPointedSigInfoForThisModel() const
{
    SigInfoList result;
    result.reserve(mRecord->testPointedSignals.size());
    for (const GraphicalInterface::TestPointedSignal& signal : mRecord->testPointedSignals) {
        result.push_back(std::make_unique<ModelRefSigInfo>(signal));
    }
    return result;
}

std::unique_ptr<ModelRefSigInfo> ModelGraphicalInterface::copySigInfo(const ModelRefSigInfo& info, const char* prefix)
{
    // The prefixes go into a copy, so the nested model's entry stays as it was; in the path list
    // the paths change and the numbers are kept.
    auto copy = std::make_unique<ModelRefSigInfo>(info);
    const std::string start = prefix == nullptr ? std::string() : std::string(prefix);
    copy->blockPath = underPrefix(start, copy->blockPath);
    for (auto& [path, number] : copy->pathList) {
        path = underPrefix(start, path);
    }
    return copy;
}

} // namespace mdlref

VN_FILE_STATICS();
