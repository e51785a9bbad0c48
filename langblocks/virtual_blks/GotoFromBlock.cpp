/*
 * Supplies the shared block side of Goto and From: default shape, flags, capabilities, closing on
 * deletion and hit testing. The flag words are read and written back with OR, so bits set earlier
 * stay. The block counts as virtual for every query and has no execution block.
 */
#include "langblocks/virtual_blks/GotoFromBlock.hpp"

#include "langblocks/virtual_blks/GotoFromIcon.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

GotoFromBlock::GotoFromBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

GotoFromBlock::GotoFromBlock(const GotoFromBlock& other) : VNBlock(other) {}

GotoFromBlock::~GotoFromBlock() = default;

void GotoFromBlock::shapeDefaultBlock(const std::u16string& name, bool signalInput)
{
    setGrName(name);
    // The counts come first, as port 0 of the chosen side is fetched right after: true gives one
    // input and no output, false the reverse.
    setGrNumInputPorts(signalInput ? 1 : 0);
    setGrNumOutputPorts(signalInput ? 0 : 1);
    (signalInput ? getGrInputPort(0) : getGrOutputPort(0))->setMessageMode(0);
    setBlockFlag(BLK_FLAG_VIRTUAL, true);
}

void GotoFromBlock::markPreCompiled()
{
    constexpr std::uint32_t kPreCompFlag = 0x4000;
    setPreCompFlags(getPreCompFlags() | kPreCompFlag);
}

const VnBlockCapabilities* GotoFromBlock::capabilitiesWith(std::initializer_list<int> ids) const
{
    constexpr int kCapabilitySet = 9;
    // The query is const but AllocCapabilities is not, hence the cast.
    VnBlockCapabilities* caps = const_cast<GotoFromBlock*>(this)->AllocCapabilities(kCapabilitySet);
    for (int id : ids) {
        caps->add(id, 1, nullptr);
    }
    return caps;
}

void GotoFromBlock::markDefaultBlock(std::uint64_t attributeFlags)
{
    constexpr std::uint32_t kKindFlag = 0x4000;
    setGrFlagWord(getGrFlagWord() | kKindFlag);
    setAttribWord(getAttribWord() | attributeFlags);
}

VNExecBlock* GotoFromBlock::CreateExecutionBlock()
{
    return nullptr;
}

void GotoFromBlock::DeleteCallbackInternal()
{
    // Named with its class, so no override of Close in a derived block runs here.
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
