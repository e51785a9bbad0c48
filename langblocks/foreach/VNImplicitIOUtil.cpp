/*
 * Connects the ports of a For Each subsystem with the hidden blocks that hold their partition and
 * concatenation values. An Inport's dimension and width live in its slice selector and an
 * Outport's dimension in its slice assignment, while the on/off choice is kept for the port
 * itself. The static helpers find the hidden block first and then read or write it through the
 * engine's context. The descriptor classes build on these helpers to decide when a parameter is
 * written to the model file and to pass text values on to the hidden block.
 */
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
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

namespace {

const VNPrmAttribs FOR_EACH_ATTRIBS = VNPrmAttribs::create(0x1, 0x4, 0x10, 0x1000, 0x100000, 0x4000000, 0x80000000,
                                                           0x100000000, 0x200000000, 0);

// The Outport's Concatenation parameter position (its list's index 37).
constexpr int OUTPORT_CONCATENATION_POSITION = 37;

VnGrClasses::VNContext& context()
{
    return VnGrClasses::GetVNContext();
}

bool isInportType(const VNBlock* block)
{
    return block->getBlockType() == INPORT_BLOCK || block->getBlockType() == INPORTSHADOW_BLOCK;
}

// A partitioning Inport or a concatenating Outport: the ports whose hidden block holds the value of
// their gateway parameters.
bool usesHiddenBlock(const VNBlock* block)
{
    // Null gives false, so callers can pass the result of a dynamic_cast unchecked. The block type
    // is settled before either choice is looked at.
    return block != nullptr && ((isInportType(block) && VNImplicitIOUtil::IterateInput(block)) ||
                                (block->getBlockType() == OUTPORT_BLOCK && VNImplicitIOUtil::ConcatOutput(block)));
}

const VNBlock* owningSubsystem(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

} // namespace

bool VNImplicitIOUtil::IsImplicitIterSSIO(const VNBlock* block)
{
    const VNBlock* owner = owningSubsystem(block);
    // The owner is null for a null block, a block in no graph or a graph without an owner, and all
    // three count as not being in a For Each subsystem.
    return owner != nullptr && VNImplicitIterSSUtil::IsImplicitIterSS(owner);
}

bool VNImplicitIOUtil::IterateInput(const VNBlock* block)
{
    // Type and place are tested before the choice, so an Inport outside a For Each subsystem
    // counts as not partitioned whatever choice it has stored.
    if (block == nullptr || (block->getBlockType() != INPORT_BLOCK && block->getBlockType() != INPORTSHADOW_BLOCK) ||
        !IsImplicitIterSSIO(block)) {
        return false;
    }
    return GetInputIsForImplicitIter(block) != IMPLICIT_INP_ITER_OFF;
}

VNBlock* VNImplicitIOUtil::GetImplicitSliceSelector(VNBlock* inport)
{
    // The true asks for a missing selector to be made, where the element selector's false only
    // looks one up. The dimension and width getters come through here too, so a plain read can add
    // a hidden block to the Inport.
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
    // The redraw is requested after the choice is stored, so the icon is drawn from the new value.
    blk_Invalidate(inport);
}

int VNImplicitIOUtil::GetEvaluatedIntParam(const VNBlock* block, int index, const char* name, const VNBlock* reporter)
{
    const VNPrmDesc* desc = block == nullptr ? nullptr : block->getGrPrmDesc(index);
    const dxArray_tag* value = desc == nullptr ? nullptr : block->getEvaledDlgPrmValue(desc->getName());
    // Only a one-element value is accepted, and its fraction is cut off: 3.0 gives 3 and 2.7 gives
    // 2. An empty value, a vector such as [1 2], an unknown index or a null block all end in the
    // exception.
    if (value != nullptr && dxGetNumberOfElements(value) == 1) {
        return static_cast<std::int32_t>(dxGetScalar(value));
    }
    // No return follows, so this relies on ThrowException never coming back. The reporter must not
    // be null even though the block may be.
    reporter->ThrowException(
        reporter->CreateDiagnostic(Vantric::blocks::InvalidIntParam(name, reporter->getFullPath(false)), ""));
}

int VNImplicitIOUtil::InputIterationSlicingDimension(const VNBlock* inport)
{
    // The constness is cast away because finding the selector may create it, which changes the
    // Inport.
    return context().getSelectorDimension(GetImplicitSliceSelector(const_cast<VNBlock*>(inport)));
}

int VNImplicitIOUtil::InputIterationSlicingSize(const VNBlock* inport)
{
    return context().getSelectorWidth(GetImplicitSliceSelector(const_cast<VNBlock*>(inport)));
}

const char* VNImplicitIOUtil::GetInputIterDimPrmVal(const VNBlock* inport)
{
    return context().getSelectorDimensionText(GetImplicitSliceSelector(const_cast<VNBlock*>(inport)));
}

const char* VNImplicitIOUtil::GetInputIterSizePrmVal(const VNBlock* inport)
{
    return context().getSelectorWidthText(GetImplicitSliceSelector(const_cast<VNBlock*>(inport)));
}

void VNImplicitIOUtil::SetInputIterDimPrmVal(VNBlock* inport, const char* text)
{
    context().setSelectorDimensionText(GetImplicitSliceSelector(inport), text);
}

void VNImplicitIOUtil::SetInputIterSizePrmVal(VNBlock* inport, const char* text)
{
    context().setSelectorWidthText(GetImplicitSliceSelector(inport), text);
}

VNBlock* VNImplicitIOUtil::GetImplicitSliceAssignment(const VNBlock* outport)
{
    return context().getOutportSliceAssignment(outport);
}

VNBlock* VNImplicitIOUtil::GetImplicitMatchingAssignment(const VNBlock* outport)
{
    return context().getOutportMatchingAssignment(outport);
}

bool VNImplicitIOUtil::ConcatOutput(const VNBlock* block)
{
    // The concatenation choice is read only once the block is known to be an Outport inside a For
    // Each subsystem. GetOutputConcatPrmVal reads the same choice without these tests, so it can
    // be non-zero where this answers false.
    return block != nullptr && block->getBlockType() == OUTPORT_BLOCK && IsImplicitIterSSIO(block) &&
           context().getOutportConcatenation(block) != 0;
}

int VNImplicitIOUtil::OutputConcatenationSlicingDimension(const VNBlock* outport)
{
    return context().getAssignmentDimension(GetImplicitSliceAssignment(outport));
}

ImplicitOutIterOpt VNImplicitIOUtil::GetOutputConcatPrmVal(const VNBlock* outport)
{
    return static_cast<ImplicitOutIterOpt>(context().getOutportConcatenation(outport));
}

void VNImplicitIOUtil::SetOutputConcatPrmVal(VNBlock* outport, ImplicitOutIterOpt option)
{
    // The position counts in the Outport's parameter list, and the block's type is not checked
    // here, so the caller must pass an Outport.
    outport->setGrEnumParamValue(OUTPORT_CONCATENATION_POSITION, static_cast<int>(option));
    blk_Invalidate(outport);
}

const char* VNImplicitIOUtil::GetOutputConcatDimPrmVal(const VNBlock* outport)
{
    return context().getAssignmentDimensionText(GetImplicitSliceAssignment(outport));
}

void VNImplicitIOUtil::SetOutputConcatDimPrmVal(VNBlock* outport, const char* text)
{
    context().setAssignmentDimensionText(GetImplicitSliceAssignment(outport), text);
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

void VNImplicitIOOutConcatEnumStrPrmDesc::bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index,
                                                       vns::writer::blockDiagram* writer, bool,
                                                       BdWriterFunctor& functor) const
{
    const auto* block = dynamic_cast<const VNBlock*>(object);
    // The false passed on replaces the caller's skip-default request, which is why that argument
    // has no name. With choice 0 inside a For Each subsystem the entry is written; with a non-zero
    // choice it is left out. An object that is not a block casts to null and writes nothing.
    if (VNImplicitIOUtil::IsImplicitIterSSIO(block) && !VNImplicitIOUtil::ConcatOutput(block)) {
        VNEnumPrmDesc<VNBlock, int, VNBlock>::bdWrite_Impl(diagram, object, index, writer, false, functor);
    }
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

void VNImplicitIOInpIterEnumStrPrmDesc::bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index,
                                                     vns::writer::blockDiagram* writer, bool,
                                                     BdWriterFunctor& functor) const
{
    // Unlike the Outport's Concatenation, the choice itself is not consulted: 0 and non-zero are
    // both written, so the file states the setting for each such port.
    if (VNImplicitIOUtil::IsImplicitIterSSIO(dynamic_cast<const VNBlock*>(object))) {
        VNEnumPrmDesc<VNBlock, int, VNBlock>::bdWrite_Impl(diagram, object, index, writer, false, functor);
    }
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
    // The copy shares the wrapped descriptor with the original, so both reach the hidden block
    // through the same object.
    return new VNImplicitIOGatewayStringPrmDesc(*this);
}

int VNImplicitIOGatewayStringPrmDesc::getPrmType() const
{
    return VN_PRM_STRING;
}

bool VNImplicitIOGatewayStringPrmDesc::isa(int prmType) const
{
    return prmType == VN_PRM_STRING || VNStringPrmDesc::isa(prmType);
}

void VNImplicitIOGatewayStringPrmDesc::bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index,
                                                    vns::writer::blockDiagram* writer, bool,
                                                    BdWriterFunctor& functor) const
{
    // The same test decides what getUStringValue shows, so the "1" reported for a port without
    // partitioning or concatenation never reaches the file.
    if (usesHiddenBlock(dynamic_cast<const VNBlock*>(object))) {
        VNStringPrmDesc::bdWrite_Impl(diagram, object, index, writer, false, functor);
    }
}

bool VNImplicitIOGatewayStringPrmDesc::isOkayToSaveInBlkPrmDefaultsElementImpl() const
{
    return false;
}

std::u16string VNImplicitIOGatewayStringPrmDesc::getValueInStr(VNSVKRObjectBase* object, int) const
{
    // The index is ignored here and in the two value methods below, because the value is addressed
    // by the wrapped descriptor's own ID in the hidden block.
    return getUStringValue(object, getID());
}

VNBlock* VNImplicitIOGatewayStringPrmDesc::getHiddenBlk(VNBlock* block)
{
    // Every type other than the two Inport kinds takes the Outport branch.
    return isInportType(block) ? VNImplicitIOUtil::GetImplicitSliceSelector(block)
                               : VNImplicitIOUtil::GetImplicitSliceAssignment(block);
}

std::u16string VNImplicitIOGatewayStringPrmDesc::getUStringValue(VNSVKRObjectBase* object, int) const
{
    static const std::u16string one = u"1";
    auto* block = dynamic_cast<VNBlock*>(object);
    // This test must come before getHiddenBlk, which makes a missing slice selector: reading the
    // value of an Inport that does not partition then leaves the block unchanged.
    if (!usesHiddenBlock(block) || mWrapped == nullptr) {
        return one;
    }
    // The ID must be the wrapped descriptor's, since the text is a parameter of the hidden block
    // and not of the port.
    return mWrapped->getUStringValue(getHiddenBlk(block), mWrapped->getID());
}

vnsvDiagnosticImpl* VNImplicitIOGatewayStringPrmDesc::setUStringValue(VNSVKRObjectBase* object, int,
                                                                      const std::u16string& value, bool flag) const
{
    auto* block = dynamic_cast<VNBlock*>(object);
    // Whether the port partitions or concatenates is not asked, so a text can be stored ahead of
    // the choice. If "2" is set on an Inport whose Partition is 0, reading still gives "1", and
    // the stored "2" shows once the choice is non-zero.
    if (block == nullptr || mWrapped == nullptr) {
        return nullptr;
    }
    return mWrapped->setUStringValue(getHiddenBlk(block), mWrapped->getID(), value, flag);
}

VN_FILE_STATICS();
