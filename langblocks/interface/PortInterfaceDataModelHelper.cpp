/*
 * Edits and inspects the ports of one element kind straight in the interface component's stored
 * containers; the class holds no state, so each call starts again from the component it is given.
 * The port operations can be chained into a move: to bring port 4 to number 2,
 * removePortFromContainer takes 4 out, renumberSiblingPorts shifts 2 to 3 by 1, and
 * renumberAndInsertPort files the port at the vacant 2. The port-block operations do the same work
 * one level down, inside a definition. Binding a diagram block reports to PortEditScope first, so
 * that a failed edit can be rolled back.
 */
#include "langblocks/interface/PortInterfaceDataModelHelper.hpp"

#include "langblocks/interface/ElementScratchList.hpp"
#include "langblocks/interface/NumberedPortCast.hpp"
#include "langblocks/interface/PortEditScope.hpp"
#include "langblocks/interface/PortSubref.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/KrLocale.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/ElementStore.hpp"
#include "platform/modeling/mdf/MetaProperty.hpp"
#include "platform/modeling/mdf/Value.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace vn::interfaceModel {

using mdfcore::interfaceModel::PortDefinition;

namespace {

// printf formatting under the process locale of the message catalogue (the C library's, which
// KrLocale::global names); texts go in and come out as UTF-16.
template <class... Args>
std::u16string formatInProcessLocale(const char* format, Args... args)
{
    static_cast<void>(fl::i18n::KrLocale::global());
    // The first pass only measures: with a null buffer of size 0, snprintf writes nothing and
    // returns the length without the terminator. A negative answer (a conversion error) and a
    // length of 0 both end in an empty text.
    const int needed = std::snprintf(nullptr, 0, format, args...);
    if (needed <= 0) {
        return {};
    }
    // The extra character is room for the terminator that snprintf writes; without it the last
    // character would be cut off. A text of 8 characters gets a buffer of 9 and is brought back to
    // 8 afterwards, so no null character reaches the UTF-16 result.
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<std::size_t>(needed));
    return fl::i18n::to_ustring(text);
}

// Detaches (takes out of its container, alive) or destroys any element of the metamodel.
void dissociateElement(const mdf::core::Element& element, bool detach)
{
    if (!element.isValid()) {
        return;
    }
    if (!detach) {
        element->destroyRecursively(true);
        return;
    }
    // An element without a container property sits in no container, so there is nothing to take it
    // out of and it is left as it is.
    const mdf::core::meta::Property* through = element->containerProperty();
    if (through == nullptr) {
        return;
    }
    // Detaching works from the element's own side: the property that ties it to its container gets
    // a value built from the property alone, which names no container. The element itself is not
    // destroyed.
    element->setValue(*through, mdf::core::Value(*through), mdf::core::PUBLIC_ACCESS);
}

} // namespace

// The result is a live view of the component's ports and not a copy: the erase in
// removePortFromContainer and the insert in renumberAndInsertPort act on what this returns and so
// change the component.
template <class Traits>
typename Traits::Container PortInterfaceDataModelHelper<Traits>::getPorts(const Component& component) const
{
    return ComponentAccessor::getPorts<Traits>(component);
}

template <class Traits>
bool PortInterfaceDataModelHelper<Traits>::hasPorts(const Component& component) const
{
    return ComponentAccessor::hasPorts<Traits>(component);
}

// Asks the component for its own figure and does not count the container. The two can differ, and
// firstUnusedPortNumber takes that difference as the sign of a gap.
template <class Traits>
int PortInterfaceDataModelHelper<Traits>::getNumPorts(const Component& component) const
{
    return component->getNumPorts(Traits::mElementType);
}

template <class Traits>
typename Traits::Element PortInterfaceDataModelHelper<Traits>::findPortWithIndex(const Component& component,
                                                                                 int number) const
{
    // Key 1 of the container is the port number and key 2, used by findPortWithName, is the port
    // name.
    return getPorts(component).findByKey1(number);
}

template <class Traits>
typename Traits::Element PortInterfaceDataModelHelper<Traits>::findPortWithName(const Component& component,
                                                                                const std::u16string& name) const
{
    return getPorts(component).findByKey2(name);
}

// Compares the number of filed ports with the component's highest number, and walks the ports only
// when they differ. The walk relies on ascending filing order. With ports 1, 2 and 4 the count is
// 3 against 4; n reaches 3, meets port 4 and 3 is returned. An interface without ports, whose
// figure is 0 too, answers 0.
template <class Traits>
int PortInterfaceDataModelHelper<Traits>::firstUnusedPortNumber(const Component& component) const
{
    const Container ports = getPorts(component);
    if (static_cast<int>(ports.count()) == getNumPorts(component)) {
        return 0;
    }
    int n = 1;
    for (const Element& port : ports) {
        if (port->getIndex() != n) {
            return n;
        }
        ++n;
    }
    // No gap met although the counts differ: the number of ports walked.
    return n - 1;
}

template <class Traits>
typename Traits::Definition PortInterfaceDataModelHelper<Traits>::removePortFromContainer(const Component& component,
                                                                                         int number) const
{
    Container ports = getPorts(component);
    const Element found = ports.findByKey1(number);
    if (!found) {
        return Definition();
    }
    // The container files both kinds of a family, so a port found by number may be of the other
    // kind. The cast then gives an invalid definition, the erase is skipped and the caller gets a
    // null handle with the container unchanged.
    const Definition definition = Definition::cast(found);
    if (definition.isValid()) {
        ports.erase(ports.find(definition));
    }
    return definition;
}

template <class Traits>
void PortInterfaceDataModelHelper<Traits>::renumberAndInsertPort(const Component& component,
                                                                 const Definition& definition, int number) const
{
    if (!definition.isValid()) {
        return;
    }
    // The number is set before the port goes in, because the container finds its ports by number:
    // it must be filed under the new number, not the one it had when it was taken out.
    definition->setIndex(number);
    getPorts(component).insert(definition);
}

template <class Traits>
typename PortInterfaceDataModelHelper<Traits>::PortRange
PortInterfaceDataModelHelper<Traits>::getPortRange(const Component& component, int first, int last) const
{
    // The pair is half-open, as in the standard library. With ports 1 to 5, asking for 2 to 4
    // gives the positions of 2 and 5. Asking for 3 to 2 gives the position of 3 twice, which is an
    // empty range.
    const Container ports = getPorts(component);
    return {ports.lower_bound(first), ports.upper_bound(last)};
}

template <class Traits>
void PortInterfaceDataModelHelper<Traits>::renumberSiblingPorts(const Component& component, int first, int last,
                                                                int shift) const
{
    Container ports = getPorts(component);
    const PortRange range = getPortRange(component, first, last);
    // The store's elements, without a handle each: nothing here destroys a port.
    ElementScratchList moving;
    // The ports are gathered before any number changes, since filing them anew while walking would
    // move entries within the range being walked. For 2 to 4 shifted by 1 the list holds three
    // ports, which become 3 to 5; number 5 has to be vacant beforehand for the numbers to stay
    // unique.
    for (auto it = range.first; it != range.second; ++it) {
        moving.get().push_back(it.raw()->second);
    }
    // Numbered and filed anew in one walk: the same as numbering each, then taking all out and
    // putting them back, without an entry made per port.
    mdf::core::ElementStore::shiftFiled(*ports.getOwner().get(), ports.getProperty(), moving.get(), shift);
}

template <class Traits>
typename PortInterfaceDataModelHelper<Traits>::PortBlockRange
PortInterfaceDataModelHelper<Traits>::getPortBlockRange(const Definition& definition, int first, int last) const
{
    // A dead definition has no map to point into, so the pair is made of default iterators.
    if (!definition.isValid()) {
        return {};
    }
    const PortBlockMap blocks = definition->getPortBlocks();
    return {blocks.lower_bound(first), blocks.upper_bound(last)};
}

template <class Traits>
void PortInterfaceDataModelHelper<Traits>::renumberSiblingPortBlocks(const Definition& definition, int first, int last,
                                                                     int shift) const
{
    if (!definition.isValid()) {
        return;
    }
    const PortBlockMap blocks = definition->getPortBlocks();
    // Each port block keeps its element and diagram block and is filed under its shifted index
    // where it stands: none is made anew, and the diagram blocks keep the port blocks they hold.
    mdf::core::ElementStore::shiftFiledRange(*blocks.getOwner().get(), blocks.getProperty(), first, last, shift);
}

// Makes the port block in the same model as its definition and leaves all filling and binding to
// setPortBlockAttrs. With a null block the result is filled and attached to its port but bound to
// no diagram block.
template <class Traits>
mdfcore::interfaceModel::PortBlock PortInterfaceDataModelHelper<Traits>::createPortBlock(const Definition& definition,
                                                                                       VNBlock* block,
                                                                                       const std::u16string& element,
                                                                                       int index) const
{
    if (!definition.isValid()) {
        return PortBlock();
    }
    PortBlock made = PortBlock::create(definition->getModel(), boost::uuids::nil_uuid());
    setPortBlockAttrs(made, definition, block, element, index);
    return made;
}

template <class Traits>
void PortInterfaceDataModelHelper<Traits>::setPortBlockAttrs(const PortBlock& portBlock, const Definition& definition,
                                                             VNBlock* block, const std::u16string& element,
                                                             int index) const
{
    if (!portBlock.isValid()) {
        return;
    }
    if (block != nullptr) {
        // Must come before setModeledBlock: the scope records the port block that the diagram
        // block holds at this moment, and after the binding that would already be the new one.
        PortEditScope::noteBinding(block);
        // The type flag chooses the route: a flagged block is bound through the numbered-port
        // base, any other has to be a PortSubref. A block that fits neither raises an internal
        // error before the port block's element, index or port is set.
        if ((block->getBlockTypeFlags() & NumberedPortBlock::TYPE_FLAG_NUMBERED_PORT) != 0) {
            auto* numbered = numberedPortBlockOf(block);
            if (numbered == nullptr) {
                vnsvThrowIExceptionFromDiagnostic(
                    vnsvCreateDiagnostic(Vantric::General::InternalError(
                                             "PortInterfaceDataModelHelper::setPortBlockAttrs: a numbered port block "
                                             "that is not of the numbered-port base"),
                                         ""));
            }
            numbered->setModeledBlock(portBlock);
        } else {
            auto* subref = dynamic_cast<PortSubref*>(block);
            if (subref == nullptr) {
                vnsvThrowIExceptionFromDiagnostic(
                    vnsvCreateDiagnostic(Vantric::General::InternalError(
                                             "PortInterfaceDataModelHelper::setPortBlockAttrs: the block is neither a "
                                             "numbered nor a subsystem-reference port block"),
                                         ""));
            }
            subref->setModeledBlock(portBlock);
        }
    }
    // The index is set before the port, so the port block already carries its place when it is
    // joined to the definition, whose port blocks are looked up by index.
    portBlock->setElement(element);
    portBlock->setIndex(index);
    portBlock->setPort(definition);
}

template <class Traits>
void PortInterfaceDataModelHelper<Traits>::dissociate(const PortBlock& portBlock, bool detach) const
{
    dissociateElement(portBlock, detach);
}

template <class Traits>
void PortInterfaceDataModelHelper<Traits>::dissociate(const PortDefinition& definition, bool detach) const
{
    dissociateElement(definition, detach);
}

template <class Traits>
bool PortInterfaceDataModelHelper<Traits>::isSorted(const Component& component) const
{
    // Without ports there is no first or last element to read below, and an empty interface counts
    // as sorted.
    if (!hasPorts(component)) {
        return true;
    }
    const Container ports = getPorts(component);
    // The ends are checked first: the lowest number must be at least 1 and the highest must equal
    // the component's figure. The walk that follows asks only that numbers never descend.
    if ((*ports.begin())->getIndex() < 1 || (*std::prev(ports.end()))->getIndex() != getNumPorts(component)) {
        return false;
    }
    int previous = 0;
    bool firstPort = true;
    for (const Element& port : ports) {
        const int number = port->getIndex();
        if (!firstPort && number < previous) {
            return false;
        }
        firstPort = false;
        previous = number;

        const PortBlockMap blocks = port->getPortBlocks();
        // A port may have no port blocks. It is passed over here, because reading the first and
        // last entry of an empty map is not allowed.
        if (blocks.empty()) {
            continue;
        }
        // The last index must equal the number of port blocks and the first must be 1. Indices 1,
        // 2, 4 fail, since the last is 4 and the count 3.
        if ((*std::prev(blocks.end()))->getIndex() != static_cast<int>(blocks.count()) ||
            (*blocks.begin())->getIndex() != 1) {
            return false;
        }
        int previousIndex = 0;
        bool firstBlock = true;
        for (const PortBlock& block : blocks) {
            if (!firstBlock && block->getIndex() < previousIndex) {
                return false;
            }
            firstBlock = false;
            previousIndex = block->getIndex();
        }
    }
    return true;
}

template <class Traits>
void PortInterfaceDataModelHelper<Traits>::printPorts(const Component&) const
{
}

template <class Traits>
std::u16string PortInterfaceDataModelHelper<Traits>::printPort(const Element& port) const
{
    if (!port.isValid()) {
        return {};
    }
    const PortBlockMap blocks = port->getPortBlocks();
    // The %s conversions take char text, so names go to UTF-8 first and the finished line comes
    // back as UTF-16. The type shown is the kind's default port name, not anything read from this
    // port.
    const std::string name = fl::i18n::to_string(port->getName());
    const std::string type = fl::i18n::to_string(Traits::mDefPortName);
    std::u16string text = formatInProcessLocale("Index: %i, Name: %s, Type: %s, Port Block Cnt: %i\n", port->getIndex(),
                                                name.c_str(), type.c_str(), static_cast<int>(blocks.count()));
    // Counts positions from 0 and is not the port block's index: blocks with indices 1 and 2 are
    // printed as 0 and 1.
    int counter = 0;
    for (const PortBlock& block : blocks) {
        const std::string element = fl::i18n::to_string(block->getElement());
        text += formatInProcessLocale("PortBlock %i - Element: %s\n", counter, element.c_str());
        ++counter;
    }
    return text;
}

// The member bodies are visible only in this source, so each kind in use needs its instantiation
// here along with the matching extern declaration in the header; a kind missing here fails at link
// time.
template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_INPORT>>;
template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_OUTPORT>>;
template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;
template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;
template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_ARG_IN>>;
template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>;

} // namespace vn::interfaceModel

VN_FILE_STATICS();
