/*
 * Compares what a model block holds about its referenced model with the model's current interface
 * and turns the differences into warnings or errors. checkForMismatchAndReportDiagnostic drives
 * the work: it first calls checkForAnyInterfaceChanges, which runs the throwing comparison inside
 * a command object, adds an argument-list difference and sets the interfaceChanged and
 * versionChanged flags. Those flags then choose the wording and decide whether a version report is
 * made, so the check has to come before the reports. Diagnostics travel as raw pointers whose
 * ownership moves from step to step, and what is left at the end is thrown as one.
 */
#include "langblocks/mdlref/ModelBlockInterfaceMismatch.hpp"

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/datadict/vnidBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace mdlref {

namespace {

namespace MR = Vantric::modelReference;
using Info = ModelBlockGraphicalIntrfInfo;

// Makes unique_ptr release an array through dxDestroyArray; a plain delete would be wrong for an
// array that belongs to the dxArray runtime.
struct DestroyArray {
    void operator()(dxArray_tag* array) const noexcept { dxDestroyArray(array); }
};
using OwnedArray = std::unique_ptr<dxArray_tag, DestroyArray>;

// A list is a 1x1 structure with one field per port; anything else holds no entries.
std::size_t listCount(const dxArray_tag* list)
{
    // Fields are counted, not elements: a 1x1 structure for three ports gives 3.
    return list != nullptr && dxIsStruct(list) ? static_cast<std::size_t>(dxGetNumberOfFields(list)) : 0;
}

const dxArray_tag* listEntry(const dxArray_tag* list, std::size_t i)
{
    // Element 0 is the only one of a 1x1 list. Callers keep i below listCount(list), which is not
    // tested again here.
    return dxGetFieldByNumber(list, 0, static_cast<int>(i));
}

// Joins the second diagnostic to the first when it says something; otherwise releases it.
void appendIfItems(vnsvDiagnosticImpl*& result, vnsvDiagnosticImpl*& more)
{
    if (more == nullptr) {
        return;
    }
    // The more != result tests keep a diagnostic from being joined to itself, or discarded while
    // result still refers to it. result may still be null at this point, for instance when only
    // the version differs.
    if (vnsvGetNumItemsInDiagnostic(more) > 0 && more != result) {
        vnsvConcatenateDiagnosticsNoCheck(result, more, false);
    } else if (more != result) {
        vnsvDiscardDiagnostic(more);
    }
    // The caller's pointer is cleared because its diagnostic has by now been joined to result or
    // discarded, so it must not be used or released again.
    more = nullptr;
}

// Whether the block's diagram allows units, or, without one that does, the units switch is on.
bool unitsApply(const VNBlock* block)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // A diagram that does not allow units does not settle the matter: with VNUnit at 1 the answer
    // is still true. Without a diagram the switch alone decides.
    return (diagram != nullptr && diagram->unitsAllowed()) || VNFEAT_VNUnit->value() > 0;
}

vnsvDiagnosticImpl* blockDiagnostic(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    // The handle is passed by address and so needs a local variable. Without a block, the null
    // pointer and the count 0 go together.
    const double handle = block == nullptr ? 0.0 : block->getHandle();
    return vnsvCreateDiagnostic(block == nullptr ? nullptr : &handle, block == nullptr ? 0 : 1, message, "");
}

} // namespace

namespace details {

bool IsEmptyDefaultCheck::operator()(const dxArray_tag* entry) const
{
    return dxIsEmpty(entry);
}

bool IsSpecifiedStringDefaultCheck::operator()(const dxArray_tag* entry) const
{
    // An empty entry is not default here, although IsEmptyDefaultCheck would accept it: for a unit
    // row only the text "inherit" counts. The emptiness test comes first, so the text is read only
    // from an entry that has content.
    return !dxIsEmpty(entry) && matrix::get_ustring(entry) == mText;
}

bool OutportLabelCompareString::operator()(const std::string& a, const std::string& b) const
{
    // Works on copies, because the brackets are cut off in place and the caller still needs the
    // original texts for its report.
    std::string left = a;
    std::string right = b;
    removeBracket(left);
    removeBracket(right);
    return left == right;
}

void OutportLabelCompareString::removeBracket(std::string& text)
{
    // Both brackets must be present and a single pair is removed: "<speed>" becomes "speed", "<>"
    // becomes empty, "<speed" stays as it is and "<<a>>" becomes "<a>". The size test also keeps
    // front() and back() from being called on an empty string.
    if (text.size() >= 2 && text.front() == '<' && text.back() == '>') {
        text.pop_back();
        text.erase(0, 1);
    }
}

void raiseBlockMismatch(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    // The mismatch leaves as an exception, so the checks that follow in the comparison are not
    // reached after a raise.
    vnsvThrowIExceptionFromDiagnostic(blockDiagnostic(block, message), nullptr);
}

std::u16string blockPathOf(const VNBlock* block)
{
    // An empty path stands in when there is no block, so the messages can be built either way.
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

} // namespace details

// ---- the comparisons

void ModelBlockInterfaceMismatch::compareParameterArrays(const dxArray_tag* blockList, const dxArray_tag* modelList,
                                                         const char* label, const details::DefaultTest& isDefault,
                                                         const details::CompareStrings& same,
                                                         const details::MismatchReporter& report) const
{
    const std::size_t blockCount = listCount(blockList);
    const std::size_t modelCount = listCount(modelList);
    // A differing count is fine while every entry of the model's list is default (or it has none).
    if (blockCount != modelCount && modelCount > 0) {
        // The whole model list is tested, not just its surplus entries. With 2 block entries and 3
        // model entries, one non-default model entry raises the count mismatch, even if it is the
        // first.
        for (std::size_t i = 0; i < modelCount; ++i) {
            if (!isDefault(listEntry(modelList, i))) {
                details::raiseBlockMismatch(block, MR::IOMismatchNumProps(details::blockPathOf(block),
                                                                          std::string(label), refModelName));
            }
        }
    }
    // Entries the model's list does not hold have nothing to be compared with: they passed the count
    // rule above (the model's list is empty or all default) and are left alone.
    const std::size_t compared = std::min(blockCount, modelCount);
    // For counts 4 and 0 nothing is compared. For 2 and 3 with a model list that is all default,
    // pairs 0 and 1 are still compared, so a block text that differs from a default model text is
    // reported.
    for (std::size_t i = 0; i < compared; ++i) {
        const std::string blockText = dxArrayToStdString(listEntry(blockList, i));
        const std::string modelText = dxArrayToStdString(listEntry(modelList, i));
        if (!same(blockText, modelText)) {
            report(block, refModelName, blockText, modelText, i);
        }
    }
}

void ModelBlockInterfaceMismatch::comparePortAndBusParamsWithRefModel_throw() const
{
    if (interface == nullptr || blockValues == nullptr) {
        throw std::invalid_argument("ModelBlockInterfaceMismatch: no interface or no block port values");
    }
    const std::u16string path = details::blockPathOf(block);

    // Both values are widened to signed 64 bits before the subtraction, so a difference below zero
    // stays negative. A block with 3 inports, 1 of them not a data port, is held against a model
    // count of 2.
    const auto dataInports = static_cast<std::int64_t>(blockValues->numInports) -
                             static_cast<std::int64_t>(numNonDataInports);
    const auto modelInports = static_cast<std::int64_t>(interface->getNInports());
    // Counts come before the lists, so a missing or extra port is reported as such and not as a
    // name that differs.
    if (dataInports != modelInports) {
        details::raiseBlockMismatch(block, MR::IOMismatchNumInports(path, dataInports, refModelName, modelInports));
    }
    const auto outports = static_cast<std::int64_t>(blockValues->numOutports);
    const auto modelOutports = static_cast<std::int64_t>(interface->getNOutports());
    if (outports != modelOutports) {
        details::raiseBlockMismatch(block, MR::IOMismatchNumOutports(path, outports, refModelName, modelOutports));
    }

    // These tests say which text counts as "not set" in a row: empty for names, "inherit" for
    // units, "off" for the latch and bus settings. They matter only where the block's and the
    // model's counts differ.
    const details::IsEmptyDefaultCheck empty;
    const details::IsSpecifiedStringDefaultCheck inherit(u"inherit");
    const details::IsSpecifiedStringDefaultCheck off(u"off");
    const details::DefaultCompareString plain;
    // Without a cached interface the block lists nothing.
    const Info* cached = info;
    // Each row names its list by a pointer to the getter. The null returned without a cached
    // interface counts as 0 entries, so a row then passes only if the model's list is empty or all
    // default.
    const auto blockList = [cached](const dxArray_tag* (Info::*getter)() const noexcept) {
        return cached == nullptr ? nullptr : (cached->*getter)();
    };
    // Each model list is made for its row only, and goes when the row is done or raises.
    const auto row = [&](const dxArray_tag* (Info::*getter)() const noexcept, dxArray_tag* modelList, const char* label,
                         const details::DefaultTest& test, const details::CompareStrings& same,
                         const details::MismatchReporter& report) {
        const OwnedArray owned(modelList);
        compareParameterArrays(blockList(getter), owned.get(), label, test, same, report);
    };
    const bool units = unitsApply(block);

    // A count mismatch raised in one row keeps the rows below it from being looked at, so the
    // order of the rows decides which difference is named.
    row(&Info::getInportNames, interface->getInportNames(), "Inport names", empty, plain,
        details::PortAndBusNameMismatch<MR::IOMismatchInputNames>());
    row(&Info::getInputSignalNames, interface->getInputSignalNames(), "Inport signal names", empty, plain,
        details::PortAndBusNameMismatch<MR::IOMismatchInputSigName>());
    if (units) {
        row(&Info::getInputUnitExprs, interface->getInputUnitExprs(), "Inport unit expressions", inherit, plain,
            details::PortAndBusNameMismatch<MR::IOMismatchInputUnitExpr>());
    }
    row(&Info::getOutportNames, interface->getOutportNames(), "Outport names", empty, plain,
        details::PortAndBusNameMismatch<MR::IOMismatchOutputNames>());
    // Only this row ignores a surrounding pair of angle brackets: "<speed>" on one side matches
    // "speed" on the other.
    row(&Info::getOutputSignalNames, interface->getOutputSignalNames(), "Outport signal names", empty,
        details::OutportLabelCompareString(), details::PortAndBusNameMismatch<MR::IOMismatchOutputSigName>());
    if (units) {
        row(&Info::getOutputUnitExprs, interface->getOutputUnitExprs(), "Outport unit expressions", inherit, plain,
            details::PortAndBusNameMismatch<MR::IOMismatchOutputUnitExpr>());
    }
    row(&Info::getInportBusObjectNames, interface->getInportBusNames(), "Inport bus object names", empty, plain,
        details::PortAndBusNameMismatch<MR::IOMismatchInputBusName>());
    row(&Info::getOutportBusObjectNames, interface->getOutportBusNames(), "Outport bus object names", empty, plain,
        details::PortAndBusNameMismatch<MR::IOMismatchOutputBusName>());
    // The same switch decides whether a refresh replaces these two lists. Comparing them while it
    // is off would use lists that the refresh had left alone.
    if (VNFEAT_ModelReferenceConnectionPortSupport->value() != 0) {
        row(&Info::getLeftConnportNames, interface->getLeftConnportNames(), "Left connport names", empty, plain,
            details::PortAndBusNameMismatch<MR::IOMismatchLeftConnportNames>());
        row(&Info::getRightConnportNames, interface->getRightConnportNames(), "Right connport names", empty, plain,
            details::PortAndBusNameMismatch<MR::IOMismatchRightConnportNames>());
    }
    row(&Info::getInputLatchParams, interface->getInputLatchParams(), "Inport latch params", off, plain,
        details::PortAndBusParamMismatch<MR::IOMismatchInputLatchParams>());
    row(&Info::getInputLatchOutsideParams, interface->getInputLatchOutsideParams(), "Inport latch outside params", off,
        plain, details::PortAndBusParamMismatch<MR::IOMismatchInputLatchOutsideParams>());
    row(&Info::getOutputBusAsStruct, interface->getOutputBusAsStructs(), "Output bus as struct params", off, plain,
        details::PortAndBusParamMismatch<MR::IOMismatchOutputBusAsStructParams>());

    // The trigger and enable settings are taken from blockValues and not from the cached info, so
    // they are compared even when there is no cached interface.
    const vnsvString modelTriggerType(fl::i18n::to_ustring(interface->getTriggerPortTriggerType()));
    if (!(blockValues->triggerPortTriggerType == modelTriggerType)) {
        details::raiseBlockMismatch(block, MR::IOMismatchTrigType(path, blockValues->triggerPortTriggerType.ustring(),
                                                                  refModelName, modelTriggerType.ustring()));
    }
    const vnsvString modelTriggerName(interface->getTriggerPortName());
    if (!(blockValues->triggerPortName == modelTriggerName)) {
        details::raiseBlockMismatch(block, MR::IOMismatchTrigName(path, blockValues->triggerPortName.ustring(),
                                                                  refModelName, modelTriggerName.ustring()));
    }
    const vnsvString modelEnableName(interface->getEnablePortName());
    if (!(blockValues->enablePortName == modelEnableName)) {
        details::raiseBlockMismatch(block, MR::IOMismatchEnableName(path, blockValues->enablePortName.ustring(),
                                                                    refModelName, modelEnableName.ustring()));
    }
}

ModelBlockInterfaceMismatch::CallSafeComparePortAndBusParams::~CallSafeComparePortAndBusParams() = default;

void ModelBlockInterfaceMismatch::CallSafeComparePortAndBusParams::body()
{
    // Forwards to the throwing comparison, so that a mismatch is raised inside the command's body
    // and not directly in checkForAnyInterfaceChanges.
    mMismatch->comparePortAndBusParamsWithRefModel_throw();
}

vnsvDiagnosticImpl* ModelBlockInterfaceMismatch::checkForAnyInterfaceChanges()
{
    // This test stands outside the command, so a missing pointer reaches the caller as
    // std::invalid_argument instead of passing through execute() as if it were a mismatch.
    if (interface == nullptr || blockValues == nullptr) {
        throw std::invalid_argument("ModelBlockInterfaceMismatch: no interface or no block port values");
    }
    CallSafeComparePortAndBusParams command(this);
    // A null result is taken to mean that the ports and buses agree, since interfaceChanged is
    // derived from this pointer below.
    vnsvDiagnosticImpl* collected = command.execute(true);

    const std::u16string modelArgs = interface->getParamArgNames(false);
    // The argument names are compared even when a port difference was already collected, so one
    // diagnostic can carry both.
    if (!ParamArgsMatch(blockParamArgNames, vnsvString(modelArgs))) {
        vnsvDiagnosticImpl* args = blockDiagnostic(
            block, MR::IOMismatchParamArgs(details::blockPathOf(block), blockParamArgNames.ustring(), refModelName,
                                           modelArgs));
        appendIfItems(collected, args);
    }
    // Has to follow the argument check, because a difference in the arguments alone also counts as
    // an interface change.
    interfaceChanged = collected != nullptr;
    if (!(blockModelVersion == interface->getModelVersion())) {
        // The flag is only raised here, not lowered: a value of true from before the call stays,
        // whereas interfaceChanged is assigned anew each time.
        versionChanged = true;
    }
    return collected;
}

// ---- reporting

vnsvDiagnosticImpl* ModelBlockInterfaceMismatch::reportPortParameterMismatch(vnsvDiagnosticImpl*& portDiagnostic,
                                                                             const vnsvString& actionText, bool sync,
                                                                             bool& reported)
{
    vnsvDiagnosticImpl* result = nullptr;
    const std::u16string path = details::blockPathOf(block);
    const auto summary = [&](const resource_core::BaseMsgID& message) {
        vnsvDiagnosticImpl* made = block == nullptr ? vnsvCreateDiagnostic(message, "")
                                                    : block->CreateDiagnostic(message, "", "2");
        const std::size_t items = vnsvGetNumItemsInDiagnostic(made);
        // The port difference becomes the cause of the last item, at index items - 1. The items >
        // 0 test keeps that unsigned index from wrapping round to a huge value when the summary
        // has no items.
        if (items > 0 && vnsvGetNumItemsInDiagnostic(portDiagnostic) > 0) {
            vnsvAddCauseToDiagnosticItem(made, items - 1, portDiagnostic);
        }
        return made;
    };
    // Setting 2 returns an error for the caller to throw and 1 reports a warning at once. Any
    // other value leaves reported as the caller set it.
    switch (ioMismatchSetting) {
    case 2:
        reported = true;
        result = summary(MR::ErrDiagIOMismatchMsg(path, refModelName, actionText.ustring()));
        break;
    case 1: {
        reported = true;
        // sync only picks the message here; nothing in this method carries out or prevents a sync.
        vnsvDiagnosticImpl* warning =
            sync ? summary(MR::WarnDiagIOMismatchMsg(path, refModelName, actionText.ustring()))
                 : summary(MR::WarnNoSyncDiagIOMismatchMsg(path, refModelName, actionText.ustring()));
        vnsvReportAsWarning(warning);
        // If the call leaves the warning behind, it becomes the result, and
        // checkForMismatchAndReportDiagnostic throws it like an error.
        result = warning; // null: the warning was taken
        break;
    }
    default:
        // 0 drops the difference; any other value reports nothing either.
        break;
    }
    // Whatever did not become a cause is released here: no setting leaves it with the caller.
    if (portDiagnostic != nullptr) {
        vnsvDiscardDiagnostic(portDiagnostic);
    }
    return result;
}

vnsvDiagnosticImpl* ModelBlockInterfaceMismatch::reportVersionMismatch(bool sync, bool& reported,
                                                                       const vnsvString& actionText) const
{
    if (!versionChanged) {
        return nullptr;
    }
    const std::u16string path = details::blockPathOf(block);
    // Without an interface the message shows an empty model version instead of following a null
    // pointer.
    const std::u16string modelVersion = interface == nullptr ? std::u16string() : interface->getModelVersion().ustring();
    // The values read as they do for port mismatches: 1 warns, 2 gives an error, and anything else
    // is silent and leaves reported unchanged.
    switch (versionMismatchSetting) {
    case 1: {
        reported = true;
        vnsvDiagnosticImpl* warning =
            sync ? vnsvCreateDiagnostic(MR::WarningDiagVersionMismatchMsg(path, refModelName, blockModelVersion.ustring(),
                                                                          refModelName, modelVersion,
                                                                          actionText.ustring()),
                                        "")
                 : vnsvCreateDiagnostic(MR::WarningNoSyncDiagVersionMismatchMsg(path, refModelName,
                                                                                blockModelVersion.ustring(), refModelName,
                                                                                modelVersion, actionText.ustring()),
                                        "");
        vnsvReportAsWarning(warning);
        // Unlike the port warning, this one is not handed back, so it does not become part of what
        // the caller throws.
        return nullptr;
    }
    case 2: {
        reported = true;
        const MR::ErrorDiagVersionMismatchMsg message(path, refModelName, blockModelVersion.ustring(), refModelName,
                                                      modelVersion, actionText.ustring());
        return block == nullptr ? vnsvCreateDiagnostic(message, "") : block->CreateDiagnostic(message, "", "5");
    }
    default:
        return nullptr;
    }
}

void ModelBlockInterfaceMismatch::checkForMismatchAndReportDiagnostic(const vnsvString& actionText,
                                                                      bool& versionMismatchReported,
                                                                      bool& interfaceMismatchReported)
{
    // Both outputs are cleared first, so they hold a defined value even when the check below
    // throws; the report methods only ever set them to true.
    versionMismatchReported = false;
    interfaceMismatchReported = false;
    vnsvDiagnosticImpl* portDiagnostic = checkForAnyInterfaceChanges();
    // One flag serves both reports: a blocked sync of either kind that applies makes both no-sync.
    bool sync = true;
    if (interfaceSyncBlocked && interfaceChanged) {
        sync = false;
    } else if (versionSyncBlocked) {
        // Also reached when an interface sync is blocked but the interface did not change. With
        // both kinds blocked and only the version changed, sync becomes false here; with neither
        // changed it stays true.
        sync = !versionChanged;
    }
    vnsvDiagnosticImpl* result = nullptr;
    if (portDiagnostic != nullptr) {
        result = reportPortParameterMismatch(portDiagnostic, actionText, sync, interfaceMismatchReported);
    }
    // Made whether or not a port difference was found. Joining it to result lets a port error and
    // a version error leave in a single exception.
    vnsvDiagnosticImpl* version = reportVersionMismatch(sync, versionMismatchReported, actionText);
    appendIfItems(result, version);
    // With both settings at 0 nothing is left to throw, so the method returns normally with both
    // output flags false.
    if (result != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(result, nullptr);
    }
}

// ---- argument lists

bool ParamArgsMatch(const vnsvString& a, const vnsvString& b)
{
    const std::vector<std::string> first = vnid::util::ExtractArguments(fl::i18n::to_string(a.ustring()));
    const std::vector<std::string> second = vnid::util::ExtractArguments(fl::i18n::to_string(b.ustring()));
    // Needed because only the first list is walked below: without it, a list holding just "a"
    // would match one holding "a" and "b".
    if (first.size() != second.size()) {
        return false;
    }
    // Position plays no part, so the names a, b match b, a. As long as no name is repeated within
    // a list, equal sizes and this one-way lookup together mean that both lists hold the same
    // names. Two empty lists match.
    return std::all_of(first.begin(), first.end(), [&second](const std::string& name) {
        return std::find(second.begin(), second.end(), name) != second.end();
    });
}

} // namespace mdlref

VN_FILE_STATICS();
