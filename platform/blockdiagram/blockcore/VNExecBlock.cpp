/*
 * Gives the execution block's virtual operations their defaults, so that a concrete block must
 * supply Output and may override the rest as needed. Apart from two, the defaults do nothing or
 * answer a fixed value. The exceptions are unnamed14, which calls the virtual unnamed10, so
 * overriding unnamed10 changes both, and the Jacobian pattern, which is built from the owning
 * block's input count.
 */
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

VNExecBlock::VNExecBlock(VNBlock* owner)
{
    block = owner;
    execBlock = this;
}

VNExecBlock::~VNExecBlock() = default;

void VNExecBlock::SetupRuntimeResources() {}
void VNExecBlock::CleanupRuntimeResources() {}
void VNExecBlock::unnamed05() {}
void VNExecBlock::Initialize() {}
void VNExecBlock::SystemInitialize() {}
void VNExecBlock::unnamed08() {}
void VNExecBlock::Update(int) {}

int VNExecBlock::unnamed10(int)
{
    return 0;
}

void VNExecBlock::unnamed11() {}
void VNExecBlock::ExtModeExec() {}
void VNExecBlock::unnamed13() {}

int VNExecBlock::unnamed14(int tid)
{
    return unnamed10(tid);
}

void VNExecBlock::unnamedJacobianPattern(int* rowIndices, int* columnStarts, double* values)
{
    // For n = 3 this writes rows 0, 1, 2, column starts 0, 1, 2, 3 and values 1, 1, 1. A null
    // block or a count of 0 or less writes just columnStarts[0] = 0, so that array needs room for
    // one entry even then.
    const int n = block == nullptr ? 0 : block->getCompNumJacobianInputs();
    for (int i = 0; i < n; ++i) {
        rowIndices[i] = i;
        columnStarts[i] = i;
        values[i] = 1.0;
    }
    columnStarts[n < 0 ? 0 : n] = n < 0 ? 0 : n;
}

void VNExecBlock::unnamed16a() {}
void VNExecBlock::unnamed16b() {}
void VNExecBlock::unnamed16c() {}
void VNExecBlock::unnamed16d() {}
void VNExecBlock::Jacobian() {}
void VNExecBlock::JacobianIrJc() {}
void VNExecBlock::unnamed19a() {}
void VNExecBlock::unnamed19b() {}
void VNExecBlock::Enable() {}
void VNExecBlock::Disable() {}
void VNExecBlock::unnamed22a() {}
void VNExecBlock::unnamed22b() {}
void VNExecBlock::DisableStateInitializationInOutput() {}
void VNExecBlock::UpdateRTPData(const void*, int) {}
void VNExecBlock::UpdateRTPData(int, const void*, bool, const void*, const void*) {}
void VNExecBlock::UpdateRTPrmData() {}

int VNExecBlock::unnamed27() const
{
    return 0;
}

const void* VNExecBlock::getSimState() const
{
    return nullptr;
}

void VNExecBlock::setSimState(const void*) {}

std::uint64_t VNExecBlock::unnamed30() const
{
    return 0;
}

bool VNExecBlock::isUsingDefaultSimStateFcns() const
{
    return true;
}

bool VNExecBlock::isUsingDXOSimStateFcns() const
{
    return false;
}

bool VNExecBlock::isBlockSimStateVisible() const
{
    return false;
}
