#pragma once
// A graph: the blocks of one hierarchy level of a diagram (the root graph, or the contents of a
// subsystem block, its owner), the line segments between their ports, the graph's control-port
// slots and its port map.
//
// A graph owns its blocks and segments: addBlock takes a block over, removeBlock hands it back, and
// a graph deletes what it still holds when it goes. Adding and removing run the block's add and
// remove templates (GraphTemplateRegistry.hpp).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNSVKRObjectBase.hpp"
#include "platform/blockdiagram/diagramgraph/GraphPortMap.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ConfiguratorBlockMgr; // the language blocks' per-kind managers; the graph only points at them
class VNBlock;
class VNRootBlock;
class vnGraph;
class vnGraphDomainType;
class VnGraphDomainType;
struct GraphOpenRec_tag;
class VNRootBD;
class bdCompInfo;
class vnPort;
class vnSegment;
class vnCommand;
struct WinRec_tag;
class vnsvDiagnosticImpl;
struct Color_tag;
namespace vn::fcncall {
class GraphFunctionCatalog;
}
struct utSet;
namespace vn::mdfcore::interfaceModel {
class Component;
}

// Where a graph's interface component lives: the component (the element of the port interface
// model that describes the graph's ports, vnGraph::getComponent) is in the semantic model of its
// diagram, or, while the graph holds copied blocks outside any model (clipboard), in a scratch model
// of its own. The component answers these through its graph.
class VN_EXPORT vnGraphComponent {
public:
    // The graph whose component this describes.
    const vnGraph* getGraph() const noexcept { return mGraph; }
    bool isScratch() const noexcept { return mScratch; }
    // The diagram whose semantic model holds the component (null while it is a scratch component).
    const VNRootBD* getModelDiagram() const noexcept { return mModelDiagram; }
    // The component of the enclosing graph when this one was copied to scratch (null at the top of
    // the copy, or when the enclosing one was not yet a scratch component).
    const vnGraphComponent* getScratchParent() const noexcept { return mScratchParent; }

private:
    friend class vnGraph;
    const vnGraph* mGraph = nullptr;
    bool mScratch = false;
    const VNRootBD* mModelDiagram = nullptr;
    const vnGraphComponent* mScratchParent = nullptr;
};

// Data a plug-in keeps with a graph under its key; a copied subsystem's graph gets clones.
class VN_EXPORT vnGraphPluginData {
public:
    virtual ~vnGraphPluginData();
    virtual std::unique_ptr<vnGraphPluginData> clone() const = 0;
};

class VN_EXPORT vnGraph final : public VNSVKRObjectBase {
public:
    enum OwnerKind : int { OWNER_ROOT = 0, OWNER_BLOCK = 1, OWNER_SCRATCH = 2 };
    // Bits of the graph's flag byte.
    static constexpr std::uint8_t GRAPH_FLAG_KEEP_ALIVE = 0x08;
    static constexpr std::uint8_t GRAPH_FLAG_OBSERVER = 0x40;
    static constexpr std::uint8_t GRAPH_FLAG_0x80 = 0x80;

    explicit vnGraph(VNRootBD* diagram, int ownerKind = OWNER_ROOT);
    ~vnGraph() override;
    vnGraph(const vnGraph&) = delete;
    vnGraph& operator=(const vnGraph&) = delete;

    int getObjectType() const override { return VN_OBJECT_GRAPH; }
    std::u16string getVantricObjectName() const override { return getFullPath(false); }

    // The block whose contents the graph is (null for a root or scratch graph); setting it also makes
    // the block's owned graph this one (and clears the previous owner's).
    VNBlock* GraphGetOwner() const noexcept { return mOwner; }
    void setOwner(VNBlock* owner) noexcept;
    int getOwnerKind() const noexcept { return mOwnerKind; }
    bool isScratch() const noexcept { return mOwnerKind == OWNER_SCRATCH; }
    // -1 scratch, 1 the graph of a subsystem, 0 root and other graphs.
    int GraphGetType() const noexcept;

    VNRootBD* getBlockDiagram() const noexcept { return mDiagram; }
    VNRootBD* GraphGetBlockDiagram() const noexcept { return mDiagram; }
    // The graph that holds the owner block (null for a root graph), and the top graph of the chain.
    vnGraph* getParentGraph() const noexcept;
    vnGraph* getRootGraph() noexcept;
    const vnGraph* getRootGraph() const noexcept;

    // The diagram's name for a root graph, the owner's full path for a subsystem graph. The flag is
    // not used.
    std::u16string getFullPath(bool flag = false) const;

    static vnGraph* getGraphFromHandle(double handle, bool flag = false) noexcept;

    // The handle of the graph's current block (0: none); vnCurrentGraph::set moves it, the direct
    // setter puts a remembered one back.
    double getCurrentBlockHandle() const noexcept { return mCurrentBlockHandle; }
    void setCurrentBlockHandleDirectly(double handle) noexcept { mCurrentBlockHandle = handle; }

    // Blocks, in the order they were added.
    const std::vector<VNBlock*>& getBlocks() const noexcept { return mBlocks; }
    int getNumBlocks() const noexcept { return static_cast<int>(mBlocks.size()); }
    bool containsBlock(const VNBlock* block) const noexcept;
    // The subsystem blocks among them, in the same order. Kept as blocks come and go, and looked
    // for anew when a block changes its type, so that asking costs nothing more than the answer.
    const std::vector<VNBlock*>& getSubsystemBlocks() const noexcept;
    // A block of this graph has changed its type (VNBlock::setTypeRecord tells its graph): the
    // subsystem blocks are looked for anew.
    void blockTypeChanged();
    // Asks the block whether it may be placed here (checkCanAddToGraph throws when not), takes it
    // over, adds it and runs its add template (the flag is the template's flag one). A block in
    // another graph is moved (removed from there first). When the block refuses, this graph and the
    // block's own are left as they were; when its template fails, the block is taken out again, in
    // no graph. Either way the exception passes on and the caller keeps the block.
    void addBlock(VNBlock* block, int flag = 0);
    // Files the block in the graph's block list, and a numbered port block (an Inport or Outport
    // record from getPortBlockInfo, sub-index 0) in the port map at its number's place unless a
    // block of that number holds it; no template runs.
    void addBlock_internal(VNBlock* block);
    // Runs the block's remove template, then takes the block out (with the segments at its ports and
    // its port-map and slot entries) and hands it back to the caller; null when the graph does not
    // hold it.
    VNBlock* removeBlock(VNBlock* block);
    // Takes the block out of the block list, the port map, the slots and the graph sets; its lines
    // stay (filing a block anew keeps them).
    void removeBlock_internal(VNBlock* block) noexcept;
    // A block being deleted leaves: its lines go too.
    void removeDestroyedBlock(VNBlock* block) noexcept;
    // --- filing a port block anew
    // Files a block the graph holds anew after its port number changed, as taking it out and in
    // again would (addBlock_internal's port-map rule), but in place: its entry in the block list
    // stays, and its old port-map entry is looked for next to the new place first, so that a run of
    // blocks shifted by one costs constant time each. A block the graph does not hold: nothing.
    void refileBlock(VNBlock* block) noexcept;
    // The legacy port list's counts: the number of Inport (type 66) and Outport (type 89) blocks the
    // graph holds.
    int getNumInportBlocks() const noexcept;
    int getNumOutportBlocks() const noexcept;
    // The engine's identifier of the graph; -1 while none is set.
    int getGraphIdentifier() const noexcept { return mGraphIdentifier; }
    void setGraphIdentifier(int identifier) noexcept { mGraphIdentifier = identifier; }
    // The first block of that name, or null. Answered from an index by name, made on the first
    // question and kept as blocks come, go and are renamed, so that resolving many names in a large
    // graph does not cost a look at every block each.
    VNBlock* findBlock(const std::u16string& name) const noexcept;
    // A block of this graph is renamed (VNRootBlock::setGrName tells its graph).
    void blockRenamed(const VNRootBlock* block, const std::u16string& from, const std::u16string& to) noexcept;

    // Segments.
    vnSegment* addSegment();
    void deleteSegment(vnSegment* segment) noexcept;
    // Deletes the segments attached to the port.
    void deleteSegmentsAt(const vnPort* port) noexcept;
    const std::vector<std::unique_ptr<vnSegment>>& getSegments() const noexcept { return mSegments; }

    // Control-port slots (GraphControlPortSlot): enable, trigger, action, reset, unused, iterator.
    VNBlock* getControlPortBlock(int slot) const noexcept;
    void setControlPortBlock(int slot, VNBlock* block);
    // The number of control-port blocks in the first four slots.
    int getNumControlPortBlocks() const noexcept;
    // The graph's count of control-port blocks, kept by the graph bookkeeping of the blocks that add
    // and remove them (0 for a new graph).
    int getControlPortCount() const noexcept { return mControlPortCount; }
    void setControlPortCount(int count) noexcept { mControlPortCount = count; }

    GraphPortMap& getPortMap() noexcept { return mPortMap; }
    const GraphPortMap& getPortMap() const noexcept { return mPortMap; }

    std::uint8_t getFlagByte() const noexcept { return mFlagByte; }
    void setFlagByte(std::uint8_t flags) noexcept { mFlagByte = flags; }
    // Whether the graph is shown to the user (false for a graph the engine keeps hidden).
    bool getVisible() const noexcept { return mVisible; }
    void setVisible(bool visible) noexcept { mVisible = visible; }

    // The graph's sets of blocks of type 22 and of Goto tag visibility blocks (type 57), filled by
    // the blocks' add templates (null only when memory ran out when the graph was made).
    utSet* getGraphSetBlocks() const noexcept { return mGraphSetBlocks; }
    utSet* getGotoTagVisibilityBlocks() const noexcept { return mGotoTagVisibilityBlocks; }
    // The graph's I/O set: blocks of the graph that the engine keeps for the graph's input and output
    // without drawing them (a block leaving the graph leaves the set).
    void addToIOSet(VNBlock* block);
    void removeFromIOSet(const VNBlock* block) noexcept;
    bool isInIOSet(const VNBlock* block) const noexcept;
    // Whether the graph holds an observer port block (set and cleared by its add and remove
    // templates).
    bool getHasObserverPort() const noexcept { return mHasObserverPort; }
    void setHasObserverPort(bool has) noexcept { mHasObserverPort = has; }
    // Whether the graph or a graph enclosing it is an observer's (flag GRAPH_FLAG_OBSERVER).
    bool isChildOfObserverSubsystem() const noexcept;
    // The event-calendar configuration block recorded for the graph, or null.
    VNBlock* getEventCalendarBlock() const noexcept { return mEventCalendarBlock; }
    void setEventCalendarBlock(VNBlock* block) noexcept { mEventCalendarBlock = block; }

    // The graph's interface component in the interface metamodel (every graph has one, made on first
    // use). Defined in platform/modeling/interfacemodel/Component.hpp, which callers include, so
    // that only they link the metamodel.
    vn::mdfcore::interfaceModel::Component getComponent() const;
    // Where that component lives (scratch or the diagram's model).
    vnGraphComponent* getComponentState() noexcept { return &mComponent; }
    const vnGraphComponent* getComponentState() const noexcept { return &mComponent; }
    // The component's storage, kept opaque here; only the metamodel's componentOfGraph uses it.
    std::shared_ptr<void>& interfaceComponentSlot() const noexcept { return mInterfaceComponent; }
    // Copies the graph's component into a scratch model (the copy's parent is the enclosing graph's
    // component when that is already a scratch one), or moves it into the diagram's semantic model.
    static void copyComponentToScratch(vnGraph* graph);
    static void copyComponentToModel(vnGraph* graph, const VNRootBD* diagram);
    // Brings the graph's graphical interface up to date after a block came or went; counted.
    void updateGraphicalInterface() noexcept { ++mGraphicalInterfaceUpdates; }
    int getGraphicalInterfaceUpdates() const noexcept { return mGraphicalInterfaceUpdates; }
    // Asks for the graph to be redrawn; counted.
    static void GraphInvalidate(vnGraph* graph) noexcept;
    // Marks the diagram that holds the graph as changed, updating the modification times of the two
    // blocks (either may be null; the stand-in keeps no block times). Answers the engine's
    // diagnostic (null: none; nothing happens for a null graph or one outside a diagram).
    static vnsvDiagnosticImpl* setBDDirtyUpdatingBlockMTimes(vnGraph* graph, VNBlock* first, VNBlock* second);
    int getInvalidations() const noexcept { return mInvalidations; }

    // The compiled information record of the system the graph belongs to while its diagram is
    // compiled (a virtual subsystem's graph: the enclosing system's); null otherwise.
    bdCompInfo* getCompInfo() const noexcept;

    // Annotations: the graph's third element set beside its blocks and its lines (texts).
    const std::vector<std::u16string>& getAnnotations() const noexcept { return mAnnotations; }
    void addAnnotation(std::u16string text) { mAnnotations.push_back(std::move(text)); }

    // The configurator managers in force in the graph, by configurator index (not owned; an index
    // past the end reads as none). Setting one grows the store with empty entries as needed.
    ConfiguratorBlockMgr* getConfiguratorBlockMgr(int index) const noexcept;
    void setConfiguratorBlockMgr(int index, ConfiguratorBlockMgr* manager);
    const std::vector<ConfiguratorBlockMgr*>& getAllConfiguratorBlockMgrs() const noexcept { return mConfigMgrs; }

    // Plug-in data by key (the graph owns it); null when none is kept under the key.
    vnGraphPluginData* getPluginData(const std::string& key) const noexcept;
    void setPluginData(const std::string& key, std::unique_ptr<vnGraphPluginData> data);
    // Replaces this graph's plug-in data by clones of the other graph's.
    void ClonePluginData(const vnGraph& from);

    // The graph's own name (a subsystem graph takes its owner's name when the owner is renamed).
    const std::u16string& getName() const noexcept { return mName; }
    void setName(const std::u16string& name) { mName = name; }
    // The entry-point name of the graph (explicit partitioning; empty: none).
    const std::u16string& getEntryPointName() const noexcept { return mEntryPointName; }
    void setEntryPointName(std::u16string name) { mEntryPointName = std::move(name); }

    // The domain-type object of a physical-domain graph (not owned; null for plain graphs).
    vnGraphDomainType* getDomainType() const noexcept { return mDomainType; }
    void setDomainType(vnGraphDomainType* domainType) noexcept { mDomainType = domainType; }

    // The graph's connection-port blocks (type 95) in port order; a block leaving the graph leaves
    // the list.
    int getNumConnectionPorts() const noexcept { return static_cast<int>(mConnectionPorts.size()); }
    VNBlock* getConnectionPortBlock(int i) const noexcept
    {
        return i >= 0 && i < getNumConnectionPorts() ? mConnectionPorts[static_cast<std::size_t>(i)] : nullptr;
    }
    void addConnectionPortBlock(VNBlock* block) { mConnectionPorts.push_back(block); }

    // The graph's own catalogue of the callable functions its blocks define (made on first use).
    vn::fcncall::GraphFunctionCatalog& getFunctionCatalog();

    // Destroys a subsystem graph: its diagram drops it (with its blocks); null does nothing. A graph
    // that belongs to no diagram, or a root graph, is left alone.
    static void destroy(vnGraph* graph);

    // Registers a colour the graph's blocks draw with (each colour once) and answers it; the
    // registered colours, in the order they came.
    const Color_tag* getColorFromGraph(const Color_tag* color);
    const std::vector<const Color_tag*>& getGraphColors() const noexcept { return mGraphColors; }

    // --- discrete-event domain type
    // The editing domain type another product installed on the subsystem graph (not owned; null:
    // none). Kept apart from the physical-domain object above, whose questions differ.
    VnGraphDomainType* getGraphDomainType() const noexcept { return mGraphDomainType; }
    void setGraphDomainType(VnGraphDomainType* domainType) noexcept { mGraphDomainType = domainType; }
    // Opens the graph in the editor with the open record and flags: 0 when it opened, else the
    // editor's failure code (a graph marked with setOpenFailure, or a null graph, gives -1). Counted.
    static int open(vnGraph* graph, const GraphOpenRec_tag* record, int flags);
    int getOpenCount() const noexcept { return mOpenCount; }
    void setOpenFailure(bool fails) noexcept { mOpenFails = fails; }

    // --- last command
    // The editor's last command recorded for the graph (not owned; null: none). A port renumbering
    // of a subsystem clears it on the graph that holds the subsystem, so that no stale undo step
    // refers to the ports as they were.
    vnCommand* getLastCommand() const noexcept { return mLastCommand; }
    void setLastCommand(vnCommand* command) noexcept { mLastCommand = command; }

    // --- library-link updates
    // Tells the graph's active listeners that a block of the graph was replaced by another (the
    // arguments in the caller's order); the stand-in keeps the notices, in order.
    void informActiveListenersAboutBlockUpdate(VNBlock* first, VNBlock* second);
    const std::vector<std::pair<const VNBlock*, const VNBlock*>>& getBlockUpdateNotices() const noexcept
    {
        return mBlockUpdateNotices;
    }
    // Files a block anew into the graph's I/O set, as the engine's internal add does: filed in the
    // block list (taken out first when there) and put in the set. The engine's diagnostic, null when
    // filed; a graph marked with setIOSetFailure refuses (Vantric:General:InternalError) and leaves
    // the block out of its block list.
    vnsvDiagnosticImpl* addBlockToIOSet_internal(VNBlock* block);
    void setIOSetFailure(bool fails) noexcept { mIOSetFails = fails; }
    // --- editor window
    // The editor window showing the graph (not owned; null: none), and whether the engine keeps the
    // graph hidden from the editor (apart from getVisible, which says whether the window shows).
    WinRec_tag* getWindow() const noexcept { return mWindow; }
    void setWindow(WinRec_tag* window) noexcept { mWindow = window; }
    bool getHidden() const noexcept { return mHidden; }
    void setHidden(bool hidden) noexcept { mHidden = hidden; }

private:
    void detachSegmentsOf(const VNBlock* block) noexcept;

    VNRootBD* mDiagram;
    int mOwnerKind;
    VNBlock* mOwner = nullptr;
    std::vector<VNBlock*> mBlocks;
    std::vector<VNBlock*> mSubsystemBlocks;
    // Blocks by name, once findBlock was asked (several blocks may share a name while being edited).
    mutable std::unordered_multimap<std::u16string, VNBlock*> mNameIndex;
    mutable bool mNameIndexBuilt = false;
    void indexBlock(VNBlock* block) noexcept;
    void unindexBlock(const VNRootBlock* block, const std::u16string& name) noexcept;
    std::vector<const Color_tag*> mGraphColors;
    std::vector<std::unique_ptr<vnSegment>> mSegments;
    std::array<VNBlock*, GRAPH_NUM_CONTROL_SLOTS> mControlPorts{};
    GraphPortMap mPortMap;
    std::uint8_t mFlagByte = 0;
    bool mVisible = true;
    int mControlPortCount = 0;
    int mGraphIdentifier = -1;
    utSet* mGraphSetBlocks = nullptr;
    utSet* mGotoTagVisibilityBlocks = nullptr;
    bool mHasObserverPort = false;
    VNBlock* mEventCalendarBlock = nullptr;
    vnGraphComponent mComponent;
    int mGraphicalInterfaceUpdates = 0;
    int mInvalidations = 0;
    std::vector<std::u16string> mAnnotations;
    std::u16string mEntryPointName;
    std::vector<ConfiguratorBlockMgr*> mConfigMgrs;
    std::map<std::string, std::unique_ptr<vnGraphPluginData>> mPluginData;
    std::u16string mName;
    vnGraphDomainType* mDomainType = nullptr;
    std::vector<VNBlock*> mConnectionPorts;
    std::vector<VNBlock*> mIOSet;
    // Declared last so that it goes first of the members, after the destructor has deleted the
    // blocks (which may still release their port blocks in it).
    mutable std::shared_ptr<void> mInterfaceComponent;
    std::unique_ptr<vn::fcncall::GraphFunctionCatalog> mFunctionCatalog;
    double mCurrentBlockHandle = 0.0;
    VnGraphDomainType* mGraphDomainType = nullptr;
    int mOpenCount = 0;
    bool mOpenFails = false;
    vnCommand* mLastCommand = nullptr;
    // --- library-link updates
    std::vector<std::pair<const VNBlock*, const VNBlock*>> mBlockUpdateNotices;
    bool mIOSetFails = false;
    // --- editor window
    WinRec_tag* mWindow = nullptr;
    bool mHidden = false;
};

// Whether the block belongs in the graph's I/O set: it is in it, or it has an I/O type (false for a
// null block or graph).
VN_EXPORT bool vnuBlockBelongsInIOSet(const VNBlock* block, const vnGraph* graph) noexcept;
