/*
 * Prepares a diagram to run as a referenced normal-mode model and undoes the preparation when the
 * entry is destroyed. The constructor records the settings, setup gives the engine the addresses
 * of the two slots and then marks the diagram, and the destructor passes the same slots to the
 * tear-down before it puts the recorded settings back. An entry must therefore be built before
 * anything clears those settings, and the diagram must outlive it.
 * setupForModelReferenceStyleCompile runs this sequence for a compiled diagram, which holds the
 * entry together with its deleter.
 */
#include "langblocks/mdlref_hier/ReferencedNormalModeModel.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/PreserveBlockDiagramDirtyFlag.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <boost/any.hpp>

#include <exception>
#include <stdexcept>
#include <string>

namespace mdlref {
namespace {

// Selects the two low bits of the fixed-point byte; the other six are neither saved nor restored.
constexpr std::uint8_t FIXPT_KEPT_BITS = 0x3;

void deleteEntry(ReferencedNormalModeModel* entry) noexcept
{
    delete entry;
}

// The engine's tear-down error as a diagnostic, so that it can be reported once the diagram is
// restored.
vnsvDiagnosticImpl* teardown(VNRootBD* diagram, void** slot1, void** slot2) noexcept
{
    // Nothing may escape, because the destructor still has settings to restore after this call. An
    // engine exception is converted into a diagnostic directly, while the two handlers after it
    // wrap their text in an internal error.
    try {
        VnGrClasses::GetVNContext().teardownReferencedNormalModeModel(diagram, slot1, slot2);
        return nullptr;
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    } catch (const std::exception& e) {
        return vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(e.what()));
    } catch (...) {
        return vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("teardownReferencedNormalModeModel: unknown error"));
    }
}

} // namespace

std::int32_t ReferencedNormalModeModel::getSimParam(const VNRootBD* diagram, const char* name)
{
    // The pointer form of any_cast yields null instead of throwing, so an unset parameter reads as
    // 0. So does one stored with another type, which is why setSimParam stores exactly
    // std::int32_t.
    const std::int32_t* value = boost::any_cast<std::int32_t>(&vnBlockDiagramSimParams::of(*diagram).get(name));
    return value != nullptr ? *value : 0;
}

void ReferencedNormalModeModel::setSimParam(VNRootBD* diagram, const char* name, std::int32_t value)
{
    vnBlockDiagramSimParams::of(*diagram).set(name, value);
}

ReferencedNormalModeModel::ReferencedNormalModeModel(VNRootBD* diagram, bool sourceModel)
    : mDiagram(diagram), mSourceModel(sourceModel)
{
    if (diagram == nullptr) {
        throw std::invalid_argument("ReferencedNormalModeModel: no diagram");
    }
    // Both values are read here and not in setup, which clears the simulation setting.
    mSavedSimSetting = getSimParam(diagram, SIM_SETTING);
    mSavedFixptBits = static_cast<std::uint8_t>(diagram->getFixptSettingsByte() & FIXPT_KEPT_BITS);
}

ReferencedNormalModeModel::~ReferencedNormalModeModel()
{
    vnsvDiagnosticImpl* failure = nullptr;
    try {
        PreserveBlockDiagramDirtyFlag dirty(mDiagram);
        dirty.enable();
        setSimParam(mDiagram, REFERENCED_MARK, 0);
        setSimParam(mDiagram, ENGINE_STATE, 0);
        // Runs even if setup was never called or threw; the slots then go to the engine as they
        // stand, null if it never wrote them. A failure is only kept here, so the restoring steps
        // below still happen.
        failure = teardown(mDiagram, &mEngineSlot1, &mEngineSlot2);
        setSimParam(mDiagram, SIM_SETTING, mSavedSimSetting);
        // Only the two low bits go back, so changes made to the others meanwhile survive. With 0x2
        // saved and 0xF5 in the byte now, 0xF4 is kept and 0xF6 written.
        const auto kept = static_cast<std::uint8_t>(mDiagram->getFixptSettingsByte() & ~FIXPT_KEPT_BITS);
        mDiagram->setFixptSettingsByte(static_cast<std::uint8_t>(kept | mSavedFixptBits));
        dirty.disable();
        vnsvReportAsWarning(failure);
    } catch (...) {
        // Only running out of memory can end up here; a destructor must not throw.
        vnsvDiscardDiagnostic(failure);
    }
}

void ReferencedNormalModeModel::setup(VNRootBD* top, int simType, bool optimize, bool engineFlag)
{
    PreserveBlockDiagramDirtyFlag dirty(mDiagram);
    dirty.enable();
    // The zero-crossing flag is read at this point, so setZeroCrossingFlag has no effect on the
    // engine's set-up if called later. If this call throws, none of the marks below have been set.
    VnGrClasses::GetVNContext().setupReferencedNormalModeModel(mDiagram, top, simType, &mEngineSlot1, &mEngineSlot2,
                                                               engineFlag, mZeroCrossing);
    // With any other simulation type the optimize argument is ignored.
    if (simType == 0 && optimize) {
        mDiagram->setNormalModeOptimisedFlagD(true);
        mDiagram->setNormalModeOptimization(2);
    }
    mDiagram->setModelRefTargetType(SIM_TARGET);
    setSimParam(mDiagram, REFERENCED_MARK, 1);
    setSimParam(mDiagram, SIM_SETTING, 0);
    dirty.disable();
}

} // namespace mdlref

void setupForModelReferenceStyleCompile(VNCompBD* compiled)
{
    if (compiled == nullptr || compiled->getRootBD() == nullptr) {
        throw std::invalid_argument("setupForModelReferenceStyleCompile: no compiled diagram");
    }
    VNRootBD* diagram = compiled->getRootBD();
    // The entry held before restores the diagram first: made after it, the new entry would save the
    // settings its predecessor had cleared and put those back in the end.
    compiled->setModelRefStyleCompileModel(nullptr, nullptr);
    auto* entry = new mdlref::ReferencedNormalModeModel(diagram, false);
    // The compiled diagram takes the entry before setup runs, so an entry whose setup throws still
    // has a holder to destroy it.
    compiled->setModelRefStyleCompileModel(entry, &mdlref::deleteEntry);
    entry->setup(diagram, compiled->getSimType(), false, false);
}
