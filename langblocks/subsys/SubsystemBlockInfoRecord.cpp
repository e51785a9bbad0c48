/*
 * Gives callers access to the information record of a subsystem block without their having to test
 * whether the record exists. The public methods fetch the record on each call and mostly pass it
 * to small helpers for behaviour bits, byte-sized truth values and integers. The record is shared
 * state: SubsystemBlock::EvalThisBlock stores the code-generation choices there and resets several
 * marks, and callers read or adjust them through these methods afterwards. Values set here can
 * therefore be overwritten by the next evaluation. The function name is a special case, since a
 * library name held by the block itself can take precedence over the record.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"

// Each accessor reads or writes its own field or bit only; without a record the getters answer zero
// and the setters do nothing.

namespace {

using Record = SubsystemInfoRecord;

bool flagOf(const Record* r, std::uint32_t bit) noexcept
{
    // A false answer can mean a cleared bit or a missing record; callers that must tell them apart
    // have to look at the record itself.
    return r != nullptr && r->testBehaviourFlag(bit);
}

void setFlagOf(Record* r, std::uint32_t bit, bool on) noexcept
{
    if (r != nullptr) {
        r->setBehaviourFlag(bit, on);
    }
}

// The pointer to member lets one helper serve all the byte-sized fields. Any value other than 0
// reads as true.
bool byteOf(const Record* r, std::uint8_t Record::*field) noexcept
{
    return r != nullptr && r->*field != 0;
}

// Stores exactly 1 or 0, the same values EvalThisBlock writes to these fields.
void setByteOf(Record* r, std::uint8_t Record::*field, bool on) noexcept
{
    if (r != nullptr) {
        r->*field = on ? 1 : 0;
    }
}

int intOf(const Record* r, std::int32_t Record::*field) noexcept
{
    return r == nullptr ? 0 : r->*field;
}

} // namespace

void* SubsystemBlock::getCreationUndoStackTop() const noexcept
{
    const Record* r = getSubsystemInfoRecord();
    // Null stands both for a missing record and for a record that holds no stack top.
    return r == nullptr ? nullptr : r->creationUndoStackTop;
}

// EvalThisBlock writes the same byte from the kind of subsystem, so a value set here lasts only
// until the next evaluation.
void SubsystemBlock::setCalledByBlock(bool on) noexcept
{
    setByteOf(getSubsystemInfoRecord(), &Record::calledByBlock, on);
}

bool SubsystemBlock::getCalledByBlock() const noexcept
{
    return byteOf(getSubsystemInfoRecord(), &Record::calledByBlock);
}

bool SubsystemBlock::getVisitFlag() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::VISIT);
}

void SubsystemBlock::setVisitFlag(bool on) noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::VISIT, on);
}

bool SubsystemBlock::IsNonCustomAsyncFlag() const noexcept
{
    // EvalThisBlock clears this bit on each evaluation with a record, so it has to be set again
    // afterwards to read as true.
    return flagOf(getSubsystemInfoRecord(), Record::NON_CUSTOM_ASYNC);
}

bool SubsystemBlock::getCalledMultipleTimes() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::CALLED_MULTIPLE_TIMES);
}

void SubsystemBlock::setCalledMultipleTimes(bool on) noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::CALLED_MULTIPLE_TIMES, on);
}

bool SubsystemBlock::getContainGlobalSignal() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::CONTAIN_GLOBAL_SIGNAL);
}

void SubsystemBlock::setContainGlobalSignal(bool on) noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::CONTAIN_GLOBAL_SIGNAL, on);
}

bool SubsystemBlock::getCannotBeReusedDueToStateRW() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::CANNOT_BE_REUSED_DUE_TO_STATE_RW);
}

void SubsystemBlock::setCannotBeReusedDueToStateRW(bool on) noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::CANNOT_BE_REUSED_DUE_TO_STATE_RW, on);
}

bool SubsystemBlock::IsCompiledAtomicUnit() const noexcept
{
    // Gives the atomic decision of the last evaluation, not the current dialog setting; the two
    // can differ until the block is evaluated again.
    return byteOf(getSubsystemInfoRecord(), &Record::compiledAtomicUnit);
}

bool SubsystemBlock::getComputedSysRequirements() const noexcept
{
    return byteOf(getSubsystemInfoRecord(), &Record::computedSysRequirements);
}

int SubsystemBlock::getXCGid() const noexcept
{
    return intOf(getSubsystemInfoRecord(), &Record::xcgId);
}

void SubsystemBlock::setXCGid(int id) noexcept
{
    // The id is stored as given, with no range or duplicate check. A missing record drops it
    // silently, and getXCGid() then goes on answering 0.
    if (Record* r = getSubsystemInfoRecord()) {
        r->xcgId = id;
    }
}

void SubsystemBlock::setComputedSysRequirements(bool on) noexcept
{
    setByteOf(getSubsystemInfoRecord(), &Record::computedSysRequirements, on);
}

bool SubsystemBlock::IsForceNonInline() const noexcept
{
    // Reset to 0 by EvalThisBlock, so a true answer comes from a step that ran after the last
    // evaluation.
    return byteOf(getSubsystemInfoRecord(), &Record::forceNonInline);
}

bool SubsystemBlock::getCalledByNonInlineSfcn() const noexcept
{
    return byteOf(getSubsystemInfoRecord(), &Record::calledByNonInlineSfcn);
}

void SubsystemBlock::setCalledByNonInLineSfcn(bool on) noexcept
{
    // Must be set after the evaluation, which resets the field to 0.
    setByteOf(getSubsystemInfoRecord(), &Record::calledByNonInlineSfcn, on);
}

void SubsystemBlock::setOutputCalledInUpdate(bool on) noexcept
{
    setByteOf(getSubsystemInfoRecord(), &Record::outputCalledInUpdate, on);
}

int SubsystemBlock::getUserXCGSystemCodeOpt() const noexcept
{
    // The value is the code that EvalThisBlock decided on, which can differ from the user's
    // choice: an atomic subsystem set to nonreusable (2) inside a function-defining one normally
    // reads as 3 here.
    return intOf(getSubsystemInfoRecord(), &Record::xcgSystemCode);
}

int SubsystemBlock::getXCGFcnNameOpts() const noexcept
{
    // Can be 0 although the dialog says otherwise, because a build limited to the designated
    // subsystem resets the option for other subsystems.
    return intOf(getSubsystemInfoRecord(), &Record::xcgFcnNameOpts);
}

int SubsystemBlock::getXCGFileNameOpts() const noexcept
{
    return intOf(getSubsystemInfoRecord(), &Record::xcgFileNameOpts);
}

std::string SubsystemBlock::getXCGFcnName() const
{
    // The library name wins only if the flag is set and the name is not empty. With the flag set
    // but no name, the record's name is used, so the flag alone never hides it.
    if ((mFlagWord & FLAG_REUSABLE_LIBRARY_SS) != 0 && !mLibraryFunctionName.empty()) {
        return mLibraryFunctionName;
    }
    const Record* r = getSubsystemInfoRecord();
    return r == nullptr ? std::string() : r->xcgFcnName;
}

std::string SubsystemBlock::getXCGFileName() const
{
    const Record* r = getSubsystemInfoRecord();
    // Unlike the function name, this has no library override. An empty result can also mean that
    // the evaluation rejected the user's file name as no valid identifier.
    return r == nullptr ? std::string() : r->xcgFileName;
}

bool SubsystemBlock::getTopAsyncSSFlag() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::TOP_ASYNC_SS);
}

void SubsystemBlock::setTopAsyncSSFlag(bool on) noexcept
{
    // Evaluation clears this bit, so callers have to set it after the block has been evaluated.
    setFlagOf(getSubsystemInfoRecord(), Record::TOP_ASYNC_SS, on);
}

bool SubsystemBlock::getConfigUpdating() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::CONFIG_UPDATING);
}

void SubsystemBlock::setConfigUpdating(bool on) noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::CONFIG_UPDATING, on);
}

bool SubsystemBlock::getIsAutosarRunnable() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::AUTOSAR_RUNNABLE);
}

void SubsystemBlock::setIsAutosarRunnable(bool on) noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::AUTOSAR_RUNNABLE, on);
}

bool SubsystemBlock::getCompCanBeInvokedConcurrently() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::CAN_BE_INVOKED_CONCURRENTLY);
}

void SubsystemBlock::setCompCanBeInvokedConcurrently(bool on) noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::CAN_BE_INVOKED_CONCURRENTLY, on);
}

bool SubsystemBlock::getSyntForModelRefRootGraph() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_MODEL_REF_ROOT_GRAPH);
}

bool SubsystemBlock::getSyntForParallelDeployment() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_PARALLEL_DEPLOYMENT);
}

bool SubsystemBlock::getSyntForDravexSystemBlock() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_DRAVEX_SYSTEM_BLOCK);
}

bool SubsystemBlock::getSyntForDataflow() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_DATAFLOW);
}

bool SubsystemBlock::getSyntForUtilityFunction() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_UTILITY_FUNCTION);
}

bool SubsystemBlock::getSyntForCondExecModelBlock() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_COND_EXEC_MODEL_BLOCK);
}

bool SubsystemBlock::getSyntForVirtualBusModelBlock() const noexcept
{
    return flagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_VIRTUAL_BUS_MODEL_BLOCK);
}

bool SubsystemBlock::getSyntForModelBlock() const noexcept
{
    // Has no bit of its own: it is true as soon as either of the two model-block marks is set.
    return getSyntForCondExecModelBlock() || getSyntForVirtualBusModelBlock();
}

void SubsystemBlock::setSyntForModelRefRootGraph() noexcept
{
    // This setter and the ones below it take no argument because they only raise their bit; none
    // of them can lower it again.
    setFlagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_MODEL_REF_ROOT_GRAPH, true);
}

void SubsystemBlock::setSyntForParallelDeployment() noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_PARALLEL_DEPLOYMENT, true);
}

void SubsystemBlock::setSyntForDravexSystemBlock() noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_DRAVEX_SYSTEM_BLOCK, true);
}

void SubsystemBlock::setSyntForDataflow() noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_DATAFLOW, true);
}

void SubsystemBlock::setSyntForUtilityFunction() noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_UTILITY_FUNCTION, true);
}

void SubsystemBlock::setSyntForCondExecModelBlock() noexcept
{
    setFlagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_COND_EXEC_MODEL_BLOCK, true);
}

void SubsystemBlock::setSyntForVirtualBusModelBlock() noexcept
{
    // Also makes getSyntForModelBlock() answer true.
    setFlagOf(getSubsystemInfoRecord(), Record::SYNT_FOR_VIRTUAL_BUS_MODEL_BLOCK, true);
}

int SubsystemBlock::getStatesResetSetting() const noexcept
{
    // Without a record the answer is 0, while a compile-time evaluation with a record starts from
    // 2, so 0 is not the normal starting value.
    return intOf(getSubsystemInfoRecord(), &Record::statesReset);
}

void SubsystemBlock::setStatesResetSetting(int setting) noexcept
{
    if (Record* r = getSubsystemInfoRecord()) {
        // The value is stored unchecked. A compile-time evaluation puts it back to 2, so it has to
        // be set after that.
        r->statesReset = setting;
    }
}

VN_FILE_STATICS();
