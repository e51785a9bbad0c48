// Code-generation options of a subsystem: whether it becomes a function of its own, inlined or
// reusable code, the names of that function and its file and their checks, the standalone-build and
// optimized-interface decisions, the function classes and memory sections, and the forwarding of
// code generation to the subsystem context.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/subsys/SubsystemBlockFeatures.hpp"
#include "langblocks/subsys/VnXCGSSFcnClassHash.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterface.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"
#include "platform/dxruntime/baseutil/utString.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

// Stands in for a memory section whose parameter has no text. getParaminfoUValueDefaultMemSec
// holds the same words in a UTF-16 literal of its own, so a change here must be made there too.
constexpr const char* INHERIT_FROM_MODEL = "Inherit from model";

// These numbers are compared directly with the integer value of PRM_XCG_SYSTEM_CODE, so they have
// to stay equal to the parameter's own values. Renumbering one changes how stored settings are
// read.
enum SystemCode : int { CODE_AUTO = 0, CODE_INLINE = 1, CODE_FUNCTION = 2, CODE_REUSABLE_FUNCTION = 3 };
enum FcnNameOpt : int { FCN_NAME_USE_SUBSYSTEM_NAME = 1, FCN_NAME_USER_SPECIFIED = 2 };
// The user-specified choice is 3 for files but 2 for functions, so the two enums cannot share
// constants. A file option of 2 matches neither value: XCGFileNameBasedonOpts then gives an empty
// name and CheckSetXCGFileName checks nothing.
enum FileNameOpt : int { FILE_NAME_USE_SUBSYSTEM_NAME = 1, FILE_NAME_USER_SPECIFIED = 3 };

// Being noreturn, it lets the name checks go on after a failed test without a return of their own.
[[noreturn]] void throwDiagnostic(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(message, ""));
}

// O's class is the class the application "XCG" calls N, or derives from it; O's database must know N.
bool passesClassCheck(const QBInterface& object, const char* className)
{
    if (object.getDatabaseClass(className) == nullptr) {
        return false;
    }
    const QBApplication* application = QBInterface::getApplication("XCG");
    if (application == nullptr || application->getObject() == nullptr) {
        return false;
    }
    const QBClass* wanted = application->getLocalClassSearchOptional(application->getObject(), className, 0);
    if (wanted == nullptr) {
        return false;
    }
    // The comparison is by class pointer, beginning with the object's own class, so an exact match
    // succeeds on the first step and a grandchild of the wanted class on the third.
    for (const QBClass* c = object.getClass(); c != nullptr; c = c->getSuperClass()) {
        if (c == wanted) {
            return true;
        }
    }
    return false;
}

// Null covers three cases alike: the block has no diagram, the diagram has no table in this slot,
// or the table has no entry for the block. The table owns what it holds, so a caller should not
// keep the pointer across a storeClass call for the same block and slot.
const QBInterface* storedClass(const SubsystemBlock* block, VNRootBD::OpaqueSlot slot)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    if (diagram == nullptr) {
        return nullptr;
    }
    const auto* table = diagram->findOpaqueSlot<VnXCGSSFcnClassHash>(slot);
    return table == nullptr ? nullptr : table->query(block);
}

// A null object removes the block's entry and needs no class check. An object that fails the check
// leaves the earlier entry in place, and the caller is not told.
void storeClass(SubsystemBlock* block, const QBInterface* object, const char* className, VNRootBD::OpaqueSlot slot)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    if (diagram == nullptr || (object != nullptr && !passesClassCheck(*object, className))) {
        return;
    }
    auto& table = diagram->getOpaqueSlot<VnXCGSSFcnClassHash>(slot);
    // The table owns its references: replacing or removing the entry deletes the one held before,
    // exactly once.
    if (object != nullptr) {
        table.insert(block, object->getReference());
    } else {
        table.remove(block);
    }
}

} // namespace

// ---- option queries ---------------------------------------------------------------------------------

bool SubsystemBlock::IsCodeAuto() const
{
    // A Vantric function block counts as a function whatever the parameter says. With the
    // parameter at 0, such a block is not "auto" here, and IsSetAsFunction gives true for it if it
    // is an atomic unit.
    return getGrParamIntValue(PRM_XCG_SYSTEM_CODE) == CODE_AUTO && !GetIsVantricFunctionBlock();
}

bool SubsystemBlock::IsCodeOptionInline() const
{
    return getGrParamIntValue(PRM_XCG_SYSTEM_CODE) == CODE_INLINE && !GetIsVantricFunctionBlock();
}

bool SubsystemBlock::IsSetAsFunction() const
{
    return determineIsAtomicUnit() &&
           (getGrParamIntValue(PRM_XCG_SYSTEM_CODE) == CODE_FUNCTION || GetIsVantricFunctionBlock());
}

// A subsystem whose graph contains an event listener block is refused even with the parameter at
// 3. If it is not a Vantric function block, it then gets false from all four queries: auto,
// inline, function and reusable function.
bool SubsystemBlock::IsSetAsReusableFunction() const
{
    return determineIsAtomicUnit() && getGrParamIntValue(PRM_XCG_SYSTEM_CODE) == CODE_REUSABLE_FUNCTION &&
           !GetIsVantricFunctionBlock() && !EventListenerBlockMgr::SubsystemGraphContainsEventListenerBlock(this);
}

// True needs a Quillan block with neither a registered control port input nor an iterator block,
// whose atomic-unit parameter reads exactly "off". isStandaloneTestable uses this answer to turn
// such blocks down.
bool SubsystemBlock::getIgnoreQuillanXCGSystemCodeOpt() const
{
    if (!BlockIsQuillan(this) || hasRegisteredControlPortInput() || getIteratorBlock() != nullptr) {
        return false;
    }
    return paramText(PRM_TREAT_AS_ATOMIC_UNIT) == "off";
}

bool SubsystemBlock::getTreatAsStandalone() const
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // The standalone build option is a gate for everything below: with the bit clear the answer is
    // false even when the block's testing flag is set.
    if (diagram == nullptr || (diagram->getBuildOptionWord() & VNRootBD::BUILD_OPTION_STANDALONE) == 0) {
        return false;
    }
    // The testing flag decides at once, so a block under standalone testing need not be atomic, be
    // set as a function or ask for separate data.
    if (getStandaloneTesting()) {
        return true;
    }
    if (!determineIsAtomicUnit()) {
        return false;
    }
    // A Vantric function block passes here with any system code, unlike in
    // getOptimizedInterfaceConfig, which refuses it. The separate-data parameter below must still
    // be 1.
    if (getGrParamIntValue(PRM_XCG_SYSTEM_CODE) != CODE_FUNCTION && !GetIsVantricFunctionBlock()) {
        return false;
    }
    return getGrParamIntValue(PRM_FUNCTION_WITH_SEPARATE_DATA) == 1;
}

bool SubsystemBlock::getStandaloneTesting() const noexcept
{
    const SubsystemInfoRecord* r = getSubsystemInfoRecord();
    return r != nullptr && r->testBehaviourFlag(SubsystemInfoRecord::STANDALONE_TESTING);
}

// The flag lives in the subsystem's information record. Without a record the value is dropped, and
// getStandaloneTesting goes on giving false.
void SubsystemBlock::setStandaloneTesting(bool on) noexcept
{
    if (SubsystemInfoRecord* r = getSubsystemInfoRecord()) {
        r->setBehaviourFlag(SubsystemInfoRecord::STANDALONE_TESTING, on);
    }
}

bool SubsystemBlock::isStandaloneTestable(const VNRootBD* diagram) const
{
    // The diagram comes from the caller and is not looked up from the block. It must be in testing
    // mode 1, have model reference target kind 0 and carry the standalone build option; these
    // tests come before any question about the block.
    if (diagram == nullptr || diagram->getTestingMode() != 1 || diagram->getModelRefTargetKind() != 0 ||
        (diagram->getBuildOptionWord() & VNRootBD::BUILD_OPTION_STANDALONE) == 0) {
        return false;
    }
    const LinkData* link = getGrLinkData(this);
    // Missing link data and link data with an empty first field both pass; only a non-empty first
    // field rules the block out.
    if (link != nullptr && !link->first.empty()) {
        return false;
    }
    return getGrParamIntValue(PRM_SIM_VIEWING_DEVICE) != 1 && !testBlockFlag(BLK_FLAG_SYNTHESIZED) &&
           !getIgnoreQuillanXCGSystemCodeOpt();
}

bool SubsystemBlock::getOptimizedInterfaceConfig() const
{
    if (VNFEAT_SubsysOptIntf->value() != 1 || !determineIsAtomicUnit()) {
        return false;
    }
    // Only the plain function setting, value 2, qualifies. A Vantric function block is refused
    // even with that value, and so is a reusable function, value 3.
    if (getGrParamIntValue(PRM_XCG_SYSTEM_CODE) != CODE_FUNCTION || GetIsVantricFunctionBlock()) {
        return false;
    }
    return getGrParamIntValue(PRM_FUNCTION_INTERFACE_SPEC) == 1;
}

// ---- names ---------------------------------------------------------------------------------------------

std::string SubsystemBlock::XCGFcnNameBasedonOpts() const
{
    // An empty string is the answer both for a block that is not an atomic unit and for one whose
    // name option is not user-specified, so callers cannot tell the two apart from the result.
    if (!determineIsAtomicUnit()) {
        return {};
    }
    // Tested before the name option is read: a Vantric function block takes its own function name
    // and ignores the name parameters.
    if (GetIsVantricFunctionBlock()) {
        return GetVantricFunctionName();
    }
    return getGrParamIntValue(PRM_XCG_FCN_NAME_OPTS) == FCN_NAME_USER_SPECIFIED ? paramText(PRM_XCG_FCN_NAME)
                                                                                : std::string();
}

std::string SubsystemBlock::XCGFileNameBasedonOpts() const
{
    if (!determineIsAtomicUnit()) {
        return {};
    }
    if (GetIsVantricFunctionBlock()) {
        // The file is named after the function unless the block context says otherwise. Without a
        // context the function name is used.
        VnBlockContext* context = getBlockContext();
        return context != nullptr && context->isFileNameNotFromFunction(this) ? std::string()
                                                                               : GetVantricFunctionName();
    }
    return getGrParamIntValue(PRM_XCG_FILE_NAME_OPTS) == FILE_NAME_USER_SPECIFIED ? paramText(PRM_XCG_FILE_NAME)
                                                                                  : std::string();
}

// Despite its name it sets nothing: it picks the name the options lead to and throws a diagnostic
// if that name is empty or not usable as a C identifier.
void SubsystemBlock::CheckSetXCGFcnName() const
{
    const int code = getUserXCGSystemCodeOpt();
    if (code == CODE_AUTO || code == CODE_INLINE) {
        return; // only functions have names to check
    }
    std::string name;
    switch (getGrParamIntValue(PRM_XCG_FCN_NAME_OPTS)) {
    case FCN_NAME_USER_SPECIFIED:
        name = XCGFcnNameBasedonOpts();
        break;
    case FCN_NAME_USE_SUBSYSTEM_NAME:
        name = fl::i18n::to_string(getName());
        break;
    default:
        return;
    }
    if (utIsEmptyString(name.c_str())) {
        throwDiagnostic(Vantric::blocks::EmptyXCGFcnName(getFullPath(false)));
    }
    // The trimmed name is tested, so blanks around it do no harm, while the diagnostic further
    // down shows the name as it was entered.
    if (vnIsValidANSICIdentifier(vnuTrimStr(name).c_str(), true)) {
        return;
    }
    // One "$C" may stand in the name: the name is accepted when it is an identifier without it.
    std::string withoutMarker = name;
    // Only the first marker is erased and the joined rest is tested. "step$Cfast" becomes
    // "stepfast" and passes; "$C1run" becomes "1run" and fails, as an identifier cannot start with
    // a digit; "a$Cb$C" keeps its second marker and fails.
    if (const std::size_t at = withoutMarker.find("$C"); at != std::string::npos) {
        withoutMarker.erase(at, 2);
    }
    if (!vnIsValidANSICIdentifier(vnuTrimStr(withoutMarker).c_str(), true)) {
        throwDiagnostic(Vantric::blocks::InvalidXCGFcnName(name, getFullPath(false)));
    }
}

// Follows the same path as CheckSetXCGFcnName but makes no allowance for "$C", so "step$C" may
// pass as a function name and is refused as a file name.
void SubsystemBlock::CheckSetXCGFileName() const
{
    const int code = getUserXCGSystemCodeOpt();
    if (code == CODE_AUTO || code == CODE_INLINE) {
        return;
    }
    std::string name;
    switch (getXCGFileNameOpts()) {
    case FILE_NAME_USER_SPECIFIED:
        name = XCGFileNameBasedonOpts();
        break;
    case FILE_NAME_USE_SUBSYSTEM_NAME:
        name = fl::i18n::to_string(getName());
        break;
    default:
        return;
    }
    if (utIsEmptyString(name.c_str())) {
        throwDiagnostic(Vantric::blocks::EmptyXCGFileName(getFullPath(false)));
    }
    if (!vnIsValidANSICIdentifier(vnuTrimStr(name).c_str(), true)) {
        throwDiagnostic(Vantric::blocks::InvalidXCGFileName(name, getFullPath(false)));
    }
}

// ---- parameter setters ----------------------------------------------------------------------------------

vnsvDiagnosticImpl* SubsystemBlock::setXCGSystemCode(const char* text)
{
    // This setter and the four that follow store the text without judging it, and their null
    // result carries no verdict. Names are judged when CheckSetXCGFcnName and CheckSetXCGFileName
    // run.
    setGrParamValue(PRM_XCG_SYSTEM_CODE, text);
    return nullptr;
}

vnsvDiagnosticImpl* SubsystemBlock::setXCGFcnNameOpts(const char* text)
{
    setGrParamValue(PRM_XCG_FCN_NAME_OPTS, text);
    return nullptr;
}

vnsvDiagnosticImpl* SubsystemBlock::setXCGFcnName(const char* text)
{
    setGrParamValue(PRM_XCG_FCN_NAME, text);
    return nullptr;
}

vnsvDiagnosticImpl* SubsystemBlock::setXCGFileNameOpts(const char* text)
{
    setGrParamValue(PRM_XCG_FILE_NAME_OPTS, text);
    return nullptr;
}

vnsvDiagnosticImpl* SubsystemBlock::setXCGFileName(const char* text)
{
    setGrParamValue(PRM_XCG_FILE_NAME, text);
    return nullptr;
}

bool SubsystemBlock::getPrintChecksumInfo() const
{
    return getGrParamIntValue(PRM_PRINT_CHECKSUM_INFO) == 1;
}

// Any nonzero number switches the parameter on, so 2 or -1 works like 1.
void SubsystemBlock::setSynthSubsysTreatAsAtomicUnit(int on)
{
    setGrBooleanParamValue(PRM_TREAT_AS_ATOMIC_UNIT, on != 0);
}

bool SubsystemBlock::getOutputCalledInUpdate() const noexcept
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    // Either of the two bits is enough: a settings byte of 0x4 passes, 0x1 does not. Without
    // compiled data the answer is false, whatever the record holds.
    if (compiled == nullptr || (compiled->getSettingsByte() & 0x6U) == 0) {
        return false;
    }
    const SubsystemInfoRecord* r = getSubsystemInfoRecord();
    return r != nullptr && r->outputCalledInUpdate != 0;
}

// ---- function classes -----------------------------------------------------------------------------------

const QBInterface* SubsystemBlock::getXCGFcnClass() const
{
    return storedClass(this, VNRootBD::SLOT_XCG_FCN_CLASS_TABLE);
}

// Kept in a table apart from the one getXCGFcnClass reads, so a block can hold an entry in both at
// once.
const QBInterface* SubsystemBlock::getXCGCppFcnClass() const
{
    return storedClass(this, VNRootBD::SLOT_XCG_CPP_FCN_CLASS_TABLE);
}

// The result is 0 even when storeClass turns the object down. To learn whether it was taken, read
// it back with getXCGFcnClass.
int SubsystemBlock::setXCGFcnClass(const QBInterface* object)
{
    storeClass(this, object, "FcnCtl", VNRootBD::SLOT_XCG_FCN_CLASS_TABLE);
    return 0;
}

int SubsystemBlock::setXCGCppFcnClass(const QBInterface* object)
{
    storeClass(this, object, "ModelCPPClass", VNRootBD::SLOT_XCG_CPP_FCN_CLASS_TABLE);
    return 0;
}

// ---- memory sections ------------------------------------------------------------------------------------

std::string SubsystemBlock::getParaminfoValueMemSec(unsigned index) const
{
    const int i = static_cast<int>(index);
    // A parameter without a descriptor is read from its stored text instead. Only null becomes the
    // default here; an empty text is returned as an empty string.
    const char* text = getGrPrmDesc(i) != nullptr ? getGrParamValue(i, false) : getGrParamStoredText(i);
    return text == nullptr ? std::string(INHERIT_FROM_MODEL) : std::string(text);
}

std::u16string SubsystemBlock::getParaminfoUValueMemSec(unsigned index) const
{
    std::u16string text = getGrParamUValue(static_cast<int>(index), false);
    // Unlike the narrow-string version, this one replaces an empty text by the default.
    return text.empty() ? getParaminfoUValueDefaultMemSec() : text;
}

const char* SubsystemBlock::getParaminfoValueDefaultMemSec() noexcept
{
    return INHERIT_FROM_MODEL;
}

const std::u16string& SubsystemBlock::getParaminfoUValueDefaultMemSec() noexcept
{
    // Built once, on the first call, so the returned reference stays valid for later calls.
    static const std::u16string text(u"Inherit from model");
    return text;
}

std::string SubsystemBlock::getXCGMemSecFuncInitTerm() const
{
    // The five getters from here on differ only in the parameter index; the fallback to the
    // inherited section is in getParaminfoValueMemSec.
    return getParaminfoValueMemSec(PRM_HOST_MEMSEC_FUNC_INIT_TERM);
}

std::string SubsystemBlock::getXCGMemSecFuncExecute() const
{
    return getParaminfoValueMemSec(PRM_HOST_MEMSEC_FUNC_EXECUTE);
}

std::string SubsystemBlock::getXCGMemSecDataConstants() const
{
    return getParaminfoValueMemSec(PRM_HOST_MEMSEC_DATA_CONSTANTS);
}

std::string SubsystemBlock::getXCGMemSecDataInternal() const
{
    return getParaminfoValueMemSec(PRM_HOST_MEMSEC_DATA_INTERNAL);
}

std::string SubsystemBlock::getXCGMemSecDataParameters() const
{
    return getParaminfoValueMemSec(PRM_HOST_MEMSEC_DATA_PARAMETERS);
}

vnsvDiagnosticImpl* SubsystemBlock::setParaminfoValueMemSec(const char* text, unsigned index)
{
    setGrParamValue(static_cast<int>(index), text);
    return nullptr;
}

vnsvDiagnosticImpl* SubsystemBlock::setParaminfoValueMemSec(const std::u16string& text, unsigned index)
{
    setGrParamValue(static_cast<int>(index), text);
    return nullptr;
}

// ---- code generation ------------------------------------------------------------------------------------

void SubsystemBlock::XCG(BdWriteInfo* info)
{
    // A block without a subsystem context writes nothing, and no error is raised.
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->xcg(this, info);
    }
}

void SubsystemBlock::cacheModelWideEventXCGFcnName(const std::u16string& eventName, const std::u16string& functionName)
{
    // A second call with the same event name replaces the function name kept before.
    mModelWideEventFcnNames[eventName] = functionName;
}

VN_FILE_STATICS();
