#include "langblocks/sfcn/SFunctionBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/sfcn/SFcnEnvironmentSetupAndRestore.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/SFunctions.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/foundation/SegvCleanup.hpp"
#include "platform/dxruntime/interp/NatxWorkspace.hpp"

#include <cctype>
#include <string>

VN_DEFINE_TESTING_HOOK(BuildAllSFunctions, "Build All S-Functions for the model", "sfcn/SFunctionBlock",
                       "Build S-Functions", 0, nullptr);
VN_DEFINE_FEATURE(AllowSilentSFcnBuild, "Build missing S-function native code silently before compilation",
                  "sfcn/SFunctionBlock", "Build S-Functions", 0, 0, nullptr);

namespace {

constexpr const char* kFrameDataMethod = "mdlSetInputPortFrameData";
constexpr int kFcnCallDataType = 9;
constexpr int kPrmFunctionName = 0;
constexpr int kPrmBuildSources = 12;
constexpr int kPrmSecondText = 13;
// The numeric product's longest name.
constexpr std::size_t kMaxNameLength = 63;

std::u16string pathOf(const VNBlock* block)
{
    return block->getFullPath(false);
}

// A name of the numeric product: a letter, then letters, digits and '_'.
bool isValidDravexName(const std::string& text)
{
    if (text.empty() || text.size() > kMaxNameLength || std::isalpha(static_cast<unsigned char>(text[0])) == 0) {
        return false;
    }
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') {
            return false;
        }
    }
    return true;
}

// The frame settings of the S-function cover every port (an unset one is inherited).
void sizeFrameSettings(const VNBlock* block, SimStruct_tag& s)
{
    s.inputFrameData.resize(static_cast<std::size_t>(block->getGrNumInputPorts()), -1);
    s.outputFrameData.resize(static_cast<std::size_t>(block->getGrNumOutputPorts()), -1);
}

// Clears the S-function being called and its current port and setting however the call ends.
class CurrentCallGuard {
public:
    CurrentCallGuard(vnSFcnInfo* info, SimStruct_tag& s, int port, int request) : mS(s)
    {
        SFcnSetCurrentlyCalled(info);
        info->methodSelector = 128.0;
        s.currentPort = port;
        s.requestedFrameData = request;
    }
    ~CurrentCallGuard()
    {
        SFcnSetCurrentlyCalled(nullptr);
        mS.currentPort = -1;
        mS.requestedFrameData = -1;
    }
    CurrentCallGuard(const CurrentCallGuard&) = delete;
    CurrentCallGuard& operator=(const CurrentCallGuard&) = delete;

private:
    SimStruct_tag& mS;
};

// The S-function's error report as a diagnostic (null: none); the report is cleared.
vnsvDiagnosticImpl* takeErrorReport(const VNBlock* block, const vnSFcnInfo& info, SimStruct_tag& s)
{
    SimStruct_tag& root = s.rootRecord();
    vnsvDiagnosticImpl* diagnostic = nullptr;
    if (root.diagnosticStored) {
        diagnostic = root.storedDiagnostic;
    } else if (root.errorStatus.has_value()) {
        diagnostic = vnsvRestoreDiagnosticFromXMLFragment(*root.errorStatus);
        if (diagnostic == nullptr) {
            diagnostic = block->CreateDiagnostic(
                Vantric::SFunctions::SFcnErrorStatus(info.name, pathOf(block), *root.errorStatus), "");
        }
    }
    root.diagnosticStored = false;
    root.storedDiagnostic = nullptr;
    root.errorStatus.reset();
    return diagnostic;
}

// Sets a compiled sampling mode; an engine exception becomes the diagnostic.
vnsvDiagnosticImpl* setCompMode(VNBlock* block, bool input, int port, int mode)
{
    const VnPropagatedInfo<int> info{block, mode};
    try {
        if (input) {
            block->setCompInputPortSamplingMode(port, &info);
        } else {
            block->setCompOutputPortSamplingMode(port, &info);
        }
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

// Steps a to h of the method's protocol; the environment is set up by the caller.
vnsvDiagnosticImpl* callFrameDataMethod(VNBlock* block, vnSFcnInfo& info, SimStruct_tag& s, int port, int request)
{
    if (s.languageMark || !s.compiledMethodsMark) {
        vnsvDiagnosticImpl* failure = nullptr;
        {
            const CurrentCallGuard current(&info, s, port, request);
            failure = vnDoDravexFcnCall(&info);
        }
        if (failure != nullptr) {
            vnsvDiagnosticImpl* result = block->CreateDiagnostic(
                Vantric::SFunctions::CNatxSFcnExecutionErr(pathOf(block), info.name, kFrameDataMethod,
                                                           vnsv_dtoa(0.0, false)),
                "");
            const std::size_t items = vnsvGetNumItemsInDiagnostic(result);
            if (items > 0 && vnsvGetNumItemsInDiagnostic(failure) > 0) {
                vnsvAddCauseToDiagnosticItem(result, items - 1, failure);
            } else {
                vnsvDiscardDiagnostic(failure);
            }
            return result;
        }
    } else {
        Korbelt::System::Unix::SegvCleanup guard;
        SimStruct_tag::FrameDataMethod method = s.methods.setInputPortFrameData;
        SimStruct_tag* instance = &s;
        guard.call([method, instance, port, request]() { method(instance, port, request); });
    }

    if (vnsvDiagnosticImpl* reported = takeErrorReport(block, info, s)) {
        return reported;
    }
    sizeFrameSettings(block, s);
    if (s.inputFrameData[static_cast<std::size_t>(port)] != request) {
        return block->CreateDiagnostic(
            Vantric::Engine::SFcnDidnotSetPortFrameData("input", port + 1, pathOf(block), kFrameDataMethod), "");
    }
    if (vnsvDiagnosticImpl* failed = setCompMode(block, true, port, request)) {
        return failed;
    }

    bool allInputsDecided = true;
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        const int decided = s.inputFrameData[static_cast<std::size_t>(i)];
        const int compiled = block->getCompInputPortSamplingMode(i);
        if (compiled != decided) {
            if (compiled != -1) {
                return block->CreateDiagnostic(
                    Vantric::Engine::CannotChangePortFrameData(kFrameDataMethod, "input", i + 1, pathOf(block)), "");
            }
            if (vnsvDiagnosticImpl* failed = setCompMode(block, true, i, decided)) {
                return failed;
            }
        }
        allInputsDecided = allInputsDecided && decided != -1;
    }
    int lastUndecidedOutput = -1;
    for (int j = 0; j < block->getGrNumOutputPorts(); ++j) {
        const int decided = s.outputFrameData[static_cast<std::size_t>(j)];
        const int compiled = block->getCompOutputPortSamplingMode(j);
        if (compiled != decided) {
            if (compiled != -1) {
                return block->CreateDiagnostic(
                    Vantric::Engine::CannotChangePortFrameData(kFrameDataMethod, "output", j + 1, pathOf(block)), "");
            }
            if (vnsvDiagnosticImpl* failed = setCompMode(block, false, j, decided)) {
                return failed;
            }
        }
        if (decided == -1) {
            lastUndecidedOutput = j;
        }
    }
    if (allInputsDecided && lastUndecidedOutput != -1) {
        return block->CreateDiagnostic(
            Vantric::Engine::CannotHaveUnsetOutputFrameData(pathOf(block), lastUndecidedOutput + 1), "");
    }
    return nullptr;
}

// Restores the previous current graph and the graph's current block after an evaluation.
class EvaluationScope {
public:
    explicit EvaluationScope(VNBlock* block)
        : mPreviousGraph(vnCurrentGraph::getCurrentGraph()),
          mGraph(block->getGraph()),
          mPreviousHandle(mGraph == nullptr ? 0.0 : mGraph->getCurrentBlockHandle())
    {
        vnCurrentGraph::set(mGraph, block);
    }
    ~EvaluationScope()
    {
        if (mGraph != nullptr) {
            mGraph->setCurrentBlockHandleDirectly(mPreviousHandle);
        }
        vnCurrentGraph::setCurrentGraph(mPreviousGraph);
    }
    EvaluationScope(const EvaluationScope&) = delete;
    EvaluationScope& operator=(const EvaluationScope&) = delete;

private:
    vnGraph* mPreviousGraph;
    vnGraph* mGraph;
    double mPreviousHandle;
};

// Calls the named function of the numeric product with a text and the block's handle, without
// outputs; answers its diagnostic.
vnsvDiagnosticImpl* callWithHandle(const char* function, const char* text, const VNBlock* block, bool textFirst)
{
    dxArray* textArg = dxCreateString(text);
    dxArray* handleArg = dxCreateDoubleScalar(block->getHandle());
    const dxArray* args[2] = {textFirst ? textArg : handleArg, textFirst ? handleArg : textArg};
    vnsvDiagnosticImpl* result = vnsvFEVAL_NoThrow(0, nullptr, 2, args, function);
    dxDestroyArray(textArg);
    dxDestroyArray(handleArg);
    return result;
}

} // namespace

vnsvDiagnosticImpl* SFcnSetCompiledInputPortFrameData(VNBlock* block, int port, int second, const int* frameData)
{
    if (block == nullptr || frameData == nullptr) {
        return nullptr;
    }
    if (port < 0 || port >= block->getGrNumInputPorts()) {
        return block->CreateDiagnostic(
            Vantric::General::InternalError("SFcnSetCompiledInputPortFrameData: no input port " + std::to_string(port)),
            "");
    }
    SFcnRec* rec = block->getSFcnInfo();
    vnSFcnInfo* info = rec == nullptr ? nullptr : rec->info;
    SimStruct_tag* s = info == nullptr ? nullptr : info->simStruct;
    if (s == nullptr) {
        // No S-function set up yet: the engine decides as for any block.
        return block->SetDefaultCompInputPortFrameDataFcn(port, second, frameData);
    }
    const int request = *frameData;
    // The environment is restored on every way out, a fatal exception of the method included.
    SFcnEnvironmentSetupAndRestore environment(info);
    sizeFrameSettings(block, *s);
    vnsvDiagnosticImpl* result = nullptr;
    if (rec->level == 2 && info->kind == 1 && s->methods.setInputPortFrameData != nullptr) {
        result = callFrameDataMethod(block, *info, *s, port, request);
    } else {
        s->inputFrameData[static_cast<std::size_t>(port)] = request;
        result = block->SetDefaultCompInputPortFrameDataFcn(port, second, frameData);
        if (result == nullptr) {
            for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
                int& own = s->inputFrameData[static_cast<std::size_t>(i)];
                const int compiled = block->getCompInputPortSamplingMode(i);
                if (own == -1 && compiled != own) {
                    own = compiled;
                }
            }
            for (int j = 0; j < block->getGrNumOutputPorts(); ++j) {
                int& own = s->outputFrameData[static_cast<std::size_t>(j)];
                const int compiled = block->getCompOutputPortSamplingMode(j);
                if (own == -1 && compiled != own) {
                    own = compiled;
                }
            }
        }
    }
    environment.restore();
    return result;
}

vnsvDiagnosticImpl* UpdateFcnNameInSubclass(VNBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    const char* second = block->getGrParamStoredText(kPrmSecondText);
    const char* nameText = block->getGrParamStoredText(kPrmFunctionName);
    std::string name = vnu::BlockPathUtil::getStrippedDravexName(nameText == nullptr ? "" : nameText);
    if (!isValidDravexName(name)) {
        dxArray* value = nullptr;
        vnsvDiagnosticImpl* failure = nullptr;
        {
            const EvaluationScope scope(block);
            failure = VnGrClasses::GetVNContext().evalBlockParamValue(block, "FunctionName", &value);
        }
        if (failure != nullptr) {
            dxDestroyArray(value);
            return failure;
        }
        const bool isText = value != nullptr && dxIsChar(value);
        name = isText ? vnu::BlockPathUtil::getStrippedDravexName(dxArrayToStdString(value)) : std::string();
        dxDestroyArray(value);
        if (name.empty()) {
            return block->CreateDiagnostic(Vantric::blocks::InvSFcnBlkName(pathOf(block)), "");
        }
    }
    if (SFcnRec* rec = block->getSFcnInfo()) {
        rec->fcnName = name;
        rec->secondText = std::string(second == nullptr ? "" : second);
    }
    return nullptr;
}

vnsvDiagnosticImpl* ComplileSFunction(VNBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    SFcnRec* rec = block->getSFcnInfo();
    const char* sources = block->getGrParamStoredText(kPrmBuildSources);
    const bool hasSources = sources != nullptr && sources[0] != '\0';
    if (!(rec != nullptr && rec->firstBuildMarker) && !(hasSources && !BlockIsChildOfQuillanChart(block))) {
        return nullptr;
    }
    if (VNFEAT_BuildAllSFunctions->value() == 1) {
        return callWithHandle("vn", "BuildSFunction", block, true);
    }
    if (vnsvDiagnosticImpl* failure = UpdateFcnNameInSubclass(block)) {
        return failure;
    }
    if (rec == nullptr || (rec->secondText.has_value() && !rec->secondText->empty())) {
        return nullptr;
    }
    const std::string name = rec->fcnName.value_or(std::string());
    const bool missing = !mdDoesDravexFcnOfTypeExist(name, 2) &&
                         (rec->firstBuildMarker || !mdDoesDravexFcnOfTypeExist(name, 4)) &&
                         !mdDoesDravexFcnOfTypeExist(name, 3) && !rec->secondBuildMarker;
    // Native code found by a name the model gives is built (and later loaded) only when the user
    // allows it; otherwise the missing S-function is reported where it is first needed.
    if (!missing || VNFEAT_AllowSilentSFcnBuild->value() <= 0) {
        return nullptr;
    }
    return callWithHandle("vnsfcnbuild", "doSilentNatxBuild", block, false);
}

vnsvDiagnosticImpl* SFcnPostPropVerifyExportedFcns(VNBlock* block)
{
    SFcnRec* rec = block == nullptr ? nullptr : block->getSFcnInfo();
    if (rec == nullptr || (rec->flags & SFcnRec::FLAG_EXPORTS_FCN_CALLS) == 0) {
        return nullptr;
    }
    vnsvDiagnosticImpl* result = nullptr;
    const auto add = [&](vnsvDiagnosticImpl* item) {
        if (vnsvGetNumItemsInDiagnostic(item) > 0) {
            vnsvConcatenateDiagnosticsNoCheck(result, item, false);
        } else {
            vnsvDiscardDiagnostic(item);
        }
    };
    const int numInputs = block->getGrNumInputPorts();
    for (int i = 0; i < numInputs; ++i) {
        if (block->getPreCompInputPortDataType(i) != kFcnCallDataType) {
            continue;
        }
        const bool exported = rec->exportedFcns != nullptr && i < rec->numExportedFcns &&
                              rec->exportedFcns[i].handles[0] != nullptr;
        if (!exported) {
            add(block->CreateDiagnostic(Vantric::SFunctions::SFcnNeedsToExportMethod(i, pathOf(block)), ""));
        }
    }
    if (rec->exportedFcns != nullptr) {
        for (int i = 0; i < rec->numExportedFcns; ++i) {
            const SFcnExportedFcn& entry = rec->exportedFcns[i];
            const bool any = entry.handles[0] != nullptr || entry.handles[1] != nullptr || entry.handles[2] != nullptr;
            const bool fcnCall = i < numInputs && block->getPreCompInputPortDataType(i) == kFcnCallDataType;
            if (any && !fcnCall) {
                add(block->CreateDiagnostic(Vantric::SFunctions::SFcnNeedsToSpecifyFcnCall(i, pathOf(block)), ""));
            }
        }
    }
    return result;
}

VN_FILE_STATICS();
