#pragma once
// The engine's per-subsystem delegate that every subsystem block keeps for life. Operations come
// in the engine's slot order, each named after its role. Operations that answer a diagnostic hand it
// to the caller (null: none).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <string>
#include <vector>

class BusTypeRelationDataBase;
class VNBlock;
class VNExecBlock;
class VNPrmDesc;
class VnDims;
class VnSigHierInfo;
class vnGraph;
class vnsvDiagnosticImpl;
struct BdWriteInfo;
struct BlockOpenRec_tag;
struct WinRec_tag;
struct krrect;
enum BusType_T : int;
namespace VNBlockIcon {
struct IconData;
}
namespace vnexec::execspec::sampletime {
class SampleTime;
}
namespace vnexec::execspec::rate {
struct RateSpec;
}

class VN_EXPORT SubsystemContext {
public:
    using SampleTimeHandle = vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>;

    virtual ~SubsystemContext() = default;

    // Draws the block's ports.
    virtual void drawPorts(VNBlock* block) = 0;
    // Copies the block into a graph under a new name; the copy through `out`.
    virtual vnsvDiagnosticImpl* copyToGraph(VNBlock* block, vnGraph* destination, const std::u16string& newName, int a,
                                            int b, int c, int option, VNBlock** out) = 0;
    // Draws the block.
    virtual void draw(VNBlock* block, WinRec_tag* window, const krrect* rect) = 0;
    // Draws the port labels of the caller's block.
    virtual void drawPortLabels(VNBlock* block, WinRec_tag* window, const krrect* rect, bool& flag, krrect& labelRect) = 0;
    // Prepares the block's icon data.
    virtual void prepareIconData(VNBlock* block, VNBlockIcon::IconData* data) = 0;
    // Opens the block.
    virtual vnsvDiagnosticImpl* open(VNBlock* block, BlockOpenRec_tag* record) = 0;
    // Closes the block.
    virtual vnsvDiagnosticImpl* close(VNBlock* block) = 0;
    // Closes the block's children.
    virtual void closeChildren(VNBlock* block) = 0;
    // A dialog parameter's callback.
    virtual void dialogCallback(VNBlock* block, int paramIndex) = 0;
    // Sets the compiled dimensions of an input port.
    virtual void setCompInputPortDims(VNBlock* block, int port, const VnDims& dims) = 0;
    // Sets the signal hierarchy of an input port.
    virtual void setInputPortSigHierInfo(VNBlock* block, int port, const VnSigHierInfo* info) = 0;
    // Sets the bus type of an input port.
    virtual void setInputPortBusType(VNBlock* block, int port, BusType_T busType) = 0;
    // Initialises the block's bus types.
    virtual void initBlockBusType(VNBlock* block, BusTypeRelationDataBase* database) = 0;
    // Sets the compiled data type of an input port.
    virtual void setCompInputPortDataType(VNBlock* block, int port, int dataType) = 0;
    // The post-propagation hook.
    virtual void postPropagation(VNBlock* block) = 0;
    // Makes the block's execution block.
    virtual VNExecBlock* createExecutionBlock(VNBlock* block) = 0;
    // Generates the block's code.
    virtual void xcg(VNBlock* block, BdWriteInfo* info) = 0;
    // Generates the block's code constructs.
    virtual void xcgcg(VNBlock* block, void* codeGenerationBlock) = 0;
    // Caches the compiled sample-time list with the graph's sample-time table.
    virtual void cacheCompiledTsList(VNBlock* block, std::vector<SampleTimeHandle> list, const void* graphTsTable) = 0;
    // Clones the source block; the clone through `out`.
    virtual vnsvDiagnosticImpl* clone(VNBlock** out, const VNBlock* source, int flag) = 0;
    // Checks the block against its template.
    virtual vnsvDiagnosticImpl* checkTemplate(VNBlock* block) = 0;
    // Evaluates the block's sample-time parameter (its descriptor given) into `rate`.
    virtual vnsvDiagnosticImpl* evalSampleTime(VNBlock* block, const VNPrmDesc* desc,
                                               vnexec::execspec::rate::RateSpec& rate) = 0;
    // Runs after the factory made a block.
    virtual void afterCreation(VNBlock* block) = 0;
    // The sixteen descriptors of the parameters the context supplies, by parameter index.
    virtual VNPrmDesc* getPrmDesc1() = 0;
    virtual VNPrmDesc* getPrmDesc23() = 0;
    virtual VNPrmDesc* getPrmDesc24() = 0;
    virtual VNPrmDesc* getPrmDesc25() = 0;
    virtual VNPrmDesc* getPrmDesc26() = 0;
    virtual VNPrmDesc* getPrmDesc27() = 0;
    virtual VNPrmDesc* getPrmDesc36() = 0;
    virtual VNPrmDesc* getPrmDesc37() = 0;
    virtual VNPrmDesc* getPrmDesc38() = 0;
    virtual VNPrmDesc* getPrmDesc39() = 0;
    virtual VNPrmDesc* getPrmDesc47() = 0;
    virtual VNPrmDesc* getPrmDesc48() = 0;
    virtual VNPrmDesc* getPrmDesc50() = 0;
    virtual VNPrmDesc* getPrmDesc51() = 0;
    virtual VNPrmDesc* getPrmDesc66() = 0;
    virtual VNPrmDesc* getPrmDesc68() = 0;
    // The mask-hide-contents setting changed.
    virtual vnsvDiagnosticImpl* maskHideContentsChanged(VNBlock* block, bool value, int paramIndex, bool flag) = 0;
    // A setting of the block changed.
    virtual void notifySettings(VNBlock* block, int value, bool flag) = 0;
    // The "IsSubsystemVirtual", "IsSingleRateSS" and "CompiledFunctionCallInports" parameter getters.
    virtual bool getIsSubsystemVirtual(const VNBlock* block, int paramIndex) = 0;
    virtual bool getIsSingleRateSS(const VNBlock* block, int paramIndex) = 0;
    virtual std::vector<int> getCompiledFunctionCallInports(const VNBlock* block, int paramIndex) = 0;
    // A variant subsystem's choices, controls or override changed.
    virtual void variantOverrideChanged(VNBlock* variantSubsystem) = 0;
    // Vets a new variant-control text before it is stored.
    virtual vnsvDiagnosticImpl* checkVariantControl(VNBlock* block, const std::u16string& control) = 0;
    // Evaluates the block's variant controls at the start of evaluation and records the active choice.
    virtual vnsvDiagnosticImpl* evaluationStartCheck(VNBlock* block, int flag) = 0;
    // The prototype text of the callable function the block defines.
    virtual std::string getFunctionPrototype(const VNBlock* block) = 0;
    // Sets a new prototype for the callable function the block defines.
    virtual vnsvDiagnosticImpl* setFunctionPrototype(VNBlock* block, const std::u16string& prototype) = 0;
    // The parameters of the callable function the block defines were evaluated.
    virtual void callableFunctionParamsEvaluated(VNBlock* block) = 0;
    // Checks the definition of the callable function the block defines.
    virtual void checkFunctionDefinition(VNBlock* block) = 0;
    // Whether the block is write-protected.
    virtual bool isWriteProtected(const VNBlock* block) = 0;
    // The icon query: whether the block shows the test-harness stub icon.
    virtual bool iconQuery(const VNBlock* block) = 0;
    // Dispatches an editing callback by code.
    virtual vnsvDiagnosticImpl* dispatchCallback(VNBlock* block, int code) = 0;
};
