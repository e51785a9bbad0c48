#include "langblocks/foreach/VNImplicitIOUtil.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstdint>
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

namespace {

const VNPrmAttribs FOR_EACH_ATTRIBS = VNPrmAttribs::create(0x1, 0x4, 0x10, 0x1000, 0x100000, 0x4000000, 0x80000000,
                                                           0x100000000, 0x200000000, 0);

// The Outport's Concatenation parameter position (its list's index 37).
constexpr int OUTPORT_CONCATENATION_POSITION = 37;

const VNBlock* owningSubsystem(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

} // namespace

bool VNImplicitIOUtil::IsImplicitIterSSIO(const VNBlock* block)
{
    const VNBlock* owner = owningSubsystem(block);
    return owner != nullptr && VNImplicitIterSSUtil::IsImplicitIterSS(owner);
}

bool VNImplicitIOUtil::IterateInput(const VNBlock* block)
{
    if (block == nullptr || (block->getBlockType() != INPORT_BLOCK && block->getBlockType() != INPORTSHADOW_BLOCK) ||
        !IsImplicitIterSSIO(block)) {
        return false;
    }
    return GetInputIsForImplicitIter(block) != IMPLICIT_INP_ITER_OFF;
}

VNBlock* VNImplicitIOUtil::GetImplicitSliceSelector(VNBlock* inport)
{
    return GetSliceSelectorForIter(inport, true);
}

VNBlock* VNImplicitIOUtil::GetImplicitElementSelector(VNBlock* inport)
{
    return GetElementSelectorForIter(inport, false);
}

ImplicitInpIterOpt VNImplicitIOUtil::GetInputIterPrmVal(const VNBlock* inport)
{
    return GetInputIsForImplicitIter(inport);
}

void VNImplicitIOUtil::SetInputIterPrmVal(VNBlock* inport, ImplicitInpIterOpt option)
{
    SetInputIsForImplicitIter(inport, option);
    blk_Invalidate(inport);
}

int VNImplicitIOUtil::GetEvaluatedIntParam(const VNBlock* block, int index, const char* name, const VNBlock* reporter)
{
    const VNPrmDesc* desc = block == nullptr ? nullptr : block->getGrPrmDesc(index);
    const dxArray_tag* value = desc == nullptr ? nullptr : block->getEvaledDlgPrmValue(desc->getName());
    if (value != nullptr && dxGetNumberOfElements(value) == 1) {
        return static_cast<std::int32_t>(dxGetScalar(value));
    }
    reporter->ThrowException(
        reporter->CreateDiagnostic(Vantric::blocks::InvalidIntParam(name, reporter->getFullPath(false)), ""));
}

bool VNImplicitIOUtil::ConcatOutput(const VNBlock* block)
{
    if (block == nullptr || block->getBlockType() != OUTPORT_BLOCK ||
        !VNImplicitIterSSUtil::IsForEachSS(owningSubsystem(block))) {
        return false;
    }
    return block->getGrParamIntValue(OUTPORT_CONCATENATION_POSITION) == 1;
}

VNImplicitIOOutConcatEnumStrPrmDesc::VNImplicitIOOutConcatEnumStrPrmDesc(const char* name, const char* alias,
                                                                         int groupId, const char* groupStr,
                                                                         const vnsvStringOrID& prompt,
                                                                         const EnumStrs* table)
    : VNEnumPrmDesc<VNBlock, int, VNBlock>(name, alias, groupId, groupStr, prompt, FOR_EACH_ATTRIBS, table, nullptr,
                                           nullptr, PARAM_CATEGORY_BLOCK_DIALOG)
{}

VNImplicitIOOutConcatEnumStrPrmDesc::~VNImplicitIOOutConcatEnumStrPrmDesc() = default;

VNPrmDesc* VNImplicitIOOutConcatEnumStrPrmDesc::clone() const
{
    return new VNImplicitIOOutConcatEnumStrPrmDesc(*this);
}

VNImplicitIOInpIterEnumStrPrmDesc::VNImplicitIOInpIterEnumStrPrmDesc(const char* name, const char* alias, int groupId,
                                                                     const char* groupStr,
                                                                     const vnsvStringOrID& prompt,
                                                                     const EnumStrs* table)
    : VNEnumPrmDesc<VNBlock, int, VNBlock>(name, alias, groupId, groupStr, prompt, FOR_EACH_ATTRIBS, table, nullptr,
                                           nullptr, PARAM_CATEGORY_BLOCK_DIALOG)
{}

VNImplicitIOInpIterEnumStrPrmDesc::~VNImplicitIOInpIterEnumStrPrmDesc() = default;

VNPrmDesc* VNImplicitIOInpIterEnumStrPrmDesc::clone() const
{
    return new VNImplicitIOInpIterEnumStrPrmDesc(*this);
}

VNImplicitIOGatewayStringPrmDesc::VNImplicitIOGatewayStringPrmDesc(const char* name, const char* alias, int groupId,
                                                                   const char* groupStr, const vnsvStringOrID& prompt,
                                                                   std::shared_ptr<VNStringPrmDesc> wrapped)
    : VNStringPrmDesc(name, alias, groupId, groupStr, prompt, FOR_EACH_ATTRIBS, nullptr, nullptr,
                      PARAM_CATEGORY_BLOCK_DIALOG),
      mWrapped(std::move(wrapped))
{}

VNImplicitIOGatewayStringPrmDesc::~VNImplicitIOGatewayStringPrmDesc() = default;

VNPrmDesc* VNImplicitIOGatewayStringPrmDesc::clone() const
{
    return new VNImplicitIOGatewayStringPrmDesc(*this);
}

std::u16string VNImplicitIOGatewayStringPrmDesc::getValueInStr(VNSVKRObjectBase* object, int index) const
{
    return mWrapped == nullptr ? VNStringPrmDesc::getValueInStr(object, index) : mWrapped->getValueInStr(object, index);
}

std::u16string VNImplicitIOGatewayStringPrmDesc::getUStringValue(VNSVKRObjectBase* object, int index) const
{
    return mWrapped == nullptr ? VNStringPrmDesc::getUStringValue(object, index)
                               : mWrapped->getUStringValue(object, index);
}

vnsvDiagnosticImpl* VNImplicitIOGatewayStringPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                                      const std::u16string& value, bool flag) const
{
    return mWrapped == nullptr ? VNStringPrmDesc::setUStringValue(object, index, value, flag)
                               : mWrapped->setUStringValue(object, index, value, flag);
}

VN_FILE_STATICS();
