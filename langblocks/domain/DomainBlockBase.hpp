#pragma once
// The discrete-event domain: what the discrete-event blocks of other products reach the library
// through, and the switch of their entity-move animation.
//
// DomainBlockBase is a facade: the concrete domain blocks derive from it outside the library, which
// gives the class no object of its own. Its statics and members forward to the library and the
// engine context; CheckFunction is the one piece of logic of its own.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <string>
#include <vector>

// Animation delay for entity move transactions; read by the outside discrete-event engine only.
VN_DECLARE_FEATURE(NewDESAnimation);

class VNExecBlock;
class VNRootBD;
struct VnFcnCallArgSpecs;
class vnPort;
class vnsvDiagnosticImpl;
struct Set_tag;
struct WinRec_tag;
struct dxArray_tag;
struct krrect;
namespace VNTypeSys {
class DataTypeTable;
enum DataTypeSource : int;
} // namespace VNTypeSys
namespace vnmsg {
class LocalQueueIntrf;
class SFcnReceiveIntrf;
} // namespace vnmsg

// One known function for CheckFunction. The caller owns the list; members after isScoped are the
// caller's own.
struct VN_EXPORT tFunctionInfo {
    std::string prototype;
    std::string functionName;
    std::string scopeName;
    bool isScoped = false; // known as "<scopeName>.<functionName>"
};

// Where RenderImageOnBlock places an image (the drawing engine's codes).
enum IconLocationType : int {};

class VN_EXPORT DomainBlockBase : public VNBlock {
public:
    // ---- virtual operations after the block base's, in slot order (derived classes keep it) ----
    virtual void domainSlot01() = 0;
    virtual void domainSlot02() = 0;
    virtual void domainSlot03() = 0;
    virtual void domainSlot04() = 0;
    virtual void domainSlot05() = 0;
    virtual void domainSlot06() = 0;
    virtual void domainSlot07() = 0;
    virtual void domainSlot08() = 0;
    virtual bool hasEventPriority() const = 0;
    virtual void domainSlot10() = 0;
    // The block's event priority; kNoEventPriority when it has none.
    virtual std::int32_t getEventPriority() const = 0;
    static constexpr std::int32_t kNoEventPriority = -2147483647;

    // ---- forwarders ------------------------------------------------------------------------------
    int GetActPortsConnectedToConnPort(vnPort* connPort, std::vector<vnPort*>& ports) const;
    static bool IsVantricFunction(const VNBlock* block);
    static bool IsInsertedInitBlkForVantricFunctionConnections(const VNBlock* block);
    static bool CheckAtomicWithPeriodicTs(const VNBlock* block);
    static bool IsQuillanOrEDX(const VNBlock* block);
    static VNBlock* HandleToBlock(double handle);
    static bool IsFCCalledInputPort(const VNBlock* block, int port);
    static VNBlock* GetParentQuillanChart(const VNBlock* block);
    static const VNBlock* GetSFcnBlockForQuillanChart(const VNBlock* block);
    static bool IsVariantSubsystem(const VNBlock* subsystem);
    static void* GetElRealPtr(VNExecBlock* execBlock, int port, int element);
    static int GetGrConnectedPortsForConnPort(const vnPort* port, Set_tag* ports);
    static vnsvDiagnosticImpl* BlockEvalParams(VNBlock* block);
    static int RegisterValidBusObject(const VNBlock* block, const std::string& busName, int* status);
    static vnsvDiagnosticImpl* TokenizeVantricFunctionPrototype(const std::string* prototype, VnFcnCallArgSpecs* specs,
                                                                const VNBlock* block);
    static std::string CreatePrototypeFromSpecs(std::string functionName, const VnFcnCallArgSpecs* specs);
    static int RegisterBusDataType(VNTypeSys::DataTypeTable* table, const std::string& name, VNTypeSys::DataTypeSource source,
                                   const char* text);
    static int GetDTypeIdFromNumericDxArray(const VNRootBD* diagram, const dxArray_tag* array, int* dataType);
    // The image of the name for this block (null: none).
    void* GetImage(const std::string& name) const;

    // ---- queries with logic of their own ------------------------------------------------------------
    static bool IsFcnCallSubsystem(const VNBlock* block);
    static bool IsAtomicSubsystem(const VNBlock* block);
    // Whether the block sits directly in a conditionally executed system (false for null).
    static bool IsCondExecSubsystem(const VNBlock* block);
    static int GetBlockSortedOrderIndex(const VNBlock* block);
    // The nearest owner subsystem that is not virtual (or, in the second form, that is a variant
    // subsystem); null at the root.
    static VNBlock* GetNonVirtualParentSS(const VNBlock* block);
    static VNBlock* GetNonVirtualOrVariantParentSS(const VNBlock* block);
    static bool IsForEachSubsystem(const VNBlock* block);
    // Whether the block is a chart of the discrete-event kind, as the numeric product tells; false
    // when it is no chart or the question fails.
    static bool IsDesChart(const VNBlock* block);
    static vnmsg::SFcnReceiveIntrf* SFcnGetRxMsgAPI(VNBlock* block);
    static vnmsg::LocalQueueIntrf* SFcnGetLocalQueueMsgAPI(VNBlock* block);
    // The task identifier of a port's compiled sample time.
    static int GetTIDForInputPort(const VNBlock* block, int port);
    static int GetTIDForOutputPort(const VNBlock* block, int port);
    int GetTIDForInputPort(int port) const;
    int GetTIDForOutputPort(int port) const;
    // The address of an element of what feeds an input port of the block (null beyond its active
    // sources), and of what feeds the Outport of a subsystem.
    static void* GetVoidInputForSubsystem(const VNBlock* block, int port, int element);
    static void* GetVoidOutputForSubsystem(const VNBlock* subsystem, int outport, int element);
    // Draws the named image on the block, or the block type's name where there is none.
    int RenderImageOnBlock(WinRec_tag* window, const char* imageName, const krrect* rect, bool flag,
                           IconLocationType location) const;
    // Warns when the block's own priority is set beside an event priority; always 0.
    int CheckEventPriorityAgainstVNBlockPriority() const;
    // Checks a ";"-separated list of prototypes against the known functions: 0 all known, 1 a name
    // no function has, 2 a function of its own scope that differs, 3 known only in other scopes. The
    // entries' prototypes lose their whitespace in place.
    static int CheckFunction(const std::string& prototypes, std::vector<tFunctionInfo>& functions,
                             std::string* badPrototype, std::string* functionInfo);

protected:
    DomainBlockBase(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}
    DomainBlockBase(const DomainBlockBase& other) = default;
};

VN_EXPORT int opAssign(int value);
