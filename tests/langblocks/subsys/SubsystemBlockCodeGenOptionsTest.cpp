// Code-generation options of real subsystem blocks in built diagrams (each with an information
// record, as the engine gives them).

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlockFeatures.hpp"
#include "langblocks/subsys/VnXCGSSFcnClassHash.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterface.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;
using Subsystem = vntest::DiagramBuilder::Subsystem;

// Fixture around one subsystem with one input and one output. Its members are public because the
// condition table further down holds lambdas that work on a CodeGenOptionsTest reference, from
// where protected members could not be reached.
class CodeGenOptionsTest : public lbtest::LangBlocksTest {
public:
    CodeGenOptionsTest() : ss(b.subsystem(u"Sub", 1, 1)) {}

    // Gives those lambdas access to the builder of the base fixture.
    vntest::DiagramBuilder& builder() { return b; }

    SubsystemBlock& S() { return subsystemOf(ss); }
    // The record keeps its own copies of some options, apart from the dialog parameters. Setting
    // one does not set the other, so a test has to write to the place that the tested method
    // reads.
    SubsystemInfoRecord& record() { return *S().getSubsystemInfoRecord(); }
    // "TreatAsAtomicUnit" with its on/off descriptor, as the dialog holds it.
    void setTreatAsAtomic(bool on)
    {
        // Static because the dialog information stores a pointer to the descriptor, which must
        // therefore outlive every block that uses it.
        static VNPrmDesc onOff("TreatAsAtomicUnit", VN_PRM_BOOLEAN);
        S().getDialogInfo()->prmDescs[SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT] = &onOff;
        S().setGrBooleanParamValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, on);
    }
    // Writes the dialog parameter, which the option queries read. The name checks take the system
    // code from record().xcgSystemCode.
    void setCode(int code) { S().setGrEnumParamValue(SubsystemBlock::PRM_XCG_SYSTEM_CODE, code); }
    TriggerPortBlock& makeCallable()
    {
        // The builder takes ownership of the trigger block. The trigger type, the function flag
        // and its registration as the graph's trigger port together make the subsystem callable.
        // There is no helper to undo this, so tests do it after their other cases.
        auto& t = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"Trigger", ss.graph);
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
        t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
        ss.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &t);
        return t;
    }
    // The identifier and arguments of what the call throws ("" when it throws nothing).
    static std::string thrown(const std::function<void()>& call, std::string* firstArgument = nullptr)
    {
        // Only DiagnosticException is caught. An exception of another type leaves the helper and
        // fails the test.
        try {
            call();
        } catch (const vnsv::except::DiagnosticException& e) {
            const vnsvDiagnosticItem& item = e.diagnostic().items.at(0);
            // The argument is written only when something is thrown, so a caller that reuses its
            // string has to clear it between calls.
            if (firstArgument != nullptr) {
                const auto& arg = item.message->getArguments().at(0);
                *firstArgument = std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg) : "(other)";
            }
            return item.identifier();
        }
        return {};
    }

    // Declared before ss, so the engine contexts exist before the subsystem is built and are
    // destroyed after it.
    vntest::ScopedEngineContexts ctx;
    Subsystem ss;
};

} // namespace

// ---- option queries ------------------------------------------------------------------------------

TEST_F(CodeGenOptionsTest, ACallableSubsystemIsAFunctionWhateverItsSystemCode)
{
    setTreatAsAtomic(true);
    // The codes stand for automatic, inline, function and reusable function in this order, and
    // exactly one query is true for each code.
    for (int code = 0; code <= 3; ++code) {
        SCOPED_TRACE(code);
        setCode(code);
        EXPECT_EQ(S().IsCodeAuto(), code == 0);
        EXPECT_EQ(S().IsCodeOptionInline(), code == 1);
        EXPECT_EQ(S().IsSetAsFunction(), code == 2);
        EXPECT_EQ(S().IsSetAsReusableFunction(), code == 3);
    }
    // Once callable, the subsystem reports itself as a function for all four codes, including 2,
    // where the answer happens to be the same as before.
    makeCallable();
    for (int code = 0; code <= 3; ++code) {
        SCOPED_TRACE(code);
        setCode(code);
        EXPECT_FALSE(S().IsCodeAuto());
        EXPECT_FALSE(S().IsCodeOptionInline());
        EXPECT_TRUE(S().IsSetAsFunction());
        EXPECT_FALSE(S().IsSetAsReusableFunction());
    }
}

TEST_F(CodeGenOptionsTest, AnInitializeSubsystemIsNeverAReusableFunction)
{
    // Code 3 would normally mean a reusable function. The event listener makes the subsystem
    // atomic without the dialog parameter, and it also rules out reuse.
    setCode(3);
    EventListenerBlockMgr manager;
    sstest::addEventListener(b, ss.graph, manager).configure(7);
    EXPECT_TRUE(S().determineIsAtomicUnit());
    EXPECT_FALSE(S().IsSetAsReusableFunction());
}

TEST_F(CodeGenOptionsTest, TheOptimizedInterfaceNeedsTheSwitchAtExactlyOne)
{
    // Remembers the switch for the whole test. The direct set() calls below change it, and the
    // scoped value puts the earlier setting back.
    const vnfeature::ScopedValue saved(*VNFEAT_SubsysOptIntf, 1);
    setTreatAsAtomic(true);
    setCode(2);
    S().setGrEnumParamValue(SubsystemBlock::PRM_FUNCTION_INTERFACE_SPEC, 1);
    // Other non-zero values do not count as on, so the switch is compared with 1 and not tested
    // for truth.
    for (int value : {-1, 0, 2, 5}) {
        SCOPED_TRACE(value);
        VNFEAT_SubsysOptIntf->set(value);
        EXPECT_FALSE(S().getOptimizedInterfaceConfig());
    }
    VNFEAT_SubsysOptIntf->set(1);
    // The use counter is cleared right before the query, so the 1 expected below means that a
    // single query uses the switch once.
    VNFEAT_SubsysOptIntf->resetUses();
    EXPECT_TRUE(S().getOptimizedInterfaceConfig());
    EXPECT_EQ(VNFEAT_SubsysOptIntf->uses(), 1);

    // From here each remaining condition is broken alone and then restored: the interface setting,
    // the system code, and last the callable trigger, which stays.
    S().setGrEnumParamValue(SubsystemBlock::PRM_FUNCTION_INTERFACE_SPEC, 0);
    EXPECT_FALSE(S().getOptimizedInterfaceConfig());
    S().setGrEnumParamValue(SubsystemBlock::PRM_FUNCTION_INTERFACE_SPEC, 1);
    setCode(3);
    EXPECT_FALSE(S().getOptimizedInterfaceConfig());
    setCode(2);
    makeCallable();
    EXPECT_FALSE(S().getOptimizedInterfaceConfig());
}

TEST_F(CodeGenOptionsTest, AStateChartIgnoresItsSystemCodeOnlyWhenNothingMakesItAtomic)
{
    EXPECT_FALSE(S().getIgnoreQuillanXCGSystemCodeOpt()); // no state chart
    // A value of 1 marks the subsystem as a state chart. With 0 the system code is not ignored, as
    // the first check shows.
    S().setGrEnumParamValue(SubsystemBlock::PRM_QN_BLOCK_TYPE, 1);
    // Without its descriptor "TreatAsAtomicUnit" has no value as text, which is not "off".
    S().getDialogInfo()->prmDescs[SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT] = nullptr;
    EXPECT_FALSE(S().getIgnoreQuillanXCGSystemCodeOpt());
    // This installs the descriptor as well as the value, so the parameter now reads as off and the
    // answer becomes true.
    setTreatAsAtomic(false);
    EXPECT_TRUE(S().getIgnoreQuillanXCGSystemCodeOpt());
    setTreatAsAtomic(true);
    EXPECT_FALSE(S().getIgnoreQuillanXCGSystemCodeOpt());
    setTreatAsAtomic(false);
    // The parameter is still off, but an enable port makes the subsystem atomic by itself, so its
    // system code counts again.
    b.addControlPort(ss, CONTROLPORT_ENABLE);
    EXPECT_FALSE(S().getIgnoreQuillanXCGSystemCodeOpt());
}

TEST_F(CodeGenOptionsTest, StandaloneNeedsTheBuildFlagAndSeparateDataOrTesting)
{
    setTreatAsAtomic(true);
    setCode(2);
    S().setGrBooleanParamValue(SubsystemBlock::PRM_FUNCTION_WITH_SEPARATE_DATA, true);
    // Atomic, code 2 and separate data are all set, and the answer is still false until the
    // diagram's build option is added.
    EXPECT_FALSE(S().getTreatAsStandalone());
    b.diagram().setBuildOptionWord(VNRootBD::BUILD_OPTION_STANDALONE);
    EXPECT_TRUE(S().getTreatAsStandalone());
    // Separate data is still on, but it counts only together with code 2.
    setCode(3);
    EXPECT_FALSE(S().getTreatAsStandalone());
    // Standalone testing takes the place of code 2 with separate data, so the answer is true even
    // for code 3. The setting is kept as a behaviour flag in the information record.
    S().setStandaloneTesting(true);
    EXPECT_TRUE(S().getTreatAsStandalone());
    EXPECT_TRUE(record().testBehaviourFlag(SubsystemInfoRecord::STANDALONE_TESTING));
    // Testing is switched off and code 2 restored, so that only the missing separate data can
    // explain the false result at the end.
    S().setStandaloneTesting(false);
    setCode(2);
    S().setGrBooleanParamValue(SubsystemBlock::PRM_FUNCTION_WITH_SEPARATE_DATA, false);
    EXPECT_FALSE(S().getTreatAsStandalone());
}

TEST_F(CodeGenOptionsTest, StandaloneTestableNeedsEveryCondition)
{
    VNRootBD& d = b.diagram();
    // Testing mode 1 and the standalone build option form the base case in which the subsystem is
    // testable. Every table entry disturbs it in one way.
    d.setTestingMode(1);
    d.setBuildOptionWord(VNRootBD::BUILD_OPTION_STANDALONE);
    EXPECT_TRUE(S().isStandaloneTestable(&d));
    EXPECT_FALSE(S().isStandaloneTestable(nullptr));

    // set(true) brings in one obstacle and set(false) takes it away again. An entry must restore
    // the base case completely, since the next one builds on it.
    struct Case {
        const char* name;
        std::function<void(CodeGenOptionsTest&, bool)> set;
    };
    const std::vector<Case> cases = {
        {"testing mode", [](auto& t, bool on) { t.builder().diagram().setTestingMode(on ? 2 : 1); }},
        {"model reference", [](auto& t, bool on) { t.builder().diagram().setModelRefTargetKind(on ? 1 : 0); }},
        {"no standalone build",
         [](auto& t, bool on) {
             // The sense is reversed here: the obstacle is the absence of the option, so on clears
             // the word and off puts the option back.
             t.builder().diagram().setBuildOptionWord(on ? 0 : VNRootBD::BUILD_OPTION_STANDALONE);
         }},
        {"library link",
         [](auto& t, bool on) { getBlockLinkInfo(&t.S(), true)->linkData.first = on ? u"lib/S" : u""; }},
        {"viewing device",
         [](auto& t, bool on) { t.S().setGrBooleanParamValue(SubsystemBlock::PRM_SIM_VIEWING_DEVICE, on); }},
        {"synthesized",
         [](auto& t, bool on) {
             // The flags are read first so that only the synthesized bit changes and the others
             // keep their values.
             const std::uint16_t f = t.S().getBlockFlags();
             t.S().setBlockFlags(on ? (f | VNBlock::BLK_FLAG_SYNTHESIZED) : (f & ~VNBlock::BLK_FLAG_SYNTHESIZED));
         }},
        {"ignored state-chart code",
         [](auto& t, bool on) {
             // A state chart that is not atomic has its system code ignored, and that is the
             // obstacle. Treat-as-atomic is off in both directions, so the block type alone
             // decides.
             t.S().setGrEnumParamValue(SubsystemBlock::PRM_QN_BLOCK_TYPE, on ? 1 : 0);
             t.setTreatAsAtomic(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*this, true);
        EXPECT_FALSE(S().isStandaloneTestable(&d));
        c.set(*this, false);
        // Checking the base case after every entry ensures that the next false result is not left
        // over from this one.
        EXPECT_TRUE(S().isStandaloneTestable(&d));
    }
}

// ---- names ------------------------------------------------------------------------------------------

TEST_F(CodeGenOptionsTest, NamesFromTheOptions)
{
    // The two options are numbered differently: a name entered by the user is option 2 for
    // functions but option 3 for files.
    S().setGrEnumParamValue(SubsystemBlock::PRM_XCG_FCN_NAME_OPTS, 2);
    S().setGrParamValue(SubsystemBlock::PRM_XCG_FCN_NAME, "myFcn");
    S().setGrEnumParamValue(SubsystemBlock::PRM_XCG_FILE_NAME_OPTS, 3);
    S().setGrParamValue(SubsystemBlock::PRM_XCG_FILE_NAME, "myFile");
    EXPECT_EQ(S().XCGFcnNameBasedonOpts(), ""); // not an atomic unit
    EXPECT_EQ(S().XCGFileNameBasedonOpts(), "");
    // The names and options were already complete above. Being an atomic unit is what makes them
    // count.
    setTreatAsAtomic(true);
    EXPECT_EQ(S().XCGFcnNameBasedonOpts(), "myFcn");
    EXPECT_EQ(S().XCGFileNameBasedonOpts(), "myFile");
    // With function option 1 and file option 2 the entered names are still stored, but the results
    // are empty.
    S().setGrEnumParamValue(SubsystemBlock::PRM_XCG_FCN_NAME_OPTS, 1);
    S().setGrEnumParamValue(SubsystemBlock::PRM_XCG_FILE_NAME_OPTS, 2);
    EXPECT_EQ(S().XCGFcnNameBasedonOpts(), "");
    EXPECT_EQ(S().XCGFileNameBasedonOpts(), "");

    // For a callable subsystem both results follow the function's name, although the options still
    // have the values that gave empty results just above.
    TriggerPortBlock& t = makeCallable();
    t.setFunctionName("callMe");
    const std::string& fcn = S().GetVantricFunctionName();
    EXPECT_EQ(S().XCGFcnNameBasedonOpts(), fcn);
    EXPECT_EQ(S().XCGFileNameBasedonOpts(), fcn);
    // When the context says that the file name is not taken from the function, the file option
    // decides again, and option 2 yields an empty name.
    b.blockContext().rec.answer<bool>("isFileNameNotFromFunction", true);
    EXPECT_EQ(S().XCGFileNameBasedonOpts(), "");
}

TEST_F(CodeGenOptionsTest, UserFunctionNamesMayHoldOneCMarkerFileNamesMayNot)
{
    setTreatAsAtomic(true);
    // The checks read the system code and the file name option from the record, and the function
    // name option from the dialog parameter. The file option is set in both places here.
    record().xcgSystemCode = 2;
    S().setGrEnumParamValue(SubsystemBlock::PRM_XCG_FCN_NAME_OPTS, 2);
    record().xcgFileNameOpts = 3;
    S().setGrEnumParamValue(SubsystemBlock::PRM_XCG_FILE_NAME_OPTS, 3);

    struct Case {
        const char* name;
        const char* fcnResult;  // identifier thrown by the function-name check, "" for none
        const char* fileResult; // the same for the file-name check
    };
    // One $C is allowed in a function name at the start or at the end, but the rest must still be
    // an identifier: 1$Cab fails for its leading digit. Two markers are refused, and so is the C
    // keyword while. Blanks around a name do no harm. File names accept no marker at all.
    const Case cases[] = {
        {"$Cfoo", "", "Vantric:blocks:InvalidXCGFileName"},
        {"foo$C", "", "Vantric:blocks:InvalidXCGFileName"},
        {" plain_1 ", "", ""},
        {"1$Cab", "Vantric:blocks:InvalidXCGFcnName", "Vantric:blocks:InvalidXCGFileName"},
        {"a$Cb$Cc", "Vantric:blocks:InvalidXCGFcnName", "Vantric:blocks:InvalidXCGFileName"},
        {"while", "Vantric:blocks:InvalidXCGFcnName", "Vantric:blocks:InvalidXCGFileName"},
        {"", "Vantric:blocks:EmptyXCGFcnName", "Vantric:blocks:EmptyXCGFileName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S().setGrParamValue(SubsystemBlock::PRM_XCG_FCN_NAME, c.name);
        S().setGrParamValue(SubsystemBlock::PRM_XCG_FILE_NAME, c.name);
        std::string argument;
        // A check that passes throws nothing, so thrown() returns the empty string that the table
        // uses for no error.
        EXPECT_EQ(thrown([&] { S().CheckSetXCGFcnName(); }, &argument), c.fcnResult);
        if (std::string(c.fcnResult) == "Vantric:blocks:InvalidXCGFcnName") {
            EXPECT_EQ(argument, c.name); // the name as entered
        }
        // Without this, the name reported by the function check could satisfy the comparison for
        // the file check.
        argument.clear();
        EXPECT_EQ(thrown([&] { S().CheckSetXCGFileName(); }, &argument), c.fileResult);
        if (std::string(c.fileResult) == "Vantric:blocks:InvalidXCGFileName") {
            EXPECT_EQ(argument, c.name);
        }
    }
}

TEST_F(CodeGenOptionsTest, AutoAndInlineCodeCheckNoNames)
{
    // An empty name entered by the user is the case that would be refused, so silence for codes 0
    // and 1 shows that the check was skipped.
    S().setGrEnumParamValue(SubsystemBlock::PRM_XCG_FCN_NAME_OPTS, 2);
    S().setGrParamValue(SubsystemBlock::PRM_XCG_FCN_NAME, "");
    record().xcgFileNameOpts = 3;
    for (int code : {0, 1}) {
        SCOPED_TRACE(code);
        record().xcgSystemCode = code;
        EXPECT_EQ(thrown([&] { S().CheckSetXCGFcnName(); }), "");
        EXPECT_EQ(thrown([&] { S().CheckSetXCGFileName(); }), "");
    }
    // The same empty name is refused as soon as the code is 3, which confirms that the system code
    // made the difference.
    record().xcgSystemCode = 3;
    EXPECT_EQ(thrown([&] { S().CheckSetXCGFcnName(); }), "Vantric:blocks:EmptyXCGFcnName");
}

TEST_F(CodeGenOptionsTest, TheSubsystemNameOptionChecksTheBlocksName)
{
    // Option 1 uses the block's own name for both function and file, so no entered name is needed
    // here.
    record().xcgSystemCode = 2;
    S().setGrEnumParamValue(SubsystemBlock::PRM_XCG_FCN_NAME_OPTS, 1);
    record().xcgFileNameOpts = 1;
    EXPECT_EQ(thrown([&] { S().CheckSetXCGFcnName(); }), "");
    // The blank makes the name unusable as a C identifier, whereas the fixture's name Sub passed.
    S().setGrName(u"my block");
    EXPECT_EQ(thrown([&] { S().CheckSetXCGFcnName(); }), "Vantric:blocks:InvalidXCGFcnName");
    EXPECT_EQ(thrown([&] { S().CheckSetXCGFileName(); }), "Vantric:blocks:InvalidXCGFileName");
    // Other options have nothing to check.
    S().setGrEnumParamValue(SubsystemBlock::PRM_XCG_FCN_NAME_OPTS, 0);
    record().xcgFileNameOpts = 2;
    // The block is still called my block, so passing here means that its name was not looked at.
    EXPECT_EQ(thrown([&] { S().CheckSetXCGFcnName(); }), "");
    EXPECT_EQ(thrown([&] { S().CheckSetXCGFileName(); }), "");
}

// ---- setters and record fields ------------------------------------------------------------------------

TEST_F(CodeGenOptionsTest, SettersStoreTheTextAndTheRecordFieldsStayTheirOwn)
{
    using Setter = vnsvDiagnosticImpl* (SubsystemBlock::*)(const char*);
    // Pairs each setter with the index of the parameter it must write, so a setter that stores
    // under a neighbouring index is found.
    const std::pair<Setter, int> setters[] = {
        {&SubsystemBlock::setXCGSystemCode, SubsystemBlock::PRM_XCG_SYSTEM_CODE},
        {&SubsystemBlock::setXCGFcnNameOpts, SubsystemBlock::PRM_XCG_FCN_NAME_OPTS},
        {&SubsystemBlock::setXCGFcnName, SubsystemBlock::PRM_XCG_FCN_NAME},
        {&SubsystemBlock::setXCGFileNameOpts, SubsystemBlock::PRM_XCG_FILE_NAME_OPTS},
        {&SubsystemBlock::setXCGFileName, SubsystemBlock::PRM_XCG_FILE_NAME},
    };
    for (const auto& [setter, index] : setters) {
        SCOPED_TRACE(index);
        // The word text is no sensible value for an option or a system code, and yet it is
        // accepted: the setters store what they get without checking it and return no diagnostic.
        EXPECT_EQ((S().*setter)("text"), nullptr);
        EXPECT_STREQ(S().getGrParamStoredText(index), "text");
    }
    EXPECT_FALSE(S().getPrintChecksumInfo());
    S().setGrBooleanParamValue(SubsystemBlock::PRM_PRINT_CHECKSUM_INFO, true);
    EXPECT_TRUE(S().getPrintChecksumInfo());
    S().setSynthSubsysTreatAsAtomicUnit(1);
    EXPECT_EQ(S().getGrParamIntValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT), 1);

    // Output called in update: only with bit 1 or 2 of the compiled settings.
    S().setOutputCalledInUpdate(true);
    // The request has been stored, but without a compiled block there are no settings to confirm
    // it, so the answer is false.
    EXPECT_FALSE(S().getOutputCalledInUpdate());
    VNCompBD& compiled = b.compile();
    EXPECT_FALSE(S().getOutputCalledInUpdate());
    // 0x2 is bit 1 and 0x4 is bit 2. Either one is enough.
    for (std::uint8_t bits : {0x2, 0x4}) {
        compiled.setSettingsByte(bits);
        EXPECT_TRUE(S().getOutputCalledInUpdate());
    }
    // 0x9 sets bits 0 and 3 and leaves bits 1 and 2 clear, so other bits do not count.
    compiled.setSettingsByte(0x9);
    EXPECT_FALSE(S().getOutputCalledInUpdate());
}

TEST_F(CodeGenOptionsTest, MemorySectionsInheritFromTheModelWhenUnset)
{
    using Getter = std::string (SubsystemBlock::*)() const;
    // The numbers are parameter indexes. Each getter is paired with the one it must read, first
    // unset and then with a value.
    const std::pair<Getter, int> getters[] = {
        {&SubsystemBlock::getXCGMemSecFuncInitTerm, 23}, {&SubsystemBlock::getXCGMemSecFuncExecute, 24},
        {&SubsystemBlock::getXCGMemSecDataConstants, 25}, {&SubsystemBlock::getXCGMemSecDataInternal, 26},
        {&SubsystemBlock::getXCGMemSecDataParameters, 27},
    };
    for (const auto& [getter, index] : getters) {
        SCOPED_TRACE(index);
        // A null text leaves the parameter unset, and this is what makes the getter fall back on
        // inheriting.
        S().setGrParamValue(index, static_cast<const char*>(nullptr));
        EXPECT_EQ((S().*getter)(), "Inherit from model");
        EXPECT_EQ(S().setParaminfoValueMemSec("SecA", static_cast<unsigned>(index)), nullptr);
        EXPECT_EQ((S().*getter)(), "SecA");
    }
    // Empty is different from null. For an empty text the wide getter returns the default, while
    // the narrow one returns the empty text itself.
    EXPECT_EQ(S().setParaminfoValueMemSec(u"", 27U), nullptr);
    EXPECT_EQ(S().getParaminfoUValueMemSec(27), u"Inherit from model");
    EXPECT_EQ(S().getParaminfoValueMemSec(27), ""); // an empty value is a value
    // The default text is 18 characters long, counting its two blanks.
    EXPECT_EQ(S().getParaminfoUValueDefaultMemSec().size(), 18U);
    EXPECT_STREQ(SubsystemBlock::getParaminfoValueDefaultMemSec(), "Inherit from model");
}

TEST_F(CodeGenOptionsTest, CodeGenerationGoesToTheContextAndEventNamesAreReplaced)
{
    S().XCG(nullptr);
    // back() on an empty list would be undefined, so the test stops here if no call was recorded.
    ASSERT_FALSE(ssContext.rec.calls().empty());
    EXPECT_EQ(ssContext.rec.calls().back().op, "xcg");
    EXPECT_EQ(ssContext.rec.calls().back().arg<VNBlock*>(0), &S());

    S().cacheModelWideEventXCGFcnName(u"Reset", u"first");
    // The same event is given a second name, which replaces the first. The result holds one entry
    // per event.
    S().cacheModelWideEventXCGFcnName(u"Reset", u"second");
    S().cacheModelWideEventXCGFcnName(u"Init", u"init");
    EXPECT_EQ(S().getModelWideEventFcnNames(),
              (std::map<std::u16string, std::u16string>{{u"Init", u"init"}, {u"Reset", u"second"}}));
}

// ---- function classes ---------------------------------------------------------------------------------

namespace {

// The object system as the code generator sets it up: application "XCG" with the local classes.
struct ObjectSystem {
    // The classes are declared before the application that keeps pointers to them, so they are
    // destroyed after it.
    QBClass fcnCtl{"FcnCtl"};
    QBClass derived{"MyFcnCtl", &fcnCtl};
    QBClass cppClass{"ModelCPPClass"};
    QBClass unrelated{"Other"};
    QBApplication xcg{"XCG", true};
    ObjectSystem()
    {
        // Only FcnCtl and ModelCPPClass are registered. MyFcnCtl is accepted through its base
        // class, and Other has no link to either.
        xcg.addLocalClass(&fcnCtl);
        xcg.addLocalClass(&cppClass);
    }
};

} // namespace

TEST_F(CodeGenOptionsTest, AFunctionClassIsKeptOnceAndReleasedOnce)
{
    ObjectSystem os;
    const QBInterface first(&os.fcnCtl);
    const QBInterface second(&os.derived);
    // Taken after both local references exist, so each difference from it counts only the
    // references that the diagram holds.
    const long base = QBInterface::liveReferences();

    EXPECT_EQ(S().getXCGFcnClass(), nullptr); // no table yet
    // The table keeps a reference of its own to the object, hence the count of one above the base.
    EXPECT_EQ(S().setXCGFcnClass(&first), 0);
    ASSERT_NE(S().getXCGFcnClass(), nullptr);
    EXPECT_TRUE(S().getXCGFcnClass()->refersToSameObject(first));
    EXPECT_EQ(QBInterface::liveReferences(), base + 1);

    // Replacing frees the reference held before, exactly once.
    S().setXCGFcnClass(&second);
    EXPECT_TRUE(S().getXCGFcnClass()->refersToSameObject(second));
    // One reference was added for the new object and one given up for the old, so the total does
    // not change.
    EXPECT_EQ(QBInterface::liveReferences(), base + 1);

    // Null removes the entry and frees its reference once.
    EXPECT_EQ(S().setXCGFcnClass(nullptr), 0);
    EXPECT_EQ(S().getXCGFcnClass(), nullptr);
    EXPECT_EQ(QBInterface::liveReferences(), base);
    // With no entry left there is nothing to free. A second release would bring the count below
    // the base.
    S().setXCGFcnClass(nullptr);
    EXPECT_EQ(QBInterface::liveReferences(), base);

    // The table belongs to the diagram and stays in its slot after the last entry is gone, so it
    // is found here with size 0.
    const auto* table = b.diagram().findOpaqueSlot<VnXCGSSFcnClassHash>(VNRootBD::SLOT_XCG_FCN_CLASS_TABLE);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->size(), 0U);
    // The set-up of the table is fixed by these checks: memory context, key functions, load limits
    // and size steps. Changing any of them in the table's code needs a matching change here.
    const ut_ghash_params* params = ut_ghash_get_params(table->table());
    EXPECT_EQ(params->context, utGetPlatformMemoryContext());
    EXPECT_EQ(params->hash, &vn_hash_key);
    EXPECT_EQ(params->compare, &vn_compare_keys);
    EXPECT_DOUBLE_EQ(params->lowLoad, 0.2);
    EXPECT_DOUBLE_EQ(params->highLoad, 0.8);
    EXPECT_EQ(std::vector<int>(std::begin(params->sizes), std::end(params->sizes)),
              (std::vector<int>{8, 8, 8, 16, 32}));
}

TEST_F(CodeGenOptionsTest, AnObjectOfTheWrongClassIsIgnored)
{
    ObjectSystem os;
    const QBInterface good(&os.fcnCtl);
    const QBInterface wrong(&os.unrelated);
    S().setXCGFcnClass(&good);
    // An object of the wrong class leaves the entry as it was. It neither replaces nor removes it,
    // which only null does.
    S().setXCGFcnClass(&wrong);
    ASSERT_NE(S().getXCGFcnClass(), nullptr);
    EXPECT_TRUE(S().getXCGFcnClass()->refersToSameObject(good));

    // The class-method table is separate and checks against its own class name.
    const QBInterface cpp(&os.cppClass);
    // The same object that the first table accepted is refused here, because FcnCtl is not the
    // class this table asks for.
    S().setXCGCppFcnClass(&good);
    EXPECT_EQ(S().getXCGCppFcnClass(), nullptr);
    S().setXCGCppFcnClass(&cpp);
    ASSERT_NE(S().getXCGCppFcnClass(), nullptr);
    EXPECT_TRUE(S().getXCGCppFcnClass()->refersToSameObject(cpp));
    // Setting the class for methods leaves the entry in the other table untouched.
    EXPECT_TRUE(S().getXCGFcnClass()->refersToSameObject(good));
}

TEST_F(CodeGenOptionsTest, TheClassCheckNeedsTheApplicationAndItsLocalClass)
{
    // The fixture's usual object system is not used, so that each block below can leave out one
    // part of what the class check needs.
    QBClass fcnCtl{"FcnCtl"};
    const QBInterface object(&fcnCtl);
    const long base = QBInterface::liveReferences();
    {
        // No application "XCG".
        S().setXCGFcnClass(&object);
        EXPECT_EQ(S().getXCGFcnClass(), nullptr);
    }
    {
        // The application exists by name and knows the class, but it was created without its
        // object, so the class check cannot succeed. It lives only for this block, so the next one
        // starts afresh.
        QBApplication withoutObject{"XCG", false};
        withoutObject.addLocalClass(&fcnCtl);
        S().setXCGFcnClass(&object);
        EXPECT_EQ(S().getXCGFcnClass(), nullptr);
    }
    {
        // Here the application has its object but no local class FcnCtl, although the object
        // itself is of that class.
        QBApplication withoutClass{"XCG", true};
        S().setXCGFcnClass(&object);
        EXPECT_EQ(S().getXCGFcnClass(), nullptr);
    }
    // Refused objects leave no reference behind.
    EXPECT_EQ(QBInterface::liveReferences(), base);
}

TEST_F(CodeGenOptionsTest, TheDiagramReleasesTheReferencesItStillHolds)
{
    ObjectSystem os;
    const QBInterface object(&os.fcnCtl);
    // The local reference is included in the base, and it outlives the inner block, so only the
    // other diagram's reference can change the count.
    const long base = QBInterface::liveReferences();
    {
        // A host with a diagram of its own, which is destroyed at the end of this block while the
        // fixture's diagram lives on.
        lbtest::LangBlocksHost other(u"other");
        auto s = other.builder().subsystem(u"X", 0, 0);
        subsystemOf(s).setXCGFcnClass(&object);
        EXPECT_EQ(QBInterface::liveReferences(), base + 1);
    }
    // The entry was never removed with null. Its reference was given up when the diagram that held
    // the table was destroyed.
    EXPECT_EQ(QBInterface::liveReferences(), base);
}
