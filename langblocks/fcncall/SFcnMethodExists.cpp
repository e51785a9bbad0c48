/*
 * Answers, for one block at a time, which run-time methods an S-function offers. Each query first
 * fetches the block's record through recordOf. When that yields null, the query tests bits of the
 * declared-method word instead; otherwise it reads the instance record, and the update, derivative
 * and forcing-function queries also split on level 2. The forcing-function query can end in the
 * derivative query, so the two must stay consistent. A null block answers false to every query.
 */
#include "langblocks/fcncall/SFcnMethodExists.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockMethods.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"

namespace {

// With a mask of several bits, one declared bit is enough for a yes.
bool declares(const VNBlock* block, std::uint32_t methods)
{
    return block != nullptr && (block->getDeclaredMethods() & methods) != 0;
}

// The record and the instance record of an S-function the engine has set up; null while it has not
// (the kind's declared methods answer then).
const SFcnRec* recordOf(const VNBlock* block)
{
    // All three links are tested here, so a caller holding a non-null result can go through simOf
    // without testing again.
    const SFcnRec* rec = block == nullptr ? nullptr : block->getSFcnInfo();
    return rec == nullptr || rec->info == nullptr || rec->info->simStruct == nullptr ? nullptr : rec;
}

const SimStruct_tag& simOf(const SFcnRec* rec)
{
    return *rec->info->simStruct;
}

// At least one continuous state and a rate that is or has a continuous sample time.
bool continuousDerivatives(const VNBlock* block)
{
    // The block is dereferenced untested: a non-null record already implies a non-null block.
    return block->getCompNumContStates() > 0 &&
           vnexec::execspec::sampletime::IsOrHasContinuous(BlockSamplingInfo::getBlockRate(block, 0));
}

} // namespace

bool SFcnUpdateMethodExists(const VNBlock* block)
{
    const SFcnRec* rec = recordOf(block);
    if (rec == nullptr) {
        return declares(block, VN_METHOD_UPDATE);
    }
    const SimStruct_tag& s = simOf(rec);
    if (rec->level == 2) {
        return s.methods.update != nullptr;
    }
    // For example, kind 1 with countA 0 and countB 3 answers false, while countA 2 answers true
    // whatever countB holds.
    if (rec->info->kind == 1 && s.countA <= 0) {
        return s.countB == 0;
    }
    return true;
}

bool SFcnDerivMethodExists(const VNBlock* block)
{
    const SFcnRec* rec = recordOf(block);
    if (rec == nullptr) {
        return declares(block, VN_METHOD_DERIVATIVES);
    }
    if (rec->level == 2) {
        return simOf(rec).methods.derivatives != nullptr;
    }
    return continuousDerivatives(block);
}

bool SFcnConstraintsMethodExists(const VNBlock* block)
{
    const SFcnRec* rec = recordOf(block);
    if (rec == nullptr) {
        return declares(block, VN_METHOD_CONSTRAINTS);
    }
    return simOf(rec).methods.constraints != nullptr;
}

bool SFcnForcingFunctionMethodExists(const VNBlock* block)
{
    const SFcnRec* rec = recordOf(block);
    if (rec == nullptr) {
        return declares(block, VN_METHOD_FORCING_FUNCTION | VN_METHOD_FORCING_FUNCTION_2);
    }
    // A level-2 block without this method can still answer true below, through its derivatives
    // method.
    if (rec->level == 2 && simOf(rec).methods.forcingFunction != nullptr) {
        return true;
    }
    return SFcnDerivMethodExists(block);
}

bool SFcnMassMatrixMethodExists(const VNBlock* block)
{
    const SFcnRec* rec = recordOf(block);
    if (rec == nullptr) {
        return declares(block, VN_METHOD_MASS_MATRIX);
    }
    const SimStruct_tag& s = simOf(rec);
    return s.methods.massMatrix != nullptr && s.massMatrixKind != 0;
}

bool SFcnProjectionMethodExists(const VNBlock* block)
{
    const SFcnRec* rec = recordOf(block);
    if (rec == nullptr) {
        return declares(block, VN_METHOD_PROJECTION);
    }
    const SimStruct_tag& s = simOf(rec);
    return s.methods.projection != nullptr && !s.projectionFlag;
}

VN_FILE_STATICS();
