#include "langblocks/subsys/NumberedPortBlock.hpp"

#include "langblocks/interface/PortBlockCopyInfo.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"

#include <cctype>

namespace {

constexpr long MAX_PORT_NUMBER = 65535;

} // namespace

NumberedPortBlock::NumberedPortBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

NumberedPortBlock::NumberedPortBlock(const NumberedPortBlock* other)
    : VNBlock(*other),
      mPortNumber(other->mPortNumber),
      mPortName(other->mPortName),
      mElement(other->mElement),
      mIsComposite(other->mIsComposite)
{}

NumberedPortBlock::~NumberedPortBlock()
{
    if (vn::sysarch::dataModelFeatIsOn() && mModeledBlock.isValid()) {
        mModeledBlock->destroyRecursively(true);
    }
}

void NumberedPortBlock::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                     vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                     vn_propagation::PropMgr::BlocksQ* queue,
                                                     vn_propagation::PropMgr& run)
{
    auto* target = dynamic_cast<NumberedPortBlock*>(block);
    (target == nullptr ? this : target)->SetCompInputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

void NumberedPortBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                      vn_propagation::PropMgr::BlocksQ* queue,
                                                      vn_propagation::PropMgr& run)
{
    auto* target = dynamic_cast<NumberedPortBlock*>(block);
    (target == nullptr ? this : target)->SetCompOutputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

void NumberedPortBlock::SetCompInputPortTypePropInfoHelper(VNBlock*, int, vnTypeInfo*,
                                                           vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                           vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{}

void NumberedPortBlock::SetCompOutputPortTypePropInfoHelper(VNBlock*, int, vnTypeInfo*,
                                                            vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                            vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{}

std::shared_ptr<BlockCopyInfo> NumberedPortBlock::createCopyInfo() const
{
    if (!getIsComposite()) {
        return {};
    }
    if (getCopyInfo() != nullptr) {
        return getCopyInfo();
    }
    if (mModeledBlock.isValid()) {
        return std::make_shared<vn::interfaceModel::PortBlockCopyInfo>(*this);
    }
    return {};
}

int NumberedPortBlock::getBlockInterfaceElementType() const
{
    switch (getBlockType()) {
    case INPORT_BLOCK:
        return getIsComposite() ? INTERFACE_ELEMENT_COMPOSITE_INPORT : INTERFACE_ELEMENT_INPORT;
    case OUTPORT_BLOCK:
        return getIsComposite() ? INTERFACE_ELEMENT_COMPOSITE_OUTPORT : INTERFACE_ELEMENT_OUTPORT;
    default:
        return INTERFACE_ELEMENT_NONE;
    }
}

std::string NumberedPortBlock::getDlgPortNumber() const
{
    const char* text = getGrParamStoredText(PRM_PORT);
    return text == nullptr ? std::string() : std::string(text);
}

bool NumberedPortBlock::getIsComposite() const
{
    return vn::sysarch::compositePortsFeatIsOn() && mIsComposite;
}

void NumberedPortBlock::setIsComposite(bool composite)
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        mIsComposite = composite;
    }
}

bool NumberedPortBlock::isInsertedFor(int reason) const
{
    const InternalBlockTypeEnum type = getBlockType();
    return testBlockFlag(BLK_FLAG_SYNTHESIZED) && (type == INPORT_BLOCK || type == OUTPORT_BLOCK) &&
           getGrSynthesizedBlockReason() == reason;
}

bool NumberedPortBlock::isInsertedForVantricFunctionIO() const
{
    return isInsertedFor(SYNTH_REASON_VANTRIC_FUNCTION_IO);
}

bool NumberedPortBlock::isInsertedForCompositePortHandling() const
{
    return isInsertedFor(SYNTH_REASON_COMPOSITE_PORT_HANDLING);
}

matrix::unique_dxarray_ptr NumberedPortBlock::getInterfaceDataForSave() const
{
    if (!vn::sysarch::compositePortsFeatIsOn()) {
        return nullptr;
    }
    return SavedInterfaceData::serializeForSave(this);
}

vnsvDiagnosticImpl* validate_and_evaluate_portnum(const VNBlock* block, const std::string& text, int& number)
{
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t digitsBegin = i;
    long value = 0;
    bool inRange = true;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
        value = value * 10 + (text[i] - '0');
        inRange = inRange && value <= MAX_PORT_NUMBER;
        value = inRange ? value : MAX_PORT_NUMBER + 1; // stays out of range, never overflows
        ++i;
    }
    const bool hasDigits = i > digitsBegin;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    if (!hasDigits || i != text.size() || negative || !inRange || value < 1) {
        return block->CreateDiagnostic(Vantric::blocks::InvPortNumber(block->getFullPath(false), MAX_PORT_NUMBER), "");
    }
    number = static_cast<int>(value);
    return nullptr;
}

VN_FILE_STATICS();
