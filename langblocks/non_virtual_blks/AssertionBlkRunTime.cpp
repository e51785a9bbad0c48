// The Assertion block at simulation time: the per-step element test, the failure callback, the stop
// or warning, and the verdict stream to the simulation-data repository.

#include "langblocks/non_virtual_blks/AssertionBlk.hpp"

#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/LoggingBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/FullBlkPathToTopMdl.hpp"
#include "platform/blockdiagram/streamqueue/StreamQueue.hpp"

#include <boost/random/mersenne_twister.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Prm = AssertionBlkPrmDescs;

// With this access mode all elements of the input share one stored value, so inputFails reads with
// step 0.
constexpr int kSharedElement = 2;
constexpr int kElementPointers = 1;
// The numeric order -1 < 0 < 1 carries meaning: Output merges verdicts with std::max, so a failure
// outranks a pass and a pass outranks untested.
constexpr std::int32_t kUntested = -1;
constexpr std::int32_t kPass = 0;
constexpr std::int32_t kFail = 1;

// The type table's element test: true when the element at p is zero. Types outside the table never
// fail.
bool builtinIsZero(int dataType, const unsigned char* p) noexcept
{
    // Signed and unsigned types of one size share a case because zero has the same bits in both.
    // The wider values are copied out with memcpy, which asks no alignment of p.
    switch (dataType) {
    case 0: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v == 0.0;
    }
    case 1: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v == 0.0F;
    }
    case 2:
    case 3:
    case 8:
        return *p == 0;
    case 4:
    case 5: {
        std::uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return v == 0;
    }
    case 6:
    case 7: {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v == 0;
    }
    default:
        return false;
    }
}

// Whether one of n contiguous elements of T, read every `step` elements, is zero (floating point:
// compares equal to zero, so NaN passes and -0.0 fails). The type is decided once per step, so the
// loop is as plain as the test it makes.
template <class T>
bool anyZero(const unsigned char* base, int n, int step) noexcept
{
    for (int i = 0; i < n; ++i) {
        T v;
        // With step 0 each pass reads the first element again, and with n of 0 nothing is read and
        // the result is false.
        std::memcpy(&v, base + static_cast<std::size_t>(i * step) * sizeof(T), sizeof(T));
        if (v == T(0)) {
            return true;
        }
    }
    return false;
}

bool anyZeroContiguous(int dataType, const unsigned char* base, int n, int step) noexcept
{
    // The grouping of type ids must stay in line with builtinIsZero and builtinSize, or the
    // contiguous path and the element-by-element path would disagree on the same input.
    switch (dataType) {
    case 0:
        return anyZero<double>(base, n, step);
    case 1:
        return anyZero<float>(base, n, step);
    case 2:
    case 3:
    case 8:
        return anyZero<std::uint8_t>(base, n, step);
    case 4:
    case 5:
        return anyZero<std::uint16_t>(base, n, step);
    case 6:
    case 7:
        return anyZero<std::uint32_t>(base, n, step);
    default:
        return false;
    }
}

std::size_t builtinSize(int dataType) noexcept
{
    switch (dataType) {
    case 0:
        return 8;
    case 1:
    case 6:
    case 7:
        return 4;
    case 4:
    case 5:
        return 2;
    // One byte is right for types 2, 3 and 8. For ids outside the table the size has no effect,
    // since builtinIsZero returns false without reading the element.
    default:
        return 1;
    }
}

// The process's identifiers of verdict signals: the first eight bytes of a random UUID.
std::uint64_t newSignalId()
{
    // The generator is static so that it is seeded once and successive calls continue one random
    // sequence.
    static boost::uuids::basic_random_generator<boost::random::mt19937> generator;
    const boost::uuids::uuid id = generator();
    std::uint64_t value = 0;
    std::memcpy(&value, id.data, sizeof value);
    return value;
}

} // namespace

AssertionExecutionBlock::AssertionExecutionBlock(AssertionBlock* owner) : VNExecBlock(owner) {}

AssertionExecutionBlock::~AssertionExecutionBlock()
{
    // The repository keeps the address of aggregatedResult while the queue lives.
    if (verifyQueue != nullptr) {
        sgvTerminateStreaming(&verifyQueue);
    }
}

AssertionBlock* AssertionExecutionBlock::assertion() const noexcept
{
    // The cast relies on the constructor, which accepts only an AssertionBlock as owner.
    return static_cast<AssertionBlock*>(getOwningBlock());
}

bool AssertionExecutionBlock::isAssertionEnabled() const
{
    // The rule is evaluated on each call, so a change of the setting or of the diagram's mode
    // during a run takes effect at the next output step.
    return assertion()->isAssertionInForce();
}

bool AssertionExecutionBlock::inputFails() const
{
    const AssertionBlock* b = assertion();
    const vnSimPortSignal* in = getInputSignal(0);
    // An input without a signal or address counts as passing.
    if (in == nullptr || in->address == nullptr) {
        return false;
    }
    const int n = b->getCompInputPortWidth(0);
    // A shared or single element is read with step 0, which keeps the index at 0; otherwise the
    // step is 1 and the elements are visited in turn.
    const int step = in->accessMode == kSharedElement || n == 1 ? 0 : 1;
    const AssertionBlkData* record = b->getBlkData();
    const fxpBlockProperties* fixpt = record == nullptr ? nullptr : record->fixptProperties;
    const int dataType = b->getCompInputPortDataType(0);
    // Fixed-point properties take precedence over the type id, both for the element size here and
    // for the zero test below.
    const std::size_t size = fixpt != nullptr
                                 ? static_cast<std::size_t>(fxpDataTypeProp_GetSize(fixpt->arrayProp.dataType))
                                 : builtinSize(dataType);
    const bool pointers = in->accessMode == kElementPointers;
    const auto* base = static_cast<const unsigned char*>(in->address);
    // Built-in types in plain memory take the typed loop. Fixed-point input and input given as
    // element pointers need the general loop below.
    if (fixpt == nullptr && !pointers) {
        return anyZeroContiguous(dataType, base, n, step);
    }
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i * step);
        // In pointer mode the address is an array of pointers, one per element. Otherwise the
        // offset is in bytes: element 3 of a 2-byte type lies at byte 6.
        const unsigned char* element =
            pointers ? static_cast<const unsigned char*>(static_cast<void* const*>(in->address)[at]) : base + at * size;
        // A stored zero need not mean a real zero in fixed point; with bias 5 it means 5. The test
        // therefore goes through the type's properties rather than the raw bits.
        const bool zero = fixpt != nullptr ? fxpScValueIsZero(fixpt, element, fixpt->arrayProp.dataType)
                                           : builtinIsZero(dataType, element);
        if (zero) {
            return true;
        }
    }
    return false;
}

void AssertionExecutionBlock::writeVerdict(std::int32_t verdict)
{
    // The queue must exist here; each caller either checks it or registers it first.
    sgvWriteSignal(verifyQueue, &verdict, currentTime);
}

void AssertionExecutionBlock::Output(int)
{
    // While the assertion is not in force the input is not computed and no verdict is written, so
    // the stream has no sample for that step.
    if (!isAssertionEnabled()) {
        return;
    }
    AssertionBlock* b = assertion();
    // The input may be conditionally executed, so it has to be brought up to date before its
    // elements are read.
    ComputeConditionallyExecInput(0);
    const bool failed = inputFails();
    // The verdict is streamed before the callback and the stop, because either of these can end
    // the step with an exception and the failure would then be missing from the stream.
    if (b->isVerifyResultModeSIM()) {
        // SetupRuntimeResources opens no stream when the assertion is not in force at that time.
        // If it comes into force during the run, the stream is opened at the first checked step.
        if (verifyQueue == nullptr) {
            registerVerifySignal();
        }
        const std::int32_t verdict = failed ? kFail : kPass;
        writeVerdict(verdict);
        // The aggregate keeps the worst verdict: from -1, the verdicts 0, 1, 0 give 0, 1, 1.
        aggregatedResult = std::max(aggregatedResult, verdict);
    }
    if (!failed) {
        return;
    }
    AssertionBlkData* record = b->getBlkData();
    // The shadow block, when there is one, stands for the assertion in the callback, the path and
    // the handle. The parameters are still read from b.
    VNBlock* shadow = record != nullptr && record->shadowBlock != nullptr ? record->shadowBlock : b;
    // The failure callback; its failure is the block's.
    const char* callback = b->getGrParamValue(Prm::ASSERTION_FAIL_FCN, false);
    if (callback != nullptr && *callback != '\0') {
        vnsvDiagnosticImpl* diagnostic = VnGrClasses::GetVNContext().evalAssertionCallback(
            shadow, callback, 29, 1, 2, record == nullptr ? std::shared_ptr<void>() : record->assertionObject);
        // A callback that fails is reported in place of the assertion message, which is built only
        // afterwards.
        if (diagnostic != nullptr) {
            b->ThrowException(diagnostic);
        }
    }
    // The time is narrowed to float for the message, which leaves about seven significant digits;
    // the stream gets the unnarrowed time.
    const std::string timeText = vnsv_stoa(static_cast<float>(currentTime), true);
    const Vantric::blocks::AssertionAssert message(shadow->getFullPath(), timeText);
    // Any value other than 1 leads to the warning, which is repeated at each failing step.
    if (b->getGrParamIntValue(Prm::STOP_WHEN_ASSERTION_FAIL) == 1) {
        const double handle = shadow->getHandle();
        shadow->ThrowException(VNBlock::CreateDiagnostic(&handle, 1, message, ""));
    }
    vnsvReportAsWarning(vnsvCreateDiagnostic(message, ""));
}

void AssertionExecutionBlock::SetupRuntimeResources()
{
    AssertionBlock* b = assertion();
    if (verifyQueue != nullptr) {
        // A stream left from an earlier run is ended before the decision is made anew.
        sgvTerminateStreaming(&verifyQueue);
    }
    if (b->isVerifyResultModeSIM() && isAssertionEnabled() && b->getCompInSimulation()) {
        registerVerifySignal();
    } else {
        // A null queue makes Disable and the clean-up skip their work, and lets Output open the
        // stream later if needed.
        verifyQueue = nullptr;
    }
}

void AssertionExecutionBlock::unnamed05()
{
    Start();
}

void AssertionExecutionBlock::Start()
{
    if (assertion()->isVerifyResultModeSIM()) {
        // The value is reset in place because a bound queue refers to this field by address.
        aggregatedResult = kUntested;
    }
}

void AssertionExecutionBlock::Disable()
{
    if (assertion()->isVerifyResultModeSIM() && verifyQueue != nullptr) {
        // This marks the gap in the stream only. The aggregate needs no update, as the maximum
        // with -1 would leave it unchanged.
        writeVerdict(kUntested);
    }
}

void AssertionExecutionBlock::CleanupRuntimeResources()
{
    if (assertion()->isVerifyResultModeSIM() && verifyQueue != nullptr) {
        // The overall result must be attached while the queue is still open, so this comes before
        // the stream is ended. If no step was checked, the stored value is -1.
        sgvAsyncRepoAddIntMetaData(verifyQueue, "AssessmentResult", aggregatedResult);
        sgvTerminateStreaming(&verifyQueue);
    }
}

void AssertionExecutionBlock::registerVerifySignal()
{
    AssertionBlock* b = assertion();
    const VNBlock* h = b->getBlockForHighlightInModel(b);
    // Values and names are paired by position, so both arrays must change together. The numbers
    // match the named constants that the generated code uses.
    static const int kValues[3] = {kUntested, kPass, kFail};
    static const char* const kNames[3] = {"Untested", "Pass", "Fail"};
    const int typeId = sgvAsyncRepoCreateEnumDataType("vnTestResult", "Vantric.IntEnumType", 3, kValues, kNames);

    // The path: the compiled model's path up to the top model, then the block's own path in it.
    const vnGraph* graph = h->getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    vnu::FullBlkPathToTopMdl path = compiled == nullptr ? vnu::FullBlkPathToTopMdl() : compiled->getFullBlkPathToTopMdl();
    // The cast yields null when the service is absent or of another type, and the block's full
    // path is used instead.
    const auto* logging = dynamic_cast<const vng::LoggingBlockContext*>(h->getContextService("LoggingBlockContext"));
    path.addPathElement(logging != nullptr ? logging->getBlockPath(h) : h->getFullPath());
    // The replacement follows the last addPathElement so that it covers the block's own path too.
    path.replaceNewlineWithSpace();

    const std::vector<std::u16string>& elements = path.getPathElements();
    std::vector<const char16_t*> elementTexts;
    std::vector<const char16_t*> subPaths;
    static const char16_t kEmpty[] = u"";
    // The pointers refer to strings owned by path, so path must stay alive and unchanged until the
    // queue has been created.
    for (const std::u16string& element : elements) {
        elementTexts.push_back(element.c_str());
        subPaths.push_back(kEmpty);
    }
    // The name is held in a local because the record stores only a pointer to its text.
    const std::u16string name = h->getName();
    sgvBlockPathRecord record;
    record.elements = elementTexts.data();
    record.subPath = kEmpty;
    record.subPaths = subPaths.data();
    record.numElements = static_cast<int>(elements.size());
    record.flag = 0;
    record.blockName = name.c_str();
    record.id = newSignalId();
    static const int kOneByOne[1] = {1};
    // The signal is one value per step whatever the width of the input, since the verdict covers
    // all elements together.
    const sgvDimsRecord dims{1, kOneByOne};

    verifyQueue = sgvAsyncRepoCreateAsyncioQueue(typeId, &record, 0, 0, 0, &dims, 0, 1, nullptr);
    sgvAsyncRepoSetSignalDomainType(verifyQueue, "vnt_verify");
    sgvAsyncRepoAddIntMetaData(verifyQueue, "IsAssessment", 1);
    sgvAsyncRepoAddIntMetaData(verifyQueue, "AssessmentId", 0);
    sgvSetQueueIsForVerifySignalStreaming(verifyQueue, 1);
    // Thinning could drop samples, and a failure that lasts a single step would then be lost from
    // the stream.
    sgvDisableDataThinning(verifyQueue);
    // The reset precedes the binding so that the queue never refers to a result of an earlier run.
    // The bound field must outlive the queue, which is why the destructor ends an open stream.
    aggregatedResult = kUntested;
    sgvBindQueueWithTestResult(verifyQueue, &aggregatedResult);
}
