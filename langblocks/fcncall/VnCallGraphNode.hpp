#pragma once
// The code-generation call graph: one node per compiled system (the root diagram and every
// non-virtual subsystem). A function-call subsystem gets a function-call node, placed by the systems
// that call it rather than by where it is drawn. The compile engine makes the nodes, appends
// children, sets indices, kinds, paths, instance links and function-call parents, and destroys the
// nodes; the code generator reads and writes each node's compiled record.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VNBlock;
class VNRootBD;
class bdCompInfo;
class vnsvDiagnosticImpl;

// The engine's block flag (VNBlock::testBlockFlag) of a block that stands for a port of its reused
// system: its counterpart in another instance is the port block of the same number.
inline constexpr std::uint16_t VN_BLK_FLAG_PORT_MAPPED = 0x0400;
// The engine's two block flags of a function-call caller whose calls leave the caller's local
// scope; they count only where the compiled information of the caller's graph lacks the system flag
// below (bdCompInfo::getSystemFlags).
inline constexpr std::uint16_t VN_BLK_FLAG_CALL_LEAVES_SCOPE = 0x0800;
inline constexpr std::uint16_t VN_BLK_FLAG_CALL_LEAVES_SCOPE_DEFERRED = 0x1000;
inline constexpr std::uint64_t VN_SYS_FLAG_CALLS_STAY_IN_SCOPE = std::uint64_t{1} << 20;

// The kind of code a system becomes (two bits of the record's flag word).
enum XCGSysCode : unsigned {
    XCG_SYS_INLINE = 0,
    XCG_SYS_FUNCTION = 1,
    XCG_SYS_REUSABLE_FUNCTION = 2,
    XCG_SYS_UNDECIDED = 3,
};

// The masks that lie between a called node and one of its callers.
struct VN_EXPORT CGNodeCallerMasks {
    int count = 0;
    VNBlock** masks = nullptr;
};

// The compiled record of one call-graph node, owned by the node, shared with the code generator.
class VN_EXPORT CompCGNodeInfo {
public:
    static constexpr std::uint64_t FLAGS_INITIAL = 0x8B;
    static constexpr std::uint64_t FLAG_KIND_MASK = 0x3;
    static constexpr std::uint64_t FLAG_ROOTED_HERE = 0x10000;
    static constexpr std::uint64_t FLAG_CHILD_SUBSYS_COLLECTED = 0x20000;
    static constexpr std::uint64_t FLAG_VISITED = 0x40000;
    static constexpr std::uint64_t FLAG_MASKS_CACHED = 0x80000;
    // An engine bit: the system guards its states against a reset by its caller.
    static constexpr std::uint64_t FLAG_GUARD_AGAINST_STATE_RESET = std::uint64_t{1} << 28;
    // Set by a model block's compile target on the automatic-code atomic systems it walks past while
    // it looks for the reusable system that holds its referenced model's C++ object.
    static constexpr std::uint64_t FLAG_ENCLOSES_CPP_MODEL_OBJECT = std::uint64_t{1} << 31;

    CompCGNodeInfo() noexcept;
    ~CompCGNodeInfo();
    CompCGNodeInfo(const CompCGNodeInfo&) = delete;
    CompCGNodeInfo& operator=(const CompCGNodeInfo&) = delete;

    // Frees the masks above this node and the per-caller mask table; clears the masks-cached mark.
    void destroyMaskInfo() noexcept;

    XCGSysCode getSysKind() const noexcept { return static_cast<XCGSysCode>(flags & FLAG_KIND_MASK); }
    void setSysKind(XCGSysCode kind) noexcept { flags = (flags & ~FLAG_KIND_MASK) | (kind & FLAG_KIND_MASK); }
    bool testFlag(std::uint64_t mask) const noexcept { return (flags & mask) != 0; }
    void setFlag(std::uint64_t mask, bool on) noexcept { flags = on ? (flags | mask) : (flags & ~mask); }

    // A node that reuses the system of `first`: system index -1, its instance number, the link.
    void setReusedInstanceOf(VnFcnCallMgr::VnCallGraphNode* first, int instanceNumber) noexcept;
    // On a first instance: its other instances (instanceCount entries); null on a reusing node.
    VnFcnCallMgr::VnCallGraphNode* const* getInstanceArray() const noexcept
    {
        return sysIdx >= 0 ? static_cast<VnFcnCallMgr::VnCallGraphNode* const*>(instances) : nullptr;
    }
    // On a reusing node: the first instance; null otherwise.
    VnFcnCallMgr::VnCallGraphNode* getFirstInstance() const noexcept
    {
        return sysIdx == -1 ? static_cast<VnFcnCallMgr::VnCallGraphNode*>(instances) : nullptr;
    }

    // The node's position from the root as a list of indices (replaces the one it had).
    void setPath(const std::vector<int>& indices);

    std::uint16_t numFcnParentSys = 0;
    std::int32_t sysIdx = 0;
    std::uint64_t engineValue0 = 0;
    std::int32_t instanceCount = 0;
    // First instance: array of VnCallGraphNode* (owned). Reusing node (sysIdx -1): the first instance.
    void* instances = nullptr;
    std::int32_t pathLength = 0;
    std::int32_t* path = nullptr;
    std::uint64_t flags = FLAGS_INITIAL;
    std::uint64_t engineValue1[2] = {0, 0};
    std::bitset<54> engineBits;
    std::uint64_t statesResetValue = 0;
    std::uint8_t statesResetFlag = 0;
    std::int32_t masksAboveCapacity = 0;
    std::int32_t masksAboveCount = 0;
    VNBlock** masksAbove = nullptr;
    CGNodeCallerMasks* masksToCaller = nullptr;
    VnFcnCallMgr::VnCallGraphNode* fileNameNode = nullptr;
    std::uint64_t engineValue2; // the engine sets it before use
    VnFcnCallMgr::VnCallGraphNode* hstructNode = nullptr;
    VnFcnCallMgr::VnCallGraphNode* compositeSystem = nullptr;
    VnFcnCallMgr::VnCallGraphNode* engineNode = nullptr;
    VnFcnCallMgr::VnCallGraphNode* localScopeOwner = nullptr;
    VnFcnCallMgr::VnCallGraphNode* next = nullptr;
    std::int32_t engineCount = 0;
    std::unique_ptr<unsigned char[]> engineBuffer;
    std::uint64_t engineValue3 = 0;
    std::int32_t engineIndices[3] = {-1, -1, -1};
    std::uint64_t engineValue4 = 0;
};

// One node of the call graph: a plain system (the root when it has no block).
class VN_EXPORT VnFcnCallMgr::VnCallGraphNode {
public:
    // A child node; the integer is the function-call port group, which a plain node ignores.
    VnCallGraphNode(VnCallGraphNode* parent, VNBlock* block, int portGroupIdx);
    // The root node of a compiled diagram.
    explicit VnCallGraphNode(const VNRootBD* bd);
    VnCallGraphNode(const VnCallGraphNode&) = delete;
    VnCallGraphNode& operator=(const VnCallGraphNode&) = delete;
    virtual ~VnCallGraphNode();

    virtual int getPortGroupIdx() const;
    virtual const std::vector<int>& getDrvRootFcnCallPortGroupIdx() const;
    virtual void addDrvRootFcnCallPortGroupIdx(int idx);
    virtual void clearDrvRootFcnCallPortGroupIdx();
    virtual bool isDrivenByRootFcnCallPortGroup(int idx) const;
    virtual bool isDrivenByRootFcnCallPortGroup() const;
    virtual bool isDirectlyDrivenByFcnCallRootInport() const;
    virtual int getNumFcnCallInitSigs() const;
    virtual VnCallGraphNode* getFcnParentFromInitSig(int i) const;
    virtual const std::vector<VnFcnCallInitSig*>* getFcnCallInitSigs() const;
    virtual VnFcnCallInitSig* findFcnCallInitSig(int port, int element) const;
    virtual bool getInputPortFlag(int port) const;
    virtual int getBranchSortedOrder() const;
    virtual VnCallGraphNode* getFcnParentSys(int i) const;
    virtual bool getCalledOnlyByGround() const;
    virtual VnCallGraphNode* getCallGraphParent() const;
    virtual bool isFcnCallCGNode() const;
    virtual void setInputPortFlag(int port, bool on);
    virtual void setBranchSortedOrder(int order);
    virtual void cacheFcnParentSys();
    virtual void setCallGraphParent(VnCallGraphNode* node);

    // Creates the compiled record, links it to the system's compiled information, collects the
    // parent systems and stores the node index.
    void initCompCallGraphNodeInfo(int idx);
    // Appends another instance of this (first-instance) node's system: null, or the out-of-memory
    // diagnostic, in which case the instances recorded so far stay as they were.
    vnsvDiagnosticImpl* addInstance(VnCallGraphNode* other);
    // Orders the initiators in this system by initiator block name, then source element.
    void sortChildInitPoints();
    void setNetPreprocessorCondition(const char* text);

    bool isSystemNode() const;
    const std::u16string& getOwnerName() const;
    bool isModelRefNode() const;
    const VnCallGraphNode* getBaseCallGraphNode() const;
    VnCallGraphNode* getFileNameNodeUsedForCodeGen(const VNRootBD* bd) const;
    int getParentInstanceIdx() const;
    int getParentSystemIdx() const;
    int getParentBlockSysIdx() const;
    int getParentBlockIdx() const;
    bool getHasLocalPreprocessorConditionOrDefaultVariant() const;
    std::string getNetPreprocessorCondition() const;
    std::string getNetInlineVariantPreprocessorCondition() const;
    std::string getNetInlineVariantSymbolicExpr() const;
    std::string getRelativeInlineVariantSymbolicExpr() const;
    bool ignoredByEngine() const;
    void displayCallGraphNode(int indent) const;

    // The system index that stands for this node in generated code: its own, or its first
    // instance's when it reuses one.
    int getResolvedSysIdx() const;
    // The node's instance number (0 for a first instance).
    int getInstanceNumber() const;
    // ---- hierarchy queries and traversals
    // True when `other`'s path is a prefix of this node's (a node is a child of itself and of the
    // root).
    bool isChildOfNode(const VnCallGraphNode* other) const;
    // Marks this node and every node reached through subsystem children not treated as standalone
    // (once per node).
    void computeNodesRootedHere();
    // Appends, children before parents, the subsystem blocks whose data lives in an enclosing
    // h-struct (once per node).
    void addChildSubsys(std::vector<VNBlock*>& out);
    // The node that owns this node's data (cached).
    VnCallGraphNode* getHStructCGNode() const;
    // Clears the states-reset record of `node` and of its subsystem descendants.
    void resetSubsysStatesReset(VnCallGraphNode* node);
    // Threads the not yet visited parent systems behind *tail (upward too when `recurse`).
    void updateNextPtrInPathToCommonParents(VnCallGraphNode* stop, VnCallGraphNode** tail, bool recurse);
    // Threads the not yet visited descendants into the nodes of `kind` (not descended into) and the
    // others, in depth-first pre-order; both heads start empty.
    void separateChildrenByType(XCGSysCode kind, VnCallGraphNode** matchHead, VnCallGraphNode** otherHead) const;
    bool isForEach() const;
    // The nearest node, this one first, whose block has a local preprocessor condition or default
    // variant; null when the walk reaches the root.
    VnCallGraphNode* getPreprocessorVariantOwner() const;
    bool isScopedSystem() const;
    bool isModuleRoot() const;
    VnCallGraphNode* getParentModuleRootNode() const;
    // This node or a call-graph ancestor below the root holds a conditionally executed graph.
    bool getHasCondExecParent() const;
    // The root, a node not inlined, or an inlined function-call subsystem that no S-function calls
    // from code of its own.
    bool isComposite() const;
    // The nearest composite node, this one first (cached on every node of the walk, so a repeated
    // query is one field read).
    VnCallGraphNode* getCompositeSystem() const
    {
        return info->compositeSystem != nullptr ? info->compositeSystem : computeCompositeSystem();
    }
    // Where output and update code of this node end up: the composite system, or inside a For Each
    // subsystem the nearest node that bounds its iterations.
    VnCallGraphNode* getOutputUpdateBoundary() const;
    // The node whose local scope holds this node's variables (cached).
    VnCallGraphNode* getLocalScopeOwner() const;
    // Whether the inputs of this node stay local on the way up to `ancestor`.
    bool areInputsLocalOfChildNode(const VnCallGraphNode* ancestor) const;
    // Whether the first instance of this node's system, or one of its other instances, lies in the
    // hidden core of a For Each subsystem.
    bool isOrHasInstanceInsideForEachSS() const;
    // Whether the way from this node to the node that owns its reused data crosses the boundary of
    // a function without arguments.
    bool getPathToReusedHstructCrossesNoArgFcnBound() const;
    // A function-call subsystem's function-call port, by the rule of the caller test (-1: none).
    static int fcnCallPortOf(const VNBlock* block);
    // The caller test: no active source of the function-call port is an S-function calling from
    // code of its own (true for any other block).
    static bool passesCallerTest(const VNBlock* block);
    // Mask bookkeeping: null or the out-of-memory diagnostic.
    vnsvDiagnosticImpl* addMaskBlkAboveCGNode(const VNBlock* mask);
    vnsvDiagnosticImpl* addMasksBetweenCGNodeAndCaller(int callerIdx, const bool* keep);
    vnsvDiagnosticImpl* recCacheMasksBetweenCGNodeAndCallers();
    void recCleanupCGMaskInfoAndCanPrms();
    bool isMaskAboveNode(const VNBlock* mask) const;
    bool isMaskBetweenCalledBlkAndCaller(int callerIdx, const VNBlock* mask) const;

    void addChild(VnCallGraphNode* child) { children.push_back(child); }
    void addChildInitPoint(VnFcnCallInitSig* sig) { childInitPoints.push_back(sig); }

    VNBlock* block = nullptr;
    bdCompInfo* compInfo = nullptr;
    VnCallGraphNode* parent = nullptr;
    std::vector<VnCallGraphNode*> engineNodes0;
    std::vector<VnCallGraphNode*> children;
    std::vector<VnFcnCallInitSig*> childInitPoints;
    std::vector<VnCallGraphNode*> engineNodes1;
    std::uint8_t collectMark = 0;
    std::uint8_t engineMark = 0;
    std::int32_t nodeIdx = -1;
    std::uint16_t engineValue = 0;
    CompCGNodeInfo* info = nullptr;

protected:
    // The diagram the node's system belongs to.
    const VNRootBD* diagram() const;

private:
    VnCallGraphNode* computeCompositeSystem() const;
};

// A function-call subsystem's node (for one function-call port group of a port-grouped block).
class VN_EXPORT VnFcnCallMgr::VnFcnCallCGNode : public VnFcnCallMgr::VnCallGraphNode {
public:
    // Throws std::length_error when the block's input-port count cannot size the port flags.
    VnFcnCallCGNode(VnCallGraphNode* parent, VNBlock* block, int portGroupIdx);
    ~VnFcnCallCGNode() override;

    int getPortGroupIdx() const override;
    const std::vector<int>& getDrvRootFcnCallPortGroupIdx() const override;
    void addDrvRootFcnCallPortGroupIdx(int idx) override;
    void clearDrvRootFcnCallPortGroupIdx() override;
    bool isDrivenByRootFcnCallPortGroup(int idx) const override;
    bool isDrivenByRootFcnCallPortGroup() const override;
    bool isDirectlyDrivenByFcnCallRootInport() const override;
    int getNumFcnCallInitSigs() const override;
    VnCallGraphNode* getFcnParentFromInitSig(int i) const override;
    const std::vector<VnFcnCallInitSig*>* getFcnCallInitSigs() const override;
    VnFcnCallInitSig* findFcnCallInitSig(int port, int element) const override;
    bool getInputPortFlag(int port) const override;
    int getBranchSortedOrder() const override;
    VnCallGraphNode* getFcnParentSys(int i) const override;
    bool getCalledOnlyByGround() const override;
    VnCallGraphNode* getCallGraphParent() const override;
    bool isFcnCallCGNode() const override;
    void setInputPortFlag(int port, bool on) override;
    void setBranchSortedOrder(int order) override;
    void cacheFcnParentSys() override;
    void setCallGraphParent(VnCallGraphNode* node) override;

    // The engine records the initiators that call this subsystem here.
    void addFcnCallInitSig(VnFcnCallInitSig* sig) { initSigs->push_back(sig); }
    const std::vector<VnCallGraphNode*>& getFcnParentSysList() const noexcept { return fcnParentSys; }

private:
    std::unique_ptr<std::vector<VnFcnCallInitSig*>> initSigs;
    std::int32_t branchSortedOrder = -1;
    std::vector<bool> inputPortFlags;
    std::int32_t portGroupIdx;
    std::vector<int> drvRootFcnCallPortGroupIdx;
    bool calledOnlyByGround = true;
    std::vector<VnCallGraphNode*> fcnParentSys;
    VnCallGraphNode* callGraphParent = nullptr;
};

// The node of a subsystem block's compiled system; for a null block the root node of the diagram.
VN_EXPORT VnFcnCallMgr::VnCallGraphNode* gcg_SubsystemNode(const VNBlock* block, const VNRootBD* bd);
// The node of the nearest enclosing system that has compiled information (virtual subsystems are
// passed through).
VN_EXPORT VnFcnCallMgr::VnCallGraphNode* gcg_GraphicalParentNode(const VNBlock* block);
// A subsystem's call-graph parent (its own node's), else the graphical parent node.
VN_EXPORT VnFcnCallMgr::VnCallGraphNode* gcg_BlockParentNode(const VNBlock* block);
// The block in the same place of the first instance of the reused system that holds `block`.
// Throws Vantric:General:InternalError when that system and its first instance differ in size.
VN_EXPORT const VNBlock* gcg_FirstInstanceBlock(const VNBlock* block);
// The first instance's subsystem block of a reused subsystem, else the block itself.
VN_EXPORT const VNBlock* GetFirstInstanceForSSBlock(const VNBlock* block);
VN_EXPORT bool IsFirstInstanceSys(const VNBlock* block);
// "<S%d>/name" (or "<root>/name") with line feeds made blanks; valid until the next call.
VN_EXPORT const char* getXCGBlockShortName(const VNBlock* block);

namespace vn::fcncall::testing {
// For tests: the next `n` growths of an instance array succeed, then they fail (negative: never).
VN_EXPORT void failInstanceGrowthAfter(int n) noexcept;
} // namespace vn::fcncall::testing
