/*
 * Keeps a diagram's normal-mode settings as engine arrays that the record itself owns. Visibility
 * and callback values are copied on the way in, while an instance block path is taken over as it
 * is. Values that are kept are made persistent first, and the smart pointers destroy them when
 * they are replaced or the record goes.
 */
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxo/BlockPathClass.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <stdexcept>

namespace {

// The copy belongs to the caller, who must put it under an owner that destroys it. It is made
// persistent because the record keeps it after the setting call has returned.
dxArray* persistentCopy(const dxArray* value)
{
    dxArray* copy = dxDuplicateArray(value);
    dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
    return copy;
}

} // namespace

vnBlockDiagramModelRef& vnBlockDiagramModelRef::get(const VNRootBD* diagram)
{
    if (diagram == nullptr) {
        throw std::invalid_argument("vnBlockDiagramModelRef::get: no diagram");
    }
    return diagram->getOpaqueSlot<vnBlockDiagramModelRef>(VNRootBD::SLOT_MDLREF_NORMAL_MODE);
}

const dxArray* vnBlockDiagramModelRef::getNormalModeVisibility(const VNRootBD* /*diagram*/) const noexcept
{
    return mVisibility.get();
}

void vnBlockDiagramModelRef::setNormalModeVisibility(const dxArray* value, VNRootBD* /*diagram*/)
{
    // The copy is made before reset destroys the old value, so passing the array that
    // getNormalModeVisibility returned works.
    mVisibility.reset(value != nullptr ? persistentCopy(value) : nullptr);
}

void vnBlockDiagramModelRef::setNormalModeCallback(const dxArray* value)
{
    if (value == nullptr) {
        mCallback.reset();
        return;
    }
    // Readers share the array: one that still holds the previous callback keeps it alive after
    // this assignment.
    mCallback = std::shared_ptr<const dxArray>(persistentCopy(value), [](const dxArray* a) {
        dxDestroyArray(const_cast<dxArray*>(a));
    });
}

vnsvDiagnosticImpl* vnBlockDiagramModelRef::setInstanceBlockPath(dxArray* path)
{
    // Ownership is taken before the check, so the refusal below destroys the value on return.
    std::unique_ptr<dxArray, TDxArrayDeleter> owned(path);
    if (path == nullptr || !dxIsA(path, dxo::blockpath::CLASS_NAME)) {
        return vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("the instance block path must be a Vantric.BlockPath object"));
    }
    dxSetArrayScope(path, DX_SCOPE_PERSISTENT);
    mInstancePath = std::move(owned);
    return nullptr;
}

// --- graphical interface and logging
bool vnBlockDiagramModelRef::hasArguments(const VNRootBD* diagram) const
{
    return diagram != nullptr && !diagram->getModelArguments().empty();
}

std::vector<std::string> vnBlockDiagramModelRef::getArgumentNames(const VNRootBD* diagram) const
{
    std::vector<std::string> names;
    if (diagram != nullptr) {
        for (const VNRootBD::ModelArgument& argument : diagram->getModelArguments()) {
            names.push_back(fl::i18n::to_string(argument.name));
        }
    }
    return names;
}
