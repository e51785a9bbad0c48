// The recording engine context: referenced-model and model-block roles.

#include "platform/testing/RecordingVNContext.hpp"

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoValue.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"

#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/TestBlock.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPathList.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace vntest {

// The properties go into the record as an untyped address, and no field of them is filled in here.
// The caller gets null, meaning no diagnostic, and works on with the values it put there itself.
vnsvDiagnosticImpl* RecordingVNContext::fillFixptBlockPropertiesFromRoot(const VNRootBD* root, fxpBlockProperties* properties)
{
    return rec.call<vnsvDiagnosticImpl*>("fillFixptBlockPropertiesFromRoot", nullptr, root, static_cast<const void*>(properties));
}

// No translation takes place: topModelId is passed on as a pointer and this method writes nothing
// to it. A caller that reads it afterwards should have given it a value beforehand.
vnsvDiagnosticImpl* RecordingVNContext::translateDataTypeIdIntoTopModel(const VNBlock* modelBlock, const VNRootBD* root, const VNBlock* block, const bdCompInfo* system, int dataTypeId, int* topModelId)
{
    return rec.call<vnsvDiagnosticImpl*>("translateDataTypeIdIntoTopModel", nullptr, modelBlock, root, block, static_cast<const void*>(system), dataTypeId, topModelId);
}

vnsvDiagnosticImpl* RecordingVNContext::resolveBusTypeNameForModelBlock(const VNBlock* modelBlock, const std::string& typeName, int* dataTypeId, const void* a, const void* b, int flag)
{
    return rec.call<vnsvDiagnosticImpl*>("resolveBusTypeNameForModelBlock", nullptr, modelBlock, typeName, dataTypeId, a, b, flag);
}

// Answers "no such variable" without an error: the output pointer is cleared and the diagnostic is
// null. The caller must therefore test the variable as well as the returned diagnostic.
vnsvDiagnosticImpl* RecordingVNContext::getInlinedWorkspaceVariable(const std::string& name, const VNRootBD* root, const vnMdlRefCompTgt* target, VnVariable** variable)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "getInlinedWorkspaceVariable",
        [&]() -> vnsvDiagnosticImpl* {
            if (variable != nullptr) {
                *variable = nullptr;
            }
            return nullptr;
        },
        name, root, static_cast<const void*>(target), static_cast<void*>(variable));
}

vnsvDiagnosticImpl* RecordingVNContext::registerGlobalDataStoreAccess(VNCompBD* compiled, const VNBlock* modelBlock, const std::string& identifier, const std::string& f1, const std::string& f2, const std::string& f5, const vnexec::execspec::rate::RateSpec& rate, int flag)
{
    return rec.call<vnsvDiagnosticImpl*>("registerGlobalDataStoreAccess", nullptr, static_cast<const void*>(compiled), modelBlock, identifier, f1, f2, f5, rate, flag);
}

bool RecordingVNContext::modelBlockUsesConcurrentTaskCode(const VNBlock* modelBlock)
{
    return rec.call<bool>("modelBlockUsesConcurrentTaskCode", false, modelBlock);
}

bool RecordingVNContext::hasCodeVariants(const VNCompBD* compiled, const VNRootBD* root)
{
    return rec.call<bool>("hasCodeVariants", false, static_cast<const void*>(compiled), root);
}

// The answer is 0 for any sample time, but here the sample time is recorded, unlike in
// getModelTaskOfSampleTime.
int RecordingVNContext::getParentTaskIndexOfSampleTime(const VNRootBD* root, const SampleTimeHandle& sampleTime)
{
    return rec.call<int>("getParentTaskIndexOfSampleTime", 0, root, sampleTime);
}

VNBlock* RecordingVNContext::getBlockStoodFor(const VNBlock* block)
{
    return rec.call<VNBlock*>("getBlockStoodFor", nullptr, block);
}

vnsvDiagnosticImpl* RecordingVNContext::checkModelRefBlockWithCode(int code, const VNRootBD* root, const VNBlock* modelBlock)
{
    return rec.call<vnsvDiagnosticImpl*>("checkModelRefBlockWithCode", nullptr, code, root, modelBlock);
}

// The members are recorded and not combined; the answer is a default-built handle, even for an
// empty list or a single member.
RecordingVNContext::SampleTimeHandle RecordingVNContext::createUnionSampleTime(const VNBlock* modelBlock, const std::vector<SampleTimeHandle>& members, int flag, bool fixedStep)
{
    return rec.call<SampleTimeHandle>("createUnionSampleTime", SampleTimeHandle(), modelBlock, members, flag, fixedStep);
}

RecordingVNContext::SampleTimeHandle RecordingVNContext::getModelBlockBaseRate(const VNBlock* modelBlock, int flag)
{
    return rec.call<SampleTimeHandle>("getModelBlockBaseRate", SampleTimeHandle(), modelBlock, flag);
}

int RecordingVNContext::getSampleTimeColorOfBlock(const VNBlock* block)
{
    return rec.call<int>("getSampleTimeColorOfBlock", 0, block);
}

int RecordingVNContext::getSampleTimeColorOfPort(const vnPort* port)
{
    return rec.call<int>("getSampleTimeColorOfPort", 0, port);
}

const VNBlock* RecordingVNContext::getFcnCallModelRefColorCounterpart(const VNBlock* modelBlock, const VNRootBD* root)
{
    return rec.call<const VNBlock*>("getFcnCallModelRefColorCounterpart", nullptr, modelBlock, root);
}

const VNBlock* RecordingVNContext::getFcnCallModelRefPortCounterpart(const VNBlock* modelBlock, const VNRootBD* root)
{
    return rec.call<const VNBlock*>("getFcnCallModelRefPortCounterpart", nullptr, modelBlock, root);
}

// One of the defaults that answers true, so by default a resolved parameter counts as tunable
// whatever its name.
bool RecordingVNContext::isResolvedParameterTunable(const VNRootBD* parent, const vnMdlRefCompTgt* target, const std::string& name, int flag)
{
    return rec.call<bool>("isResolvedParameterTunable", true, parent, static_cast<const void*>(target), name, flag);
}

dxArray_tag* RecordingVNContext::getAvailableSignals(const VNBlock* block, bool a, bool b, bool c)
{
    return rec.call<dxArray_tag*>("getAvailableSignals", nullptr, block, a, b, c);
}

void RecordingVNContext::addInstanceSignals(vng::ModelLoggingInfo& logging, const std::vector<std::u16string>& paths, const dxArray_tag* first)
{
    // The empty lambda plays the part that the name none plays elsewhere: a default with nothing
    // to do. The logging object is recorded by address and is left unchanged.
    rec.call<void>("addInstanceSignals", [] {}, static_cast<void*>(&logging), paths, static_cast<const void*>(first));
}

void RecordingVNContext::loadSaveSignals(vng::ModelLoggingInfo& logging, const std::vector<std::u16string>& paths, const std::vector<const dxArray_tag*>& values)
{
    // Just the number of value arrays is recorded, not the arrays or their pointers. A call with
    // two paths and two arrays shows both paths and the count 2, so a mix-up in the order of the
    // arrays would not be visible.
    rec.call<void>("loadSaveSignals", [] {}, static_cast<void*>(&logging), paths, values.size());
}

vnsvDiagnosticImpl* RecordingVNContext::updateBlockLoggingInfo(VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("updateBlockLoggingInfo", nullptr, block);
}

bool RecordingVNContext::isBlockInactive(const VNBlock* block)
{
    return rec.call<bool>("isBlockInactive", false, block);
}

VNBlock* RecordingVNContext::getBlockByPathInDiagram(const std::u16string& path, const VNRootBD* diagram)
{
    return rec.call<VNBlock*>("getBlockByPathInDiagram", nullptr, path, diagram);
}

// Both slots are recorded as addresses and not filled in here. The teardown call records the same
// two, so a setup and its teardown can be paired by diagram and slots.
void RecordingVNContext::setupReferencedNormalModeModel(VNRootBD* diagram, VNRootBD* top, int simulationType, void** slot1, void** slot2, bool flag, bool zeroCrossing)
{
    rec.call<void>("setupReferencedNormalModeModel", [] {}, diagram, top, simulationType, slot1, slot2, flag, zeroCrossing);
}

void RecordingVNContext::teardownReferencedNormalModeModel(VNRootBD* diagram, void** slot1, void** slot2)
{
    rec.call<void>("teardownReferencedNormalModeModel", [] {}, diagram, slot1, slot2);
}

void RecordingVNContext::appendConnectionPorts(const VNRootBD* diagram, vnsGraphicalInterface* record)
{
    rec.call<void>("appendConnectionPorts", [] {}, diagram, static_cast<void*>(record));
}

vnsvDiagnosticImpl* RecordingVNContext::getTestPointRecords(const vnGraph* rootGraph, std::vector<ModelRefSigInfo>& records)
{
    // The record list is an output and is recorded by address, so its length is not visible. No
    // entry is appended here.
    return rec.call<vnsvDiagnosticImpl*>("getTestPointRecords", nullptr, rootGraph, static_cast<void*>(&records));
}

std::u16string RecordingVNContext::getOutportSignalName(const VNBlock* outport)
{
    return rec.call<std::u16string>("getOutportSignalName", std::u16string(), outport);
}

int RecordingVNContext::getOutportIconDisplay(const VNBlock* outport)
{
    return rec.call<int>("getOutportIconDisplay", 0, outport);
}

// Neither the name nor the bracketed mark is written here, unlike in getPortIconSignalName, which
// assigns both of its outputs. The caller keeps its starting values. The outport variant below
// behaves in the same way.
vnsvDiagnosticImpl* RecordingVNContext::getInportDisplayedSignalName(const VNBlock* inport, std::u16string& name, bool* bracketed)
{
    return rec.call<vnsvDiagnosticImpl*>("getInportDisplayedSignalName", nullptr, inport, &name, bracketed);
}

vnsvDiagnosticImpl* RecordingVNContext::getOutportDisplayedSignalName(const VNBlock* outport, std::u16string& name, bool* bracketed)
{
    return rec.call<vnsvDiagnosticImpl*>("getOutportDisplayedSignalName", nullptr, outport, &name, bracketed);
}

std::vector<std::u16string> RecordingVNContext::getFunctionTextList(const std::string& functionName, double handle)
{
    return rec.call<std::vector<std::u16string>>("getFunctionTextList", std::vector<std::u16string>(), functionName, handle);
}

std::vector<std::pair<double, double>> RecordingVNContext::getPeriodicRates(const VNRootBD* diagram)
{
    return rec.call<std::vector<std::pair<double, double>>>("getPeriodicRates", std::vector<std::pair<double, double>>(), diagram);
}

// The two marks and the reset list are outputs that stay as the caller set them, so they need
// starting values before the call.
void RecordingVNContext::getModelBlockEvents(const VNBlock* modelBlock, bool* hasInitialize, bool* hasTerminate, ResetSpecs& resetEvents)
{
    rec.call<void>("getModelBlockEvents", [] {}, modelBlock, hasInitialize, hasTerminate, &resetEvents);
}

VNBlock* RecordingVNContext::getBlockByPath(const std::u16string& path)
{
    return rec.call<VNBlock*>("getBlockByPath", nullptr, path);
}

// Answers true for every evaluation type, so by default errors are reported and not held back.
bool RecordingVNContext::mayReportErrorsForEvalType(int evalType)
{
    return rec.call<bool>("mayReportErrorsForEvalType", true, evalType);
}

// Really loads a diagram, through the same helper as loadAndOpenModelByName. The flag is recorded
// and does not change how the model is loaded. The context owns the diagram, so the caller gets a
// plain pointer that it must not delete.
vnsvDiagnosticImpl* RecordingVNContext::loadModelByName(const std::u16string& name, int flag, VNRootBD** diagram)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "loadModelByName", [&] { return loadFromSearchPath(name, diagram); },
        name, flag, diagram);
}

void RecordingVNContext::noticeAutosave(const std::string& action, const vnsMDLInfo* info)
{
    rec.call<void>("noticeAutosave", [] {}, action, static_cast<const void*>(info));
}

// ---- model blocks: parameter evaluation, refresh, opening and port layout ---------------------------

namespace {

// --- graphical interface loaders
// The key of the holder through which vnBlockDiagramSet::destroyBlockDiagram closes a diagram that
// a context loaded, per context.
std::map<const RecordingVNContext*, int>& holderKeys()
{
    // A local static is built on first use, which happens inside the first context's constructor.
    // The map is therefore complete before that constructor ends, so even a context with static
    // lifetime is destroyed before the map its destructor needs.
    static std::map<const RecordingVNContext*, int> keys;
    return keys;
}

} // namespace

// Registers a callback that lets vnBlockDiagramSet close diagrams owned by this context, and keeps
// the returned key for the destructor. The callback captures this object's address, so it must be
// removed before the object goes away.
RecordingVNContext::RecordingVNContext()
{
    // A diagram this context loaded is closed by letting it go here.
    holderKeys()[this] = vnBlockDiagramSet::installHolder([this](VNRootBD* diagram) {
        // Compares addresses, not names, so two diagrams loaded under one name are told apart.
        // Each diagram is owned by one unique_ptr, so the first match is the right one.
        const auto it = std::find_if(mLoadedDiagrams.begin(), mLoadedDiagrams.end(),
                                     [diagram](const std::unique_ptr<VNRootBD>& d) { return d.get() == diagram; });
        // False says that the diagram does not belong to this context, and nothing is changed.
        if (it == mLoadedDiagrams.end()) {
            return false;
        }
        // Erasing the entry destroys the owning pointer and with it the diagram, so the address
        // passed in must not be used after this callback has returned true.
        mLoadedDiagrams.erase(it);
        return true;
    });
}

// The order matters: the callback is taken out first, so no close request can reach this context
// while its list is being emptied. The diagrams go last, but still before the members are
// destroyed, so the block context they were loaded with is alive until the last one is gone.
RecordingVNContext::~RecordingVNContext()
{
    // The key is looked up with find, since the index operator would add an entry with key 0 for a
    // context that has none and then remove a holder that was never installed by it.
    if (const auto it = holderKeys().find(this); it != holderKeys().end()) {
        vnBlockDiagramSet::removeHolder(it->second);
        holderKeys().erase(it);
    }
    releaseLoadedDiagrams();
}

// Destroys the diagrams from the last loaded to the first. Clearing the vector in one step would
// not promise that order. Being noexcept, it ends the program if an exception leaves it. The load
// context is kept, so the same object can serve loads made afterwards.
void RecordingVNContext::releaseLoadedDiagrams() noexcept
{
    while (!mLoadedDiagrams.empty()) {
        mLoadedDiagrams.pop_back();
    }
}

// Shared by both load methods. Success gives null, sets the output and adds the diagram to the
// list. A caught failure gives a diagnostic, leaves the list as it was and the output null. The
// list is not searched for the name first, so each successful call adds an entry of its own.
vnsvDiagnosticImpl* RecordingVNContext::loadFromSearchPath(const std::u16string& name, VNRootBD** diagram)
{
    if (diagram != nullptr) {
        *diagram = nullptr;
    }
    try {
        // The block context is made at the first load and then shared by the later ones. It has to
        // outlive the diagrams, because the loader is given just a plain pointer to it.
        if (mLoadContext == nullptr) {
            mLoadContext = std::make_unique<RecordingBlockContext>();
        }
        // A local unique_ptr holds the diagram until it is in the list. The caller's pointer is
        // taken from it before the move, as the local is empty afterwards.
        std::unique_ptr<VNRootBD> loaded = vnsBlockDiagramLoader::loadByName(name, mLoadContext.get());
        if (diagram != nullptr) {
            *diagram = loaded.get();
        }
        mLoadedDiagrams.push_back(std::move(loaded));
        return nullptr;
    } catch (const fl::except::IException& e) {
        // The loader's exception is turned into a return value here, so callers check the
        // diagnostic and need no handler of their own for it.
        return vnsvCreateDiagnosticFromIException(e, true);
    }
}

vnsvDiagnosticImpl* RecordingVNContext::evalBlockOfUncompiledDiagram(VNBlock* block, int flag)
{
    return rec.call<vnsvDiagnosticImpl*>("evalBlockOfUncompiledDiagram", nullptr, block, flag);
}

void RecordingVNContext::updateModelBlockStoredValues(VNBlock* modelBlock, VNRootBD* diagram, int evalType,
                                                      bool isProtected, const vnsvString& modelFile)
{
    // The file name is recorded as its text, so the record stays readable and does not depend on
    // the vnsvString object after the call.
    rec.call<void>("updateModelBlockStoredValues", none, modelBlock, diagram, evalType, isProtected,
                   modelFile.ustring());
}

VNBlock* RecordingVNContext::getModelBlockReplacement(const VNBlock* modelBlock, VNRootBD* diagram)
{
    return rec.call<VNBlock*>("getModelBlockReplacement", nullptr, modelBlock, diagram);
}

namespace {

// Holds one step for the whole program and not one per context, so a step that is set through any
// route runs for refreshes announced by every context.
RecordingVNContext::ModelBlockRefreshStep& modelBlockRefreshStep()
{
    static RecordingVNContext::ModelBlockRefreshStep step;
    return step;
}

} // namespace

// Installs a step and hands back the one it replaces, so a caller can restore it later. With
// nothing installed, setting A returns an empty step; setting B then returns A; setting A again
// returns B. Passing an empty step switches the extra work off.
RecordingVNContext::ModelBlockRefreshStep RecordingVNContext::setModelBlockRefreshStep(ModelBlockRefreshStep step)
{
    std::swap(modelBlockRefreshStep(), step);
    return step;
}

// Records the refresh and then runs the installed step, which is where a test can add what should
// follow a refresh. The step is looked up at the time of the call, so the latest one set is the
// one that runs.
void RecordingVNContext::notifyModelBlockRefreshed(VNBlock* modelBlock)
{
    rec.call<void>(
        "notifyModelBlockRefreshed",
        [modelBlock] {
            // An empty step tests as false and is skipped; calling an empty function object would
            // fail.
            if (const ModelBlockRefreshStep& step = modelBlockRefreshStep()) {
                step(modelBlock);
            }
        },
        modelBlock);
}

void RecordingVNContext::updateBlockFromEngineObject(VNBlock* block)
{
    rec.call<void>("updateBlockFromEngineObject", none, block);
}

// Uses the block's full path as its text, so two blocks with the same name in different subsystems
// can be told apart. A null block gives an empty string.
std::u16string RecordingVNContext::getEngineObjectText(const VNBlock* block)
{
    return rec.call<std::u16string>(
        "getEngineObjectText", [&] { return block == nullptr ? std::u16string() : block->getFullPath(); }, block);
}

vnsvDiagnosticImpl* RecordingVNContext::openDiagramInEditor(VNRootBD* diagram)
{
    return rec.call<vnsvDiagnosticImpl*>("openDiagramInEditor", nullptr, diagram);
}

// Loads exactly as loadModelByName does and differs in the name under which it is recorded. No
// editor is opened, and openDiagramInEditor is not called, so no such entry appears in the record.
vnsvDiagnosticImpl* RecordingVNContext::loadAndOpenModelByName(const std::u16string& name, int flag, VNRootBD** diagram)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "loadAndOpenModelByName", [&] { return loadFromSearchPath(name, diagram); }, name, flag, diagram);
}

void RecordingVNContext::windowCommand(const std::string& command, const std::u16string& argument)
{
    rec.call<void>("windowCommand", none, command, argument);
}

bool RecordingVNContext::isFullDesktopInterfaceInUse()
{
    return rec.call<bool>("isFullDesktopInterfaceInUse", false);
}

bool RecordingVNContext::getBooleanPreference(const std::string& name, bool whenAbsent)
{
    // The caller's fallback is used twice: as the answer, as if the preference were not stored,
    // and as a recorded argument, so a check can also see which fallback was asked for.
    return rec.call<bool>("getBooleanPreference", whenAbsent, name, whenAbsent);
}

void RecordingVNContext::showWarningDialogWithPreference(const std::u16string& text, const std::u16string& title,
                                                         const std::string& tag, const std::string& preference,
                                                         const std::u16string& button, const dxArray_tag* action)
{
    rec.call<void>("showWarningDialogWithPreference", none, text, title, tag, preference, button, action);
}

vnsvDiagnosticImpl* RecordingVNContext::callDravexFunction(const std::string& name,
                                                           const std::vector<const dxArray_tag*>& arguments)
{
    return rec.call<vnsvDiagnosticImpl*>("callDravexFunction", nullptr, name, arguments);
}

void RecordingVNContext::openBlockDialog(VNBlock* block)
{
    rec.call<void>("openBlockDialog", none, block);
}

int RecordingVNContext::layoutPortsWithControlPorts(VNBlock* block)
{
    return rec.call<int>("layoutPortsWithControlPorts", 0, block);
}

int RecordingVNContext::layoutPortsByDefault(VNBlock* block)
{
    return rec.call<int>("layoutPortsByDefault", 0, block);
}

namespace {

// Writes the sides in the order top, left, bottom, right. A rectangle with top 10, left 20, bottom
// 50 and right 80 becomes "10 20 50 80". Texts compared with this must keep that order and the
// single spaces.
std::string describeRect(const krrect& r)
{
    return std::to_string(r.top) + " " + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " +
           std::to_string(r.right);
}

// Position i of n spread evenly along the side from `from` to `to` (each port in the middle of its
// share).
std::int16_t spread(std::int32_t from, std::int32_t to, int i, int n)
{
    // Multiplying before dividing keeps the positions evenly spaced in whole numbers. From 0 to 10
    // with three ports this gives 10*1/6 = 1, 10*3/6 = 5 and 10*5/6 = 8, while dividing first
    // would give 1, 3 and 5. The count must not be 0, and the result has to fit into 16 bits.
    return static_cast<std::int16_t>(from + (to - from) * (2 * i + 1) / (2 * n));
}

// A point is built with its vertical coordinate first, so the left and right edges vary the first
// value and the top and bottom edges the second. The side numbers have to match those computed in
// computePortPositions.
void placeOnSide(const krrect& r, int side, int n, std::vector<krpoint>& out)
{
    // Old positions are dropped first, so the result has exactly one point per port. With no ports
    // the loop does not run, the list stays empty, and the division by the count is never reached.
    out.clear();
    for (int i = 0; i < n; ++i) {
        switch (side) {
        case 0: // left edge
            out.push_back(krpoint{spread(r.top, r.bottom, i, n), static_cast<std::int16_t>(r.left)});
            break;
        case 1: // top edge
            out.push_back(krpoint{static_cast<std::int16_t>(r.top), spread(r.left, r.right, i, n)});
            break;
        case 2: // right edge
            out.push_back(krpoint{spread(r.top, r.bottom, i, n), static_cast<std::int16_t>(r.right)});
            break;
        default: // bottom edge
            out.push_back(krpoint{static_cast<std::int16_t>(r.bottom), spread(r.left, r.right, i, n)});
            break;
        }
    }
}

} // namespace

// Works from the block's current location and orientation, but takes the port counts from the
// caller, so a layout can be computed for counts the block does not have yet. The block must not
// be null. Nothing is stored in the block; setPortPosition does that port by port.
int RecordingVNContext::computePortPositions(const VNBlock* block, int numInputs, int numOutputs,
                                             std::vector<krpoint>& inputs, std::vector<krpoint>& outputs)
{
    return rec.call<int>(
        "computePortPositions",
        [&] {
            const krrect r = block->getGrLocation();
            // Orientation 0 (right) has its inputs on the left edge, 1 (down) on the top, 2 on the
            // right, 3 on the bottom; the outputs sit on the opposite edge.
            const int inputSide = block->getGrOrientation() % 4;
            // For a block with top 100, left 20, bottom 160, right 80, orientation 0 and three
            // inputs, the points are (110, 20), (130, 20) and (150, 20), vertical value first.
            placeOnSide(r, inputSide, numInputs, inputs);
            // Adding 2 and wrapping at 4 gives the opposite edge: side 0 leads to 2, and side 3
            // leads to 5 % 4 = 1, the top. In the example above, a single output lands at (130,
            // 80), the middle of the right edge.
            placeOnSide(r, (inputSide + 2) % 4, numOutputs, outputs);
            return 0;
        },
        block, numInputs, numOutputs, &inputs, &outputs);
}

// The block must not be null, while a port number without a port is recorded and otherwise
// ignored. The position is recorded as two integers, vertical first, so a check can compare plain
// numbers.
void RecordingVNContext::setPortPosition(VNBlock* block, int port, bool input, const krpoint& position)
{
    rec.call<void>(
        "setPortPosition",
        [&] {
            vnPort* p = input ? block->getGrInputPort(port) : block->getGrOutputPort(port);
            if (p != nullptr) {
                // Both location points get the same value, so the port is placed as a single spot
                // with no length.
                p->setLocationPoints(position, position);
            }
        },
        block, port, input, static_cast<int>(position.v), static_cast<int>(position.h));
}

// Draws for real when it has both a window and a rectangle; otherwise the call is just recorded.
// The result is 0 in both cases, so it does not show whether anything was drawn. The two flags do
// not affect the drawing.
int RecordingVNContext::drawPortLabel(const VNBlock* block, int port, WinRec_tag* window, const krrect* rect,
                                      const std::u16string& label, int flagA, int flagB)
{
    return rec.call<int>(
        "drawPortLabel",
        [&] {
            if (window != nullptr && rect != nullptr) {
                // The move has to come first, because the label call below takes no coordinates.
                // The horizontal value is passed before the vertical one, the reverse of the order
                // used for krpoint.
                blk_wm_MoveTo(window, static_cast<std::int16_t>(rect->left), static_cast<std::int16_t>(rect->top));
                blk_DrawPortLabel(block, window, label);
            }
            // The rectangle is recorded by its numbers, or as "null" when there is none, so the
            // record stays valid after the caller's rectangle is gone.
            return 0;
        },
        block, port, window, rect == nullptr ? std::string("null") : describeRect(*rect), label, flagA, flagB);
}

void RecordingVNContext::setBlockAttributesString(VNBlock* block)
{
    rec.call<void>("setBlockAttributesString", none, block);
}

void RecordingVNContext::connectGraphicalFunctions(vnGraph* graph, bool flag)
{
    rec.call<void>("connectGraphicalFunctions", none, graph, flag);
}

// --- model blocks: pre-compile step
vnsvDiagnosticImpl* RecordingVNContext::checkModelBlockPreCompile(const VNBlock* modelBlock)
{
    return rec.call<vnsvDiagnosticImpl*>("checkModelBlockPreCompile", nullptr, modelBlock);
}

bool RecordingVNContext::isModelBlockInputPortUnconnected(const VNBlock* modelBlock, int port)
{
    // The answer is false without looking at the port, whereas isPortUnconnected inspects the real
    // connection. The two can disagree about the same block and port.
    return rec.call<bool>("isModelBlockInputPortUnconnected", false, modelBlock, port);
}

vnsvDiagnosticImpl* RecordingVNContext::checkFcnCallDiagSettingsForModelRef(const VNRootBD* root, bool exportFcnModel)
{
    return rec.call<vnsvDiagnosticImpl*>("checkFcnCallDiagSettingsForModelRef", nullptr, root, exportFcnModel);
}

// --- model blocks: callable functions brought in from the referenced model

bool RecordingVNContext::getNamesModelBlockFunctions(const VNRootBD* diagram)
{
    return rec.call<bool>("getNamesModelBlockFunctions", false, diagram);
}

std::string RecordingVNContext::getModelBlockFunctionName(const VNBlock* modelBlock, const VNRootBD* diagram,
                                                          const std::string& scope, const std::string& name)
{
    // Gives an empty name and does not build one from scope and name, so the caller has to handle
    // a function without a name.
    return rec.call<std::string>("getModelBlockFunctionName", std::string(), modelBlock, diagram, scope, name);
}

std::u16string RecordingVNContext::getLibraryBlockFullPath(const VNBlock* libraryBlock)
{
    return rec.call<std::u16string>(
        "getLibraryBlockFullPath",
        [&] { return libraryBlock == nullptr ? std::u16string() : libraryBlock->getFullPath(); }, libraryBlock);
}

// --- library links: block swap
vnsvDiagnosticImpl* RecordingVNContext::updatePortAfterSwap(vnPort* port, const vnPort* oldPort)
{
    return rec.call<vnsvDiagnosticImpl*>("updatePortAfterSwap", nullptr, port, oldPort);
}

// --- model blocks: code-generation record and checksums

std::optional<std::string> RecordingVNContext::getBlockLocalVariantCondition(const VNBlock* block)
{
    // An empty optional means that there is no condition at all, which is different from a
    // condition whose text is empty. The derived condition below follows the same rule.
    return rec.call<std::optional<std::string>>("getBlockLocalVariantCondition", std::optional<std::string>(), block);
}

std::optional<std::string> RecordingVNContext::getBlockDerivedVariantCondition(const VNBlock* block)
{
    return rec.call<std::optional<std::string>>("getBlockDerivedVariantCondition", std::optional<std::string>(),
                                                block);
}

VnVariantConditionConverter* RecordingVNContext::getVariantConditionConverter(const VNCompBD* compiled)
{
    // The null from here fits the false from isVariantConditionConverterActive, so by default no
    // conversion is on offer. Tests that supply a converter need to make both answers agree.
    return rec.call<VnVariantConditionConverter*>("getVariantConditionConverter", nullptr, compiled);
}

bool RecordingVNContext::isVariantConditionConverterActive(const VnVariantConditionConverter* converter)
{
    return rec.call<bool>("isVariantConditionConverterActive", false, converter);
}

std::optional<std::string> RecordingVNContext::convertVariantCondition(VnVariantConditionConverter* converter,
                                                                       const std::string& condition)
{
    // The incoming condition is not handed back as a substitute; the caller gets an empty optional
    // and must decide what to do without a converted text.
    return rec.call<std::optional<std::string>>("convertVariantCondition", std::optional<std::string>(), converter,
                                                condition);
}

vns::writer::blockDiagram* RecordingVNContext::getBdWriter(BdWriteInfo* info)
{
    return rec.call<vns::writer::blockDiagram*>("getBdWriter", nullptr, info);
}

void RecordingVNContext::writeEngineBlockFieldsXCG(VNRootBD* diagram, VNBlock* block,
                                                   vns::writer::blockDiagram* writer)
{
    rec.call<void>("writeEngineBlockFieldsXCG", none, diagram, block, writer);
}

std::string RecordingVNContext::getIsDefaultVariantText(const VNBlock* block)
{
    return rec.call<std::string>("getIsDefaultVariantText", std::string(), block);
}

// The blocks are not read and do not influence the answer. Their array is recorded as a pointer
// with its count, so the record does not list the single blocks.
SimStateChecksumAnswer RecordingVNContext::computeSimStateChecksum(VNRootBD* root, VNBlock* const* blocks, int count)
{
    return rec.call<SimStateChecksumAnswer>(
        "computeSimStateChecksum",
        [] {
            SimStateChecksumAnswer answer;
            // A new checksum object is made for each call, so the pointer is not null and a change
            // made through one answer does not show up in another. Shared ownership keeps it alive
            // as long as any copy of the answer exists.
            answer.value = std::make_shared<vnChecksumInfoValue>();
            return answer;
        },
        root, blocks, count);
}

const VNBlock* RecordingVNContext::getAsyncRateDefiningBlock(const SampleTimeHandle& rate)
{
    return rec.call<const VNBlock*>("getAsyncRateDefiningBlock", static_cast<const VNBlock*>(nullptr), rate);
}

void RecordingVNContext::collectConnectionLessRates(const VNBlock* block, int locType, int index,
                                                    std::vector<std::pair<VNRateLoc, SampleTimeHandle>>& out)
{
    rec.call<void>("collectConnectionLessRates", 0, block, locType, index, &out);
}

std::int64_t RecordingVNContext::getRunTimeTaskCount(const VNRootBD* root, int tid)
{
    // The braces give the zero the exact 64-bit type of the result, so a task count is not
    // narrowed to int on its way.
    return rec.call<std::int64_t>("getRunTimeTaskCount", std::int64_t{0}, root, tid);
}

bool RecordingVNContext::isRunTimeStartHit(const VNRootBD* root, int tid)
{
    return rec.call<bool>("isRunTimeStartHit", false, root, tid);
}

VnGrClasses::VNContext::SampleTimeHandle RecordingVNContext::getSampleTimeOfTask(const VNRootBD* root, int tid)
{
    return rec.call<SampleTimeHandle>("getSampleTimeOfTask", SampleTimeHandle{}, root, tid);
}

// Null means that no initiator is known for the port group. An initiator is handed around as an
// untyped pointer, and the two methods below take such pointers as arguments.
const void* RecordingVNContext::getFcnCallInitiatorOfPortGroup(vnCallGraph* callGraph, const VNBlock* block,
                                                                int portGroupIdx)
{
    return rec.call<const void*>("getFcnCallInitiatorOfPortGroup", static_cast<const void*>(nullptr), callGraph,
                                 block, portGroupIdx);
}

bool RecordingVNContext::areBranchesOfOneFcnCallSignal(const void* first, const void* second,
                                                        FcnCallBranchInfo* branchOfFirst)
{
    // The answer is false even when both pointers are the same, as they are not compared. The
    // branch output is recorded and not filled in here, so it should not be read after a false
    // answer.
    return rec.call<bool>("areBranchesOfOneFcnCallSignal", false, first, second, branchOfFirst);
}

std::vector<unsigned> RecordingVNContext::getParentRootFcnCallPortGroupsOfInitiator(const void* initiator)
{
    // An empty list goes with the null initiator above: without an initiator there are no port
    // groups to name.
    return rec.call<std::vector<unsigned>>("getParentRootFcnCallPortGroupsOfInitiator", std::vector<unsigned>(),
                                           initiator);
}

vnsvDiagnosticImpl* RecordingVNContext::checkModelBlockPostPropagation(VNBlock* modelBlock, int stage)
{
    // The stage is recorded, so a test can check in which order the stages were reached, although
    // the answer is null for each of them.
    return rec.call<vnsvDiagnosticImpl*>("checkModelBlockPostPropagation", static_cast<vnsvDiagnosticImpl*>(nullptr),
                                         modelBlock, stage);
}

int RecordingVNContext::getModelBlockPostPropagationValue(const VNBlock* modelBlock)
{
    return rec.call<int>("getModelBlockPostPropagationValue", 0, modelBlock);
}

// By default the global parameters of two model blocks agree, and nothing is compared. A test that
// needs a conflict has to provide the false answer itself.
bool RecordingVNContext::doModelBlockGlobalParamsAgree(const void* parameter, const VNBlock* modelBlock,
                                                       const void* otherParameter, const VNBlock* otherModelBlock)
{
    return rec.call<bool>("doModelBlockGlobalParamsAgree", true, parameter, modelBlock, otherParameter,
                          otherModelBlock);
}
} // namespace vntest
