#include "langblocks/virtual_blks/GotoFromBlock.hpp"

#include "langblocks/virtual_blks/GotoFromIcon.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

GotoFromBlock::GotoFromBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

GotoFromBlock::GotoFromBlock(const GotoFromBlock& other) : VNBlock(other) {}

GotoFromBlock::~GotoFromBlock() = default;

VNExecBlock* GotoFromBlock::CreateExecutionBlock()
{
    return nullptr;
}

void GotoFromBlock::DeleteCallbackInternal()
{
    vnsvDiagnosticImpl* d = VNBlock::Close();
    if (d != nullptr) {
        ThrowException(d);
    }
}

bool GotoFromBlock::IsPointOnBlock(const krpoint& point) const
{
    return GotoFromIsPointOnBlockFcn(this, point);
}

bool GotoFromBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return true;
}

VN_FILE_STATICS();
