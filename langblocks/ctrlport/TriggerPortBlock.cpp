#include "langblocks/ctrlport/TriggerPortBlock.hpp"

#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

TriggerPortBlock::TriggerPortBlock(VnBlockContext* context) : ControlPortBlock(TRIGGERPORT_BLOCK, context)
{
    setGrEnumParamValue(TriggerPortBlockPrmDescs::INITIAL_TRIGGER_SIGNAL_STATE,
                        TriggerPortBlockPrmDescs::INIT_TRIG_STATE_COMPATIBILITY);
}

TriggerPortBlock::TriggerPortBlock(const TriggerPortBlock* other)
    : ControlPortBlock(*other), mFunctionName(other->mFunctionName)
{}

TriggerPortBlock::~TriggerPortBlock() = default;

void TriggerPortBlock::postSubsysEvalParams(VNBlock* subsystem)
{
    ControlPortBlock::postSubsysEvalParams(subsystem);
    mIsPeriodicFcnCall = false;
}

VNBlock* TriggerPortBlock::Clone() const
{
    return new TriggerPortBlock(this);
}

// The trigger glyph belongs to the trigger port's own drawing, which is not part of this library
// yet: nothing is drawn.
void TriggerPortBlock::drawIconInRect(WinRec_tag*, const krrect*) const {}

void TriggerPortBlock::SetCompInputPortTypePropInfo(VNBlock*, int, vnTypeInfo*,
                                                    vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                    vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{
}

void TriggerPortBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                     vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                     vn_propagation::PropMgr::BlocksQ* queue,
                                                     vn_propagation::PropMgr& run)
{
    SetCompOutputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

bool TriggerPortBlock::getIsVantricFunction() const
{
    const TriggerPortBlockPrmDescs& descs = TriggerPortBlockPrmDescs::getInstance();
    return descs.getTriggerType(this) == TRIGGER_FUNCTION_CALL && descs.getIsVantricFunction(this);
}

int TriggerPortBlock::getDlgPrmInitTrigState() const
{
    const int value = TriggerPortBlockPrmDescs::getInstance().getInitialTriggerSignalState(this);
    return value > 255 ? -1 : value;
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

bool TriggerPortBlock::getIsVariantVantricFunction() const
{
    return getIsVantricFunction() && getGrParamIntValue(TriggerPortBlockPrmDescs::VARIANT) == 1;
}

bool TriggerPortBlock::getGeneratePreprocessorConditionals(const VNBlock* triggerPortBlock)
{
    return triggerPortBlock != nullptr &&
           triggerPortBlock->getGrParamIntValue(TriggerPortBlockPrmDescs::GENERATE_PREPROCESSOR_CONDITIONALS) == 1;
}

VN_FILE_STATICS();

VN_DEFINE_FEATURE(SpecifyTrigSignIC, "Specify initial sign for trigger port block", "ctrlport/TriggerPortBlock",
                  "Vantric Engine [Subsystems - Nonvirtual]", 1188580, 1, nullptr);
