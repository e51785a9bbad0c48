/*
 * Compares settings of a referenced model, read from its model block's compile target, with those
 * of the parent diagram, and turns disagreements into diagnostics. The static entry walks the
 * model blocks of a compiled diagram and hands the phase to each block; the phase methods run
 * small independent checks and join the results through an owning collector. A check answers null
 * when it has no error to return, and a mismatch that only deserves a warning is reported on the
 * spot and also yields null. The checks are const and share just the two stored pointers and the
 * two mode flags taken at construction, so none relies on another having run before it.
 */
#include "langblocks/mdlref/vnMdlrefSimTargetConsistencyChecks.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/configset/ConfigSetEnumStrs.hpp"
#include "platform/blockdiagram/configset/vnConfigSetDialogDetails.hpp"
#include "platform/blockdiagram/datadict/vnddDictionaries.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/vnuEps.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mr = Vantric::modelReference;

namespace {

// A diagnostic being collected: released when an outside query throws on the way.
class Collected {
public:
    Collected() = default;
    // Frees whatever was not released, so an exception between two checks does not leak the errors
    // already joined.
    ~Collected() { vnsvDiscardDiagnostic(mDiagnostic); }
    // Copying is barred because two owners of one diagnostic would both discard it.
    Collected(const Collected&) = delete;
    Collected& operator=(const Collected&) = delete;

    // Joins a diagnostic that holds at least one item; an empty one is dropped.
    void add(vnsvDiagnosticImpl* diagnostic)
    {
        // Checks answer null when they find nothing, so their results can be passed in directly
        // without a test at the call site.
        if (diagnostic == nullptr) {
            return;
        }
        // Without this, a diagnostic that exists but has no items would make a phase answer
        // non-null, and callers treat non-null as an error found.
        if (vnsvGetNumItemsInDiagnostic(diagnostic) == 0) {
            vnsvDiscardDiagnostic(diagnostic);
            return;
        }
        // The first diagnostic to arrive finds mDiagnostic still null, so this call has to start
        // the collection as well as extend it. The added diagnostic must not be used by the caller
        // afterwards.
        vnsvConcatenateDiagnosticsNoCheck(mDiagnostic, diagnostic, false);
    }
    vnsvDiagnosticImpl* release() noexcept
    {
        // Ownership passes to the caller. The member is cleared first, otherwise the destructor
        // would discard the diagnostic that was just returned.
        vnsvDiagnosticImpl* diagnostic = mDiagnostic;
        mDiagnostic = nullptr;
        return diagnostic;
    }

private:
    vnsvDiagnosticImpl* mDiagnostic = nullptr;
};

// Ends the data-dictionary access interval it began, also when a query throws.
class AccessInterval {
public:
    // Begin and end are tied to scope, so the interval lasts exactly as long as the object; it
    // must be a named local, since a temporary would end the interval at once.
    AccessInterval() { vndd::notifyAccessIntervalBegin(); }
    ~AccessInterval() { vndd::notifyAccessIntervalEnd(); }
    AccessInterval(const AccessInterval&) = delete;
    AccessInterval& operator=(const AccessInterval&) = delete;
};

const char* onOff(bool on)
{
    return on ? "on" : "off";
}

// Gives the table's name for a value, or its decimal digits when the table has none: a value 7
// without an entry is shown as "7", so a message can still be built.
std::string enumText(const EnumStrs& table, int value)
{
    const char* text = utEnumStrs_EnumValue_to_string(&table, value);
    return text != nullptr ? std::string(text) : std::to_string(value);
}

// Only 2 and 0 have short names; any other value is shown by the long option name.
std::string netSlopeText(int value)
{
    switch (value) {
    case 2:
        return "on";
    case 0:
        return "off";
    default:
        return "UseDivisionForReciprocalsOfIntegersOnly";
    }
}

// How a hardware setting is compared and shown.
enum class HardwareKind { Number, Enumerated, OnOff };

// One row of the comparison table. The row carries no accessor for the referenced model: its value
// is found by the row's position, so position is part of the data.
struct HardwareSetting {
    const char* name;
    // Reads the parent's value. All getters share this int signature so that one loop can call
    // them.
    int (*parentValue)(const VNRootBD*);
    // Selects both the comparison (by value or by truth) and the message form.
    HardwareKind kind;
    // Dereferenced for Enumerated rows, which therefore must supply a table; the other kinds leave
    // it null.
    const EnumStrs* table;
};

// Wraps a bool getter so that it fits the int signature of parentValue. The getter is a template
// argument, so each use yields a plain function whose address can stand in the table.
template <bool (*Getter)(const VNRootBD*) noexcept>
int asWord(const VNRootBD* diagram)
{
    return Getter(diagram) ? 1 : 0;
}

// The seventeen settings, in the order of the referenced model's hardware record.
const std::array<HardwareSetting, 17>& hardwareSettings()
{
    // Built once, on first use. Row i is compared with element i of the compile target's record,
    // so inserting or swapping a row would compare unrelated settings. The array size must match
    // the number of rows: a missing row would be zero-filled, and its null getter would be called
    // by the loop.
    static const std::array<HardwareSetting, 17> settings{{
        {"ProdBitPerChar", &VNRootBDAPI::getProdBitPerChar, HardwareKind::Number, nullptr},
        {"ProdBitPerShort", &VNRootBDAPI::getProdBitPerShort, HardwareKind::Number, nullptr},
        {"ProdBitPerInt", &VNRootBDAPI::getProdBitPerInt, HardwareKind::Number, nullptr},
        {"ProdBitPerLong", &VNRootBDAPI::getProdBitPerLong, HardwareKind::Number, nullptr},
        {"ProdBitPerFloat", &VNRootBDAPI::getProdBitPerFloat, HardwareKind::Number, nullptr},
        {"ProdBitPerDouble", &VNRootBDAPI::getProdBitPerDouble, HardwareKind::Number, nullptr},
        {"ProdBitPerPointer", &VNRootBDAPI::getProdBitPerPointer, HardwareKind::Number, nullptr},
        {"ProdBitPerSizeT", &VNRootBDAPI::getProdBitPerSizeT, HardwareKind::Number, nullptr},
        {"ProdBitPerPtrDiffT", &VNRootBDAPI::getProdBitPerPtrDiffT, HardwareKind::Number, nullptr},
        {"ProdIntDivRoundTo", &VNRootBDAPI::getProdIntDivRoundTo, HardwareKind::Enumerated,
         &IntegerDivisionRoundTo_EnumStr},
        {"ProdEndianess", &VNRootBDAPI::getProdEndianess, HardwareKind::Enumerated, &Endianess_EnumStr},
        {"ProdWordSize", &VNRootBDAPI::getProdWordSize, HardwareKind::Number, nullptr},
        {"ProdShiftRightIntArith", &asWord<&VNRootBDAPI::getProdShiftRight>, HardwareKind::OnOff, nullptr},
        {"ProdLargestAtomicInteger", &VNRootBDAPI::getProdLargestAtomicInteger, HardwareKind::Enumerated,
         &IntegerType_EnumStr},
        {"ProdLargestAtomicFloat", &VNRootBDAPI::getProdLargestAtomicFloat, HardwareKind::Enumerated,
         &FloatType_EnumStr},
        {"ProdBitPerLongLong", &VNRootBDAPI::getProdBitPerLongLong, HardwareKind::Number, nullptr},
        {"ProdLongLongMode", &asWord<&VNRootBDAPI::getProdLongLongMode>, HardwareKind::OnOff, nullptr},
    }};
    return settings;
}

// Tests the bit of value 4 in flagByte: 6 (binary 110) gives true, 3 (binary 011) gives false. A
// diagram without edit parameters counts as not having the bit.
bool editFlagBit4(const VNRootBD* diagram)
{
    const vnBlockDiagramEditParams* params = vnBlockDiagramEditParams::get(diagram);
    return params != nullptr && (params->flagByte & 4U) != 0;
}

bool hasFcnCallPortGroups(const ModelRefBlock* block)
{
    return !block->mFcnCallPortGroups.empty();
}

// Looks at the block rate at index 0 only. The solver-type and fixed-step checks use it to stay
// silent for blocks without a continuous rate.
bool blockRateIsOrHasContinuous(const ModelRefBlock* block)
{
    return vnexec::execspec::sampletime::IsOrHasContinuous(BlockSamplingInfo::getBlockRate(block, 0));
}

} // namespace

// Both mode flags are fixed here, from the context at construction. An object kept while the
// context changes would go on answering with the old mode, so build a new one for a new context.
vnMdlrefSimTargetConsistencyChecks::vnMdlrefSimTargetConsistencyChecks(const VNRootBD* parent, const ModelRefBlock* block)
    : mParent(parent),
      mBlock(block),
      mIsSILOrPIL(mdlref::vnIsMdlRefBlkSILOrPILModeBasedOnContext(block)),
      mIsNormalMode(mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(block))
{
}

vnMdlrefSimTargetConsistencyChecks::~vnMdlrefSimTargetConsistencyChecks() = default;

// Asked from the block on each call and not cached, because a block can be given a new compile
// target during compilation. The checks dereference the result without a test, so the block must
// have a target before any of them runs.
const vnMdlRefCompTgt* vnMdlrefSimTargetConsistencyChecks::getVnMdlRefCompTgt() const
{
    return mBlock->getCompTgt();
}

// Null means there is nothing compiled to compare with: the start-time, solver-mode and fixed-step
// checks then answer null, while the hardware check goes on to compare. The test for a null parent
// covers this helper only; the checks use mParent directly.
const VNCompBD* vnMdlrefSimTargetConsistencyChecks::parentCompiled() const
{
    return mParent == nullptr ? nullptr : mParent->getCompBD();
}

// The tolerance scales with the first argument, so the order of arguments can matter. With eps =
// 2^-45 (about 2.8e-14), 0 and 1e-14 are equal because the scale is 1 for a zero, and 1000 and
// 1000 + 1e-11 are equal because the bound grows to about 2.8e-11.
bool vnMdlrefSimTargetConsistencyChecks::areDoublesEqual(double a, double b)
{
    static const double eps = vnu::vnEps;
    // Settles exact matches first. It is also needed for two equal infinities, whose difference is
    // NaN and would fail the test below.
    if (a == b) {
        return true;
    }
    return std::fabs(a - b) <= (a == 0.0 ? 1.0 : std::fabs(a)) * eps;
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::runConsistencyChecksForModelBlocks(const VNCompBD* compiled,
                                                                                          CompilePhase phase)
{
    if (compiled == nullptr) {
        return nullptr;
    }
    // Holds the errors of the blocks done so far, so they are freed if a later block throws.
    Collected found;
    std::vector<const VNBlock*> done;
    // A copy: a check may not add blocks, but the list is the engine's.
    const std::vector<VNBlock*> blocks = compiled->getModelBlockList();
    for (const VNBlock* listed : blocks) {
        // A block that got a new compile target after its compiled information went is listed again;
        // its checks run once.
        if (std::find(done.begin(), done.end(), listed) != done.end()) {
            continue;
        }
        // Recorded before the validity tests, so a repeated entry is skipped whether or not its
        // first visit ran any checks.
        done.push_back(listed);
        const auto* block = dynamic_cast<const ModelRefBlock*>(listed);
        // The cast gives null for a block of another type; such blocks and invalid model blocks
        // are passed over without an error.
        if (block == nullptr || !mdlref::isValidModelBlock(block)) {
            continue;
        }
        // Only the phase is handed on; the choice of the checks that belong to it is not made in
        // this loop.
        found.add(block->runConsistencyChecks(phase));
    }
    return found.release();
}

// ---- phases ----------------------------------------------------------------------------------------

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkConsistencyDuringEvalParams() const
{
    Collected found;
    found.add(checkSolverTypesEarly());
    found.add(checkFrameUpgradeDiagnostics());
    found.add(checkHardwareSettings());
    found.add(checkOptimSettings());
    found.add(checkStartTime());
    found.add(checkConcurrentTaskSupport());
    found.add(checkParameterTunability());
    found.add(checkStateSemanics());
    return found.release();
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkConsistencyDuringPostProp() const
{
    // An error from one check does not stop the next, so a user can see a solver-type error and a
    // fixed-step error from the same run.
    Collected found;
    found.add(checkSolverType());
    found.add(checkSolverMode());
    found.add(checkSolverName());
    found.add(checkFixedStep());
    return found.release();
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkConsistencyDuringMdlStart() const
{
    vnsvDiagnosticImpl* found = checkVSolverOpts();
    // The check only warns; anything it might hand back is not this phase's answer.
    vnsvDiscardDiagnostic(found);
    return nullptr;
}

// ---- parameter evaluation ------------------------------------------------------------------------

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkSolverTypesEarly() const
{
    // Covers one direction only, a referenced model of type 1 under a parent of type 2. The
    // reverse, type 2 under another type, is left to checkSolverType, which also needs the block's
    // rate and so runs after propagation.
    if (getVnMdlRefCompTgt()->getSolverType() == 1 && mParent->getSolverType() == 2) {
        return mBlock->CreateDiagnostic(
            mr::SolverTypeMismatch2(mParent->getDisplayName(), mBlock->getFullPath(false), mdlref::GetModelRefName(mBlock)),
            "");
    }
    return nullptr;
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkFrameUpgradeDiagnostics() const
{
    // Only a parent at level 2 makes a demand: the referenced model must then be at 2 as well. A
    // parent at any other level accepts every value.
    if (VNRootBDAPI::getFrameProcessingCompatibilityCheckMsg(mParent) == 2 &&
        getVnMdlRefCompTgt()->getFrameUpgradeDiagnostic() != 2) {
        return mBlock->CreateDiagnostic(
            mr::InconsistentMdlrefFrameDiagnosticsSettings(mParent->getDisplayName(), mdlref::GetModelRefName(mBlock)), "");
    }
    return nullptr;
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::getHardwareSettingError(vnsvDiagnosticImpl* collected,
                                                                                vnsvDiagnosticImpl* cause) const
{
    // The enclosing error is made at the first mismatch and reused after that, so three differing
    // settings give one error with three causes.
    if (collected == nullptr) {
        collected = vnsvCreateDiagnostic(mr::MdlRefHardwareSettingsMismatch(mBlock->getFullPath(false),
                                                                            mParent->getDisplayName(),
                                                                            mdlref::GetModelRefName(mBlock)),
                                         "");
    }
    // Index 0 is the enclosing item created above, the one item this error has. Each cause hangs
    // under it, in table order.
    vnsvAddCauseToDiagnosticItem(collected, 0, cause);
    return collected;
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkHardwareSettings() const
{
    // With the feature at exactly 1, only software- or processor-in-the-loop blocks go on to the
    // comparison. The mode is asked afresh here instead of being read from mIsSILOrPIL.
    if (VNFEAT_HeterogeneousHWSettingSupport->value() == 1 && !mdlref::vnIsMdlRefBlkSILOrPILModeBasedOnContext(mBlock)) {
        return nullptr;
    }
    const VNCompBD* compiled = parentCompiled();
    if (compiled != nullptr && compiled->getBuildMode() == 1) {
        // The code generated for the parent carries the referenced model's code as built for its
        // own hardware; nothing to compare.
        return nullptr;
    }
    const vnMdlRefCompTgt::HardwareSettings child = getVnMdlRefCompTgt()->getHardwareSettings();
    const VNConfigSet* configSet = mParent->getActiveConfigSet();
    // A plain pointer, because getHardwareSettingError takes it over and gives it back on every
    // mismatch. The catch block below does the cleanup that Collected does elsewhere.
    vnsvDiagnosticImpl* collected = nullptr;
    try {
        for (std::size_t i = 0; i < hardwareSettings().size(); ++i) {
            const HardwareSetting& setting = hardwareSettings()[i];
            const int parentValue = setting.parentValue(mParent);
            // The same index reads both sides, which is why the table must keep the order of the
            // record.
            const std::int32_t childValue = child[i];
            // On/off settings are compared by truth, since the record stores a number: a parent
            // value of 1 and a stored 2 agree. Numbers and enumerated values must be identical.
            const bool differs =
                setting.kind == HardwareKind::OnOff ? (parentValue != 0) != (childValue != 0) : parentValue != childValue;
            if (!differs) {
                continue;
            }
            // The prompt is looked up in the parent's active configuration set, so the message
            // names the setting as that set's dialog shows it.
            const std::string prompt = vnConfigSetDialogDetails::getPromptName(setting.name, configSet);
            vnsvDiagnosticImpl* cause = nullptr;
            // There is no default branch: a new HardwareKind needs its own case here, or a null
            // cause would be attached. For a Number row with 32 in the parent and 64 in the
            // referenced model, the cause shows the prompt, 32 and 64, parent first.
            switch (setting.kind) {
            case HardwareKind::Number:
                cause = vnsvCreateDiagnostic(mr::MdlRefHardwareSettingsMismatchNum(prompt, std::int64_t{parentValue},
                                                                                   std::int64_t{childValue}),
                                             "");
                break;
            case HardwareKind::Enumerated:
                cause = vnsvCreateDiagnostic(mr::MdlRefHardwareSettingsMismatchStr(prompt,
                                                                                   enumText(*setting.table, parentValue),
                                                                                   enumText(*setting.table, childValue)),
                                             "");
                break;
            case HardwareKind::OnOff:
                cause = vnsvCreateDiagnostic(
                    mr::MdlRefHardwareSettingsMismatchStr(prompt, onOff(parentValue != 0), onOff(childValue == 1)), "");
                break;
            }
            collected = getHardwareSettingError(collected, cause);
        }
    } catch (...) {
        vnsvDiscardDiagnostic(collected);
        throw;
    }
    return collected;
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkOptimSettings() const
{
    const int childValue = getVnMdlRefCompTgt()->getUseDivisionForNetSlopeComputation();
    const int parentValue = VNRootBDAPI::getUseDivisionForNetSlopeComputationOpt(mParent);
    // Any difference is an error, with no severity level consulted. A parent at 2 and a referenced
    // model at 0 are shown as "on" and "off".
    if (childValue == parentValue) {
        return nullptr;
    }
    const std::string setting = "UseDivisionForNetSlopeComputation";
    const VNConfigSet* configSet = mParent->getActiveConfigSet();
    const std::string prompt = vnConfigSetDialogDetails::getPromptName(setting, configSet);
    // The dialog path tells the user where to change the setting; like the prompt, it comes from
    // the parent's configuration set.
    const std::string dialogPath = vnConfigSetDialogDetails(setting, configSet).getField("Path");
    return vnsvCreateDiagnostic(mr::MdlRefInconsistentOptimSettingsStr(prompt, dialogPath, mParent->getDisplayName(),
                                                                       mdlref::GetModelRefName(mBlock),
                                                                       mBlock->getFullPath(false),
                                                                       netSlopeText(parentValue), netSlopeText(childValue)),
                                "");
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkStartTime() const
{
    // The start time matters here only for a block that is not in normal mode and whose
    // sample-time inheritance rule is 2; all others may differ.
    if (mIsNormalMode || mdlref::GetModelRefSampleTimeInheritanceRule(mBlock) != 2) {
        return nullptr;
    }
    const VNCompBD* compiled = parentCompiled();
    if (compiled == nullptr) {
        return nullptr;
    }
    const double parentStart = compiled->getCompTStart();
    const double childStart = getVnMdlRefCompTgt()->getStartTime();
    // The parent's start goes first and so sets the scale of the tolerance, which absorbs rounding
    // differences between the two stored times.
    if (areDoublesEqual(parentStart, childStart)) {
        return nullptr;
    }
    return mBlock->CreateDiagnostic(mr::MdlRefInconsistentStartTime(mBlock->getFullPath(false), mParent->getDisplayName(),
                                                                    mdlref::GetModelRefName(mBlock),
                                                                    vnsv_dtoa(parentStart, false),
                                                                    vnsv_dtoa(childStart, false)),
                                    "");
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkConcurrentTaskSupport() const
{
    const vnMdlRefCompTgt* target = getVnMdlRefCompTgt();
    const bool parentValue = BDConfigSetInfo::getConcurrentTasks(mParent);
    const bool childValue = target->getConcurrentTaskSupport();
    if (parentValue == childValue) {
        return nullptr;
    }
    const int childMode = target->getSolverMode();
    // Decides whether a difference has any effect. Referenced model on and parent off is always
    // reported, through childValue. The other way round needs one more reason: function-call port
    // groups, mode 2 without the parent's edit flag, or mode 1 with several rates. A mode 1,
    // single-rate model without such groups that is off under a parent that is on therefore
    // passes.
    const bool matters = (childMode == 2 && !editFlagBit4(mParent)) || hasFcnCallPortGroups(mBlock) || childValue ||
                         (childMode == 1 && target->getIsMultiRate());
    if (!matters) {
        return nullptr;
    }
    return vnsvCreateDiagnostic(mr::MdlRefConcurrentTasksSupportMismatch(mBlock->getFullPath(false),
                                                                         mParent->getDisplayName(),
                                                                         mdlref::GetModelRefName(mBlock),
                                                                         onOff(parentValue), onOff(childValue)),
                                "");
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkParameterTunability() const
{
    const vnMdlRefCompTgt* target = getVnMdlRefCompTgt();
    const int mode = gbd_PrmTuningMode(mParent);
    // Mode 2 accepts the referenced model's parameters as they are, so neither test below applies.
    if (mode == 2) {
        return nullptr;
    }
    const std::u16string model = mdlref::GetModelRefName(mBlock);
    // Returns at once with this single error instead of listing names as well. In mode 1 with
    // inlined parameters, and in every mode other than 1 and 2, control goes on to the list of
    // names.
    if (mode == 1 && !target->getInlineParameters()) {
        return vnsvCreateDiagnostic(mr::InlineOffParentInlineOn(model, mParent->getDisplayName(), model), "");
    }
    // The shared pointer keeps the list alive for the whole loop. A null list is treated like an
    // empty one: no errors.
    const std::shared_ptr<std::vector<std::string>> names = target->getTunableParams();
    Collected found;
    if (names != nullptr) {
        // Brackets all the lookups in one dictionary access interval, opened only when there is a
        // list, and closed at the end of this block even if a lookup throws.
        const AccessInterval interval;
        for (const std::string& name : *names) {
            // Each name that the target lists as tunable must also resolve as tunable in the
            // parent. Every failing name adds its own item, so two failures give two items in list
            // order.
            if (!VnGrClasses::GetVNContext().isResolvedParameterTunable(mParent, target, name, 0)) {
                found.add(vnsvCreateDiagnostic(mr::TunableParameterCannotBeChangedToNonTunable(name, model), ""));
            }
        }
    }
    return found.release();
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkStateSemanics() const
{
    // Both conditions are needed: a target without hardware state semantics is accepted as long as
    // its block is outside a hardware environment.
    if (!getVnMdlRefCompTgt()->getSupportsHardwareStateSemantics() && mBlock->getIsInHardwareEnvironment()) {
        return vnsvCreateDiagnostic(mr::MdlRefStateSemanticsMismatch(mBlock->getFullPath(false), mdlref::GetModelRefName(mBlock)),
                                    "");
    }
    return nullptr;
}

// ---- after propagation ---------------------------------------------------------------------------

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkSolverType() const
{
    const vnMdlRefCompTgt* target = getVnMdlRefCompTgt();
    const int level = get_configset_debug_SolverPrmCheckMsg(mParent);
    const bool continuous = blockRateIsOrHasContinuous(mBlock);
    // Goes on only for a type 2 model under a parent of another type, and only if the block has a
    // continuous rate; without one, the mismatch is accepted.
    if (target->getSolverType() != 2 || mParent->getSolverType() == 2 || !continuous) {
        return nullptr;
    }
    const std::u16string parentName = mParent->getDisplayName();
    const std::u16string path = mBlock->getFullPath(false);
    const std::u16string model = mdlref::GetModelRefName(mBlock);
    // Tested before the level, so a target with a nonzero second solver type is an error even
    // where the parent's diagnostic level would only warn or stay silent.
    if (target->getSecondSolverType() != 0) {
        return mBlock->CreateDiagnostic(mr::InvSolverType(parentName, path, model), "");
    }
    if (level == 2) {
        return mBlock->CreateDiagnostic(mr::SolverTypeMismatch(parentName, path, model), "");
    }
    // A warning leaves the result null, so the compilation is not stopped by it. Levels other than
    // 1 and 2 say nothing.
    if (level == 1) {
        vnsvReportAsWarning(mBlock->CreateDiagnostic(mr::SolverTypeMismatch(parentName, path, model), ""));
    }
    return nullptr;
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkSolverMode() const
{
    const vnMdlRefCompTgt* target = getVnMdlRefCompTgt();
    const VNCompBD* compiled = parentCompiled();
    if (compiled == nullptr) {
        return nullptr;
    }
    const int parentMode = compiled->getSolverMode();
    const int childMode = target->getSolverMode();
    if (parentMode == childMode) {
        return nullptr;
    }
    // A parent with concurrent tasks on and the edit flag set may differ in mode; both are
    // required for this exemption.
    if (BDConfigSetInfo::getConcurrentTasks(mParent) && editFlagBit4(mParent)) {
        return nullptr;
    }
    const std::u16string parentName = mParent->getDisplayName();
    const std::u16string path = mBlock->getFullPath(false);
    const std::u16string model = mdlref::GetModelRefName(mBlock);
    const bool parentIsExportFcn = mParent->getIsExportFcnDiagram();
    // This error and the next ignore the diagnostic level, so they must come before the level is
    // read. This one needs a multi-rate model: a single-rate model in mode 1 under a parent in
    // mode 2 falls through to null.
    if (parentMode == 2 && childMode == 1 && target->getIsMultiRate() && !parentIsExportFcn) {
        return mBlock->CreateDiagnostic(mr::MRateSTaskingInMTasking(parentName, model, path), "");
    }
    const int periodicEventPorts = mBlock->getGrNumMdlPeriodicEventPorts();
    // Periodic event ports lift this error. With such ports the mismatch is judged by the rules
    // below instead.
    if (hasFcnCallPortGroups(mBlock) && childMode == 2 && parentMode == 1 && periodicEventPorts <= 0) {
        return mBlock->CreateDiagnostic(mr::FcnCallMTaskingInSTasking(parentName, model, path), "");
    }
    if (periodicEventPorts > 0 && parentIsExportFcn) {
        return nullptr;
    }
    // The remaining case that matters, mode 2 under a parent in mode 1, follows the parent's
    // level: 2 is an error, 1 a warning. Other mode pairs that reach this point are accepted.
    if (childMode == 2 && parentMode == 1) {
        const int level = get_configset_debug_SolverPrmCheckMsg(mParent);
        if (level == 2) {
            return mBlock->CreateDiagnostic(mr::SolverModeMismatch(parentName, path, model), "");
        }
        if (level == 1) {
            vnsvReportAsWarning(mBlock->CreateDiagnostic(mr::SolverModeMismatch(parentName, path, model), ""));
        }
    }
    return nullptr;
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkSolverName() const
{
    const int level = get_configset_debug_SolverPrmCheckMsg(mParent);
    // Level 0 turns the name comparison off altogether, and in-the-loop blocks are exempt whatever
    // the level.
    if (mIsSILOrPIL || level == 0) {
        return nullptr;
    }
    const vnMdlRefCompTgt* target = getVnMdlRefCompTgt();
    const std::string parentSolver = BDConfigSetInfo::getSolverComponentSolverName(mParent);
    const std::string childSolver = target->getSolverName();
    if (parentSolver == childSolver) {
        return nullptr;
    }
    const int childType = target->getSolverType();
    const int parentType = mParent->getSolverType();
    // Without this exit, one wrong solver type would also be reported as a wrong name, as solvers
    // of different types have different names.
    if ((childType == 1 && parentType == 2) || (childType == 2 && parentType != 2)) {
        // The solver-type checks speak of these.
        return nullptr;
    }
    // An automatic choice in the parent names no particular solver, so there is nothing to compare
    // with. The exemption looks at the parent's name only. Targets with the check flag off are
    // handled in checkFixedStep instead.
    if (parentSolver == "VariableStepAuto" || parentSolver == "FixedStepAuto" || !target->getSolverNameCheckFlag()) {
        return nullptr;
    }
    const std::u16string parentName = mParent->getDisplayName();
    const std::u16string path = mBlock->getFullPath(false);
    const std::u16string model = mdlref::GetModelRefName(mBlock);
    if (level == 2) {
        return mBlock->CreateDiagnostic(mr::SolverNameMismatch(parentName, model, path), "");
    }
    if (level == 1) {
        vnsvReportAsWarning(mBlock->CreateDiagnostic(mr::SolverNameMismatch(parentName, model, path), ""));
    }
    return nullptr;
}

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkFixedStep() const
{
    // Applies only under a type 2 parent and for a block with a continuous rate.
    if (mIsSILOrPIL || mParent->getSolverType() != 2 || !blockRateIsOrHasContinuous(mBlock)) {
        return nullptr;
    }
    const VNCompBD* compiled = parentCompiled();
    if (compiled == nullptr) {
        return nullptr;
    }
    const vnMdlRefCompTgt* target = getVnMdlRefCompTgt();
    const std::u16string parentName = mParent->getDisplayName();
    const std::u16string path = mBlock->getFullPath(false);
    const std::u16string model = mdlref::GetModelRefName(mBlock);
    // The step-size and solver tests below are independent, so one call can return both errors.
    Collected found;
    const double parentStep = compiled->getCompFixedStepSize();
    const double childStep = target->getFixedStepSize();
    // Steps are compared exactly, without the tolerance used for start times: 0.3 and 3 * 0.1
    // count as different. The error also needs a nonzero second solver type, no exemption on the
    // target and the multi-solver feature below 1; it does not depend on the diagnostic level.
    if (parentStep != childStep && target->getSecondSolverType() != 0 && !target->getExemptFromFixedStepCheck() &&
        VNFEAT_MultiSolver->value() < 1) {
        found.add(mBlock->CreateDiagnostic(mr::FixedStepMismatch(parentName, vnsv_dtoa(parentStep, false), path, model,
                                                                 vnsv_dtoa(childStep, false)),
                                           ""));
    }
    // Takes up the targets that checkSolverName leaves out because their check flag is off,
    // provided the parent's compiled diagram has solver data. Here the level decides between
    // error, warning and silence.
    if (!target->getSolverNameCheckFlag() && compiled->getCompSolverDataCount() > 0) {
        const int level = get_configset_debug_SolverPrmCheckMsg(mParent);
        const std::string parentSolver = BDConfigSetInfo::getSolverComponentSolverName(mParent);
        if (level == 2) {
            found.add(mBlock->CreateDiagnostic(
                mr::SolverMismatch(parentName, path, model, parentSolver, parentName, model, model), ""));
        } else if (level == 1) {
            vnsvReportAsWarning(mBlock->CreateDiagnostic(
                mr::SolverMismatch(parentName, path, model, parentSolver, parentName, model, model), ""));
        }
    }
    return found.release();
}

// ---- model start ---------------------------------------------------------------------------------

vnsvDiagnosticImpl* vnMdlrefSimTargetConsistencyChecks::checkVSolverOpts() const
{
    const vnMdlRefCompTgt* target = getVnMdlRefCompTgt();
    // If either side has solver type 2, the zero-crossing comparison is skipped.
    if (mParent->getSolverType() == 2 || target->getSolverType() == 2) {
        return nullptr;
    }
    // One-sided: only a parent at 1 with a referenced model at another value warns. The opposite
    // difference is accepted, and no diagnostic level is consulted.
    if (get_configset_solver_ZeroCrossControl(mParent) == 1 && target->getZeroCrossControl() != 1) {
        vnsvReportAsWarning(vnsvCreateDiagnostic(mr::MdlRefSolverParamZCControlMismatchWarn(mParent->getDisplayName(),
                                                                                            mdlref::GetModelRefName(mBlock),
                                                                                            mBlock->getFullPath(false)),
                                                 ""));
    }
    return nullptr;
}

VN_FILE_STATICS();
// Defines the switch that checkHardwareSettings reads. The test there is for exactly 1, so 0 and 2
// alike cause the settings of every model block to be compared, apart from the build-mode exit.
VN_DEFINE_FEATURE(HeterogeneousHWSettingSupport, "Support heterogeneous hardware setting across model reference",
                  "mdlref/vnMdlrefSimTargetConsistencyChecks", "Vantric Subsystem and Models [Model Reference]", 0, 1,
                  nullptr);
