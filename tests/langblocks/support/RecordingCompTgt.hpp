/*
 * Stands in for a concrete compile target so that tests can steer and inspect what a model
 * reference block asks of it. An overridden operation passes its own name, a default answer and
 * its arguments to the recorder `rec`, which logs the call and picks the answer. Operations that
 * return a collection by reference log first and then hand out a public member, so tests fill that
 * member instead of scripting a result. Setters and record operations only log: nothing they
 * receive reaches the matching getter. The free function at the end installs a factory in the
 * engine's recorder, so it has to run before a block asks for its target.
 */
#pragma once
// The recording compile target: the engine's concrete target as the test host gives it. Every
// operation of the virtual interface is logged in `rec` and answered by its script, or by the
// default: false, 0, null, empty; getEventTID -1; the data-type outputs keep the caller's preset
// (-10). Operations that hand out a collection answer the public member of the same role, which a
// test fills before the call.
//
// Header only, with the language blocks' test support: the compile target lives in the language-block
// library, which the test host below it does not link.
//
// The engine context hands these out when a test calls answerWithRecordingCompTgts.

#include "langblocks/mdlref/ModelEventPortInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/CallRecorder.hpp"
#include "platform/testing/RecordingVNContext.hpp"

#include <functional>
#include <string>
#include <ostream>
#include <vector>

namespace vntest {

// Inherits the base constructors and adds no construction of its own, so a new target starts with
// an empty `onDestroy` and default-constructed collections. The name string in each operation is
// the key a test uses to script it or find it in the log. The compiler checks the `override`
// signatures but not these strings, so renaming an operation means changing its string and the
// tests that use it as well.
class RecordingCompTgt : public vnMdlRefCompTgt {
public:
    using vnMdlRefCompTgt::vnMdlRefCompTgt;
    // The callback runs in the destructor body, before the members and the base part are torn
    // down, so it can still read `rec` and the collections through the pointer it gets. It must
    // not throw: a destructor is noexcept by default, and an escaping exception would end the
    // program.
    ~RecordingCompTgt() override
    {
        // Calling an empty std::function throws std::bad_function_call, so a target without a
        // callback has to skip the call.
        if (onDestroy) {
            onDestroy(this);
        }
    }

    // Mutable because const operations write to the log too; without it their `rec.call` could not
    // modify the recorder.
    mutable CallRecorder rec;
    // Runs when the target is destroyed.
    std::function<void(const RecordingCompTgt*)> onDestroy;

    // The pattern for scalar answers: the template argument is the answer's type, then come the
    // key, the default, and any arguments to log. With nothing scripted, the method-exists queries
    // here answer false, so a test that needs the block to see such a method has to script true
    // for that one name.
    bool updateMethodExistsFromTgt() const override { return rec.call<bool>("updateMethodExistsFromTgt", false); }
    bool initializeMethodExistsFromTgt() const override { return rec.call<bool>("initializeMethodExistsFromTgt", false); }
    bool startMethodExistsFromTgt() const override { return rec.call<bool>("startMethodExistsFromTgt", false); }
    bool terminateMethodExistsFromTgt() const override { return rec.call<bool>("terminateMethodExistsFromTgt", false); }
    bool systemInitializeMethodExistsFromTgt() const override { return rec.call<bool>("systemInitializeMethodExistsFromTgt", false); }
    bool systemResetMethodExistsFromTgt() const override { return rec.call<bool>("systemResetMethodExistsFromTgt", false); }
    bool enableMethodExistsFromTgt() const override { return rec.call<bool>("enableMethodExistsFromTgt", false); }
    bool disableMethodExistsFromTgt() const override { return rec.call<bool>("disableMethodExistsFromTgt", false); }
    // The port follows the default and is logged with the call, so a test can tell a question
    // about port 0 from one about port 1.
    bool getOutputIsConstantInSimulation(int port) const override { return rec.call<bool>("getOutputIsConstantInSimulation", false, port); }
    ConstantOutputChecksum getSimConstantOutputChecksum(int port) const override { return rec.call<ConstantOutputChecksum>("getSimConstantOutputChecksum", ConstantOutputChecksum(), port); }
    // The pattern for collection answers: the recorder only notes the call, and the result is a
    // reference to the member. The caller sees later changes to that member through the same
    // reference, which stays valid only as long as this target lives.
    const AutoEnumInfoMap& getQuillanAutoEnumInfoMap() const override
    {
        // The call is typed void, so the 0 only fills the place of the default and is no answer. A
        // script under this name cannot replace the returned map; only filling `autoEnumInfoMap`
        // changes it.
        rec.call<void>("getQuillanAutoEnumInfoMap", 0);
        return autoEnumInfoMap;
    }
    const TaskRateSourceMap& getTaskRateSourceMap() const override
    {
        rec.call<void>("getTaskRateSourceMap", 0);
        return taskRateSourceMap;
    }
    const ParamTestPoints& getParamTestPoints() const override
    {
        rec.call<void>("getParamTestPoints", 0);
        return paramTestPoints;
    }
    int getSolverMode() const override { return rec.call<int>("getSolverMode", 0); }
    int getSolverType() const override { return rec.call<int>("getSolverType", 0); }
    int getFrameUpgradeDiagnostic() const override { return rec.call<int>("getFrameUpgradeDiagnostic", 0); }
    double getStartTime() const override { return rec.call<double>("getStartTime", 0.0); }
    // The braces value-initialize the default, so an unscripted call yields a settled object and
    // not indeterminate fields.
    HardwareSettings getHardwareSettings() const override { return rec.call<HardwareSettings>("getHardwareSettings", HardwareSettings{}); }
    int getUseDivisionForNetSlopeComputation() const override { return rec.call<int>("getUseDivisionForNetSlopeComputation", 0); }
    bool getConcurrentTaskSupport() const override { return rec.call<bool>("getConcurrentTaskSupport", false); }
    std::string getSolverName() const override { return rec.call<std::string>("getSolverName", std::string()); }
    double getFixedStepSize() const override { return rec.call<double>("getFixedStepSize", 0.0); }
    int getZeroCrossControl() const override { return rec.call<int>("getZeroCrossControl", 0); }
    int getSecondSolverType() const override { return rec.call<int>("getSecondSolverType", 0); }
    const DataDictionarySet& getDataDictionarySet() const override
    {
        rec.call<void>("getDataDictionarySet", 0);
        return dataDictionarySet;
    }
    // Answers from a different member than getDataDictionarySet, under a different key. A test
    // that needs the same dictionaries in both answers has to fill both members.
    const DataDictionarySet& getDataDictionarySetForDupCheck() const override
    {
        rec.call<void>("getDataDictionarySetForDupCheck", 0);
        return dataDictionarySetForDupCheck;
    }
    bool getForceDataDictionaryDupCheck() const override { return rec.call<bool>("getForceDataDictionaryDupCheck", false); }
    // The cast gives the default the exact pointer type of the answer; a bare nullptr would have
    // the type std::nullptr_t. The same form is used for the other operations that answer a
    // diagnostic pointer.
    vnsvDiagnosticImpl* checkPrmsPreCompile() override { return rec.call<vnsvDiagnosticImpl*>("checkPrmsPreCompile", static_cast<vnsvDiagnosticImpl*>(nullptr)); }
    vnsvDiagnosticImpl* checkPreCompileData() override { return rec.call<vnsvDiagnosticImpl*>("checkPreCompileData", static_cast<vnsvDiagnosticImpl*>(nullptr)); }
    bool checkZCCacheResetFlag() const override { return rec.call<bool>("checkZCCacheResetFlag", false); }
    bool checkDerivCacheResetFlag() const override { return rec.call<bool>("checkDerivCacheResetFlag", false); }
    bool checkNonContDerivSigs(int port) const override { return rec.call<bool>("checkNonContDerivSigs", false, port); }
    // A stream cannot be copied into a log, so its address is logged as a void pointer.
    // Unscripted, nothing is written to the stream. A script that wants to write must cast the
    // address back to exactly `std::ostream*`, because the address of a derived stream object may
    // differ from that of its ostream part.
    void writeNonContSigSizeInBytes(int port, std::ostream& out) const override { rec.call<void>("writeNonContSigSizeInBytes", 0, port, static_cast<void*>(&out)); }
    // Both the workspace and the variable list are logged as untyped addresses, in parameter
    // order. Without a script the list stays as the caller passed it, and the answer is null.
    vnsvDiagnosticImpl* addInlinedVarsFromRefModel(VnGlobalWS* workspace, VnVarList& list) const override { return rec.call<vnsvDiagnosticImpl*>("addInlinedVarsFromRefModel", static_cast<vnsvDiagnosticImpl*>(nullptr), static_cast<void*>(workspace), static_cast<void*>(&list)); }
    bool getPostPropCompiledFlag() const override { return rec.call<bool>("getPostPropCompiledFlag", false); }
    bool getMarksParentSystems(int engineValue) const override { return rec.call<bool>("getMarksParentSystems", false, engineValue); }
    bool needAbsoluteTimeFromTgt() const override { return rec.call<bool>("needAbsoluteTimeFromTgt", false); }
    bool getNeedsInitPortAbsTimeCheck() const override { return rec.call<bool>("getNeedsInitPortAbsTimeCheck", false); }
    void setContainingSystem(const bdCompInfo* system) override { rec.call<void>("setContainingSystem", 0, system); }
    // Logs the value and stores nothing. After setHandoffValue(5), getHandoffValue still answers 0
    // unless a test scripts it.
    void setHandoffValue(int value) override { rec.call<void>("setHandoffValue", 0, value); }
    void setCompiledRecordValue(int value) override { rec.call<void>("setCompiledRecordValue", 0, value); }
    // False by default, so a test whose code path depends on a valid target has to script true
    // first.
    bool isValidTarget() const override { return rec.call<bool>("isValidTarget", false); }
    int getNumDWorks() const override { return rec.call<int>("getNumDWorks", 0); }
    int getNumContStates() const override { return rec.call<int>("getNumContStates", 0); }
    bool getIsExportFcnDiagram() const override { return rec.call<bool>("getIsExportFcnDiagram", false); }
    bool getMarksParentCompiledDiagram() const override { return rec.call<bool>("getMarksParentCompiledDiagram", false); }
    const GlobalDSMRateList& getGlobalDSMRateSpecList() const override
    {
        rec.call<void>("getGlobalDSMRateSpecList", 0);
        return globalDSMRateList;
    }
    // The map and the list answered by getGlobalDSMRateSpecList are separate members, and nothing
    // here derives one from the other. A test that fills one and reads both is responsible for
    // keeping them consistent.
    const GlobalDSMRateMap& getGlobalDSMRateSpecMap() const override
    {
        rec.call<void>("getGlobalDSMRateSpecMap", 0);
        return globalDSMRateMap;
    }
    bool getCheckPortGroupFundamentalRates() const override { return rec.call<bool>("getCheckPortGroupFundamentalRates", false); }
    const StateOwnerToAccessorsMap& getStateOwnerToAccessorsMap() const override
    {
        rec.call<void>("getStateOwnerToAccessorsMap", 0);
        return stateOwnerToAccessors;
    }
    bool getSupportsHardwareStateSemantics() const override { return rec.call<bool>("getSupportsHardwareStateSemantics", false); }
    bool getInputPortPostPropFlag(int port) const override { return rec.call<bool>("getInputPortPostPropFlag", false, port); }
    vnsvDiagnosticImpl* checkPostPropagation() override { return rec.call<vnsvDiagnosticImpl*>("checkPostPropagation", static_cast<vnsvDiagnosticImpl*>(nullptr)); }
    // What is logged is the pointer, not the number behind it. The default path never writes
    // through it, which is why the caller's preset survives. The address usually belongs to a
    // variable of the caller, so a test should not read through it once the call that supplied it
    // has ended.
    vnsvDiagnosticImpl* getDWorkDataType(int* dTypeId) const override { return rec.call<vnsvDiagnosticImpl*>("getDWorkDataType", static_cast<vnsvDiagnosticImpl*>(nullptr), dTypeId); }
    bool getContainsModelRefWithEventPorts() const override { return rec.call<bool>("getContainsModelRefWithEventPorts", false); }
    const ModelEventPortInfo& getModelEventPortInfo() const override
    {
        rec.call<void>("getModelEventPortInfo", 0);
        return modelEventPortInfo;
    }
    vnsvDiagnosticImpl* setupVantricFunctionInfo() override { return rec.call<vnsvDiagnosticImpl*>("setupVantricFunctionInfo", static_cast<vnsvDiagnosticImpl*>(nullptr)); }
    void preparePreCompileBlockAttributes() override { rec.call<void>("preparePreCompileBlockAttributes", 0); }
    bool getSingleRate() const override { return rec.call<bool>("getSingleRate", false); }
    bool getDisallowConstantSampleTime() const override { return rec.call<bool>("getDisallowConstantSampleTime", false); }
    bool getAllowPortBasedTsInTriggeredSS() const override { return rec.call<bool>("getAllowPortBasedTsInTriggeredSS", false); }
    bool getAllowConstantTsOnPorts() const override { return rec.call<bool>("getAllowConstantTsOnPorts", false); }
    bool getContainsBlocksWithInitResetTermSampleTimes() const override { return rec.call<bool>("getContainsBlocksWithInitResetTermSampleTimes", false); }
    vnsvDiagnosticImpl* initSampleTimes() override { return rec.call<vnsvDiagnosticImpl*>("initSampleTimes", static_cast<vnsvDiagnosticImpl*>(nullptr)); }
    vnsvDiagnosticImpl* updateImplicitTaskDependencies() override { return rec.call<vnsvDiagnosticImpl*>("updateImplicitTaskDependencies", static_cast<vnsvDiagnosticImpl*>(nullptr)); }
    int getSampleTimeInheritanceRule() const override { return rec.call<int>("getSampleTimeInheritanceRule", 0); }
    void setAsyncTsOffsets() override { rec.call<void>("setAsyncTsOffsets", 0); }
    bool isReferencedModelRateGrouped() const override { return rec.call<bool>("isReferencedModelRateGrouped", false); }
    // The port is logged before `io`, the same order as in the other operations that take this
    // pair, so checks on the arguments can be written alike.
    std::u16string getCompiledSignalLabel(int port, int io) const override { return rec.call<std::u16string>("getCompiledSignalLabel", std::u16string(), port, io); }
    bool getTestsPILConfiguration() const override { return rec.call<bool>("getTestsPILConfiguration", false); }
    VnDims getPreCompInputPortDims(int port) const override { return rec.call<VnDims>("getPreCompInputPortDims", VnDims(), port); }
    int getPreCompInputPortDimsMode(int port) const override { return rec.call<int>("getPreCompInputPortDimsMode", 0, port); }
    int getPreCompInputPortSymbolicDims(int port) const override { return rec.call<int>("getPreCompInputPortSymbolicDims", 0, port); }
    // The port is the first logged argument and the output pointer the second, unlike
    // getDWorkDataType, where the pointer is the only one. A script that supplies a type has to
    // write through the pointer; its return value is just the diagnostic.
    vnsvDiagnosticImpl* getPreCompInputPortDataType(int port, int* dTypeId) const override { return rec.call<vnsvDiagnosticImpl*>("getPreCompInputPortDataType", static_cast<vnsvDiagnosticImpl*>(nullptr), port, dTypeId); }
    int getPreCompInputPortComplexity(int port) const override { return rec.call<int>("getPreCompInputPortComplexity", 0, port); }
    int getPreCompInputPortUnit(int port) const override { return rec.call<int>("getPreCompInputPortUnit", 0, port); }
    int getPreCompInputPortFrameData(int port) const override { return rec.call<int>("getPreCompInputPortFrameData", 0, port); }
    int getPreCompInputPortIndexType(int port) const override { return rec.call<int>("getPreCompInputPortIndexType", 0, port); }
    bool getHasParallelForEachSubsystem() const override { return rec.call<bool>("getHasParallelForEachSubsystem", false); }
    // The flag is logged but not kept: getHasParallelForEachSubsystem goes on answering false
    // after a call with true.
    void setHasParallelForEachSubsystem(bool on) override { rec.call<void>("setHasParallelForEachSubsystem", 0, on); }
    bool getIsOrContainsVariants(bool flag) const override { return rec.call<bool>("getIsOrContainsVariants", false, flag); }
    const SampleTimeConstraintEdges& getSampleTimeConstraintEdges() const override
    {
        rec.call<void>("getSampleTimeConstraintEdges", 0);
        return sampleTimeConstraintEdges;
    }
    // The record operations do not feed the getPreComp ones. After recordPreCompInputPortDims for
    // port 0, getPreCompInputPortDims(0) still answers a default-constructed VnDims, so a test of
    // a round trip has to script the getter itself.
    void recordPreCompInputPortDims(int port, const VnDims& dims) override { rec.call<void>("recordPreCompInputPortDims", 0, port, dims); }
    void recordPreCompInputPortSymbolicDims(int port, int symbolicDims) override { rec.call<void>("recordPreCompInputPortSymbolicDims", 0, port, symbolicDims); }
    void recordPreCompInputPortDataType(int port, int dTypeId) override { rec.call<void>("recordPreCompInputPortDataType", 0, port, dTypeId); }
    void recordPreCompInputPortComplexity(int port, int complexity) override { rec.call<void>("recordPreCompInputPortComplexity", 0, port, complexity); }
    void recordPreCompInputPortUnit(int port, int unit) override { rec.call<void>("recordPreCompInputPortUnit", 0, port, unit); }
    vnsvDiagnosticImpl* checkInputPortSamplingMode(int port, int samplingMode) override { return rec.call<vnsvDiagnosticImpl*>("checkInputPortSamplingMode", static_cast<vnsvDiagnosticImpl*>(nullptr), port, samplingMode); }
    vnsvDiagnosticImpl* checkInputPortDimsMode(int port, int dimsMode) override { return rec.call<vnsvDiagnosticImpl*>("checkInputPortDimsMode", static_cast<vnsvDiagnosticImpl*>(nullptr), port, dimsMode); }
    // The attribute comes before the port here, in the signature and in the log, while operations
    // such as recordPreCompInputPortUnit put the port first. With two int arguments a swapped
    // check still compiles, so the order needs care in tests.
    int setInputPortAttributeA(int attribute, int port) override { return rec.call<int>("setInputPortAttributeA", 0, attribute, port); }
    // Logs three ints in the order attribute, port, answerA. The last is whatever the caller
    // passes; this class does not fill it in from setInputPortAttributeA.
    void setInputPortAttributeB(int attribute, int port, int answerA) override { rec.call<void>("setInputPortAttributeB", 0, attribute, port, answerA); }
    void setInputPortCompiledSigHierInfo(int port, const VnSigHierInfo* info) override { rec.call<void>("setInputPortCompiledSigHierInfo", 0, port, info); }
    bool isInportVirtualBus(int port) const override { return rec.call<bool>("isInportVirtualBus", false, port); }
    // The name is an output parameter, so its address is logged instead of its text. Unscripted,
    // the caller's string keeps the content it had before the call.
    void getInputPortDataTypeName(int port, std::u16string& name) const override { rec.call<void>("getInputPortDataTypeName", 0, port, static_cast<void*>(&name)); }
    double getMaxFreqHz() const override { return rec.call<double>("getMaxFreqHz", 0.0); }
    int getAutoSolverStatusFlags() const override { return rec.call<int>("getAutoSolverStatusFlags", 0); }
    // The output side repeats the input side under its own keys. A script for
    // getPreCompInputPortDims has no effect here, so a test that gives both sides dimensions
    // scripts two names.
    VnDims getPreCompOutputPortDims(int port) const override { return rec.call<VnDims>("getPreCompOutputPortDims", VnDims(), port); }
    int getPreCompOutputPortDimsMode(int port) const override { return rec.call<int>("getPreCompOutputPortDimsMode", 0, port); }
    int getPreCompOutputPortSymbolicDims(int port) const override { return rec.call<int>("getPreCompOutputPortSymbolicDims", 0, port); }
    vnsvDiagnosticImpl* getPreCompOutputPortDataType(int port, int* dTypeId) const override { return rec.call<vnsvDiagnosticImpl*>("getPreCompOutputPortDataType", static_cast<vnsvDiagnosticImpl*>(nullptr), port, dTypeId); }
    int getPreCompOutputPortComplexity(int port) const override { return rec.call<int>("getPreCompOutputPortComplexity", 0, port); }
    int getPreCompOutputPortUnit(int port) const override { return rec.call<int>("getPreCompOutputPortUnit", 0, port); }
    int getPreCompOutputPortFrameData(int port) const override { return rec.call<int>("getPreCompOutputPortFrameData", 0, port); }
    int getPreCompOutputPortIndexType(int port) const override { return rec.call<int>("getPreCompOutputPortIndexType", 0, port); }
    bool getPreCompOutputPortFlag(int port) const override { return rec.call<bool>("getPreCompOutputPortFlag", false, port); }
    int getPreCompOutputPortICAttributes(int port) const override { return rec.call<int>("getPreCompOutputPortICAttributes", 0, port); }
    bool getPreCompOutputPortBlkIOUpdatedInAnotherExecContext(int port) const override { return rec.call<bool>("getPreCompOutputPortBlkIOUpdatedInAnotherExecContext", false, port); }
    bool getOutputPortDrivenByNonCondExecQuillan(int port) const override { return rec.call<bool>("getOutputPortDrivenByNonCondExecQuillan", false, port); }
    bool getIsInputPortMessage(int port) const override { return rec.call<bool>("getIsInputPortMessage", false, port); }
    bool getIsOutputPortMessage(int port) const override { return rec.call<bool>("getIsOutputPortMessage", false, port); }
    bool getHasLocalQueues() const override { return rec.call<bool>("getHasLocalQueues", false); }
    int getNumQueues() const override { return rec.call<int>("getNumQueues", 0); }
    const void* getQueueSettings(int queue) const override { return rec.call<const void*>("getQueueSettings", static_cast<const void*>(nullptr), queue); }
    // The queue pointer is only logged; the target neither takes ownership of it nor returns it
    // from another operation.
    void setExternalQueueForMessageOutput(int port, void* queue) override { rec.call<void>("setExternalQueueForMessageOutput", 0, port, queue); }
    // Null unless scripted, whatever was handed over earlier. The message getters and the
    // initialize operations share no state, so getMessageSenderAtOutput does not return a sender
    // passed to initializeMessageSender either.
    void* getQueueAtMessageInput(int port) const override { return rec.call<void*>("getQueueAtMessageInput", static_cast<void*>(nullptr), port); }
    void* getMessageSenderAtOutput(int port) const override { return rec.call<void*>("getMessageSenderAtOutput", static_cast<void*>(nullptr), port); }
    vnsvDiagnosticImpl* linkMessages(void* manager) override { return rec.call<vnsvDiagnosticImpl*>("linkMessages", static_cast<vnsvDiagnosticImpl*>(nullptr), manager); }
    void preConfigureLocalQueues() override { rec.call<void>("preConfigureLocalQueues", 0); }
    void* getMessagesInterface() const override { return rec.call<void*>("getMessagesInterface", static_cast<void*>(nullptr)); }
    void initializeMessageSender(int port, void* sender) override { rec.call<void>("initializeMessageSender", 0, port, sender); }
    void initializeMessageReceiver(int port, void* receiver) override { rec.call<void>("initializeMessageReceiver", 0, port, receiver); }
    // Answers null and allocates nothing by default. A test whose code writes into the buffer has
    // to script one and keep its storage alive for as long as it is used.
    void* getUnusedOutputBuffer(int port) const override { return rec.call<void*>("getUnusedOutputBuffer", static_cast<void*>(nullptr), port); }
    void* getUnusedInputBuffer(int port) const override { return rec.call<void*>("getUnusedInputBuffer", static_cast<void*>(nullptr), port); }
    void bindMessageObserver(int port, void* observer) override { rec.call<void>("bindMessageObserver", 0, port, observer); }
    void recordPreCompOutputPortDims(int port, const VnDims& dims) override { rec.call<void>("recordPreCompOutputPortDims", 0, port, dims); }
    void recordPreCompOutputPortSymbolicDims(int port, int symbolicDims) override { rec.call<void>("recordPreCompOutputPortSymbolicDims", 0, port, symbolicDims); }
    void recordPreCompOutputPortDataType(int port, int dTypeId) override { rec.call<void>("recordPreCompOutputPortDataType", 0, port, dTypeId); }
    void recordPreCompOutputPortComplexity(int port, int complexity) override { rec.call<void>("recordPreCompOutputPortComplexity", 0, port, complexity); }
    void recordPreCompOutputPortUnit(int port, int unit) override { rec.call<void>("recordPreCompOutputPortUnit", 0, port, unit); }
    vnsvDiagnosticImpl* checkOutputPortSamplingMode(int port, int samplingMode) override { return rec.call<vnsvDiagnosticImpl*>("checkOutputPortSamplingMode", static_cast<vnsvDiagnosticImpl*>(nullptr), port, samplingMode); }
    vnsvDiagnosticImpl* checkOutputPortDimsMode(int port, int dimsMode) override { return rec.call<vnsvDiagnosticImpl*>("checkOutputPortDimsMode", static_cast<vnsvDiagnosticImpl*>(nullptr), port, dimsMode); }
    int setOutputPortAttributeA(int attribute, int port) override { return rec.call<int>("setOutputPortAttributeA", 0, attribute, port); }
    void setOutputPortAttributeB(int attribute, int port, int answerA) override { rec.call<void>("setOutputPortAttributeB", 0, attribute, port, answerA); }
    void setOutputPortCompiledSigHierInfo(int port, const VnSigHierInfo* info) override { rec.call<void>("setOutputPortCompiledSigHierInfo", 0, port, info); }
    bool isOutportVirtualBus(int port) const override { return rec.call<bool>("isOutportVirtualBus", false, port); }
    // As on the input side, the string's address is logged and the string itself stays unchanged
    // without a script.
    void getOutputPortDataTypeName(int port, std::u16string& name) const override { rec.call<void>("getOutputPortDataTypeName", 0, port, static_cast<void*>(&name)); }
    int getSignalSizeResetKind() const override { return rec.call<int>("getSignalSizeResetKind", 0); }
    int getDWorkResetCheckTypeForSignalSize() const override { return rec.call<int>("getDWorkResetCheckTypeForSignalSize", 0); }
    vnsvDiagnosticImpl* checkSignalSizeReset() override { return rec.call<vnsvDiagnosticImpl*>("checkSignalSizeReset", static_cast<vnsvDiagnosticImpl*>(nullptr)); }
    const FcnCallPortGroups& getFcnCallPortGroups() const override
    {
        rec.call<void>("getFcnCallPortGroups", 0);
        return fcnCallPortGroups;
    }
    const DataPortGroup& getDataPortGroup() const override
    {
        rec.call<void>("getDataPortGroup", 0);
        return dataPortGroup;
    }
    int getParameterChangeEventTID() const override { return rec.call<int>("getParameterChangeEventTID", 0); }
    // The default is -1 and not the 0 of getParameterChangeEventTID, so an unscripted lookup can
    // be told apart from task 0. Kind and name are both logged, which lets a test check which
    // event was looked up.
    int getEventTID(int kind, const std::u16string& name) const override { return rec.call<int>("getEventTID", -1, kind, name); }
    vnexec::execspec::rate::RateSpec getPreCompInputPortRateSpec(int port) const override { return rec.call<vnexec::execspec::rate::RateSpec>("getPreCompInputPortRateSpec", vnexec::execspec::rate::RateSpec(), port); }
    vnexec::execspec::rate::RateSpec getPreCompOutputPortRateSpec(int port) const override { return rec.call<vnexec::execspec::rate::RateSpec>("getPreCompOutputPortRateSpec", vnexec::execspec::rate::RateSpec(), port); }
    int getPortGroupSetupValue() const override { return rec.call<int>("getPortGroupSetupValue", 0); }
    const PortGroupsRequireSameRate& getPortGroupsRequireSameRate() const override
    {
        rec.call<void>("getPortGroupsRequireSameRate", 0);
        return portGroupsRequireSameRate;
    }
    // Period and offset are two calls with two keys. Scripting a period of 0.1 leaves the offset
    // at 0.0 until getPortSampleTimeOffset is scripted as well.
    double getPortSampleTimePeriod(int port, int io) const override { return rec.call<double>("getPortSampleTimePeriod", 0.0, port, io); }
    double getPortSampleTimeOffset(int port, int io) const override { return rec.call<double>("getPortSampleTimeOffset", 0.0, port, io); }
    bool getPortIsInInitFcnCallPortGroupFromTgt(int port, int io) const override { return rec.call<bool>("getPortIsInInitFcnCallPortGroupFromTgt", false, port, io); }
    bool getPortIsInTermFcnCallPortGroupFromTgt(int port, int io) const override { return rec.call<bool>("getPortIsInTermFcnCallPortGroupFromTgt", false, port, io); }
    bool getPortIsInResetFcnCallPortGroupFromTgt(int port, int io) const override { return rec.call<bool>("getPortIsInResetFcnCallPortGroupFromTgt", false, port, io); }
    // The reset name is logged after port and `io`, so a test can tell lookups for different names
    // on the same port apart. The unnamed query above has its own key and is not affected by a
    // script for this one.
    bool getPortIsInNamedResetFcnCallPortGroupFromTgt(int port, int io, const std::u16string& resetName) const override { return rec.call<bool>("getPortIsInNamedResetFcnCallPortGroupFromTgt", false, port, io, resetName); }
    int getTargetDataTypeOverrideMode() const override { return rec.call<int>("getTargetDataTypeOverrideMode", 0); }
    int getTargetDataTypeOverrideAppliesTo() const override { return rec.call<int>("getTargetDataTypeOverrideAppliesTo", 0); }
    int getOutputPortKind(int port) const override { return rec.call<int>("getOutputPortKind", 0, port); }
    vnsvDiagnosticImpl* setupAfterCreation() override { return rec.call<vnsvDiagnosticImpl*>("setupAfterCreation", static_cast<vnsvDiagnosticImpl*>(nullptr)); }
    bool getInputPortIsNotDerivPort(int port) const override { return rec.call<bool>("getInputPortIsNotDerivPort", false, port); }
    bool getOutputPortIsFedByBlockWithModesNoZCs(int port) const override { return rec.call<bool>("getOutputPortIsFedByBlockWithModesNoZCs", false, port); }
    bool getSolverNameCheckFlag() const override { return rec.call<bool>("getSolverNameCheckFlag", false); }
    bool getIsMultiRate() const override { return rec.call<bool>("getIsMultiRate", false); }
    bool getPostPropBlockBitA() const override { return rec.call<bool>("getPostPropBlockBitA", false); }
    bool getPostPropBlockBitB() const override { return rec.call<bool>("getPostPropBlockBitB", false); }
    bool getMassMatrixMethodExists() const override { return rec.call<bool>("getMassMatrixMethodExists", false); }
    bool getPostPropBlockBitD() const override { return rec.call<bool>("getPostPropBlockBitD", false); }
    int getMassMatrixType() const override { return rec.call<int>("getMassMatrixType", 0); }
    int getMassMatrixNzMax() const override { return rec.call<int>("getMassMatrixNzMax", 0); }
    int getHandoffValue() const override { return rec.call<int>("getHandoffValue", 0); }
    // Only logs. The collections, the code property lists and the log itself remain usable after
    // this call, because they go away with the target.
    void destroyDataForExecution() override { rec.call<void>("destroyDataForExecution", 0); }
    void* getHiddenSFcnUserData() const override { return rec.call<void*>("getHiddenSFcnUserData", static_cast<void*>(nullptr)); }
    vnsvDiagnosticImpl* relinkSimStructDlgParam(const void* data, int index) override { return rec.call<vnsvDiagnosticImpl*>("relinkSimStructDlgParam", static_cast<vnsvDiagnosticImpl*>(nullptr), data, index); }
    // Null by default, which matches the default count of 0 from getSimStructNumDlgParams: a loop
    // up to that count never asks for an entry. If a test scripts the count as 2, it has to script
    // this operation for indexes 0 and 1 too, or both answer null.
    const dxArray_tag* getSimStructDlgParam(int index) const override { return rec.call<const dxArray_tag*>("getSimStructDlgParam", static_cast<const dxArray_tag*>(nullptr), index); }
    int getSimStructNumDlgParams() const override { return rec.call<int>("getSimStructNumDlgParams", 0); }
    vnsvDiagnosticImpl* loadSimStructDlgParams() override { return rec.call<vnsvDiagnosticImpl*>("loadSimStructDlgParams", static_cast<vnsvDiagnosticImpl*>(nullptr)); }
    int getSignalLoggingSaveFormat() const override { return rec.call<int>("getSignalLoggingSaveFormat", 0); }
    int getLoggingSaveFormat() const override { return rec.call<int>("getLoggingSaveFormat", 0); }
    bool getHasSignalLogging() const override { return rec.call<bool>("getHasSignalLogging", false); }
    bool getInlineParameters() const override { return rec.call<bool>("getInlineParameters", false); }
    vnsvDiagnosticImpl* checkForConsistentIOFromTgt() override { return rec.call<vnsvDiagnosticImpl*>("checkForConsistentIOFromTgt", static_cast<vnsvDiagnosticImpl*>(nullptr)); }
    // Chooses between the lists a test filled and generated plain records. The fallback needs both
    // public lists empty: if a test fills two input records and no output records, the output list
    // is answered empty even when the block has output ports. Either way the answer refers to
    // vectors this target holds, so it must not outlive the target.
    PortCodePropertyLists setupPortCodeProperties() override
    {
        // Logged before the choice, so the call shows up in the log whichever lists are answered.
        rec.call<void>("setupPortCodeProperties", 0);
        // The block pointer is tested before its port counts are read. A target without a block
        // falls through to the last return and answers two empty lists.
        if (inputPortCodeProperties.empty() && outputPortCodeProperties.empty() && getModelRefBlk() != nullptr) {
            // Unscripted: a plain record for every port of the block, as a concrete target answers for
            // a model whose ports need nothing of the generated code.
            unscriptedInputs.assign(static_cast<std::size_t>(getModelRefBlk()->getGrNumInputPorts()), {});
            // assign replaces the previous content, so repeated calls do not pile up records: a
            // block with 3 inputs and 1 output gets 3 and 1 each time. The counts must not be
            // negative, since the cast would turn -1 into the largest size and the vector would
            // throw std::length_error.
            unscriptedOutputs.assign(static_cast<std::size_t>(getModelRefBlk()->getGrNumOutputPorts()), {});
            return {unscriptedInputs, unscriptedOutputs};
        }
        return {inputPortCodeProperties, outputPortCodeProperties};
    }
    int getStorageClassIdForPort(int port, int io) const override { return rec.call<int>("getStorageClassIdForPort", 0, port, io); }
    // The qualifier is an output string logged by address; an unscripted call leaves the caller's
    // text as it was.
    void getStorageTypeQualifierForPort(int port, int io, std::string& qualifier) const override { rec.call<void>("getStorageTypeQualifierForPort", 0, port, io, static_cast<void*>(&qualifier)); }
    bool getPortResolvesToSignalObject(int port, int io) const override { return rec.call<bool>("getPortResolvesToSignalObject", false, port, io); }
    // The record is logged as a const void pointer, while the block keeps its own type. Without a
    // script nothing is added to the checksum record, so the state checksum gets no contribution
    // from this target.
    void addTgtPartToSimStateChecksum(vnChecksumInfoRec* record, const VNBlock* block) override { rec.call<void>("addTgtPartToSimStateChecksum", 0, static_cast<const void*>(record), block); }

    // These members are returned by reference from the getters of the same role. A test can change
    // them between calls to change the next answer, but a caller still holding an earlier
    // reference sees that change too.
    AutoEnumInfoMap autoEnumInfoMap;
    TaskRateSourceMap taskRateSourceMap;
    ParamTestPoints paramTestPoints;
    DataDictionarySet dataDictionarySet;
    DataDictionarySet dataDictionarySetForDupCheck;
    GlobalDSMRateList globalDSMRateList;
    GlobalDSMRateMap globalDSMRateMap;
    StateOwnerToAccessorsMap stateOwnerToAccessors;
    ModelEventPortInfo modelEventPortInfo;
    SampleTimeConstraintEdges sampleTimeConstraintEdges;
    FcnCallPortGroups fcnCallPortGroups;
    DataPortGroup dataPortGroup;
    PortGroupsRequireSameRate portGroupsRequireSameRate;

    // --- port code properties: what setupPortCodeProperties hands out
    std::vector<MdlRefInputPortXCGProperties> inputPortCodeProperties;
    // This list and the input list switch the fallback off together: one record in either of them
    // makes setupPortCodeProperties answer both exactly as they stand. A test that fills one
    // should therefore fill the other for the ports its block has.
    std::vector<MdlRefOutputPortXCGProperties> outputPortCodeProperties;

    // --- event ports and port groups
    const ResetEventMap& getResetEventsWithInitFlags() const override
    {
        rec.call<void>("getResetEventsWithInitFlags", 0);
        return resetEvents;
    }
    // Answers getResetEventsWithInitFlags.
    ResetEventMap resetEvents;

    // --- virtual-bus port maps: entry `position` of the list (empty beyond it)
    std::string getRootInportBusObjectName(int position) const override
    {
        // The position selects the default from the list and is logged as well. With the list
        // holding only "BusA", position 0 defaults to "BusA" and position 1 to an empty string. A
        // script for this name takes precedence over the list.
        return rec.call<std::string>("getRootInportBusObjectName", entryOf(rootInportBusObjectNames, position), position);
    }
    std::string getRootOutportBusObjectName(int position) const override
    {
        return rec.call<std::string>("getRootOutportBusObjectName", entryOf(rootOutportBusObjectNames, position),
                                     position);
    }
    std::vector<std::string> rootInportBusObjectNames;
    // Positions count from 0 and the list has no gaps, so naming only the second port takes an
    // empty first entry: {"", "BusB"}.
    std::vector<std::string> rootOutportBusObjectNames;

    // --- pre-compile step: the default slot of the post-transform update, recorded (none by default)
    vnsvDiagnosticImpl* updateBlockPostRTPTransform() override
    {
        return rec.call<vnsvDiagnosticImpl*>("updateBlockPostRTPTransform", static_cast<vnsvDiagnosticImpl*>(nullptr));
    }

    // --- post-propagation tasks
    int getPostPropTwoBitCode() const override { return rec.call<int>("getPostPropTwoBitCode", 0); }

private:
    // The plain records of an unscripted answer, held so that the answer can be a view.
    std::vector<MdlRefInputPortXCGProperties> unscriptedInputs;
    // Rebuilt by each unscripted setupPortCodeProperties call, which can invalidate views from an
    // earlier one. They are members because vectors local to that call would be gone before the
    // caller could read the view.
    std::vector<MdlRefOutputPortXCGProperties> unscriptedOutputs;

    // Returns a copy, and an empty string for a position outside the list, so tests need not size
    // the lists to the block's port count.
    static std::string entryOf(const std::vector<std::string>& list, int position)
    {
        // The range is checked before indexing because operator[] does no check of its own. For a
        // list of two, positions 0 and 1 give entries, while -1 and 2 give the empty string.
        return position >= 0 && static_cast<std::size_t>(position) < list.size() ? list[static_cast<std::size_t>(position)]
                                                                                 : std::string();
    }
};

// Scripts the engine context's creation role: every model block that asks gets a new recording
// target; `made` (optional) collects them in creation order, and `destroyed` (optional) counts the
// destructions.
inline void answerWithRecordingCompTgts(RecordingVNContext& engine, std::vector<RecordingCompTgt*>* made = nullptr,
                                        int* destroyed = nullptr)
{
    // The lambda outlives this function, so it captures the two pointers by value. The vector must
    // exist as long as targets can be created, and the counter until the last target is destroyed.
    // The explicit return type makes the answer a base pointer, where deduction would give
    // `RecordingCompTgt*`.
    engine.rec.answerWith("createModelRefCompTgt", [made, destroyed](const RecordedCall& call) -> vnMdlRefCompTgt* {
        // Argument 0 of the creation call is the block and argument 1 the root diagram. The
        // dynamic_cast gives null for a block that is not a ModelRefBlock, and the target is then
        // still created, with a null block.
        auto* target = new RecordingCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
        // The vector only observes. Entries are not removed when a target is destroyed, so a test
        // has to know that a target still lives before it uses the pointer.
        if (made != nullptr) {
            made->push_back(target);
        }
        // Counting occupies the target's single `onDestroy` slot, so a test that assigns its own
        // callback later stops the counting for that target. With two targets created and one
        // destroyed, `made` holds 2 entries and the counter has gone up by 1.
        if (destroyed != nullptr) {
            target->onDestroy = [destroyed](const RecordingCompTgt*) { ++*destroyed; };
        }
        // The target was made with plain new and nothing here deletes it, so releasing it falls to
        // the side that receives the pointer.
        return target;
    });
}

} // namespace vntest
