/*
 * Turns one propagation run into a text record and compares it with the answer kept under the
 * run's key. execute and recordRun take the compiled blocks, make a RunRecording, call
 * TypesProp::Execute and then finish. The RunRecording notes log lengths and table sizes first, so
 * finish can write just what was added, followed by the state of ports and blocks. Traced blocks
 * reach the recording in progress through gTrace, and Answers holds the entries, which it reads at
 * first use and writes back at process end. The diagram must be compiled before a RunRecording is
 * made, and a failed run must be finished inside its catch block.
 */
#include "tests/propagation/support/RunRecord.hpp"

#include "tests/propagation/support/PropTestSupport.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/UnitEngInterface.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <variant>

namespace proptest {

namespace {

// The notices of a block context that propagation gives (the other calls are questions whose
// number and order are the run's own business).
const std::set<std::string> kNotices = {"checkAndReportDisallowedUnitSystems", "notifyAutomaticUnitConversion",
                                        "reportUnitMismatch", "reportUndefinedUnit"};

// Points into the RunRecording in progress and is null otherwise. There is one slot, so a
// recording made while another is on takes the trace over, and the earlier one doesn't get it
// back.
std::vector<std::string>* gTrace = nullptr;

std::string nameOf(const VNBlock* block)
{
    return block == nullptr ? "null" : fl::i18n::to_string(block->getName());
}

// Lists the distinct recording contexts in the order of the first block that has each. Blocks
// sharing a context must yield it once, or its notices would be written once per block. Blocks
// with another kind of context, or none, are skipped. The order matters because RunRecording
// matches contexts to their starting lengths by position.
std::vector<vntest::RecordingBlockContext*> contextsOf(const std::vector<VNBlock*>& blocks)
{
    std::vector<vntest::RecordingBlockContext*> out;
    for (VNBlock* block : blocks) {
        auto* context = dynamic_cast<vntest::RecordingBlockContext*>(block->getBlockContext());
        if (context != nullptr && std::find(out.begin(), out.end(), context) == out.end()) {
            out.push_back(context);
        }
    }
    return out;
}

// Null when the installed hook isn't a recording one; the record's hook section then stays empty.
const vntest::RecordingPropCtx* recordingHook()
{
    return dynamic_cast<const vntest::RecordingPropCtx*>(vn_propagation::getPropCtx());
}

// Gives "{A:0:1 B:2:0}" for two references (block name, port, kind) and "{}" for none. A size
// above 1 means something already follows the brace, so a space is due.
std::string portRefs(const std::vector<VnPortRef>& refs)
{
    std::string out = "{";
    for (const VnPortRef& r : refs) {
        if (out.size() > 1) {
            out += ' ';
        }
        out.append(nameOf(r.block)).append(":").append(std::to_string(r.port)).append(":");
        out.append(std::to_string(r.kind));
    }
    out += '}';
    return out;
}

// A notice as its log gives it, with the specifying-source lists of a mismatch written out.
std::string noticeText(const vntest::RecordedCall& call)
{
    if (call.op != "reportUnitMismatch") {
        return call.text();
    }
    // Works on a copy so the log itself stays as recorded. Arguments 4 and 8 are read back as
    // typed lists and replace their logged text, so a mismatch call must carry at least nine
    // arguments.
    std::vector<std::string> args = call.args;
    args[4] = portRefs(call.arg<std::vector<VnPortRef>>(4));
    args[8] = portRefs(call.arg<std::vector<VnPortRef>>(8));
    std::string out = call.op + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        out.append(i > 0 ? ", " : "").append(args[i]);
    }
    out += ')';
    return out;
}

// Integers are written bare and strings in quotes, so the number 5 and the text '5' differ in a
// record. Wide strings are converted to narrow ones first.
std::string argumentText(const resource_core::MsgArgument& a)
{
    if (const auto* i = std::get_if<std::int64_t>(&a)) {
        return std::to_string(*i);
    }
    const auto* narrow = std::get_if<std::string>(&a);
    const std::string text = narrow != nullptr ? *narrow : fl::i18n::to_string(std::get<std::u16string>(a));
    std::string out = "'";
    out.append(text).append("'");
    return out;
}

// Writes one line per item and recurses into its causes, extending the indent each time: an item
// at "  " has its causes at "    cause " and their causes at "    cause   cause ".
void describe(const vnsvDiagnosticImpl& diagnostic, const std::string& indent, std::ostringstream& out)
{
    for (const vnsvDiagnosticItem& item : diagnostic.items) {
        out << indent << item.identifier() << "(";
        if (item.message) {
            const auto& args = item.message->getArguments();
            for (std::size_t i = 0; i < args.size(); ++i) {
                out << (i > 0 ? ", " : "") << argumentText(args[i]);
            }
        }
        out << ")";
        for (const double h : item.handles) {
            out << " @" << nameOf(VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(h));
        }
        out << "\n";
        for (const vnsvDiagnosticImpl& cause : item.causes) {
            describe(cause, indent + "  cause ", out);
        }
    }
}

// Rethrows the exception being handled to find its type, so with failed set it must run inside a
// catch block; a bare throw with no current exception ends the process. Handlers are tried in
// order, and DiagnosticException comes first so that its items are written out, not just a
// message. An exception of no listed type leaves this function.
std::string outcomeOf(bool failed)
{
    if (!failed) {
        return "ok\n";
    }
    std::ostringstream out;
    try {
        throw;
    } catch (const vnsv::except::DiagnosticException& e) {
        out << "diagnostic\n";
        describe(e.diagnostic(), "  ", out);
    } catch (const fl::except::IException& e) {
        out << "exception " << e.what() << "\n";
    } catch (const std::exception& e) {
        out << "std exception " << e.what() << "\n";
    }
    return out.str();
}

std::string portText(const VNCompPortRecord& r)
{
    // Only these four flag bits enter the record, so a change in another bit of flags doesn't
    // alter an answer.
    constexpr std::uint32_t marks = VNCompPortRecord::ATTRIB_CHANGED | VNCompPortRecord::MIXED_DATA_TYPE |
                                    VNCompPortRecord::MIXED_COMPLEXITY | VNCompPortRecord::ALL_ELS_FCN_CALLS;
    std::ostringstream out;
    out << "dt=" << r.dataType << " cx=" << r.getComplexityCode() << " u=" << r.unit << " sd=" << r.symbolicDims
        << " w=" << r.getCompositeWidth() << " marks=" << (r.flags & marks) << " len=" << r.typeInfoLength
        << (r.typeInfo != nullptr ? " list" : "");
    return out.str();
}

// The answers file, and the entries this process recorded (written when it ends).
class Answers {
public:
    // The single instance is built, and the file read, at the first call. It is destroyed at
    // normal process exit, which is when kept records reach the file; a process that aborts writes
    // nothing.
    static Answers& get()
    {
        static Answers answers;
        return answers;
    }

    // Unset, empty and "0" mean off; whatever else the variable holds means on.
    static bool recording()
    {
        const char* v = std::getenv("VN_PROPAGATION_RECORD");
        return v != nullptr && *v != '\0' && std::string(v) != "0";
    }

    const std::string* find(const std::string& key) const
    {
        const auto it = mEntries.find(key);
        return it == mEntries.end() ? nullptr : &it->second;
    }
    void keep(const std::string& key, const std::string& record)
    {
        mEntries[key] = record;
        mChanged = true;
    }

    // Without a kept record the file isn't touched, so ordinary comparing runs leave it as it was.
    ~Answers()
    {
        if (!mChanged) {
            return;
        }
        // Opening truncates the file. Entries read earlier and not replaced are still in the map,
        // so they are written again.
        std::ofstream out(path());
        out << "# Recorded answers of propagation runs: what each run showed (see\n"
               "# tests/propagation/support/RunRecord.hpp). Rewritten for the runs seen by a test run with\n"
               "# VN_PROPAGATION_RECORD=1; review the change.\n";
        // The map orders entries by key as text, so "#10" comes before "#2". A record has to end
        // with a newline, or the next "== " header would be joined to its last line and not be
        // found on reading.
        for (const auto& [key, record] : mEntries) {
            out << "== " << key << "\n" << record;
        }
    }

private:
    static std::string path() { return VN_PROPAGATION_ANSWERS; }

    // A file that can't be opened gives no entries. Lines before the first "== " header, such as
    // the leading remarks, belong to no key and are dropped.
    Answers()
    {
        std::ifstream in(path());
        std::string key;
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("== ")) {
                key = line.substr(3);
                // Creates the entry even when no lines follow, so an empty record is still found
                // as an answer.
                mEntries[key];
            } else if (!key.empty()) {
                mEntries[key] += line + "\n";
            }
        }
    }

    std::map<std::string, std::string> mEntries;
    bool mChanged = false;
};

} // namespace

bool HookTrace::on() noexcept
{
    return gTrace != nullptr;
}

// Does nothing while no recording is on, so traced blocks can also be used outside a recorded run.
void HookTrace::note(const VNBlock* block, const std::string& call)
{
    if (gTrace != nullptr) {
        gTrace->push_back(nameOf(block) + " " + call);
    }
}

// Takes the baselines that finish subtracts. The builder is held by reference and must outlive the
// recording.
RunRecording::RunRecording(vntest::DiagramBuilder& b) : mBuilder(b)
{
    for (vntest::RecordingBlockContext* context : contextsOf(compiledBlocks(b))) {
        mContextCalls.push_back(context->rec.calls().size());
    }
    if (const vntest::RecordingPropCtx* hook = recordingHook()) {
        mHookCalls = hook->rec.calls().size();
    }
    mNumDataTypes = b.diagram().getDataTypeTable().getNumDataTypes();
    mNumRelations = b.diagram().getSymbolicDimsTable().getEqualRelations().size();
    gTrace = &mTrace;
}

// Clears the pointer only if it is still this recording's. That covers a recording dropped without
// finish, whose mTrace would otherwise leave gTrace dangling, and leaves a later recording's trace
// alone.
RunRecording::~RunRecording()
{
    if (gTrace == &mTrace) {
        gTrace = nullptr;
    }
}

// Writes the sections in a fixed order, since answers are compared as whole texts. Tracing stops
// first, so hook calls made from here on don't enter the record.
std::string RunRecording::finish(bool failed)
{
    gTrace = nullptr;
    std::ostringstream out;
    out << "outcome: " << outcomeOf(failed);
    const std::vector<VNBlock*> blocks = compiledBlocks(mBuilder);
    out << "hook:\n";
    if (const vntest::RecordingPropCtx* hook = recordingHook()) {
        const auto& calls = hook->rec.calls();
        // If the log is now shorter than at the start, min puts i at its end and nothing is
        // written: with 5 calls at the start and 3 now, i begins at 3.
        for (std::size_t i = std::min(mHookCalls, calls.size()); i < calls.size(); ++i) {
            out << "  " << calls[i].text() << "\n";
        }
    }
    out << "blocks:\n";
    for (const std::string& line : mTrace) {
        out << "  " << line << "\n";
    }
    out << "notices:\n";
    const auto contexts = contextsOf(blocks);
    for (std::size_t c = 0; c < contexts.size(); ++c) {
        const auto& calls = contexts[c]->rec.calls();
        // Pairs contexts with the starting lengths by position. A context beyond those counted at
        // the start is written from its first call.
        const std::size_t from = c < mContextCalls.size() ? mContextCalls[c] : 0;
        for (std::size_t i = std::min(from, calls.size()); i < calls.size(); ++i) {
            if (kNotices.count(calls[i].op) != 0) {
                out << "  " << noticeText(calls[i]) << "\n";
            }
        }
    }
    out << "ports:\n";
    for (const VNBlock* block : blocks) {
        const std::string name = nameOf(block);
        for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
            out << "  " << name << " o" << i << " " << portText(block->getGrOutputPort(i)->comp()) << "\n";
        }
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            out << "  " << name << " i" << i << " " << portText(block->getGrInputPort(i)->comp()) << "\n";
        }
        // Shows a block that still carries the queue mark after the run has ended.
        if (vn_propagation::PropMgr::BlocksQ::isMarked(block)) {
            out << "  " << name << " queued\n";
        }
        if (auto* unit = dynamic_cast<vn_propagation::UnitEngInterface*>(const_cast<VNBlock*>(block))) {
            out << "  " << name << " unit id " << unit->getUnitId() << "\n";
        }
    }
    const VNTypeSys::DataTypeTable& types = mBuilder.diagram().getDataTypeTable();
    out << "diagram:\n";
    for (int id = 0; id < types.getNumDataTypes(); ++id) {
        const int replacement = types.getDataTypeReplacementId(id);
        // Types at or above the starting count were added by the run. Earlier ones appear only
        // when their replacement id is something other than -10.
        if (id >= mNumDataTypes || replacement != -10) {
            out << "  type " << id << " '" << types.getDataTypeName(id) << "' alias of "
                << types.getDataTypeAliasedThruTo(id) << " replaced by " << replacement << "\n";
        }
    }
    const auto& relations = mBuilder.diagram().getSymbolicDimsTable().getEqualRelations();
    for (std::size_t i = mNumRelations; i < relations.size(); ++i) {
        out << "  relation " << relations[i].first << " = " << relations[i].second << " by "
            << nameOf(relations[i].block) << "\n";
    }
    for (const auto what : {VNRootBD::PORT_DISPLAY_DATA_TYPES, VNRootBD::PORT_DISPLAY_UNITS}) {
        if (const int n = mBuilder.diagram().getPortAttributeDisplayRequests(what)) {
            out << "  display " << what << " requests " << n << " shown "
                << mBuilder.diagram().getPortAttributesShown(what) << "\n";
        }
    }
    return out.str();
}

// Doesn't compile the diagram, and takes the block list before the run. The scratch array has one
// slot per block. Output is captured from before the run, and a "printed:" section is added only
// when there was some; execute adds no such section.
std::string recordRun(vntest::DiagramBuilder& b)
{
    std::vector<VNBlock*> blocks = compiledBlocks(b);
    std::vector<VNBlock*> scratch(blocks.size());
    const vntest::CapturedOutput printed;
    RunRecording recording(b);
    std::string record;
    try {
        vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(),
                                                    b.diagram());
        record = recording.finish(false);
    } catch (...) {
        // Called within the handler because outcomeOf rethrows the current exception to describe
        // it.
        record = recording.finish(true);
    }
    if (!printed.text().empty()) {
        record += "printed:\n";
        for (const std::string& line : printed.lines()) {
            record += "  " + line + "\n";
        }
    }
    return record;
}

// While recording, nothing is compared, so the expectation can't fail. Otherwise a missing answer
// is a non-fatal failure that shows the whole record, and the test goes on.
void expectRecordedAnswer(const std::string& key, const std::string& record)
{
    Answers& answers = Answers::get();
    if (Answers::recording()) {
        answers.keep(key, record);
        return;
    }
    const std::string* answer = answers.find(key);
    if (answer == nullptr) {
        ADD_FAILURE() << "no recorded answer for the run " << key
                      << " (record one with VN_PROPAGATION_RECORD=1 and review it); the run showed:\n"
                      << record;
        return;
    }
    EXPECT_EQ(record, *answer) << "the run " << key << " shows other than its recorded answer";
}

namespace {

int gRunsOfThisTest = 0;

// Numbers the runs of each test from 1, whatever ran before it (and again when a test repeats).
class RunNumbering : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { gRunsOfThisTest = 0; }
};

// The initializer runs before main's tests start, so the counter is already reset for the first
// test. The listener list takes ownership of the appended object.
[[maybe_unused]] const bool gNumbering = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunNumbering);
    return true;
}();

} // namespace

// Each call advances the counter, so call it once per run: the second call in a test ends in "#2".
// Outside a test the name part is "no test".
std::string nextRunKeyOfThisTest()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        info == nullptr ? std::string("no test") : std::string(info->test_suite_name()) + "." + info->name();
    return name + "#" + std::to_string(++gRunsOfThisTest);
}

void execute(vntest::DiagramBuilder& b)
{
    b.compile();
    std::vector<VNBlock*> blocks = compiledBlocks(b);
    std::vector<VNBlock*> scratch(blocks.size());
    RunRecording recording(b);
    try {
        vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(),
                                                    b.diagram());
    } catch (...) {
        expectRecordedAnswer(nextRunKeyOfThisTest(), recording.finish(true));
        // The comparison is done first, then the run's exception goes on to the test, which can
        // still expect it.
        throw;
    }
    expectRecordedAnswer(nextRunKeyOfThisTest(), recording.finish(false));
}

} // namespace proptest
