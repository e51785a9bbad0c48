/*
 * Drives a host's block diagram through compile, propagation, post-propagation, state-owner
 * connection and an optional simulation, and turns what comes out into keyed text answers. Road
 * guards the steps: the first failure becomes an error answer and later guarded steps are skipped,
 * while the closest For Each, state-owner, warning and stream answers are still gathered. The text
 * helpers name blocks by path and not by handle, so that two diagrams built alike can be compared.
 * The scripts put on the block context answer for the engine during the run and are cleared near
 * the end, once the simulation status is 0 again.
 */
#include "tests/langblocks/support/FullCompile.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoBlk.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/streamqueue/StreamQueue.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/support/GotoFromLinking.hpp"
#include "tests/propagation/support/ScopedPropCtx.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace lbtest {

namespace {

using vntest::pathOf;

// Tries the integer, then the narrow string, and takes what is left as UTF-16. std::get throws
// when the variant holds something else, so a new argument type needs its own branch before the
// last line.
std::string argumentText(const resource_core::MsgArgument& argument)
{
    if (const auto* n = std::get_if<std::int64_t>(&argument)) {
        return std::to_string(*n);
    }
    if (const auto* s = std::get_if<std::string>(&argument)) {
        return *s;
    }
    return fl::i18n::to_string(std::get<std::u16string>(argument));
}

// Uses the message's identifier and raw arguments instead of a translated sentence. An identifier
// X with the arguments 3 and "in" reads X(3, in); without arguments the parentheses stay, as in
// X().
std::string messageText(const resource_core::BaseMsgID& message)
{
    std::string text = message.getName() + "(";
    const auto& arguments = message.getArguments();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += (i == 0 ? "" : ", ") + argumentText(arguments[i]);
    }
    return text + ")";
}

// Joins the items with "; ", adds " @path" for each handle and puts each cause in brackets by
// calling itself, so causes of causes nest. One item with message M(2) on block a/b and a cause
// N() reads "M(2) @a/b [N()]". A diagnostic without items gives an empty text.
std::string diagnosticText(const vnsvDiagnosticImpl& diagnostic)
{
    std::string text;
    for (const vnsvDiagnosticItem& item : diagnostic.items) {
        text += text.empty() ? "" : "; ";
        text += item.message == nullptr ? std::string("(no message)") : messageText(*item.message);
        for (const double handle : item.handles) {
            text += " @" + pathOf(VNBlock::Handle2Block(handle));
        }
        for (const vnsvDiagnosticImpl& cause : item.causes) {
            text += " [" + diagnosticText(cause) + "]";
        }
    }
    return text;
}

// The error a step raised, as an answer.
std::string caughtText()
{
    // Rethrows the exception in flight so that one chain of handlers can sort it; this works only
    // while an exception is being handled. The first handler that matches wins, so those with the
    // most detail stand first. An exception that fits none of the four leaves this function, which
    // currentExceptionText relies on.
    try {
        throw;
    } catch (const vnsv::except::DiagnosticException& e) {
        return diagnosticText(e.diagnostic());
    } catch (const fl::except::IMsgIDException& e) {
        return messageText(e.get_message_id());
    } catch (const fl::except::IException& e) {
        return std::string("exception: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("exception: ") + e.what();
    }
}

// Types 0 and below are read as doubles and printed with 17 significant digits, enough to tell any
// two finite doubles apart: 0.5 and 1 read "0.5 1". Other types are dumped byte by byte in memory
// order, so the text depends on the machine's byte order: a two-byte 0x0102 reads "0201" on a
// little-endian one.
std::string valuesText(const void* buffer, int type, int width)
{
    if (buffer == nullptr) {
        return "-";
    }
    std::string text;
    if (type <= 0) {
        const auto* v = static_cast<const double*>(buffer);
        // The longest number needs a space, a sign, 17 digits, a point and a five-character
        // exponent, 25 characters and the terminator, so 32 is enough.
        char number[32];
        for (int i = 0; i < width; ++i) {
            std::snprintf(number, sizeof number, "%s%.17g", i == 0 ? "" : " ", v[i]);
            text += number;
        }
        return text;
    }
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // The width counts elements, not bytes: 3 elements of 4 bytes make 12 bytes and 24 hex digits.
    const std::size_t n = static_cast<std::size_t>(width) * vnuDataTypeElementSize(type);
    char hex[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

// A step inside another that failed and was answered already.
struct Stopped {};

// Which road step runs; an error names it.
class Road {
public:
    explicit Road(vntest::CompiledAnswers& answers) : mAnswers(answers) {}
    // Runs the step unless an earlier one failed; false when it (or an earlier one) failed.
    template <class F>
    bool run(const char* step, const VNBlock* block, F&& f)
    {
        // Steps after a failure are skipped without an answer, so the recorded error is the one
        // that stopped the road and not a consequence of it.
        if (mFailed) {
            return false;
        }
        try {
            f();
            return true;
        } catch (const Stopped&) {
            // The inner run has already recorded the error with its block, so the outer step only
            // passes the failure on. Without this handler Stopped would reach caughtText, which
            // has no handler for it.
            mFailed = true;
            return false;
        } catch (...) {
            // Set before the text is made, so the road counts as failed even if caughtText lets an
            // unknown exception type through. The answer reads "parameters a/b: X(3)" with a block
            // and "propagation: X(3)" without one.
            mFailed = true;
            mAnswers.add("error", std::string(step) + (block == nullptr ? "" : " " + pathOf(block)) + ": " + caughtText());
            return false;
        }
    }
    bool failed() const noexcept { return mFailed; }

private:
    // Borrowed, so the answers must outlive the road; fullCompile declares them first.
    vntest::CompiledAnswers& mAnswers;
    // Goes from false to true once and is not reset, so each compilation needs a Road of its own.
    bool mFailed = false;
};

// Collects the owners in a map keyed by path first, so the answers come out sorted by path
// whatever the order of the diagram's own map.
void addStateOwners(vntest::CompiledAnswers& answers, const VNRootBD& diagram)
{
    std::map<std::string, std::string> owners;
    const auto paths = [](const BlockAccess::StateOwnerAndAccessorInfo::Handles& handles) {
        // The set sorts the accessors and drops repeats: handles of b, a and b again give "a, b".
        std::set<std::string> sorted;
        for (const double h : handles) {
            sorted.insert(pathOf(VNBlock::Handle2Block(h)));
        }
        std::string text;
        for (const std::string& p : sorted) {
            text += (text.empty() ? "" : ", ") + p;
        }
        return text;
    };
    for (const auto& [handle, info] : diagram.getStateOwnerMap()) {
        // Handle 0 is not looked up as a block; its accessors go under "(unowned)". Should two
        // handles have the same path, the one visited later replaces the earlier.
        owners[handle == 0.0 ? std::string("(unowned)") : pathOf(VNBlock::Handle2Block(handle))] =
            "readers " + paths(info.readers()) + "; writers " + paths(info.writers());
    }
    for (const auto& [owner, accessors] : owners) {
        answers.add("state owner " + owner, accessors);
    }
}

// Writes one answer for each queue of the process-wide repository, which fullCompile empties at
// its start. Samples read value@time, each followed by a space; then comes "open", or "terminated"
// and the final result. A queue without samples that is still open reads just "open".
void addStreams(vntest::CompiledAnswers& answers)
{
    sgv::Repository& streams = sgv::Repository::instance();
    for (std::size_t i = 0; i < streams.numQueues(); ++i) {
        const sgv::QueueRecord& q = streams.queue(i);
        std::string path;
        for (const std::u16string& element : q.pathElements) {
            // Appended apart: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
            if (!path.empty()) {
                path += '/';
            }
            path += fl::i18n::to_string(element);
        }
        std::string samples;
        for (const sgv::Sample& s : q.samples) {
            samples += std::to_string(s.value) + "@" + std::to_string(s.time) + " ";
        }
        samples += q.terminated ? "terminated " : "open";
        if (q.terminated) {
            samples += std::to_string(q.finalResult);
        }
        answers.add("stream " + path + " " + fl::i18n::to_string(q.blockName), samples);
    }
}

} // namespace

vntest::CompiledAnswers fullCompile(LangBlocksHost& host, const FullCompileOptions& options)
{
    vntest::DiagramBuilder& b = host.builder();
    VNRootBD& diagram = b.diagram();
    vntest::CompiledAnswers answers;
    // Warnings and streams are read back at the end of this function, so leftovers of an earlier
    // compilation would appear as answers of this one.
    vnsv::clearRecordedWarnings();
    sgv::Repository::instance().clear();
    proptest::ScopedPropCtx propagation;
    Road road(answers);

    // Filled once, before the compile, with each parent ahead of the blocks it contains. The
    // parameter and pre-compile passes depend on that order.
    std::vector<VNBlock*> blocks;
    everyBlock(&b.root(), blocks);
    // The engine ends the last compilation first: model blocks release what it made for them.
    for (VNBlock* block : blocks) {
        if (auto* model = dynamic_cast<ModelRefBlock*>(block)) {
            model->destroyCompiledInformation(false);
        }
    }

    // 1. The compile; once the systems are there the diagram is being compiled (simulation
    // status 3), the blocks evaluate and check their parameters, parents first, then their pre-compile
    // data (a model block makes its compile target there); the Goto and From links follow the block
    // order.
    // While the engine compiles, its simulation-status setting 1 holds: blocks keep the data types
    // their dialogs give (a "single" root Inport compiles as single, not as the default double).
    b.blockContext().rec.answerWith("querySimStatusSetting", [&diagram](const vntest::RecordedCall& call) {
        // The status is read when the question comes, not when the script is installed, so the
        // answer turns true only once the Systems step has set status 3. Other settings get false.
        return call.arg<int>(1) == 1 && diagram.getSimulationStatus() != 0;
    });
    // The engine's evaluation of a port block's dialog: a built-in data type named by its text and
    // dimensions given as one positive count; anything else leaves the destination as it was.
    b.blockContext().rec.answerWith("evalPortBlockDialog", [](const vntest::RecordedCall& call) {
        const VNBlock* block = call.arg<VNBlock*>(0);
        const auto* out = call.arg<const VnPortBlockDialogDestinations*>(1);
        const auto textAt = [block](int position) {
            // A negative position is not looked up; it and a null value both become an empty text.
            const char* text = position < 0 ? nullptr : block->getGrParamValue(position, false);
            return std::string(text == nullptr ? "" : text);
        };
        if (out != nullptr && out->dataType != nullptr) {
            if (const int id = VNTypeSys::DataTypeTable::getBuiltInDataType(textAt(out->dataTypePosition)); id >= 0) {
                *out->dataType = id;
            }
        }
        if (out != nullptr && out->dims != nullptr) {
            const std::string text = textAt(out->dimsPosition);
            // The digit test must come before std::stoi, which throws on "abc" and reads "3x" as
            // 3. "4" gives dimensions of 4, while "0", "-1" and "[2 3]" change nothing.
            if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && std::stoi(text) > 0) {
                *out->dims = VnDims(std::stoi(text));
            }
        }
        // A null diagnostic is returned even when a text was not understood. The cast matters too:
        // a bare nullptr would give the lambda the return type std::nullptr_t.
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    road.run("compile", nullptr, [&] {
        b.compile([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
            if (step == vntest::DiagramBuilder::CompileStep::Systems) {
                builder.diagram().setSimulationStatus(3);
                // Two separate passes, so that every block has checked parameters before the
                // pre-compile data of the first one is made.
                for (VNBlock* block : blocks) {
                    if (!road.run("parameters", block, [&] {
                            block->EvalDlgPrms(0);
                            block->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
                        })) {
                        // Leaves the builder's compile at once. The block's error is already
                        // recorded, and the outer "compile" run recognises Stopped and adds no
                        // second one.
                        throw Stopped();
                    }
                }
                for (VNBlock* block : blocks) {
                    if (!road.run("pre-compile", block, [&] { block->InitOrCheckPreCompileData(); })) {
                        throw Stopped();
                    }
                }
            } else if (step == vntest::DiagramBuilder::CompileStep::BlockOrder) {
                gftest::linkGotoFromBlocks(builder.diagram());
            }
        });
    });

    // 2. Propagation.
    VNCompBD* compiled = diagram.getCompBD();
    // Stays empty when there is no compiled diagram, and the loops over it then do nothing.
    std::vector<VNBlock*> listed;
    if (compiled != nullptr) {
        listed = compiled->getCompilerDataMem().blocks();
    }
    road.run("propagation", nullptr, [&] {
        // Execute receives raw pointers to a copy of the order and to a scratch array of the same
        // length, so whatever it writes there leaves the order in listed intact for the later
        // loops.
        std::vector<VNBlock*> order = listed;
        std::vector<VNBlock*> scratch(order.size());
        vn_propagation::PropMgr::TypesProp::Execute(order.data(), static_cast<int>(order.size()), scratch.data(),
                                                    diagram);
    });

    // 3. Post-propagation tasks.
    for (VNBlock* block : listed) {
        road.run("post-propagation", block, [&] { block->DoPostPropagationTasks(); });
    }

    // The engine connects the state accessors to their owners before it runs; one without an owner
    // stops it.
    for (VNBlock* block : listed) {
        // Blocks that return no accessor are passed over. A refused connection is turned into an
        // exception so that run records it with the block's path, like any other error.
        if (BlockAccess::AccessStateInterface* access = block->getAccessStateInterface(u"")) {
            road.run("state access", block, [&] {
                if (!access->connectToOwnerBlock()) {
                    throw std::runtime_error("the state accessor has no state owner");
                }
            });
        }
    }
    // The engine numbers the compiled model blocks.
    // The numbers are this compilation's answer only when it got that far (a block keeps an earlier
    // one otherwise).
    if (road.run("model blocks", nullptr, [&] { SetCompiledModelBlockIndices(&diagram); })) {
        // A listed block that is not a ModelRefBlock gets -1, as in "top/A#0, top/B#-1". An empty
        // list still produces an answer with an empty text, whereas a failed road produces none.
        std::string models;
        for (const VNBlock* block : compiled->getModelBlockList()) {
            const auto* model = dynamic_cast<const ModelRefBlock*>(block);
            models += (models.empty() ? "" : ", ") + pathOf(block) + "#" +
                      std::to_string(model == nullptr ? -1 : model->getCompiledModelBlockIndex());
        }
        answers.add("model blocks", models);
    }
    // After a failure the builder's answers are still taken if a compiled diagram exists, so an
    // error in propagation comes together with what the compile had produced.
    if (!road.failed() || compiled != nullptr) {
        vntest::CompiledAnswers compiledAnswers = vntest::compiledAnswersOf(b);
        for (const auto& [key, value] : compiledAnswers.entries()) {
            answers.add(key, value);
        }
    }
    // Goes over the list made before the compile, not the compiled one, and runs after a failure
    // too.
    for (VNBlock* block : blocks) {
        const VNBlock* closest = VNImplicitIterSSUtil::GetClosestForEachSS(block);
        answers.add(pathOf(block) + " closest For Each", closest == nullptr ? "-" : pathOf(closest));
    }
    addStateOwners(answers, diagram);

    // 4. The simulation.
    if (!road.failed() && options.steps > 0) {
        std::vector<VNExecBlock*> execs;
        // Declared outside the step because the stepper is needed afterwards, but made inside it
        // so that a layout error becomes an answer. It may be dereferenced only after the failed()
        // check below.
        std::unique_ptr<vntest::SimulationStepper> stepper;
        // Laying the signals out is the engine's last compile check: an input wider than its
        // source, or a state accessor without a run-time access object, stops it there.
        road.run("execution blocks", nullptr, [&] {
            b.createExecutionBlocks();
            for (VNBlock* block : listed) {
                if (VNExecBlock* e = b.executionBlockOf(*block)) {
                    execs.push_back(e);
                }
            }
            stepper = std::make_unique<vntest::SimulationStepper>(b);
        });
        if (!road.failed()) {
            vntest::SimulationStepper& sim = *stepper;
            sim.setFixedStepSize(options.stepSize);
            // The engine grounds an input without a line: it reads zeros of its compiled size.
            std::vector<std::vector<double>> grounds; // a buffer keeps its place when the list grows
            for (const VNBlock* block : listed) {
                vnSimBlock_tag* record = sim.record(*block);
                for (int i = 0; record != nullptr && i < record->numInputs; ++i) {
                    vnSimPortSignal& in = record->inputs[i];
                    // An input that already has an address is connected and must keep it.
                    if (in.address != nullptr) {
                        continue;
                    }
                    // A width below 1 counts as one element and a negative type as type 0, so the
                    // buffer is made for at least one element.
                    const int width = std::max(block->getCompInputPortWidth(i), 1);
                    const int type = std::max(block->getCompInputPortDataType(i), 0);
                    const std::size_t size = vnuDataTypeElementSize(type);
                    // Rounds the byte size up to whole doubles: 3 elements of 4 bytes are 12
                    // bytes, and (12 + 7) / 8 gives 2 doubles. Storage made of doubles is also
                    // aligned for them. The buffers stay alive until the clean-up loop has ended.
                    grounds.emplace_back((static_cast<std::size_t>(width) * size + sizeof(double) - 1) / sizeof(double), 0.0);
                    in.address = grounds.back().data();
                    in.elementSize = size;
                    in.currentDims = nullptr;
                    in.numCurrentDims = 0;
                }
            }
            for (VNExecBlock* e : execs) {
                road.run("run-time resources", e->block, [&] { e->SetupRuntimeResources(); });
            }
            road.run("initialize", nullptr, [&] { sim.initialize(); });
            // A failing step ends the loop, but only after the outputs of that step have been
            // answered.
            for (int k = 0; k < options.steps && !road.failed(); ++k) {
                // The feed is optional, and calling an empty std::function would throw.
                if (options.feed) {
                    options.feed(sim, k);
                }
                // The time is multiplied out and not summed, so rounding errors do not pile up
                // over many steps.
                road.run("step", nullptr, [&] { sim.step(options.stepSize * k); });
                for (const VNBlock* block : listed) {
                    if (sim.record(*block) == nullptr) {
                        continue;
                    }
                    for (int o = 0; o < block->getGrNumOutputPorts(); ++o) {
                        answers.add("step " + std::to_string(k) + " " + pathOf(block) + " out" + std::to_string(o),
                                    valuesText(sim.outputBuffer(*block, o), block->getCompOutputPortDataType(o),
                                               std::max(block->getCompOutputPortWidth(o), 1)));
                    }
                }
            }
            // Does not go through the road, which would skip the clean-up after a failure. Each
            // block has its own try, so one failing clean-up does not keep the others from theirs.
            for (VNExecBlock* e : execs) {
                try {
                    e->CleanupRuntimeResources();
                } catch (...) {
                    answers.add("error", "clean-up " + pathOf(e->block) + ": " + caughtText());
                }
            }
        }
    }

    // Edits come at edit time again.
    diagram.setSimulationStatus(0);
    // Left in place, the scripts would go on answering for later users of this block context, the
    // first one through its reference to the diagram.
    b.blockContext().rec.clearScript("querySimStatusSetting");
    b.blockContext().rec.clearScript("evalPortBlockDialog");
    // Read only now, so that warnings raised during the simulation and the clean-up are included.
    for (const vnsvDiagnosticImpl& warning : vnsv::recordedWarnings()) {
        answers.add("warning", diagnosticText(warning));
    }
    addStreams(answers);
    return answers;
}

// A type that caughtText cannot name, such as a thrown int, escapes from it and is caught by the
// second handler here, so the caller gets a text in that case too.
std::string currentExceptionText()
{
    try {
        return caughtText();
    } catch (...) {
        return "exception of a type the road does not know";
    }
}

// Appends to out without emptying it first, so the caller decides whether lists are joined.
void everyBlock(const vnGraph* graph, std::vector<VNBlock*>& out)
{
    for (VNBlock* b : graph->getBlocks()) {
        out.push_back(b);
        const vnGraph* owned = b->getOwnedGraph();
        // A block may report the very graph being walked as its own; without the second test the
        // recursion would not end.
        if (owned != nullptr && owned != graph) {
            everyBlock(owned, out);
        }
    }
}

} // namespace lbtest
