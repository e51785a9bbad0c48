#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"

vnMdlRefCompTgt* vnMdlRefCompTgt::createCompTgt(ModelRefBlock* block, VNRootBD* root)
{
    vnMdlRefCompTgt* target = VnGrClasses::GetVNContext().createModelRefCompTgt(block, root);
    if (target == nullptr) {
        block->CreateDiagnosticAndThrow(
            Vantric::General::InternalError("the engine made no compile target for the model block"), "");
    }
    return target;
}

vnMdlRefCompTgt::~vnMdlRefCompTgt() = default;

bool vnMdlRefCompTgt::isParentGeneratingCode() const
{
    return false;
}

void vnMdlRefCompTgt::destroyDataForExecution() {}

void vnMdlRefCompTgt::regExportedMdlInfo(const vnMdlRefExportedMdlInfo&) {}

vnMdlRefCompTgt* getCompTgtFromBlock(ModelRefBlock* block) noexcept
{
    return block == nullptr ? nullptr : block->getCompTgt();
}

const vnMdlRefCompTgt* getCompTgtFromBlock(const ModelRefBlock* block) noexcept
{
    return block == nullptr ? nullptr : block->getCompTgt();
}

vnMdlrefSimTargetConsistencyChecks::~vnMdlrefSimTargetConsistencyChecks() = default;

vnMdlRefSampleTimePropagator::~vnMdlRefSampleTimePropagator() = default;
