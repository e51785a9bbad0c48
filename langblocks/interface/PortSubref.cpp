/*
 * Implements blocks that stand for one element of a composite port and read their port number and
 * element from a bound interface-model port block. Queries resolve the chain from block to port
 * block to port afresh at each call, so model edits show without a cache to refresh. Sibling
 * queries start from any block, go through its port and come back to blocks through the pointer
 * that binding stored in each port block. The two factories build unbound blocks, so binding has
 * to happen before these queries return more than 0, empty or null.
 */
#include "langblocks/interface/PortSubref.hpp"

#include "langblocks/interface/PortSubrefPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"

#include <map>

namespace im = vn::mdfcore::interfaceModel;

namespace {

// The type test comes first and also covers null, so other blocks end as nullptr, which livePortOf
// then turns into false.
const PortSubref* subrefOf(const VNBlock* block)
{
    return PortSubref::IsPortSubref(block) ? dynamic_cast<const PortSubref*>(block) : nullptr;
}

// The bound port block and its port, when both are live.
bool livePortOf(const PortSubref* block, im::PortBlock& portBlock, im::PortDefinition& port)
{
    if (block == nullptr) {
        return false;
    }
    // The outputs are written as the chain is followed, so after a false return portBlock may
    // already be changed; read both only after true.
    portBlock = block->getModeledBlock();
    if (!portBlock.isValid()) {
        return false;
    }
    port = portBlock->getPort();
    return port.isValid();
}

} // namespace

bool PortSubref::IsPortSubref(const VNBlock* block)
{
    return IsInportSubref(block) || IsOutportSubref(block);
}

bool PortSubref::IsInportSubref(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == INPORTSUBREF_BLOCK;
}

bool PortSubref::IsOutportSubref(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == OUTPORTSUBREF_BLOCK;
}

PortSubref::~PortSubref() = default;

void PortSubref::setModeledBlock(im::PortBlock block)
{
    mModeledBlock = std::move(block);
    // Binding an empty handle just unbinds. The back pointer is what the sibling queries return,
    // so it is set through the member, the parameter having been moved from.
    if (mModeledBlock.isValid()) {
        mModeledBlock->setVNBlock(this);
    }
}

int PortSubref::getPortIndex() const
{
    im::PortBlock portBlock;
    im::PortDefinition port;
    return livePortOf(this, portBlock, port) ? port->getIndex() : 0;
}

std::u16string PortSubref::getDataElementExpr() const
{
    return mModeledBlock.isValid() ? mModeledBlock->getElement() : std::u16string();
}

int PortSubref::getNumSiblingPortBlocks(const VNBlock* block)
{
    im::PortBlock portBlock;
    im::PortDefinition port;
    if (!livePortOf(subrefOf(block), portBlock, port)) {
        return 0;
    }
    // The port's count includes this block's own port block, hence the minus one: three port
    // blocks give two siblings.
    return static_cast<int>(port->getPortBlocks().count()) - 1;
}

std::vector<VNBlock*> PortSubref::getAssociatedPortBlocksInOrder(const VNBlock* block)
{
    std::vector<VNBlock*> result;
    im::PortBlock portBlock;
    im::PortDefinition port;
    if (!livePortOf(subrefOf(block), portBlock, port)) {
        return result;
    }
    // A multimap keeps port blocks that share an index, where a map would drop all but the first.
    std::multimap<int, VNBlock*> byIndex;
    for (const im::PortBlock sibling : port->getPortBlocks()) {
        if (sibling.isValid()) {
            byIndex.emplace(sibling->getIndex(), sibling->getVNBlock());
        }
    }
    for (const auto& [index, b] : byIndex) {
        result.push_back(b);
    }
    return result;
}

VNBlock* PortSubref::getNthSiblingPortBlock(const VNBlock* block, int n)
{
    im::PortBlock portBlock;
    im::PortDefinition port;
    if (n < 0 || !livePortOf(subrefOf(block), portBlock, port)) {
        return nullptr;
    }
    const int own = portBlock->getIndex();
    // Indices are taken as 1-based and consecutive, with the own one stepped over. With own index
    // 2, n = 0 looks for index 1 (1 < 2), while n = 1 looks for index 3.
    const int wanted = n + 1 < own ? n + 1 : n + 2;
    for (const im::PortBlock sibling : port->getPortBlocks()) {
        if (sibling.isValid() && sibling->getIndex() == wanted) {
            return sibling->getVNBlock();
        }
    }
    return nullptr;
}

const char* PortSubref::getDialogController() const
{
    return "Vantric.UIFSource";
}

VNPortBlockInfo PortSubref::portBlockInfo(std::int32_t code) const
{
    VNPortBlockInfo info;
    info.kind = code;
    info.number = getPortIndex();
    info.subIndex = 0;
    return info;
}

void PortSubref::drawElement(WinRec_tag* window, const krrect* rect)
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    const std::u16string element = getDataElementExpr();
    blk_wm_SetTextAlignment(window, 1, 2);
    // The text is anchored at the rectangle's midpoint: left 10 and right 40 give x = 25.
    blk_wm_MoveTo(window, static_cast<std::int16_t>((rect->left + rect->right) / 2),
                  static_cast<std::int16_t>((rect->top + rect->bottom) / 2));
    blk_SetFGColorPtr(window, getGrForegroundColorPtr());
    if (const dxFont* font = getGrFont()) {
        blk_SetWindowFont(window, font);
    }
    // Only the text before the first NUL is drawn; without one, find returns npos and substr keeps
    // the whole string.
    blk_wm_DrawString(window, element.substr(0, element.find(u'\0')));
}

// ---- the two kinds -------------------------------------------------------------------------------

VNBlock* InportSubref::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string name(u"InportSubref");
    // The unique_ptr destroys the block if a setup step throws; release then hands ownership to
    // the caller.
    std::unique_ptr<InportSubref> block(new InportSubref(context));
    block->setGrName(name);
    block->setGrNumOutputPorts(1, nullptr);
    block->setBlockTypeFlag(0x4000, true);
    InportSubrefPrmDescs::getInstance()->regBlockDialog(block.get());
    return block.release();
}

int InportSubref::DialogCallbackFcn(VNBlock*, int)
{
    return 0;
}

void InportSubref::setPortName(const std::u16string& name)
{
    // The parameter's value is computed: set through its descriptor, which runs the set command.
    if (PortSubrefGetPortNameCmd(this) != name) {
        vnsvDiscardDiagnostic(InportSubrefPrmDescs::getInstance()->getPortNamePrmDesc()->setUStringValue(
            this, PortSubrefPrmDescsBase::PORT_NAME, name, false));
    }
}

VNBlock* OutportSubref::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string name(u"OutportSubref");
    std::unique_ptr<OutportSubref> block(new OutportSubref(context));
    block->setGrName(name);
    // Mirrors the Inport factory, with an input port in place of the output port.
    block->setGrNumInputPorts(1, nullptr, 1);
    block->setBlockTypeFlag(0x4000, true);
    OutportSubrefPrmDescs::getInstance()->regBlockDialog(block.get());
    return block.release();
}

int OutportSubref::DialogCallbackFcn(VNBlock*, int)
{
    return 0;
}

VN_FILE_STATICS();
