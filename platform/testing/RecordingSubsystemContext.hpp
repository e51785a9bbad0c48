/*
 * Lets a test run code that depends on SubsystemContext and then inspect which operations it asked
 * for. A call enters through one of the overrides, goes with its arguments to the public recorder,
 * and comes back with the scripted answer or a neutral default. The recorder is the one piece of
 * state the overrides share, so the log keeps calls to different operations in a single sequence.
 * Scripts have to be in place before the code under test makes the call they answer.
 */
#pragma once
// The recording subsystem context: every operation is logged in `rec` and answered by its script,
// or by null, false, nothing or an empty value (copyToGraph and clone leave *out null).
//
// Adding an operation: declare it in SubsystemContext in its slot, then add its one-line override
// here, `return rec.call<R>("name", default, args...);`.

#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

// Unscripted answers do not depend on the block passed in. The override keyword makes the compiler
// reject an operation whose signature has drifted from SubsystemContext.
class RecordingSubsystemContext : public SubsystemContext {
public:
    // Public so that a test can script it beforehand and read it afterwards; it lives only as long
    // as the context.
    CallRecorder rec;

    void drawPorts(VNBlock* block) override;
    // The copy travels through `out` and the return value is the diagnostic, so an unscripted call
    // reports no error and yet delivers no copy. Code that goes on to use the copy needs a script
    // that sets *out.
    vnsvDiagnosticImpl* copyToGraph(VNBlock* block, vnGraph* destination, const std::u16string& newName, int a, int b,
        int c, int option, VNBlock** out) override;
    void draw(VNBlock* block, WinRec_tag* window, const krrect* rect) override;
    // `flag` and `labelRect` are non-const references, so results can be handed back through them.
    void drawPortLabels(VNBlock* block, WinRec_tag* window, const krrect* rect, bool& flag, krrect& labelRect) override;
    void prepareIconData(VNBlock* block, VNBlockIcon::IconData* data) override;
    vnsvDiagnosticImpl* open(VNBlock* block, BlockOpenRec_tag* record) override;
    vnsvDiagnosticImpl* close(VNBlock* block) override;
    void closeChildren(VNBlock* block) override;
    void dialogCallback(VNBlock* block, int paramIndex) override;
    void setCompInputPortDims(VNBlock* block, int port, const VnDims& dims) override;
    void setInputPortSigHierInfo(VNBlock* block, int port, const VnSigHierInfo* info) override;
    void setInputPortBusType(VNBlock* block, int port, BusType_T busType) override;
    void initBlockBusType(VNBlock* block, BusTypeRelationDataBase* database) override;
    void setCompInputPortDataType(VNBlock* block, int port, int dataType) override;
    void postPropagation(VNBlock* block) override;
    VNExecBlock* createExecutionBlock(VNBlock* block) override;
    void xcg(VNBlock* block, BdWriteInfo* info) override;
    void xcgcg(VNBlock* block, void* codeGenerationBlock) override;
    // The list is taken by value, so changes made to it here do not reach the caller's list.
    void cacheCompiledTsList(VNBlock* block, std::vector<SampleTimeHandle> list, const void* graphTsTable) override;
    // `out` comes first here but last in copyToGraph, which matters to a script that picks
    // arguments by position.
    vnsvDiagnosticImpl* clone(VNBlock** out, const VNBlock* source, int flag) override;
    vnsvDiagnosticImpl* checkTemplate(VNBlock* block) override;
    vnsvDiagnosticImpl* evalSampleTime(VNBlock* block, const VNPrmDesc* desc, vnexec::execspec::rate::RateSpec& rate) override;
    void afterCreation(VNBlock* block) override;
    // Each descriptor is an operation of its own, so a test scripts the ones it needs and the rest
    // stay null.
    VNPrmDesc* getPrmDesc1() override;
    VNPrmDesc* getPrmDesc23() override;
    VNPrmDesc* getPrmDesc24() override;
    VNPrmDesc* getPrmDesc25() override;
    VNPrmDesc* getPrmDesc26() override;
    VNPrmDesc* getPrmDesc27() override;
    VNPrmDesc* getPrmDesc36() override;
    VNPrmDesc* getPrmDesc37() override;
    VNPrmDesc* getPrmDesc38() override;
    VNPrmDesc* getPrmDesc39() override;
    VNPrmDesc* getPrmDesc47() override;
    VNPrmDesc* getPrmDesc48() override;
    VNPrmDesc* getPrmDesc50() override;
    VNPrmDesc* getPrmDesc51() override;
    VNPrmDesc* getPrmDesc66() override;
    VNPrmDesc* getPrmDesc68() override;
    vnsvDiagnosticImpl* maskHideContentsChanged(VNBlock* block, bool value, int paramIndex, bool flag) override;
    void notifySettings(VNBlock* block, int value, bool flag) override;
    bool getIsSubsystemVirtual(const VNBlock* block, int paramIndex) override;
    bool getIsSingleRateSS(const VNBlock* block, int paramIndex) override;
    std::vector<int> getCompiledFunctionCallInports(const VNBlock* block, int paramIndex) override;
    void variantOverrideChanged(VNBlock* variantSubsystem) override;
    // Takes UTF-16 text and a non-const block, whereas the operation of the same name in
    // RecordingVNContext takes a std::string and a const block; a script written for one does not
    // fit the other.
    vnsvDiagnosticImpl* checkVariantControl(VNBlock* block, const std::u16string& control) override;
    vnsvDiagnosticImpl* evaluationStartCheck(VNBlock* block, int flag) override;
    std::string getFunctionPrototype(const VNBlock* block) override;
    vnsvDiagnosticImpl* setFunctionPrototype(VNBlock* block, const std::u16string& prototype) override;
    void callableFunctionParamsEvaluated(VNBlock* block) override;
    void checkFunctionDefinition(VNBlock* block) override;
    // With the default of false a block counts as writable.
    bool isWriteProtected(const VNBlock* block) override;
    bool iconQuery(const VNBlock* block) override;
    vnsvDiagnosticImpl* dispatchCallback(VNBlock* block, int code) override;
};

} // namespace vntest
