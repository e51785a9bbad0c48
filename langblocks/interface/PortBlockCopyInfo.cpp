/*
 * Captures a port block's name, element, index and uniquification option, and later files a block
 * in a graph's interface under names adjusted by that option. addBlockToGraph chooses the
 * adjustment on local copies, leaving the stored values as they were. New names come through
 * uniqueNameForPaste, which asks the running paste's rename map first and calls a uniquifier only
 * when the map has no answer. An outport that joins an existing port is also checked against that
 * port's element tree, where either the port name or one element component may change.
 */
#include "langblocks/interface/PortBlockCopyInfo.hpp"

#include "langblocks/interface/BEPTree.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/PasteHandler.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "archapp/utils/Uniquifier.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"
#include "platform/modeling/interfacemodel/OutputPortDefinition.hpp"

#include <utility>

namespace vn::interfaceModel {

namespace im = mdfcore::interfaceModel;
using PortInterface::UniquificationOption;

// The defaults are what remains for a block that is not a numbered port block: empty strings,
// index 0 and KeepNames.
class PortBlockCopyInfo::Impl {
public:
    std::u16string portName;
    std::u16string element;
    int index = 0;
    UniquificationOption option = UniquificationOption::KeepNames;
};

namespace {

// A replacement name, asked for only when the paste has not decided it yet.
class CallableUniquifier {
public:
    virtual std::u16string operator()() const = 0;
    virtual ~CallableUniquifier() = default;
};

class PortNameUniquifier final : public CallableUniquifier {
public:
    PortNameUniquifier(vnGraph* graph, std::u16string name, VNBlock* block)
        : mGraph(graph), mName(std::move(name)), mBlock(block)
    {
    }
    std::u16string operator()() const override { return utils::makeCompositePortNameUnique(mName, mGraph, mBlock); }

private:
    vnGraph* mGraph;
    std::u16string mName;
    VNBlock* mBlock;
};

// Makes one element component differ from its siblings, the children of the node held here; their
// names are read when the uniquifier is called, not when it is built.
class ElementNameUniquifier final : public CallableUniquifier {
public:
    ElementNameUniquifier(BEPTree node, std::u16string component)
        : mNode(std::move(node)), mComponent(std::move(component))
    {
    }
    std::u16string operator()() const override
    {
        return sysarch::utils::detail::uniquifier::uniquify(mComponent, mNode.getNamesOfChildren());
    }

private:
    BEPTree mNode;
    std::u16string mComponent;
};

// The paste's earlier decision for (name, level, part), else the uniquifier's, recorded for the rest
// of the paste.
std::u16string uniqueNameForPaste(vnGraph* graph, const std::u16string& name, int level, const std::u16string& part,
                                  const CallableUniquifier& uniquifier)
{
    using PortInterface::PasteHandler;
    const bool pasting = PasteHandler::isPasteActive();
    if (pasting) {
        if (std::optional<std::u16string> decided = PasteHandler::lookupPasteRenameMap(graph, name, level, part)) {
            return *decided;
        }
    }
    // If port name A becomes B for the first block, the next block of the paste that asks with A
    // also gets B, so both land on the same port. A name the uniquifier leaves unchanged is
    // recorded as well. Outside a paste each call decides afresh.
    std::u16string result = uniquifier();
    if (pasting) {
        PasteHandler::addToPasteRenameMap(graph, name, level, part, result);
    }
    return result;
}

// Every kind except the composite inport is looked up among the outputs, so callers must have
// ruled out the other kinds first.
im::PortDefinition findPort(const vnGraph* graph, int kind, const std::u16string& name)
{
    const im::Component component = graph->getComponent();
    if (kind == INTERFACE_ELEMENT_COMPOSITE_INPORT) {
        return component->getOwnedInputPorts().findByKey2(name);
    }
    return component->getOwnedOutputPorts().findByKey2(name);
}

bool hasPortWithSameTypeAndName(const vnGraph* graph, int kind, const std::u16string& name)
{
    const im::PortDefinition port = findPort(graph, kind, name);
    if (!port.isValid()) {
        return false;
    }
    // A matching name is not enough: if the port found is not composite the cast is invalid, and
    // the caller then picks a new name instead of joining it.
    return kind == INTERFACE_ELEMENT_COMPOSITE_INPORT ? im::CompositeInportDefinition::cast(port).isValid()
                                                      : im::CompositeOutportDefinition::cast(port).isValid();
}

// Kinds 3 and 4: the name and element under which the block does not overlap what the same-named
// port already holds.
std::pair<std::u16string, std::u16string> uniquifyPortNameAndElementForOverlaps(vnGraph* graph, int kind,
                                                                                const std::u16string& name,
                                                                                const std::u16string& element,
                                                                                VNBlock* block)
{
    // Other kinds get two empty strings, not their own name and element back, so the result is
    // usable for the composite kinds alone.
    if (kind != INTERFACE_ELEMENT_COMPOSITE_INPORT && kind != INTERFACE_ELEMENT_COMPOSITE_OUTPORT) {
        return {};
    }
    // The port must exist, as its index is read right away; addBlockToGraph ensures this by
    // calling hasPortWithSameTypeAndName first.
    const im::PortDefinition port = findPort(graph, kind, name);
    const BEPTree tree(graph, static_cast<BlockInterfaceElementType>(kind), port->getIndex(), nullptr);
    const std::optional<BEPTree::Overlap> overlap = tree.findFirstNodeThatOverlapsWithPath(element);
    if (!overlap) {
        return {name, element};
    }
    // A negative level points at no component of the element, so the port name gives way and the
    // element stays. The key's level -1 keeps this decision apart from those for components, whose
    // levels start at 0.
    if (overlap->level < 0) {
        return {uniqueNameForPaste(graph, name, -1, name, PortNameUniquifier(graph, name, block)), element};
    }
    std::vector<std::u16string> components = utils::splitDotStr(element);
    const auto k = static_cast<std::size_t>(overlap->level);
    // For element a.b.c and overlap level 1, only b is replaced, by a name unique among the
    // children of the overlap's parent, and a and c are kept. A level past the last component
    // leaves the element as it is.
    if (k < components.size()) {
        components[k] = uniqueNameForPaste(graph, name, overlap->level, components[k],
                                           ElementNameUniquifier(overlap->parent, components[k]));
    }
    return {name, utils::joinDotStr(components)};
}

} // namespace

PortBlockCopyInfo::PortBlockCopyInfo(const VNBlock* block) : mImpl(std::make_unique<Impl>())
{
    // The block's port name and element follow its modeled port block (its port's name, its
    // element); a modeled block outside any port leaves the name the block itself keeps.
    if (const auto* port = dynamic_cast<const NumberedPortBlock*>(block)) {
        mImpl->portName = port->getPortName();
        mImpl->element = port->getElement();
        // Without a valid modeled block the index stays 0, while name and element are still taken
        // from the block.
        if (const im::PortBlock modeled = port->getModeledBlock(); modeled.isValid()) {
            mImpl->index = modeled->getIndex();
        }
    }
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    if (graph != nullptr && PortInterface::CopyHandler::isCopyActiveForGraph(graph->getHandle())) {
        mImpl->option = PortInterface::CopyHandler::getUniquificationOption();
    }
}

PortBlockCopyInfo::PortBlockCopyInfo(const std::u16string& name, const std::u16string& element, int index,
                                     UniquificationOption option)
    : mImpl(std::make_unique<Impl>(Impl{name, element, index, option}))
{
}

// Defined here because the unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
PortBlockCopyInfo::~PortBlockCopyInfo() = default;

int PortBlockCopyInfo::getPortBlockIndex() const
{
    return mImpl->index;
}

const std::u16string& PortBlockCopyInfo::getPortName() const noexcept
{
    return mImpl->portName;
}

const std::u16string& PortBlockCopyInfo::getElement() const noexcept
{
    return mImpl->element;
}

UniquificationOption PortBlockCopyInfo::getUniquificationOption() const noexcept
{
    return mImpl->option;
}

void PortBlockCopyInfo::addBlockToGraph(vnGraph* graph, VNBlock* block) const
{
    if (graph == nullptr || block == nullptr) {
        return;
    }
    std::u16string name = mImpl->portName;
    std::u16string element = mImpl->element;
    const int kind = block->getBlockInterfaceElementType();
    const bool composite = kind == INTERFACE_ELEMENT_COMPOSITE_INPORT || kind == INTERFACE_ELEMENT_COMPOSITE_OUTPORT;
    // Captures by reference and reads the name when called, which is before the result is
    // assigned, so the rename map's key holds the stored name.
    const auto uniqueName = [&] {
        return uniqueNameForPaste(graph, name, -1, name, PortNameUniquifier(graph, name, block));
    };
    if (composite && mImpl->option == UniquificationOption::UniquifyPortNames) {
        name = uniqueName();
    } else if (composite && mImpl->option == UniquificationOption::JoinExistingPorts) {
        if (!hasPortWithSameTypeAndName(graph, kind, name)) {
            name = uniqueName();
        } else if (kind == INTERFACE_ELEMENT_COMPOSITE_OUTPORT) {
            // Only outports are checked for overlap; an inport joins the existing port with its
            // name and element unchanged. Both strings are assigned after the call has returned,
            // so passing them by reference is no conflict.
            std::tie(name, element) = uniquifyPortNameAndElementForOverlaps(graph, kind, name, element, block);
        }
    }
    // KeepNames and the non-composite kinds arrive here with the stored name and element
    // untouched.
    PortInterfaceModifier::addPart(graph, block, name, element);
}

} // namespace vn::interfaceModel

VN_FILE_STATICS();
