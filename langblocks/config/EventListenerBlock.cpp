/*
 * Creates the event listener block, decides where it may be placed and turns its dialog parameters
 * into answers about the event it listens for. The parameters are the only state kept here; the
 * event type, the icon and the implicit initialize setting are worked out from them on each call.
 * A reset listener deep in the model takes part of its answer from a subsystem at the top level.
 * The static setters pass changes on to the owning subsystem or the engine and turn engine
 * exceptions into returned diagnostics.
 */
#include "langblocks/config/EventListenerBlock.hpp"

#include "langblocks/config/EventListenerBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <locale>

namespace {

// The kinds' shared type code and this kind's type record.
constexpr InternalBlockTypeEnum kTypeCode = NAMED_BLOCK;
constexpr std::uint32_t kConfiguratorKindFlag = 0x4000;
constexpr int kCapabilitySet = 9;

const VNBlockTypeRecord* typeRecord()
{
    // Looked up once, on the first call, and shared by the blocks made afterwards. The name is
    // needed besides the type code because other kinds use the same code.
    static const VNBlockTypeRecord* record = VNBlockTypeRecord::get(kTypeCode, vnsvString(u"EventListener"));
    return record;
}

// The file path starts with a slash and is appended to the install path. The key is what
// getBlockIconKey returns, and it picks entries by position, so a new order of the rows must be
// matched there.
struct IconEntry {
    const char* key;
    const char16_t* file;
};

// In registration order.
constexpr IconEntry kIcons[] = {
    {"BlockIcon.InitIcon", u"/toolbox/shared/uistudio/resources/indicators/startupIcon.svg"},
    {"BlockIcon.ResetIcon", u"/toolbox/shared/uistudio/resources/indicators/resetSubsysIcon.svg"},
    {"BlockIcon.TermIcon", u"/toolbox/shared/uistudio/resources/indicators/shutdownIcon.svg"},
    {"BlockIcon.ResetWithInitIcon", u"/toolbox/shared/uistudio/resources/indicators/resetWithInitIcon.svg"},
};

// A character of a reset identifier, classified by the global locale; nothing beyond 7 bits is a
// letter or a digit.
bool isIdentifierLetter(char c)
{
    // The cast matters where char is signed: the byte 0xC3 would be -61 there and pass a plain
    // "less than 0x80" test. As unsigned it is 195 and is rejected before the locale is asked.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && std::isalpha(c, std::locale());
}

bool isIdentifierDigit(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && std::isdigit(c, std::locale());
}

bool isValidResetIdentifier(const std::string& id)
{
    // The empty test must come first, since front() needs at least one character. "reset_1"
    // passes; "1reset" and "_reset" are refused for their first character, and "my-reset" fails in
    // the loop below.
    if (id.empty() || isIdentifierDigit(id.front()) || id.front() == '_') {
        return false;
    }
    for (char c : id) {
        if (!isIdentifierLetter(c) && !isIdentifierDigit(c) && c != '_') {
            return false;
        }
    }
    return true;
}

bool isReservedResetIdentifier(const std::string& id)
{
    // Works on a copy, so the caller's spelling is kept for storing. The whole name is compared
    // without regard to case: "Init" and "TERM" are reserved, "init2" is not.
    std::string lowered = id;
    for (char& c : lowered) {
        c = std::tolower(c, std::locale());
    }
    return lowered == "initialize" || lowered == "terminate" || lowered == "init" || lowered == "term";
}

vnGraph* graphOf(const VNBlock* block)
{
    // The context's answer takes precedence over the block's own graph pointer. The result may be
    // null, which the callers test for.
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr ? context->getGraph(block) : block->getGraph();
}

} // namespace

EventListenerBlock::EventListenerBlock(InternalBlockTypeEnum type, VnBlockContext* context)
    : ConfiguratorBlock(type, context)
{
    setTypeRecord(typeRecord());
}

EventListenerBlock::EventListenerBlock(const EventListenerBlock* other) : ConfiguratorBlock(other) {}

EventListenerBlock::~EventListenerBlock() = default;

EventListenerBlock* EventListenerBlock::CreateCoreDefaultEventListenerBlock(VnBlockContext* context)
{
    static const std::u16string defaultName(u"Event Listener");

    // The smart pointer frees the half-built block if a later step throws; release() at the end
    // hands ownership to the caller.
    auto block = std::unique_ptr<EventListenerBlock>(new EventListenerBlock(kTypeCode, context));
    block->setGrName(defaultName);
    block->setGrNumInputPorts(0);
    block->setGrNumOutputPorts(0);
    EventListenerBlockPrmDescs::getInstance();
    EventListenerBlockPrmDescs::setStaticDialogInfo(block.get());
    EventListenerBlockPrmDescs::setDynamicDialogInfo(block.get());
    EventListenerBlockPrmDescs::setDefaultGrPrmValues(block.get());
    block->setBlockTypeFlag(kConfiguratorKindFlag, true);
    const std::u16string root = fl::filesystem::get_install_path();
    // Runs for each default block created, so the same four keys are registered again each time.
    for (const IconEntry& icon : kIcons) {
        VNBlockIcon::registerBlockIconFromResource(icon.key, root + icon.file, {});
    }
    return block.release();
}

// ---- operations of the block base ----------------------------------------------------------------

VNBlock* EventListenerBlock::Clone() const
{
    return new EventListenerBlock(this);
}

const char* EventListenerBlock::getDialogController() const
{
    return "Vantric.UIFSource_EventListener";
}

const VnBlockCapabilities* EventListenerBlock::getCapabilities() const
{
    // The cast is needed because this getter is const while AllocCapabilities is called on a
    // non-const block.
    return const_cast<EventListenerBlock*>(this)->AllocCapabilities(kCapabilitySet);
}

void EventListenerBlock::checkCanAddToGraph(bool topLevel, const vnGraph* graph)
{
    // Taken up front because each refusal below names the graph; a null graph gives an empty path.
    const std::u16string path = graph == nullptr ? std::u16string() : graph->getFullPath(false);
    const auto refuse = [&](const resource_core::BaseMsgID& message) { ThrowException(CreateDiagnostic(message, "")); };
    // Copies on a clipboard are not placed anywhere yet.
    if (graph != nullptr && graph->isScratch()) {
        return;
    }
    // A graph without an owning subsystem is a top level, whatever the caller says.
    const SubsystemBlock* owner = graph == nullptr || graph->GraphGetType() == 0
                                      ? nullptr
                                      : dynamic_cast<const SubsystemBlock*>(graph->GraphGetOwner());
    // The checks below dereference owner without testing it, so they rely on refuse throwing here
    // when it is null.
    if (topLevel || owner == nullptr) {
        refuse(Vantric::blocks::EventListenerBlockCannotBeAddedAtTopLevel(path));
    }
    // Asks the subsystem for its kind instead of searching the graph for a listener.
    if (owner->GetIsAnInitTermOrResetSubsystem()) {
        refuse(Vantric::blocks::EventListenerCannotBeAddedToSSHavingEventListenerBlock(path));
    }
    if (owner->getHasControlPort()) {
        refuse(Vantric::blocks::EventListenerCannotBeAddedToSSHavingControlPorts(path));
    }
    // An atomic subsystem passes when its own setting is on, since the first test then ends the
    // check. With the setting off but the subsystem still found to be atomic, something else makes
    // it so, and the control port message is used for that too.
    if (!owner->getTreatAsAtomicUnitParamValue() && owner->determineIsAtomicUnit()) {
        refuse(Vantric::blocks::EventListenerCannotBeAddedToSSHavingControlPorts(path));
    }
}

std::string EventListenerBlock::getBlockIconKey() const
{
    // Uses the reported type, not the stored one: a stored 9 with implicit initialize arrives as
    // 10 and takes the default branch, as would an unexpected value.
    switch (getEventType()) {
    case EVENT_INITIALIZE:
        return kIcons[0].key;
    case EVENT_RESET:
        return kIcons[1].key;
    case EVENT_TERMINATE:
        return kIcons[2].key;
    default:
        return kIcons[3].key;
    }
}

ConfiguratorBlockIndex EventListenerBlock::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_EVENT_LISTENER;
}

// ---- the parameters ------------------------------------------------------------------------------

vnGraph* EventListenerBlock::holdingGraph() const
{
    return graphOf(this);
}

vnexec::execspec::clock::EventType EventListenerBlock::getEventType() const
{
    const int stored = getGrParamIntValue(PRM_EVENT_TYPE);
    // Only a reset needs the further lookup; 7 and 8 are returned as stored. With a stored 9 the
    // result is 10 or 9, depending on getIncludeImplicitInitialize.
    if (stored == EVENT_RESET) {
        return getIncludeImplicitInitialize() ? EVENT_RESET_WITH_INITIALIZE : EVENT_RESET;
    }
    return stored;
}

void EventListenerBlock::setEventType(vnexec::execspec::clock::EventType type)
{
    setGrEnumParamValue(PRM_EVENT_TYPE, type);
}

bool EventListenerBlock::getIncludeImplicitInitialize() const
{
    // With the feature off, the stored setting is ignored but not cleared.
    if (VNFEAT_SupportResetWithInit->value() <= 0) {
        return false;
    }
    vnGraph* graph = holdingGraph();
    vnGraph* root = graph == nullptr ? nullptr : graph->getRootGraph();
    if (root == nullptr) {
        return false;
    }
    const VNBlock* parent = VNRootBlockPlatformInfo::getParentOfOwnerGraph(this);
    // The parent is the subsystem holding the listener. If it lies directly in the root graph, or
    // there is no parent, the listener's own parameter decides.
    if (parent == nullptr || graphOf(parent) == root) {
        return getGrParamIntValue(PRM_INCLUDE_IMPLICIT_INITIALIZE) != 0;
    }
    // Deeper down, the listener follows the top-level reset subsystem of its reset identifier.
    const char* own = getResetIdentifier();
    // A missing identifier is compared as an empty string, so the comparison below never sees a
    // null pointer.
    const std::string id = own == nullptr ? std::string() : std::string(own);
    for (const VNBlock* b : vngg::graphicalBlocksOf(root, 1, &vngg::onlySubsystemBlock)) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(b);
        if (subsystem == nullptr) {
            continue;
        }
        const bool withInitialize = subsystem->IsCustomResetWithInitializeSubsystem();
        // The first match ends the search. For a nested listener named "r1", a top-level "r1"
        // subsystem of the with-initialize kind gives true and a plain reset one gives false,
        // whatever the listener's own parameter says. Without a match the answer is false.
        if ((withInitialize || subsystem->IsCustomResetSubsystem()) && subsystem->getResetIdentifier() == id) {
            return withInitialize;
        }
    }
    return false;
}

void EventListenerBlock::setIncludeImplicitInitialize(bool include)
{
    setGrBooleanParamValue(PRM_INCLUDE_IMPLICIT_INITIALIZE, include);
}

const char* EventListenerBlock::getResetIdentifier() const
{
    return getGrParamStoredText(PRM_EVENT_NAME);
}

vnsvDiagnosticImpl* EventListenerBlock::setResetIdentifier(const std::u16string& identifier)
{
    // Shares the descriptor's setter, so a name set from code passes the same checks and sends the
    // same notifications as one set through the dialog.
    return resetIdentifierSetter(this, identifier, PRM_EVENT_NAME);
}

bool EventListenerBlock::getIsVariantEventListener() const
{
    return getGrParamIntValue(PRM_VARIANT) != 0;
}

std::string EventListenerBlock::getVariantControl() const
{
    // Unlike getResetIdentifier, this hides the missing text: null becomes an empty string, and
    // the caller gets its own copy.
    const char* text = getGrParamStoredText(PRM_VARIANT_CONTROL);
    return text == nullptr ? std::string() : std::string(text);
}

bool EventListenerBlock::getEventListenerGeneratePreprocessorConditionals() const
{
    return getGrParamIntValue(PRM_GENERATE_PREPROCESSOR_CONDITIONALS) != 0;
}

// ---- the descriptors' setters --------------------------------------------------------------------

vnsvDiagnosticImpl* EventListenerBlock::eventTypeSetter(VNBlock* block, int value, int)
{
    // The subsystem's mode is changed before the parameter is stored, so if setExecutionMode
    // throws an engine exception the listener keeps its old type. A graph of type 0, or an owner
    // that is no subsystem, skips that step.
    try {
        const vnGraph* graph = graphOf(block);
        if (graph != nullptr && graph->GraphGetType() != 0) {
            if (auto* subsystem = dynamic_cast<SubsystemBlock*>(graph->GraphGetOwner())) {
                subsystem->setExecutionMode(value);
            }
        }
        block->setGrEnumParamValue(PRM_EVENT_TYPE, value);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

vnsvDiagnosticImpl* EventListenerBlock::resetIdentifierSetter(VNBlock* block, const std::u16string& value, int)
{
    try {
        const std::string id = ConvertUStringToStdString(value, true);
        // Both name checks throw before anything is stored, and the catch below turns the
        // exception into the returned diagnostic. The old identifier is therefore untouched after
        // a refused name.
        if (!isValidResetIdentifier(id)) {
            block->CreateDiagnosticAndThrow(Vantric::blocks::InvalidResetIdentifierName(id), "");
        }
        if (isReservedResetIdentifier(id)) {
            block->CreateDiagnosticAndThrow(Vantric::blocks::InvalidResetIdentifierNameReserved(id), "");
        }
        // Stored before the two notifications, so code that reads the identifier back while
        // handling them finds the new name.
        block->setGrParamValue(PRM_EVENT_NAME, id.c_str());
        VnGrClasses::GetVNContext().notifyResetIdentifierChanged(VNRootBlockPlatformInfo::getGrBlockDiagram(block),
                                                                 value);
        const vnGraph* graph = graphOf(block);
        VNBlock* owner = graph == nullptr || graph->GraphGetType() == 0 ? nullptr : graph->GraphGetOwner();
        VNGraphicalClasses::getGraphicalClassesContext().updateResetSubsystem(owner);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

vnsvDiagnosticImpl* EventListenerBlock::variantControlSetter(VNBlock* block, const std::u16string& value, int)
{
    try {
        const std::string text = fl::i18n::to_string(value);
        if (VnBlockContext* context = block->getBlockContext()) {
            // The context's diagnostic is returned as it is, and the old text stays. A block
            // without a context has no such check and goes straight to storing.
            if (vnsvDiagnosticImpl* refused = context->checkVariantControl(text, block)) {
                return refused;
            }
        }
        block->setGrParamValue(PRM_VARIANT_CONTROL, text.c_str());
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

VN_FILE_STATICS();
