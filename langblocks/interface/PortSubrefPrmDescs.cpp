/*
 * Gives the subsystem-reference port blocks two text parameters that are computed from the bound
 * port block rather than stored. A read goes from the parameter descriptor to a getter, which
 * looks at the modeled block. A new name goes through SetPortSubrefOp, which changes the interface
 * and then the parent's port count, while a new key only queues an entry with the diagram's
 * resolver. The descriptor list built at the end ties these functions to the block dialog. Each
 * getter and setter first casts the block, and does nothing or answers empty text for a block of
 * another kind.
 */
#include "langblocks/interface/PortSubrefPrmDescs.hpp"

#include "archapp/utils/Uniquifier.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/interface/PortSubref.hpp"
#include "langblocks/interface/SysarchInfo.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/archcore/Resolver.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"
#include "platform/modeling/interfacemodel/OutputPortDefinition.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <vector>

namespace im = vn::mdfcore::interfaceModel;

namespace {

// The two lists differ in four flags: 0x4, 0x40 and 0x2000 are set just for the name, 0x10000 just
// for the key.
const VNPrmAttribs PORT_NAME_ATTRIBS =
    VNPrmAttribs::create(0x1, 0x4, 0x10, 0x40, 0x2000, 0x4000000, 0x100000000, 0x200000000, 0);
const VNPrmAttribs PORT_BLOCK_KEY_ATTRIBS =
    VNPrmAttribs::create(0x1, 0x10, 0x10000, 0x4000000, 0x100000000, 0x200000000, 0);

vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::InportPortDims>());
}

// Answers null for a block of another kind, so callers test the result instead of the block's
// type.
PortSubref* subrefOf(VNBlock* block)
{
    return PortSubref::IsPortSubref(block) ? dynamic_cast<PortSubref*>(block) : nullptr;
}

// Prefers the graph that the block's context reports and falls back to the block's own graph when
// there is no context or it reports none. The result can still be null, which doSet checks.
vnGraph* parentGraphOf(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    vnGraph* graph = context != nullptr ? context->getGraph(block) : nullptr;
    return graph != nullptr ? graph : block->getGraph();
}

// Binds its block to the port block found for its key while the model loads.
class PortSubrefModeledBlockResolver final : public vn::sysarch::ResolverEntry {
public:
    // Keeps a plain pointer and does not own the block, so the block must still exist when the
    // resolver calls resolve.
    explicit PortSubrefModeledBlockResolver(PortSubref* block) : mBlock(block) {}
    void resolve(const im::PortBlock& portBlock) override { mBlock->setModeledBlock(portBlock); }

private:
    PortSubref* mBlock;
};

// A port name the interface can hold: not empty, no "/" at either end.
void checkPortName(const std::u16string& name)
{
    // The empty test has to come first, because front() and back() are undefined on an empty
    // string. "/A" and "A/" are refused with a diagnostic that is thrown; "A/B" passes.
    if (name.empty() || name.front() == u'/' || name.back() == u'/') {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::BusElPorts::InvalidName(name), ""));
    }
}

// A template because the input and output collections have different types. It gathers the names
// of all valid ports, but element names just from ports called portName, since an element has to
// be unique only within its own port.
template <class Map>
void collectNames(const Map& ports, const std::u16string& portName, std::vector<std::u16string>& portNames,
                  std::vector<std::u16string>& elementNames)
{
    for (const auto port : ports) {
        if (!port.isValid()) {
            continue;
        }
        portNames.push_back(port->getName());
        if (port->getName() == portName) {
            for (const im::PortBlock portBlock : port->getPortBlocks()) {
                if (portBlock.isValid()) {
                    elementNames.push_back(portBlock->getElement());
                }
            }
        }
    }
}

} // namespace

// ---- computed values -----------------------------------------------------------------------------

std::u16string PortSubrefGetPortNameCmd(VNBlock* block)
{
    const PortSubref* subref = subrefOf(block);
    const im::PortBlock portBlock = subref == nullptr ? im::PortBlock() : subref->getModeledBlock();
    // The port is tested as well as the port block, because the name is read through it below.
    if (!portBlock.isValid() || !portBlock->getPort().isValid()) {
        return {}; // an unbound block reads as nothing
    }
    // The dot is written even if the element is empty: port "In1" with element "speed" reads
    // "In1.speed", with no element "In1.".
    return portBlock->getPort()->getName() + u"." + portBlock->getElement();
}

void PortSubrefSetPortNameCmd(VNBlock* block, const std::u16string& text)
{
    // Setting the current text again must stop here. In doSet the block's own element would count
    // as a name already in use, and the unchanged name would be handed to uniquify as a clash.
    if (subrefOf(block) == nullptr || text == PortSubrefGetPortNameCmd(block)) {
        return;
    }
    SetPortSubrefOp(block, parentGraphOf(block), text).doSet();
}

// Needs just a valid port block, not a valid port, since the UUID belongs to the port block
// itself.
std::u16string PortSubrefGetPortBlockKey(VNBlock* block)
{
    const PortSubref* subref = subrefOf(block);
    const im::PortBlock portBlock = subref == nullptr ? im::PortBlock() : subref->getModeledBlock();
    if (!portBlock.isValid()) {
        return {};
    }
    return fl::i18n::to_ustring(boost::uuids::to_string(portBlock->getUuid()));
}

// Does not bind the block. It leaves an entry under the key, and the binding happens when the
// resolver calls that entry with the port block it found. Without a diagram there is no resolver
// and the key is dropped.
void PortSubrefSetPortBlockKey(VNBlock* block, const std::u16string& key)
{
    PortSubref* subref = subrefOf(block);
    if (subref == nullptr) {
        return;
    }
    if (const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block)) {
        vn::interfaceModel::SysarchInfo::getResolver(*diagram).addEntry(
            key, std::make_unique<PortSubrefModeledBlockResolver>(subref));
    }
}

// ---- rebinding -----------------------------------------------------------------------------------

void SetPortSubrefOp::doSet()
{
    // The graph comes from parentGraphOf and may be null; then the block keeps its binding.
    if (mBlock == nullptr || mGraph == nullptr) {
        return;
    }
    const bool input = PortSubref::IsInportSubref(mBlock);
    // Splits at the first dot, so "A.b.c" names port "A" and element "b.c". Text without a dot is
    // a port name with an empty element.
    const std::size_t dot = mText.find(u'.');
    std::u16string portName = dot == std::u16string::npos ? mText : mText.substr(0, dot);
    std::u16string element = dot == std::u16string::npos ? std::u16string() : mText.substr(dot + 1);

    // The names are collected while the block is still bound, so they include its own present port
    // and element.
    const im::Component component = mGraph->getComponent();
    std::vector<std::u16string> portNames;
    std::vector<std::u16string> elementNames;
    if (input) {
        collectNames(component->getOwnedInputPorts(), portName, portNames, elementNames);
    } else {
        collectNames(component->getOwnedOutputPorts(), portName, portNames, elementNames);
    }
    namespace uq = vn::sysarch::utils::detail::uniquifier;
    // With an element, the port name stays as typed and the element is made unique within that
    // port, so "In1.speed" can join an existing "In1". Without one, the text asks for a port of
    // its own, and the port name is made unique among the ports of the same direction.
    if (!element.empty()) {
        element = uq::uniquify(element, elementNames);
    } else {
        portName = uq::uniquify(portName, portNames);
    }
    // Checked before the block leaves its port: a name the add would refuse must not leave the block
    // unbound.
    checkPortName(portName);
    if (!element.empty()) {
        vn::interfaceModel::utils::isValidElementString(mBlock, element);
    }

    // The block must leave its old port before it is added to the new one. Both names are final by
    // now, so nothing is computed from the interface between the two calls.
    vn::interfaceModel::PortInterfaceModifier::removePart(mBlock, false);
    vn::interfaceModel::PortInterfaceModifier::addPart(mGraph, mBlock, portName, element);

    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(mBlock);
    const vnBlockDiagramLoadSave* loadSave = diagram == nullptr ? nullptr : vnBlockDiagramLoadSave::get(diagram);
    VNBlock* parent = mGraph->GraphGetOwner();
    // The steps below only refresh the parent block's port count. They are skipped while the
    // diagram loads and for a graph that no block owns; the rebinding above stands in either case.
    if (diagram == nullptr || (loadSave != nullptr && loadSave->isLoading()) || parent == nullptr) {
        return;
    }
    // Fetched again after the move, since removing and adding the part can change the number of
    // ports.
    const im::Component after = mGraph->getComponent();
    if (input) {
        const InputPortCounts counts = vnGetInputPortCountsUsingGraph(mGraph);
        // Control port blocks count as inputs of the parent too: two interface inports and one
        // control port block give 3. Outputs have no such addition.
        parent->setGrNumInputPorts(after->getNumPorts(INTERFACE_ELEMENT_INPORT) + mGraph->getNumControlPortBlocks(),
                                   &counts, 1);
    } else {
        parent->setGrNumOutputPorts(after->getNumPorts(INTERFACE_ELEMENT_OUTPORT), nullptr);
    }
}

// ---- the lists -----------------------------------------------------------------------------------

PortSubrefPrmDescsBase::PortSubrefPrmDescsBase()
    : mPortName(std::make_unique<VNXMFStringPrmDesc<PortSubrefSetPortNameCmd, PortSubrefGetPortNameCmd>>(
          "PortName", prompt(), PORT_NAME_ATTRIBS, PARAM_CATEGORY_BLOCK_DIALOG)),
      mPortBlockKey(std::make_unique<VNXMFStringPrmDesc<PortSubrefSetPortBlockKey, PortSubrefGetPortBlockKey>>(
          "PortBlockKey", prompt(), PORT_BLOCK_KEY_ATTRIBS, PARAM_CATEGORY_BLOCK_DIALOG))
{
    // The list gets plain pointers while the two members keep ownership. The order must match the
    // Index enum, whose values serve as parameter numbers when the defaults are set.
    addPrmDesc(mPortName.get());
    addPrmDesc(mPortBlockKey.get());
}

// Runs the registration steps in a fixed order: the dynamic info, sized for the parameters, is
// attached before the default values are written. The last three steps are virtual, so a derived
// list can replace one without changing the order.
void PortSubrefPrmDescsBase::regBlockDialog(VNBlock* block) const
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
    regPrmAssoc(block);
}

void PortSubrefPrmDescsBase::setStaticDialogInfo(VNBlock* block) const
{
    using BlockUtilities::DialogInfoUtilities;
    vnDialogInfo* dialog = block->getDialogInfo();
    DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    DialogInfoUtilities::setHelpKey(dialog, getHelpKey());
    DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescArray(), getNumPrmDescs());
}

void PortSubrefPrmDescsBase::setDynamicDialogInfo(VNBlock* block) const
{
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getNumPrmDescs());
    if (info == nullptr) {
        // A failed allocation is reported as a warning, not thrown, and the block keeps the
        // dynamic info it had.
        vnsvReportAsWarning(block->CreateDiagnostic(Vantric::General::OutOfMemory(), ""));
        return;
    }
    block->setGrDynamicInfo(info);
}

void PortSubrefPrmDescsBase::setDefaultGrPrmValues(VNBlock* block) const
{
    block->setGrParamValue(PORT_NAME, "A");
    block->setGrParamValue(PORT_BLOCK_KEY, "A");
}

// An empty hook: by default the parameters have no associations to register.
void PortSubrefPrmDescsBase::regPrmAssoc(VNBlock*) const {}

vnsvStringOrID PortSubrefPrmDescsBase::getBlockDescription() const
{
    return vnsvStringOrID(std::make_shared<Vantric::dialog::VN_DSCPT_INPORT>());
}

VN_FILE_STATICS();
