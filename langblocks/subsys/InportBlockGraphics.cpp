// The Inport's icon, opening, naming and display, and its compile-time predicates that the dialog
// rules and the icon ask.

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/PortBlockSharedBodies.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/ConnectorPlacement.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

#include <memory>

namespace {

using P = InportBlockPrmDescs;

// An empty string counts as white space too, since the search finds nothing and returns npos. Draw
// therefore treats an unnamed signal like a blank one.
bool isWhiteSpace(const std::u16string& text)
{
    return text.find_first_not_of(u" \t\r\n") == std::u16string::npos;
}

std::u16string portText(const VNBlock& block)
{
    return block.getGrParamUValue(P::PORT, false);
}

// For example, "speed" is appended as it stands, or as "<speed>" when the name was propagated.
void appendShownName(std::u16string& label, const std::u16string& name, bool propagated)
{
    if (propagated) {
        label.push_back(u'<');
    }
    label.append(name);
    if (propagated) {
        label.push_back(u'>');
    }
}

// The strings are function-local statics, so the returned reference stays valid after the call.
// Without a latch the result is the empty string, which adds nothing to the label.
const std::u16string& latchMark(vnInportLatchType type)
{
    static const std::u16string outside = u"<Lo>";
    static const std::u16string inside = u"<Li>";
    static const std::u16string none;
    return type == VN_INPORT_LATCH_OUTSIDE_DELAY ? outside : type == VN_INPORT_LATCH_INSIDE_COPY ? inside : none;
}

// The shared placement of a composite Inport's one connector: the middle of side 1.
std::shared_ptr<const ConnectorPlacement::ConnectorPlacementSchema> compositePlacement()
{
    // Built on the first call, then shared by the composite Inports that ask for it.
    static const auto schema = portblocks::makeCompositePlacement(1, 4);
    return schema;
}

bool excluded(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr && context->isBlockExcluded(block);
}

} // namespace

// The composite dialog gets the first chance, and a true result means there is nothing more to
// open. A shadow hands the request to its master, so both are edited in the master's dialog.
// ThrowException ends the last path, which is why no return follows it.
vnsvDiagnosticImpl* InportBlock::Open(BlockOpenRec_tag* record)
{
    if (portblocks::openCompositePortDialog(this)) {
        return nullptr;
    }
    if (getBlockType() == INPORT_BLOCK) {
        return VNBlock::Open(record);
    }
    if (InportBlock* master = getMasterInport()) {
        return master->Open(record);
    }
    ThrowException(CreateDiagnostic(Vantric::blocks::InportMissingMasterInport(getFullPath(false)), ""));
}

// Joins port text, signal name and latch mark into one label. With port text "3" and signal
// "speed", display option 1 gives "speed", option 2 gives "3.speed", and other values give "3"; a
// propagated name turns option 2 into "3.<speed>". A composite Inport draws nothing here.
void InportBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    if (vn::sysarch::compositePortsFeatIsOn() && getIsComposite()) {
        return;
    }
    const int display = InportIconDisplayOpt(this);
    vnsvString name;
    bool propagated = false;
    if (display == 1 || display == 2) {
        // The signal name is looked up only for the two options that show it; for the others name
        // stays empty.
        if (vnsvDiagnosticImpl* diagnostic =
                VnGrClasses::GetVNContext().getPortIconSignalName(this, name, &propagated)) {
            ThrowException(diagnostic);
        }
    }
    std::u16string label;
    const std::u16string& signal = name.ustring();
    if (display == 1) {
        // A blank signal name falls back to the port text, so option 1 does not leave the label
        // empty.
        if (isWhiteSpace(signal)) {
            label = portText(*this);
        } else {
            appendShownName(label, signal, propagated);
        }
    } else if (display == 2) {
        label = portText(*this);
        if (!isWhiteSpace(signal)) {
            label.push_back(u'.');
            appendShownName(label, signal, propagated);
        }
    } else {
        label = portText(*this);
    }
    const vnGraph* graph = getGraph();
    const auto* trigger =
        dynamic_cast<const TriggerPortBlock*>(graph == nullptr ? nullptr : graph->getControlPortBlock(CONTROLPORT_TRIGGER));
    // For a trigger port that makes the subsystem a Vantric function, GetInportLatchInputParam
    // reports an inside copy whatever the parameters say, so without this test each such Inport
    // would carry "<Li>". With no trigger port it reports no latch and the mark is empty.
    if (trigger == nullptr || !trigger->getIsVantricFunction()) {
        label.append(latchMark(GetInportLatchInputParam(this)));
    }
    if (VNImplicitIterSSUtil::ShowParentDims(this)) {
        VnGrClasses::GetVNContext().drawLabelWithParentDims(this, window, rect, label);
    } else {
        blk_label_icon(window, rect, label);
    }
}

void InportBlock::fillBlockGraphicalDescriptor(VNBlockGraphicalDescriptor& descriptor) const
{
    // Other Inports leave the descriptor's placement untouched.
    if (vn::sysarch::compositePortsFeatIsOn() && getIsComposite()) {
        descriptor.setPortPlacementSchema(compositePlacement());
    }
}

vnsvDiagnosticImpl* InportBlock::NameChange(const vnsvString& newName)
{
    return portblocks::renamePort(this, newName);
}

void InportBlock::UnitChange()
{
    // The parent is invalidated in any case, while the block itself is updated only if it belongs
    // to a diagram and is not excluded.
    BlockInvalidateParentSubsystem(this, VN_INVALIDATE_IF_PORT_LABELS);
    VnBlockContext* context = getBlockContext();
    if (context != nullptr && context->getBlockDiagram(this) != nullptr && !excluded(this)) {
        VnGrClasses::GetVNContext().updateBlock(this, 0);
    }
}

void InportBlock::DisplayName(bool show)
{
    const bool shown = (getGrFlagWord() & GR_FLAG_NAME_SHOWN) != 0;
    // Acting only on a real change avoids invalidating the parent when the name is already in the
    // wanted state.
    if (show != shown) {
        BlockInvalidateParentSubsystem(this, VN_INVALIDATE_IF_PORT_LABELS);
        VNBlock::DisplayName(show);
    }
}

int InportIconDisplayOpt(const VNBlock* block)
{
    // A null block gives 0, the value for which Draw shows the port text alone.
    return block == nullptr ? 0 : block->getGrEnumPrmValue(P::ICON_DISPLAY);
}

// ---- compile-time predicates ----------------------------------------------------------------------------

bool IsRootInportFcnCall(const VNBlock* block)
{
    // The parameter test comes first, so a null block or an Inport without function-call output is
    // answered before the context is asked for anything.
    if (block == nullptr || block->getGrParamIntValue(P::OUTPUT_FUNCTION_CALL) != 1) {
        return false;
    }
    if (excluded(block)) {
        return false;
    }
    // Either root test is enough, so this accepts blocks that isRootLevelPortBlock alone would
    // turn down.
    return VnGrClasses::GetVNContext().isRootLevelPortBlock(block) || IS_ROOT_INPORT_BLOCK(block, 1);
}

namespace {

// The bus object OutDataTypeStr names, as a byte string (empty: none).
std::string busObjectNameFromDataType(const VNBlock* block)
{
    const VNPrmDesc* desc = P::getInstance()->getPrmDescAt(P::OUT_DATA_TYPE_STR);
    if (desc == nullptr) {
        return {};
    }
    // getValueAsString takes a non-const block, hence the cast. The text comes through the
    // descriptor, whereas getBusObjectNameFromDialog reads the stored text directly.
    const std::u16string text = desc->getValueAsString(const_cast<VNBlock*>(block), 1);
    return VnGrClasses::GetVNContext().getBusObjectNameFromDataType(ConvertUStringToStdString(text, false));
}

// Whether the Inport's subsystem input is unconnected (false outside a subsystem).
bool subsystemInputIsUnconnected(const NumberedPortBlock* inport)
{
    const vnGraph* graph = inport->getGraph();
    const VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    if (owner == nullptr) {
        return false;
    }
    // A port number beyond the owner's inputs has no matching input, so it counts as unconnected:
    // with 2 inputs on the owner, port 3 returns true here. Testing this first also keeps the
    // index passed below in range.
    if (inport->getPortNumber() > owner->getGrNumInputPorts()) {
        return true;
    }
    // Port numbers start at 1 and the index at 0, so port 1 asks about input 0.
    return VnGrClasses::GetVNContext().isPortUnconnected(owner, inport->getPortNumber() - 1);
}

} // namespace

vnsvString InportGetBusObjectName(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    // A shadow without its master has no bus object to report; it gets an empty name and not an
    // error, as this is only a query.
    if (block->getBlockType() == INPORTSHADOW_BLOCK && GetMasterInport(block) == nullptr) {
        return {};
    }
    if (IsRootInportFcnCall(block)) {
        return {};
    }
    return vnsvString(ConvertStdStringToUString(busObjectNameFromDataType(block), false));
}

// An Inport is a bus source when the bus begins at it instead of arriving from outside. Below the
// root that requires the matching subsystem input to be unconnected, and in the ordinary case a
// bus object must be named as well. A composite Inport that passes the first test needs neither.
bool InportIsABusSource(const VNBlock* block)
{
    const auto* inport = dynamic_cast<const InportBlock*>(block);
    if (inport == nullptr) {
        return false;
    }
    // A composite Inport bound to a live modeled port that selects an element originates a bus.
    if (vn::sysarch::compositePortsFeatIsOn() && inport->getIsComposite() && inport->hasValidModeledBlock() &&
        !inport->getElement().empty()) {
        return true;
    }
    const bool root = VnGrClasses::GetVNContext().isRootLevelPortBlock(block);
    const bool fc = block->getGrParamIntValue(P::OUTPUT_FUNCTION_CALL) == 1;
    // A root function-call Inport outputs a call and not a bus, so it is ruled out before its data
    // type is looked at.
    if (root && fc) {
        return false;
    }
    if (!root && !subsystemInputIsUnconnected(inport)) {
        return false;
    }
    return !InportGetBusObjectName(block).empty();
}

VN_FILE_STATICS();
