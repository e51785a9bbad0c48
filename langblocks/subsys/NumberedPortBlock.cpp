/*
 * Implements what Inports, Outports and Inport shadows share: a port number, a port name and an
 * element that live in the interface model when the block has a modeled block there, and in the
 * block's own fields otherwise. Number changes pass through updateParamCaches, which settles which
 * number holds, stores it as parameter text, runs the postSetPortNumber hook and invalidates the
 * block. A shadow reads its name and element from its master, and its number too when it has no
 * port of its own. Block and modeled block point at each other, so the handle must be replaced
 * through setModeledBlock, which keeps both ends in step.
 */
#include "langblocks/subsys/NumberedPortBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/interface/PortBlockCopyInfo.hpp"
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"
#include "langblocks/subsys/PortNumberPrmDesc.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/Observer.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/links/SignalsManager.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

// The highest number accepted, itself included. It is a long so that it compares directly with the
// result of strtol, and it also appears in the diagnostic.
constexpr long MAX_PORT_NUMBER = 65535;
constexpr int CAPABILITY_SET = 2;
// The signal-label event of the editor's graphical events.
constexpr int SIGNAL_LABEL_EVENT = 25;

using PortHandle = vn::mdfcore::interfaceModel::PortDefinition;

// The modeled block's interface port when the modeled block and the port are both valid.
PortHandle validPortOf(const vn::mdfcore::interfaceModel::PortBlock& modeled)
{
    if (!modeled.isValid()) {
        return PortHandle();
    }
    // A valid modeled block may still have no valid port, so the two are tested separately.
    PortHandle port = modeled->getPort();
    if (!port.isValid()) {
        return PortHandle();
    }
    return port; // moved out, no second count
}

// The parse of the port-number text, as the C library's base-10 long conversion reads it.
bool parsePortNumber(const std::string& text, int& number)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would make a good number
    // look too large.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    const bool overflow = errno == ERANGE;
    // Written even when the parse fails, so callers may use it only after a true answer. " 12 "
    // gives 12 and true; "12a" also leaves 12 but answers false.
    number = static_cast<int>(value);
    // Nothing was converted: the text is empty, blank or does not start with a number.
    if (end == begin) {
        return false;
    }
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)) != 0) {
        ++end;
    }
    if (static_cast<std::size_t>(end - begin) != text.size()) {
        return false; // anything but white space after the number (an embedded NUL included)
    }
    // "0", "-1" and "65536" all parse as numbers and are refused here by the range.
    return !overflow && value >= 1 && value <= MAX_PORT_NUMBER;
}

// Empty text counts as blank. A character beyond ASCII counts as visible, and testing that first
// keeps the argument of isspace within the range it is defined for.
bool isBlank(const std::u16string& text)
{
    for (const char16_t c : text) {
        if (c > 0x7f || std::isspace(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// The diagnostic is made by the free function, not by a block's CreateDiagnostic, so it is not
// tied to the block that is being added.
[[noreturn]] void throwWithoutBlock(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(message, ""));
}

} // namespace

NumberedPortBlock::NumberedPortBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context)
{
    setBlockTypeFlag(TYPE_FLAG_NUMBERED_PORT, true);
}

// Number and composite flag are copied, but not the modeled block, since a modeled block points
// back to a single block. The copy therefore starts without an interface record, and without the
// stored port name and element.
NumberedPortBlock::NumberedPortBlock(const NumberedPortBlock* other)
    : VNBlock(*other), mPortNumber(other->mPortNumber), mIsComposite(other->mIsComposite)
{
    setBlockTypeFlag(TYPE_FLAG_NUMBERED_PORT, true);
}

NumberedPortBlock::~NumberedPortBlock()
{
    // The back pointer is cleared first, so that the modeled block cannot reach this object while
    // it is being destroyed. The record itself is destroyed only when the data model is on.
    if (mModeledBlock.isValid()) {
        mModeledBlock->setVNBlock(nullptr);
        if (vn::sysarch::dataModelFeatIsOn()) {
            mModeledBlock->destroyRecursively(true);
        }
    }
}

// ---- overrides of the block base -----------------------------------------------------------------

std::shared_ptr<BlockCopyInfo> NumberedPortBlock::createCopyInfo() const
{
    // Only a composite port needs copy information. What the block already carries is passed on
    // before new information is made from the modeled block; getPortSubIndex falls back on it when
    // a copy has no modeled block.
    if (!getIsComposite()) {
        return {};
    }
    if (getCopyInfo() != nullptr) {
        return getCopyInfo();
    }
    if (mModeledBlock.isValid()) {
        return std::make_shared<vn::interfaceModel::PortBlockCopyInfo>(this);
    }
    return {};
}

const VnBlockCapabilities* NumberedPortBlock::getCapabilities() const
{
    // The record is the block base's; making it is part of answering.
    return const_cast<NumberedPortBlock*>(this)->AllocCapabilities(CAPABILITY_SET);
}

// Reports a refusal by throwing, and returning means the block may be added. The composite-port
// rules apply only to composite ports with that feature on; the observer rule at the end applies
// to every numbered port.
void NumberedPortBlock::checkCanAddToGraph(bool atRoot, const vnGraph* graph)
{
    if (graph == nullptr) {
        return;
    }
    if (vn::sysarch::compositePortsFeatIsOn() && getIsComposite()) {
        const VNRootBD* diagram = graph->getBlockDiagram();
        // Composite ports need a strict-bus setting above 1, so 0 and 1 are both refused.
        if (diagram != nullptr && diagram->getStrictBusMsg() <= 1) {
            throwWithoutBlock(Vantric::BusElPorts::RequiresStrictBus());
        }
        if (atRoot) {
            throwWithoutBlock(Vantric::BusElPorts::RootNotSupported());
        }
        if (const VNBlock* owner = graph->GraphGetOwner()) {
            // Null when the owner is some other kind of block; the variant rule is then skipped
            // and the two owner checks below still run.
            const auto* subsystem = dynamic_cast<const SubsystemBlock*>(owner);
            if (subsystem != nullptr && subsystem->IsVariantSubsystem()) {
                throwWithoutBlock(Vantric::Engine::InvBlockAdded(graph->getFullPath(false)));
            }
            if (BlockIsChildOfQuillanChart(owner)) {
                throwWithoutBlock(Vantric::BusElPorts::QuillanNotSupported());
            }
            if (VNImplicitIterSSUtil::IsForEachSS(owner)) {
                throwWithoutBlock(Vantric::BusElPorts::ForEachNotSupported());
            }
        }
    }
    if ((graph->getFlagByte() & vnGraph::GRAPH_FLAG_OBSERVER) != 0) {
        throwWithoutBlock(Vantric::Observer::ObserverCannotHaveInOutAndCtrlPorts(graph->getFullPath(false)));
    }
}

int NumberedPortBlock::getBlockInterfaceElementType() const
{
    // A shadow falls to the default: it has no interface element of its own, because its master
    // stands for the port.
    switch (getBlockType()) {
    case INPORT_BLOCK:
        return getIsComposite() ? INTERFACE_ELEMENT_COMPOSITE_INPORT : INTERFACE_ELEMENT_INPORT;
    case OUTPORT_BLOCK:
        return getIsComposite() ? INTERFACE_ELEMENT_COMPOSITE_OUTPORT : INTERFACE_ELEMENT_OUTPORT;
    default:
        return INTERFACE_ELEMENT_NONE;
    }
}

// ---- propagation -------------------------------------------------------------------------------

void NumberedPortBlock::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                     vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                     vn_propagation::PropMgr::BlocksQ* queue,
                                                     vn_propagation::PropMgr& run)
{
    // The block passed in may be a different one from this. When it is a numbered port its own
    // helper handles the call; otherwise this block's helper does.
    auto* target = dynamic_cast<NumberedPortBlock*>(block);
    (target == nullptr ? this : target)->SetCompInputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

void NumberedPortBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                      vn_propagation::PropMgr::BlocksQ* queue,
                                                      vn_propagation::PropMgr& run)
{
    // The same choice of target for the output side.
    auto* target = dynamic_cast<NumberedPortBlock*>(block);
    (target == nullptr ? this : target)->SetCompOutputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

// By default a numbered port does nothing with a type that reaches it; both helpers exist to be
// replaced by blocks that need it.
void NumberedPortBlock::SetCompInputPortTypePropInfoHelper(VNBlock*, int, vnTypeInfo*,
                                                           vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                           vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{}

void NumberedPortBlock::SetCompOutputPortTypePropInfoHelper(VNBlock*, int, vnTypeInfo*,
                                                            vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                            vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{}

// ---- the defaults of the numbered port's own operations -------------------------------------------

void NumberedPortBlock::postSetPortNumber(int) {}

bool NumberedPortBlock::isOnGraphPortMap() const
{
    return true;
}

void NumberedPortBlock::handleShadow_AddBlock(vnGraph*) {}

// Null means there is no line from outside to keep, which is the answer for any port that does not
// override this.
vnSegment* NumberedPortBlock::findParentSegment(vnGraph*)
{
    return nullptr;
}

void NumberedPortBlock::handleShadow_DeleteBlock(vnGraph*, vnSegment*) {}

// By default a numbered port knows of no subsystem ports: the counts are 0, and setting or
// deleting ports does nothing.
int NumberedPortBlock::getNumSubsystemPortsFromGraph(const vnGraph*) const
{
    return 0;
}

int NumberedPortBlock::getNumSubsystemPortsFromBlock(VNBlock*) const
{
    return 0;
}

void NumberedPortBlock::setNumSubsystemPorts(VNBlock*, const vnGraph*, int) const {}

void NumberedPortBlock::deleteSubsystemPorts(VNBlock*, int, int) const {}

void NumberedPortBlock::vnModelConstructorDoFinishBlock() {}

// Null stands for no master. The functions below test for it, so a block without a master falls
// back on its own values or on an empty text.
NumberedPortBlock* NumberedPortBlock::getInportShadowMaster() const
{
    return nullptr;
}

// ---- queries -----------------------------------------------------------------------------------

std::string NumberedPortBlock::getDlgPortNumber() const
{
    // Missing text becomes an empty string, which the port-number parse then refuses.
    const char* text = getGrParamStoredText(PRM_PORT);
    return text == nullptr ? std::string() : std::string(text);
}

const std::u16string& NumberedPortBlock::getPortName() const
{
    // The function answers a reference, so the empty name has to be a static object that outlives
    // the call. The test against this stops the master's call from recursing for ever.
    if (getBlockType() == INPORTSHADOW_BLOCK) {
        static const std::u16string none;
        const NumberedPortBlock* master = getInportShadowMaster();
        // A shadow without a master (not yet linked) answers no name.
        return master == nullptr || master == this ? none : master->getPortName();
    }
    // The interface port's name wins over mPortName, which counts only while there is no valid
    // port.
    if (const PortHandle port = validPortOf(mModeledBlock)) {
        return port->getName();
    }
    return mPortName;
}

const std::u16string& NumberedPortBlock::getElement() const
{
    if (getBlockType() == INPORTSHADOW_BLOCK) {
        static const std::u16string none;
        const NumberedPortBlock* master = getInportShadowMaster();
        return master == nullptr || master == this ? none : master->getElement();
    }
    // The element belongs to the modeled block and not to its port, so a modeled block without a
    // port is enough here, unlike in getPortName.
    if (mModeledBlock.isValid()) {
        return mModeledBlock->getElement();
    }
    return mElement;
}

int NumberedPortBlock::getPortSubIndex() const
{
    // The modeled block is asked first, then the copy information of a block that has no modeled
    // block yet. Without either, or with composite ports off, the index is 0.
    if (!vn::sysarch::compositePortsFeatIsOn()) {
        return 0;
    }
    if (mModeledBlock.isValid()) {
        return mModeledBlock->getIndex();
    }
    if (const auto* info = dynamic_cast<const vn::interfaceModel::PortBlockCopyInfo*>(getCopyInfo().get())) {
        return info->getPortBlockIndex();
    }
    return 0;
}

// With the composite-port feature off the answer is false whatever the stored flag says, and
// setIsComposite leaves the flag as it was.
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

void NumberedPortBlock::setModeledBlock(vn::mdfcore::interfaceModel::PortBlock block)
{
    // The handle taken first: the new block may be the one held now.
    vn::mdfcore::interfaceModel::PortBlock previous = std::move(mModeledBlock);
    mModeledBlock = std::move(block);
    // The old record's back pointer is cleared only if it still names this block: it may have been
    // given to another block meanwhile. Setting the same record again must not clear it either.
    if (previous.isValid() && previous != mModeledBlock && previous->getVNBlock() == this) {
        previous->setVNBlock(nullptr); // the interface's old record no longer stands for this block
    }
    // The old record is let go before the new one is told about this block.
    previous.reset();
    if (mModeledBlock.isValid()) {
        mModeledBlock->setVNBlock(this);
    }
}

bool NumberedPortBlock::isInsertedFor(int reason) const
{
    const InternalBlockTypeEnum type = getBlockType();
    // The reason is compared only for a synthesized Inport or Outport, so a shadow is never
    // reported as inserted.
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

// ---- numbering -----------------------------------------------------------------------------------

void NumberedPortBlock::setPortNumber(int number)
{
    // Checked before anything is written, so a refused renumbering leaves both number and text
    // unchanged.
    if (QuerySimStatusSetting(SIM_STATUS_NO_RENUMBER, true)) {
        CreateDiagnosticAndThrow(Vantric::General::InternalError("SetPortNumberParam"), "");
    }
    mPortNumber = number;
    // With the data model on, the interface port has the last word: after setPortNumber(5) on a
    // block whose port has index 3, mPortNumber is 3 again and the stored text is "3".
    updateParamCaches();
}

// Looks at the block's own port first and, for a shadow without one, at its master's. The argument
// is written only when the answer is true, so the caller's starting value survives a false one.
bool NumberedPortBlock::findAuthoritativeNumber(int& number) const
{
    PortHandle port = validPortOf(mModeledBlock);
    if (!port && getBlockType() == INPORTSHADOW_BLOCK) {
        if (const NumberedPortBlock* master = getInportShadowMaster(); master != nullptr && master != this) {
            port = validPortOf(master->mModeledBlock);
        }
    }
    if (!port) {
        return false;
    }
    number = port->getIndex();
    return true;
}

void NumberedPortBlock::storePortText(int number)
{
    // The text is made only for a context that stores it (a block being built has none yet).
    VnBlockContext* context = getBlockContext();
    if (context == nullptr) {
        return;
    }
    const NumberedPortBlockPrmDescs* list = getPrmDescs();
    if (list == nullptr) {
        return;
    }
    const std::string digits = std::to_string(number);
    // Decimal digits are plain ASCII, so each char can be widened to char16_t without a
    // conversion.
    const std::u16string text(digits.begin(), digits.end());
    context->storeParamText(this, list->getPortPrmDesc(), text);
}

void NumberedPortBlock::updateParamCaches()
{
    if (vn::sysarch::dataModelFeatIsOn()) {
        // Without an interface port to follow (an unlinked shadow, a block the interface has not
        // placed) the cached number stands.
        int number = mPortNumber;
        // The text is stored only when the port's number differs from the cached one, but the hook
        // and the redraw below run in either case.
        if (findAuthoritativeNumber(number) && number != mPortNumber) {
            mPortNumber = number;
            storePortText(number);
        }
        postSetPortNumber(number);
        blk_Invalidate(this);
        return;
    }
    int number = mPortNumber;
    // Without the data model a linked shadow copies its master's cached number, so the master must
    // be updated before its shadows. An unlinked shadow keeps its own.
    if (getBlockType() == INPORTSHADOW_BLOCK) {
        if (const NumberedPortBlock* master = getInportShadowMaster(); master != nullptr && master != this) {
            number = master->mPortNumber;
            mPortNumber = number;
        }
    }
    storePortText(number);
    blk_Invalidate(this);
    postSetPortNumber(number);
}

void NumberedPortBlock::updateParamCachesFromPort(const vn::mdfcore::interfaceModel::PortBlock::Impl* modeled,
                                                  int number)
{
    // The number passed in is used only if it comes from the valid modeled block held now and the
    // data model is on. In every other case updateParamCaches works the number out itself.
    if (modeled == nullptr || mModeledBlock.get() != modeled || !modeled->isValid() ||
        !vn::sysarch::dataModelFeatIsOn()) {
        updateParamCaches();
        return;
    }
    if (number != mPortNumber) {
        mPortNumber = number;
        storePortText(number);
    }
    postSetPortNumber(number);
    blk_Invalidate(this);
}

void NumberedPortBlock::updateBlockInBlockList()
{
    vnGraph* graph = getGraph();
    // Only a block its graph already holds can be refiled, so a block that is still being added or
    // has just been removed is skipped.
    if (graph == nullptr || !graph->containsBlock(this)) {
        return;
    }
    graph->refileBlock(this);
}

void NumberedPortBlock::setPortName(std::u16string name)
{
    // With a valid port the name goes to the interface alone. mPortName keeps its old value, which
    // getPortName does not read while the port is valid.
    if (const PortHandle port = validPortOf(mModeledBlock)) {
        port->setName(name);
        return;
    }
    mPortName = std::move(name);
}

void NumberedPortBlock::setElement(std::u16string element)
{
    // As with the name, only one place is written: the modeled block if there is one, otherwise
    // the field.
    if (mModeledBlock.isValid()) {
        mModeledBlock->setElement(element);
        return;
    }
    mElement = std::move(element);
}

matrix::unique_dxarray_ptr NumberedPortBlock::getInterfaceDataForSave() const
{
    // Null means there is no interface data to write, which is always so with composite ports off.
    if (!vn::sysarch::compositePortsFeatIsOn()) {
        return nullptr;
    }
    return SavedInterfaceData::serializeForSave(this);
}

// ---- icon label and signal-label event -----------------------------------------------------------

vnsvDiagnosticImpl* NumberedPortBlock::GetSignalNameFromPortIcon(vnsvString& output, const SignalNameFcn& fcn) const
{
    vnsvString name;
    bool propagated = false;
    // Without a name function the name stays empty, and the icon falls back on the block name
    // below.
    if (fcn) {
        if (vnsvDiagnosticImpl* diagnostic = fcn(this, name, &propagated)) {
            return diagnostic;
        }
    }
    const std::u16string& text = name.ustring();
    if (isBlank(text)) {
        // The block name is appended to what the output already holds, while a signal label
        // further down replaces it. If the name is not shown, the output stays unchanged.
        if ((getGrFlagWord() & VNRootBlock::GR_FLAG_NAME_SHOWN) != 0) {
            output = vnsvString(output.ustring() + VnGrClasses::GetVNContext().getBlockNameText(this));
        }
        return nullptr;
    }
    std::u16string label;
    // Angle brackets mark a propagated name: "speed" becomes "<speed>". Each side is tested
    // separately, so a bracket already there is not doubled. The text cannot be empty here,
    // because the blank case has returned.
    if (propagated && text.front() != u'<') {
        label += u'<';
    }
    label += text;
    if (propagated && label.back() != u'>') {
        label += u'>';
    }
    output = vnsvString(label);
    return nullptr;
}

void NumberedPortBlock::notifySignalLabelChange(VNRootBD* diagram, NumberedPortBlock* block, const vnsvString& oldName)
{
    if (diagram == nullptr) {
        return;
    }
    vnes::SignalsManager& signals = diagram->getSignalsManager();
    try {
        // The listeners get the old name together with the block, from which they can read the new
        // state, so the element must already be changed when this is called.
        signals.executeListeners<VNGraphicalEvent, SIGNAL_LABEL_EVENT, VNBlock*, const vnsvString&,
                                 SignalLabelPropReason>(block, oldName, SIGNAL_LABEL_PROP_ELEMENT_CHANGE);
    } catch (const vnsv::except::DiagnosticException& exception) {
        // A diagnostic from a listener does reach the caller, as an IException. The handler below
        // does not catch it, since a throw inside one handler is not caught by another of the same
        // try.
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromIException(exception, true));
    } catch (...) {
        // A listener's own failure does not undo the element change.
    }
}

// ---- port-number parse ---------------------------------------------------------------------------

vnsvDiagnosticImpl* validate_and_evaluate_portnum(const VNBlock* block, const std::string& text, int& number)
{
    // Null means success and that number can be used. On failure number may still have been
    // overwritten, and the diagnostic names the block, which must not be null.
    if (parsePortNumber(text, number)) {
        return nullptr;
    }
    return block->CreateDiagnostic(Vantric::blocks::InvPortNumber(block->getFullPath(false), MAX_PORT_NUMBER), "");
}

// The same parse for callers without a block: they get only true or false, and no diagnostic is
// made.
bool ObtainAndValidateStrPortNum(const std::string& text, int& number)
{
    return parsePortNumber(text, number);
}

VN_FILE_STATICS();
