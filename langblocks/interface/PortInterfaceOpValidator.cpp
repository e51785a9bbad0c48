/*
 * Checks port-interface edits and stops a bad one by throwing; a check that returns normally has
 * found no breach. createOpValidator picks a creator by element kind from one of two maps, chosen
 * by the data-model switch. In the data-model validators each public check forwards to an Impl
 * method, which compares the request with the graph's interface component or, for an element
 * change, with the elements of the same outport. Simple and composite kinds share one template and
 * part at compile time through isCompositeKind. Breaches leave through the raise functions, which
 * end in throwDiag.
 */
#include "langblocks/interface/PortInterfaceOpValidator.hpp"

#include "langblocks/interface/BEPTree.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/ScopedCounter.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/Commands.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"

#include <boost/regex.hpp>

#include <iterator>
#include <stdexcept>

namespace vn::interfaceModel {

namespace {

namespace im = mdfcore::interfaceModel;

// The element syntax: non-empty components without full stops or commas, joined by single full
// stops (possessive quantifiers: a failed match does not backtrack into a component).
constexpr char16_t ELEMENT_PATTERN[] = u"[^\\.,]++(?:\\.[^\\.,]++)*+";
// The minus 1 leaves out the terminating null. The first component takes 8 characters, the group
// 14 and its repeat mark 2, so 24; an edit of the pattern has to change this number too.
static_assert(std::size(ELEMENT_PATTERN) - 1 == 24);

// Usable in if constexpr, so the validator of a simple kind holds no code of the composite branch,
// and the reverse.
constexpr bool isCompositeKind(std::uint8_t kind)
{
    return kind == INTERFACE_ELEMENT_COMPOSITE_INPORT || kind == INTERFACE_ELEMENT_COMPOSITE_OUTPORT;
}

// The text with each white-space character replaced by a blank, as messages show names.
std::u16string blanked(std::u16string text)
{
    // Replaces one character by one, so the length stays: a name with a line break in it is shown
    // on one line.
    for (char16_t& c : text) {
        if (vnsvIsSpace(c)) {
            c = u' ';
        }
    }
    return text;
}

// Code units widened one by one: the pattern looks at nothing but full stops and commas, so a
// surrogate pair matches as its two units would.
std::wstring widened(std::u16string_view text)
{
    return std::wstring(text.begin(), text.end());
}

// throwDiag returns when it is given null. The logic_error behind it keeps the noreturn promise in
// that case too, since returning from such a function is undefined behaviour.
[[noreturn]] void raiseFromMessageID(const resource_core::BaseMsgID& message)
{
    PortInterfaceOpValidatorBase::throwDiag(vnsvCreateDiagnosticFromMessageID(message));
    throw std::logic_error("unreachable");
}

// As raiseFromMessageID, but the diagnostic is built by vnsvCreateDiagnostic. The two builders are
// not interchanged: each message below is raised through one of them.
[[noreturn]] void raiseDiag(const resource_core::BaseMsgID& message)
{
    PortInterfaceOpValidatorBase::throwDiag(vnsvCreateDiagnostic(message, ""));
    throw std::logic_error("unreachable");
}

// The one message for every breach found while a port block is added, so the text does not tell
// which rule was broken.
[[noreturn]] void raiseUnusableModelFile()
{
    raiseFromMessageID(Vantric::Commands::UnusableModelFile());
}

// A null graph gives an empty handle. The callers therefore test isValid() once and cover both a
// missing graph and a graph without a usable component.
im::Component componentOf(const vnGraph* graph)
{
    return graph == nullptr ? im::Component() : graph->getComponent();
}

} // namespace

// ---- base -----------------------------------------------------------------------------------------

PortInterfaceOpValidatorBase::~PortInterfaceOpValidatorBase() = default;

// Returns normally on null, so code after a call can still be reached; the raise functions above
// count on this.
void PortInterfaceOpValidatorBase::throwDiag(vnsvDiagnosticImpl*&& diagnostic)
{
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(std::move(diagnostic), nullptr);
    }
}

// ---- one validator per kind -----------------------------------------------------------------------

template <class Traits>
PortInterfaceOpValidatorBase* PortInterfaceOpValidatorImpl<Traits>::create()
{
    // The constructor is private, so this function is the way in for the factory, which stores its
    // address as the creator of the kind.
    return new PortInterfaceOpValidatorImpl<Traits>();
}

// Any one of three conditions skips the check: the load-order switch is off, a reference update is
// active, or an incremental load is active. Only an ordinary ordered load reaches the rules, which
// compare a block with the ports that came before it.
template <class Traits>
void PortInterfaceOpValidatorImpl<Traits>::validateAddPart(const vnGraph* graph, const SavedInterfaceData& data)
{
    // While links are updated or a model loads piece by piece, port blocks arrive in any order.
    if (!vn::sysarch::loadOrderCheckFeatIsOn() || utils::ScopedCounter::isActiveUpdateReference() ||
        utils::ScopedCounter::isActiveIncrementalLoad()) {
        return;
    }
    validateAddPartImpl(graph, data);
}

template <class Traits>
void PortInterfaceOpValidatorImpl<Traits>::validateRenamePort(const vnGraph* graph, int portNumber,
                                                              const std::u16string& name)
{
    validateRenamePortImpl(graph, portNumber, name);
}

template <class Traits>
void PortInterfaceOpValidatorImpl<Traits>::validateChangeElementTo(VNBlock* block, const std::u16string& element)
{
    validateChangeElementToImpl(block, element);
}

// Decides from the number of ports already there (n) and the record's port number (p) and block
// index (i) whether the block fits as the next one. It relies on blocks arriving in order: with
// three ports present, a composite record may extend port 3 or start a port after it, but not
// touch port 1 or 2.
template <class Traits>
void PortInterfaceOpValidatorImpl<Traits>::validateAddPartImpl(const vnGraph* graph,
                                                               const SavedInterfaceData& data) const
{
    const im::Component component = componentOf(graph);
    if (!component.isValid()) {
        raiseUnusableModelFile();
    }
    const int n = mHelper.getNumPorts(component);
    const int p = data.getPortNumber();
    const int i = data.getPortBlockIndex();
    // For a simple kind with n = 3, number 3 is refused and number 4 passes, given block index 1,
    // no element and no composite mark.
    if constexpr (!isCompositeKind(Traits::mElementType)) {
        // A simple port block comes from no saved record and makes a new port after the others.
        if (data.getIsLoadedFromFile() || p <= n || i != 1 || !data.getElement().empty() || data.getIsComposite()) {
            raiseUnusableModelFile();
        }
    } else {
        if (!data.getIsLoadedFromFile() || !data.getIsComposite()) {
            raiseUnusableModelFile();
        }
        // An earlier port is closed once a later one exists: with n = 3, a record for port 2 comes
        // too late.
        if (p < n) {
            raiseUnusableModelFile();
        }
        // The port is looked up by number and by name, because the two answers must agree: both
        // give the same port for a further block, and neither gives one for a new port.
        const typename Traits::Element byNumber = mHelper.findPortWithIndex(component, p);
        const typename Traits::Element byName = mHelper.findPortWithName(component, data.getPortName());
        // The last port gets a further block, or a new port comes after it.
        if (byNumber.isValid() != (p == n)) {
            raiseUnusableModelFile();
        }
        if (byNumber.isValid()) {
            // The port found by number may be of another definition class, which the cast turns
            // into an empty handle; a composite block cannot join such a port. The recorded name
            // must lead to the very same port.
            if (!Traits::Definition::cast(byNumber).isValid() || !(byName == byNumber)) {
                raiseUnusableModelFile();
            }
            const im::PortBlockMap blocks = byNumber->getPortBlocks();
            // Has to come before std::prev, which is undefined on an empty range.
            if (blocks.empty()) {
                raiseUnusableModelFile();
            }
            // The blocks of one port arrive in index order without gaps.
            if (static_cast<std::int64_t>(i) != std::prev(blocks.end()).key() + 1) {
                raiseUnusableModelFile();
            }
        } else if (i != 1 || byName.isValid()) {
            raiseUnusableModelFile();
        }
    }
}

// The port must exist and be of this validator's kind. After that the kinds differ: a simple port
// accepts only the name its block already carries, while a composite port is checked for an empty,
// malformed or taken name.
template <class Traits>
void PortInterfaceOpValidatorImpl<Traits>::validateRenamePortImpl(const vnGraph* graph, int portNumber,
                                                                  const std::u16string& name) const
{
    const im::Component component = componentOf(graph);
    // No lookup is made in an invalid component; the empty element then fails the cast below and
    // is reported as InvalidPort, like a number that no port has.
    const typename Traits::Element found =
        component.isValid() ? mHelper.findPortWithIndex(component, portNumber) : typename Traits::Element();
    const typename Traits::Definition port = Traits::Definition::cast(found);
    if (!port.isValid()) {
        raiseDiag(Vantric::BusElPorts::InvalidPort());
    }
    if constexpr (!isCompositeKind(Traits::mElementType)) {
        // A simple port takes its name from its block: the interface only follows the block's name.
        const im::PortBlockMap blocks = port->getPortBlocks();
        const im::PortBlock first = blocks.empty() ? im::PortBlock() : *blocks.begin();
        const VNBlock* block = first.isValid() ? first->getVNBlock() : nullptr;
        // The block must be renamed before this check runs, because the new name is compared with
        // the block's current one. A port without blocks, or whose first block has no graph block,
        // is refused as well.
        if (block == nullptr || block->getName() != name) {
            raiseDiag(Vantric::BusElPorts::NotAllowed());
        }
    } else {
        // Must stay ahead of the duplicate test: a port keeping its name would otherwise be found
        // as its own duplicate.
        if (vnsvStrcmpWS(port->getName(), name) == 0) {
            return;
        }
        // The message shows the old name, as the new one has nothing to show. The test also guards
        // front() and back() below, which are undefined on an empty string.
        if (name.empty()) {
            raiseDiag(Vantric::blocks::EmptyName(blanked(port->getName())));
        }
        if (name.front() == u'/' || name.back() == u'/') {
            raiseDiag(Vantric::BusElPorts::InvalidName(blanked(name)));
        }
        // The new name is checked against the blocks of the graph and against its composite ports.
        // The graph is not null here, since a null graph has already ended in InvalidPort.
        if (utils::blockFinderFindsBlock(name, graph) || utils::hasCompositePortWithName(graph, name, false)) {
            raiseDiag(Vantric::blocks::DupBlockName(blanked(name), blanked(graph->getFullPath(false))));
        }
    }
}

// Two rules apply to composite kinds, in this order: no overlap with another block of the same
// outport, then the syntax. An element that breaks both is reported as an overlap. Inports skip
// the first rule, so several of their blocks may select overlapping elements.
template <class Traits>
void PortInterfaceOpValidatorImpl<Traits>::validateChangeElementToImpl(VNBlock* block,
                                                                       const std::u16string& element) const
{
    if constexpr (!isCompositeKind(Traits::mElementType)) {
        // A simple port has no bus elements to select.
        raiseDiag(Vantric::BusElPorts::NotAllowed());
    } else {
        const auto* port = dynamic_cast<const NumberedPortBlock*>(block);
        if (port != nullptr && block->getBlockType() == OUTPORT_BLOCK) {
            // Blocks of one composite outport cannot output elements that contain one another.
            const BEPTree others(block->getGraph(), static_cast<BlockInterfaceElementType>(Traits::mElementType),
                                 port->getPortNumber(), port);
            // Overlap works in both directions: with "a.b" in use by another block, "a" and
            // "a.b.c" both clash, while "a.c" does not.
            if (const std::optional<BEPTree::Overlap> overlap = others.findFirstNodeThatOverlapsWithPath(element)) {
                const boost::optional<BEPTree::BlockList>& found =
                    overlap->node.findNode(BEPTree::FindType::FirstNodeWithBlocks).getBlocks();
                const NumberedPortBlock* other = found && !found->empty() ? found->front() : nullptr;
                const std::u16string otherElement = other == nullptr ? std::u16string() : other->getElement();
                // The order of the tests picks the message. An empty element means this block asks
                // for the whole port; otherwise a non-empty element of the other block lets both
                // be named; what is left is the other block holding the whole port.
                if (element.empty()) {
                    raiseFromMessageID(
                        Vantric::BusElPorts::OutportContainmentErrorForFullPortEditTime(utils::getBlockPath(block)));
                }
                if (!otherElement.empty()) {
                    raiseFromMessageID(Vantric::BusElPorts::OutportContainmentErrorEditTime(
                        element, utils::getBlockPath(other), otherElement));
                }
                raiseFromMessageID(Vantric::BusElPorts::OutportContainmentErrorForOtherFullPortEditTime(
                    element, utils::getBlockPath(other)));
            }
        }
        // Empty stands for the whole port and is accepted here, because the pattern needs at least
        // one component.
        if (!element.empty()) {
            // Compiled once, at the first element checked, and shared by later calls. regex_match
            // needs the whole text to fit: "a.b" passes, while "a..b", ".a" and "a,b" fail.
            static const boost::wregex syntax(widened(ELEMENT_PATTERN));
            if (!boost::regex_match(widened(element), syntax)) {
                raiseDiag(Vantric::BusElPorts::InvalidElement(blanked(element)));
            }
        }
    }
}

// The members are defined in this source only, so other sources link against these instantiations.
// A new kind needs a line here, its extern declaration in the header and a registration in the
// factory.
template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_INPORT>>;
template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_OUTPORT>>;
template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;
template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;
template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_ARG_IN>>;
template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>;

// ---- the legacy form --------------------------------------------------------------------------------

PortInterfaceOpValidatorBase* NoopPortInterfaceOpValidatorImpl::create()
{
    return new NoopPortInterfaceOpValidatorImpl();
}

void NoopPortInterfaceOpValidatorImpl::validateAddPart(const vnGraph*, const SavedInterfaceData&) {}

void NoopPortInterfaceOpValidatorImpl::validateRenamePort(const vnGraph*, int, const std::u16string&) {}

void NoopPortInterfaceOpValidatorImpl::validateChangeElementTo(VNBlock*, const std::u16string&) {}

// ---- the factory ------------------------------------------------------------------------------------

PortInterfaceOpValidatorFactory::PortInterfaceOpValidatorFactory()
{
    // The data-model map gets a creator for each of the six kinds.
    registerOpValidator(mDataModelValidators, INTERFACE_ELEMENT_INPORT,
                        &PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_INPORT>>::create);
    registerOpValidator(mDataModelValidators, INTERFACE_ELEMENT_OUTPORT,
                        &PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_OUTPORT>>::create);
    registerOpValidator(mDataModelValidators, INTERFACE_ELEMENT_COMPOSITE_INPORT,
                        &PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>::create);
    registerOpValidator(mDataModelValidators, INTERFACE_ELEMENT_COMPOSITE_OUTPORT,
                        &PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>::create);
    registerOpValidator(mDataModelValidators, INTERFACE_ELEMENT_ARG_IN,
                        &PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_ARG_IN>>::create);
    registerOpValidator(mDataModelValidators, INTERFACE_ELEMENT_ARG_OUT,
                        &PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>::create);
    // The legacy map gets the four simple kinds only; asking for a composite kind while the
    // data-model switch is off ends in std::bad_function_call.
    registerOpValidator(mLegacyValidators, INTERFACE_ELEMENT_INPORT, &NoopPortInterfaceOpValidatorImpl::create);
    registerOpValidator(mLegacyValidators, INTERFACE_ELEMENT_OUTPORT, &NoopPortInterfaceOpValidatorImpl::create);
    registerOpValidator(mLegacyValidators, INTERFACE_ELEMENT_ARG_IN, &NoopPortInterfaceOpValidatorImpl::create);
    registerOpValidator(mLegacyValidators, INTERFACE_ELEMENT_ARG_OUT, &NoopPortInterfaceOpValidatorImpl::create);
}

PortInterfaceOpValidatorFactory& PortInterfaceOpValidatorFactory::getInstance()
{
    // Built at the first call, so the maps are filled before anyone can ask for a validator.
    static PortInterfaceOpValidatorFactory factory;
    return factory;
}

std::unique_ptr<PortInterfaceOpValidatorBase>
PortInterfaceOpValidatorFactory::createOpValidator(BlockInterfaceElementType kind)
{
    // The switch is read at every call, so a change takes effect with the next validator made.
    CreatorMap& map = vn::sysarch::dataModelFeatIsOn() ? mDataModelValidators : mLegacyValidators;
    // An empty creator throws std::bad_function_call.
    const Creator& creator = map[kind];
    return std::unique_ptr<PortInterfaceOpValidatorBase>(creator());
}

void PortInterfaceOpValidatorFactory::registerOpValidator(CreatorMap& map, BlockInterfaceElementType kind,
                                                          Creator creator)
{
    map[kind] = std::move(creator);
}

// ---- checking an element without editing -----------------------------------------------------------

void utils::isValidElementString(VNBlock* portBlock, const std::u16string& element)
{
    // A null block gets the kind NONE, which has no creator, so the call throws before any
    // validator could see the null pointer.
    const auto kind = static_cast<BlockInterfaceElementType>(
        portBlock == nullptr ? INTERFACE_ELEMENT_NONE : portBlock->getBlockInterfaceElementType());
    // The answer is the way out: a normal return means accepted, an exception means refused. The
    // element is trimmed first because the validators expect it so. The temporary validator is
    // destroyed at the end of the statement, also when the check throws.
    PortInterfaceOpValidatorFactory::getInstance().createOpValidator(kind)->validateChangeElementTo(
        portBlock, utils::trimDotStr(element));
}

} // namespace vn::interfaceModel

VN_FILE_STATICS();
