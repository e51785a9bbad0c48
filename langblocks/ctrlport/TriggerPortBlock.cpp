#include "langblocks/ctrlport/TriggerPortBlock.hpp"

#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

TriggerPortBlock::TriggerPortBlock(VnBlockContext* context) : ControlPortBlock(TRIGGERPORT_BLOCK, context) {}

TriggerPortBlock::TriggerPortBlock(const TriggerPortBlock* other)
    : ControlPortBlock(*other), mFunctionName(other->mFunctionName)
{}

TriggerPortBlock::~TriggerPortBlock() = default;

VNBlock* TriggerPortBlock::Clone() const
{
    return new TriggerPortBlock(this);
}

bool TriggerPortBlock::getIsVantricFunction() const
{
    const TriggerPortBlockPrmDescs& descs = TriggerPortBlockPrmDescs::getInstance();
    return descs.getTriggerType(this) == TRIGGER_FUNCTION_CALL && descs.getIsVantricFunction(this);
}

void TriggerPortBlock::setIsVantricFunction(bool on)
{
    setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, on);
}

vnsvDiagnosticImpl* TriggerPortBlock::setFunctionPrototypeString(const std::u16string& prototype)
{
    const vnGraph* graph = getGraph();
    auto* owner = graph == nullptr ? nullptr : dynamic_cast<SubsystemBlock*>(graph->GraphGetOwner());
    if (owner == nullptr || !owner->GetIsVantricFunctionBlock() || owner->getSubsystemContext() == nullptr) {
        return nullptr;
    }
    return owner->getSubsystemContext()->setFunctionPrototype(owner, prototype);
}

int GetBlockTriggerType(const VNBlock* triggerPortBlock)
{
    if (triggerPortBlock == nullptr) {
        return TRIGGER_RISING;
    }
    const auto* port = dynamic_cast<const TriggerPortBlock*>(triggerPortBlock);
    if (port != nullptr && port->getStoredTriggerType() != TRIGGER_NOT_YET_KNOWN) {
        return port->getStoredTriggerType();
    }
    return TriggerPortBlockPrmDescs::getInstance().getTriggerType(triggerPortBlock);
}

VN_FILE_STATICS();
