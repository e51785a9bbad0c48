#pragma once
// The graphical part of a block: its name, the graph that holds it (and the graph it owns, for a
// subsystem), its ports, its dialog information and parameter values, its orientation and, for a
// block the engine synthesized, what it stands for.
//
// Only ever the base of VNBlock; it adds no virtual operations of its own.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNSVKRObjectBase.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VNBlock;
class VNMaskInterface;
class VNPrmDesc;
struct LinkInfo;
struct Color_tag;
class VNRootBD;
class vnsvDiagnosticImpl;
class vnGraph;
struct VNBlockDisplayRecord;
struct VNBlockExpansion;
struct krrect;
class vnPort;
class QBInterface;
struct vnDynamicInfo;
struct dxFont;
struct vnEvaledDlgPrm;
struct dxArray_tag;
struct vnParamValue;
namespace VNTypeSys {
class DataTypeTable;
class SymbolicDimsTable;
} // namespace VNTypeSys
namespace VNUnitSys {
class UnitTable;
}

// The input ports a subsystem shows for its graph: the number of Inport blocks, then one flag (0 or
// 1) per control-port kind (enable, trigger, action, reset).
struct VN_EXPORT InputPortCounts {
    int numInports = 0;
    int hasEnable = 0;
    int hasTrigger = 0;
    int hasAction = 0;
    int hasReset = 0;
};

struct VN_EXPORT OutputPortCounts_tag {
    int numData = 0;
    int numState = 0;
};

class VN_EXPORT VNRootBlock : public VNSVKRObjectBase {
public:
    // The editor's older block methods, one object per block that the block's factory gives it
    // (setDAMethods). The defaults do nothing; a block kind derives its own.
    class VN_EXPORT VNBlockDAMethods_ToBeDeprecated {
    public:
        virtual ~VNBlockDAMethods_ToBeDeprecated();
        virtual void positionPorts();
        virtual void setLocation(const krrect& location);
        virtual void invalidate();
    };

    // Name.
    const std::u16string& getName() const noexcept { return mName; }
    // Renaming tells the graph that holds the block, whose look-up by name must follow.
    void setGrName(const std::u16string& name);

    // The graph that holds the block (null outside any graph), and the graph the block owns (a
    // subsystem's contents; null for other blocks).
    vnGraph* getGraph() const noexcept { return mGraph; }
    vnGraph* getOwnedGraph() const noexcept { return mOwnedGraph; }

    // Ports. Setting a count keeps the ports below it with their records and lines; the lines of
    // ports that go are deleted. Without counts every input port counts as a data port; with them the
    // control input ports follow the data ports in the order enable, trigger, action, reset, each
    // with its port kind, and a port that stays keeps its kind: a control port keeps its port
    // object (lines, records) when others are added before it.
    void setGrNumInputPorts(int n, const InputPortCounts* counts = nullptr, int flag = 1);
    void setGrNumOutputPorts(int n, const OutputPortCounts_tag* counts = nullptr);
    // Removes `count` input ports from index `first` on, with their lines; the ports after them move
    // down and keep their objects. Indices the block does not have are left out.
    void removeGrInputPorts(int first, int count);
    // Exchanges two ports: each port object (its lines, kind and records) moves to the other index.
    // Throws std::out_of_range for an index the block does not have.
    void swapGrInputPorts(int a, int b);
    void swapGrOutputPorts(int a, int b);
    int getGrNumInputPorts() const noexcept { return static_cast<int>(mInputs.size()); }
    int getGrNumOutputPorts() const noexcept { return static_cast<int>(mOutputs.size()); }
    // The message mode of output port i (1: it carries messages); nothing for a port it lacks.
    void setGrOutputPortMessageMode(int i, int mode) noexcept;
    int getGrOutputPortMessageMode(int i) const noexcept;
    void setGrInputPortMessageMode(int i, int mode) noexcept;
    int getGrInputPortMessageMode(int i) const noexcept;
    // Removes count output ports from first on (their lines deleted); the later ones move down.
    void removeGrOutputPorts(int first, int count);
    int getGrNumDataInputPorts() const noexcept { return mNumDataInputs; }
    int getGrNumDataOutputPorts() const noexcept { return mNumDataOutputs; }
    // How often any block of the process has set its port counts or removed ports: while it stays
    // the same, a port object taken from a block earlier is still that block's port at that index.
    static std::uint64_t getGrPortLayoutGeneration() noexcept
    {
        return sPortLayoutGeneration.load(std::memory_order_relaxed);
    }
    // Null for an index the block does not have.
    vnPort* getGrInputPort(int i) const noexcept
    {
        return i >= 0 && i < getGrNumInputPorts() ? mInputs[static_cast<std::size_t>(i)].get() : nullptr;
    }
    vnPort* getGrOutputPort(int i) const noexcept
    {
        return i >= 0 && i < getGrNumOutputPorts() ? mOutputs[static_cast<std::size_t>(i)].get() : nullptr;
    }
    // For an index the block has (0 <= i < the port count); nothing is checked.
    vnPort* getGrInputPortUnchecked(int i) const noexcept { return mInputs[static_cast<std::size_t>(i)].get(); }
    vnPort* getGrOutputPortUnchecked(int i) const noexcept { return mOutputs[static_cast<std::size_t>(i)].get(); }
    // The input port of that kind (the last one when several have it), or null.
    vnPort* getGrEnablePort() const noexcept;
    vnPort* getGrTriggerPort() const noexcept;
    vnPort* getGrActionPort() const noexcept;
    vnPort* getGrResetPort() const noexcept;
    // The state output port (the output after the data outputs when the block has one), or null.
    vnPort* getGrStatePort() const noexcept;
    // The index of the external reset input (the last input port of the reset kind), -1 when none.
    int getGrResetInputPortIndex() const noexcept;
    // The block's physical connection ports on its left and right sides. Setting the counts keeps
    // the ports below them (with their lines); the lines of ports that go are deleted. A copy starts
    // without connection ports.
    int getGrNumLeftConnectionPorts() const noexcept { return mNumLeftConnectionPorts; }
    int getGrNumRightConnectionPorts() const noexcept { return mNumRightConnectionPorts; }
    void setGrNumConnectionPorts(int left, int right);

    // The flag word of the block's graphical-information record (the engine's bits; the top bit,
    // GR_FLAG_TOP, marks a block that searches of a graph's contents pass over).
    static constexpr std::uint32_t GR_FLAG_TOP = 0x80000000U;
    // The name-shown bit of the flag word: the editor draws the block's name.
    static constexpr std::uint32_t GR_FLAG_NAME_SHOWN = 0x00000001U;
    std::uint32_t getGrFlagWord() const noexcept { return mGrFlagWord; }
    void setGrFlagWord(std::uint32_t flags) noexcept { mGrFlagWord = flags; }
    // The state word of the graphical record: non-zero while the block is disabled.
    std::uint32_t getGrStateWord() const noexcept { return mGrStateWord; }
    void setGrStateWord(std::uint32_t state) noexcept { mGrStateWord = state; }
    // The graphical record's expansion object (null: none), which tells whether the block is shown
    // expanded in its parent's canvas.
    const VNBlockExpansion* getGrExpansion() const noexcept { return mGrExpansion.get(); }
    void setGrExpansion(std::unique_ptr<VNBlockExpansion> expansion) noexcept;
    // Whether the solver of the block's diagram takes fixed steps (false outside a diagram).
    bool getGrIsSolverFixedStep() const noexcept;

    // The in-callback mark of the block's graphical data: set while one of the block's callbacks runs.
    bool getGrInCallback() const noexcept { return mInCallback; }
    void setGrInCallback(bool on) noexcept { mInCallback = on; }

    // 0 right, 1 down, 2 left, 3 up.
    int getGrOrientation() const noexcept { return mOrientation; }
    void setGrOrientation(int orientation) noexcept { mOrientation = orientation & 0x3; }
    // The engine may also keep a code of its own above 3 (a block that is neither of the four
    // ways round); this takes the code as it stands.
    void setGrOrientationCode(int code) noexcept { mOrientation = code; }
    // The block's rotation in degrees, clockwise; its sign bit marks a mirrored block (so -0.0 is
    // mirrored and not rotated). 0 until set; the orientation is kept apart.
    double getGrRotation() const noexcept { return mRotation; }
    void setGrRotation(double rotation) noexcept { mRotation = rotation; }
    // The orientation of a block rotated by a multiple of 90 degrees (rounded to the nearest) and,
    // when mirrored, flipped left to right: 0 right, 90 down, 180 left, 270 up; mirrored right and
    // left swap, down and up stay.
    static int rotation_mirror_to_orientation(double rotation, bool mirrored) noexcept;

    // Dialog information and parameter values.
    vnDialogInfo* getDialogInfo() noexcept { return &mDialogInfo; }
    const vnDialogInfo* getDialogInfo() const noexcept { return &mDialogInfo; }
    // A new values record for n parameters (with the block kind's dialog callback); the block keeps
    // the one installed with setGrDynamicInfo. Null when the record cannot be made.
    static vnDynamicInfo* CreateAndInitDynamicInfo(int n);
    static vnDynamicInfo* CreateAndInitDynamicInfo(int n, vnsvDiagnosticImpl* (*dialogCallback)(VNBlock*, int));
    // For tests: the next `count` creations above answer null, as when memory runs out (0: none).
    static void failDynamicInfoCreations(int count) noexcept;
    void setGrDynamicInfo(vnDynamicInfo* info);
    vnDynamicInfo* getGrDynamicInfo() const noexcept { return mDynamicInfo.get(); }

    // The descriptor of dialog parameter i, or null.
    VNPrmDesc* getGrPrmDesc(int i) const noexcept;
    // The value of dialog parameter i as text: an on/off parameter as "on" or "off", an enumeration
    // as its choice's text, any other parameter as its value object's text. Null when the parameter,
    // its descriptor or (for the last case) its value object does not exist. The text lives as long
    // as the value (or the descriptor's choice table).
    const char* getGrParamValue(int index, bool flag) const;
    // Stores a value object with the text.
    void setGrParamValue(int index, const char* value);
    void setGrParamValue(int index, const std::u16string& value);
    // Sets dialog parameter i from its text as the dialog would: an on/off parameter takes "on" as
    // on and any other text as off; any other parameter stores the text.
    void setGrPrmValue(int index, const char* value);
    // The text stored for dialog parameter i whatever its descriptor, or null when none is stored.
    const char* getGrParamStoredText(int index) const noexcept;
    // The stored integer of an on/off or enumeration parameter.
    int getGrParamIntValue(int index) const noexcept;
    int getGrEnumPrmValue(int index) const noexcept { return getGrParamIntValue(index); }
    // The value of dialog parameter i as getGrParamValue gives it (the stored text for a parameter
    // without descriptor), in UTF-16; empty where that gives null.
    std::u16string getGrParamUValue(int index, bool flag) const;
    void setGrEnumParamValue(int index, int value);
    void setGrEnumPrmValue(int value, int index) { setGrEnumParamValue(index, value); }
    void setGrBooleanParamValue(int index, bool value) { setGrEnumParamValue(index, value ? 1 : 0); }
    void setGrBooleanPrmValue(int index, bool value) { setGrBooleanParamValue(index, value); }
    bool getGrParamEnabled(int index) const noexcept;
    void setGrParamEnabled(int index, bool enabled);
    bool getGrParamVisible(int index) const noexcept;
    void setGrParamVisible(int index, bool visible);
    void setGrPrmVisible(int index, bool visible) { setGrParamVisible(index, visible); }
    // The value an open dialog shows for an enumeration or on/off parameter. The dialog edits the
    // block's own values here, so both answer the stored integer (on/off: 1 on).
    int getGrEnumPrmValFromOpenDialog(int index) const noexcept { return getGrParamIntValue(index); }
    bool getGrBoolPrmValFromOpenDialog(int index) const noexcept { return getGrParamIntValue(index) == 1; }
    // Non-zero when a parameter port supplies the value of the parameter with that index.
    int getGrPrmPortSource(int index) const noexcept;
    void setGrPrmPortSource(int index, int source);
    // The engine's parameter holder asked about dialog parameter i (the flag is the holder's); the
    // engine sets its answer. False for a parameter without an entry.
    bool queryGrParamHolder(int index, bool flag) const noexcept;
    void setGrParamHolderAnswer(int index, bool answer);

    // The data-type id (-1 when not evaluated) and the complexity of dialog parameter i's evaluated
    // value, and the setter the evaluation uses.
    int getGrEvaluatedPrmDataType(int index) const noexcept;
    bool getGrEvaluatedPrmIsComplex(int index) const noexcept;
    void setGrEvaluatedPrmAttribs(int index, int dataType, bool isComplex);
    // The engine's evaluation of dialog parameter i in the numeric product: its text is evaluated (the
    // force option and the flag are the engine's) and the value kept as the parameter's evaluated
    // value (getGrEvaluatedPrmValue), double and real. The stand-in evaluates numeric literals and
    // bracketed lists of them separated by commas or spaces ("[1,3,1]", "[]"); anything else gives
    // Vantric:Parameters:ParamExprNotEvaluable naming the block, the parameter (by the name its
    // descriptor has at that moment) and the text, and leaves the parameter without evaluated value.
    vnsvDiagnosticImpl* EvalBlockOneParamInDravex(int index, int force, bool flag);
    // The value the last evaluation of dialog parameter i gave (null: none).
    const dxArray_tag* getGrEvaluatedPrmValue(int index) const noexcept;
    // The evaluated form of the dialog parameter the descriptor describes (null: not evaluated, or
    // null descriptor), and the setter the engine's evaluation uses (null removes it). Kept by
    // parameter id; a copy starts without any.
    const vnEvaledDlgPrm* getGrEDP(const VNPrmDesc* desc) const noexcept;
    void setGrEDP(int index, std::shared_ptr<const vnEvaledDlgPrm> edp);

    // How the editor displays the block; null when it keeps no record for it.
    const VNBlockDisplayRecord* getGrDisplayRecord() const noexcept { return mDisplayRecord.get(); }
    void setGrDisplayRecord(const VNBlockDisplayRecord& record);

    // The tables of the block's diagram (null outside a diagram).
    VNTypeSys::DataTypeTable* getGrDataTypeTable() const noexcept;
    VNTypeSys::SymbolicDimsTable* getGrSymbolicDimsTable() const noexcept;
    VNUnitSys::UnitTable* getGrUnitTable() const noexcept;

    // A block the engine synthesized: why (0 for an ordinary block), which block and port it stands
    // for.
    int getGrSynthesizedBlockReason() const noexcept { return mSynthReason; }
    VNBlock* getGrOriginalBlock() const noexcept { return mOriginalBlock; }
    int getGrOriginalPort() const noexcept { return mOriginalPort; }
    void setGrSynthesizedInfo(int reason, VNBlock* original, int originalPort) noexcept;

    // The block's older editor methods (shared with the editor; null until given). A copy starts
    // without them.
    const std::shared_ptr<VNBlockDAMethods_ToBeDeprecated>& getDAMethods() const noexcept { return mDAMethods; }
    void setDAMethods(std::shared_ptr<VNBlockDAMethods_ToBeDeprecated> methods) noexcept
    {
        mDAMethods = std::move(methods);
    }

    // The block's mask (null: unmasked) and library-link record (null: none; made by
    // getBlockLinkInfo). A copy carries copies of both.
    const VNMaskInterface* getGrMask() const noexcept { return mMask.get(); }
    void setGrMask(std::unique_ptr<VNMaskInterface> mask) noexcept;
    LinkInfo* getGrLinkInfo() const noexcept { return mLinkInfo.get(); }
    void setGrLinkInfo(std::unique_ptr<LinkInfo> info) noexcept;
    // The block's link state (0: not a linked block; other values are the engine's link kinds).
    int getGrLinkState() const noexcept { return mLinkMarks.linkState; }
    void setGrLinkState(int state) noexcept { mLinkMarks.linkState = state; }

    // The block's control parameter ports, as the engine takes them from the block kind: the
    // descriptor of the reset (or enable) parameter that an input port may drive (null: the kind has
    // none) and the input port that drives it (-1: none). The reset parameter's stored choice
    // (getGrResetPrmEnumValue; 0 without a reset parameter) is its reset mode.
    const VNPrmDesc* getGrResetPrmDesc() const noexcept { return mControlPrmPorts.resetDesc; }
    int getGrInpPortIdxFromResetPrmIdx() const noexcept { return mControlPrmPorts.resetPort; }
    const VNPrmDesc* getGrEnablePortPrmDesc() const noexcept { return mControlPrmPorts.enableDesc; }
    int getGrInpPortIdxFromEnablePortPrmIdx() const noexcept { return mControlPrmPorts.enablePort; }
    void setGrResetPrmPort(const VNPrmDesc* desc, int inputPort) noexcept
    {
        mControlPrmPorts.resetDesc = desc;
        mControlPrmPorts.resetPort = inputPort;
    }
    void setGrEnablePortPrm(const VNPrmDesc* desc, int inputPort) noexcept
    {
        mControlPrmPorts.enableDesc = desc;
        mControlPrmPorts.enablePort = inputPort;
    }
    int getGrResetPrmEnumValue() const noexcept;
    // The graphical priority (INT32_MAX: none given).
    int getGrPriority() const noexcept { return mPriority; }
    void setGrPriority(int priority) noexcept { mPriority = priority; }
    // Whether the block lets a composite (multi-rate) sample time be inherited.
    bool getGrAllowInheritCompositeTs() const noexcept { return mAllowInheritCompositeTs; }
    void setGrAllowInheritCompositeTs(bool on) noexcept { mAllowInheritCompositeTs = on; }
    // Where the block sits in its graph's canvas (window pixels; empty until placed).
    const krrect& getGrLocation() const noexcept { return mLocation; }
    void setGrLocation(const krrect& location) noexcept { mLocation = location; }

    // The colour the block draws its foreground in (the standard black until one is given; not
    // owned, it must outlive the block).
    const Color_tag* getGrForegroundColorPtr() const noexcept;
    void setGrForegroundColorPtr(const Color_tag* color) noexcept { mForeground = color; }
    // The size in points of the font the block's texts are drawn in.
    double getGrFontSize() const noexcept { return mFontSize; }
    void setGrFontSize(double size) noexcept { mFontSize = size; }
    // The colour the block fills its background with (the standard white until one is given; not
    // owned, it must outlive the block).
    const Color_tag* getGrBackgroundColorPtr() const noexcept;
    void setGrBackgroundColorPtr(const Color_tag* color) noexcept { mBackground = color; }
    // Whether the block is selected in the editor.
    bool getGrSelected() const noexcept { return mSelected; }
    // The block's own font object, made on first use with the default font; what is set on it stays
    // with the block, and a copy starts with the font of the block copied.
    dxFont* getGrFont() const;
    void setGrSelected(bool on) noexcept { mSelected = on; }

    // Dialog parameters that the dialog treats as one group (a data description): their indices,
    // the description type, an index of the group's and its name.
    struct PrmAssoc {
        std::vector<int> indices;
        int dataDescType = 0;
        int index = 0;
        std::string name;
    };
    void RegPrmAssoc(const int* indices, int count, int dataDescType, int index, const char* name);
    const std::vector<PrmAssoc>& getGrPrmAssocs() const noexcept { return mPrmAssocs; }
    // Library-link marks of the graphical information. The library-block mark: the block is a
    // library's own block, whose link is written as LibraryBlock. The reference text the record
    // keeps for the block (getGrReferenceBlock). Instantiate-on-load, the dialog presence and the
    // highlight value are the editor's.
    // How far the block is loaded (3: completely; a partly loaded library holds blocks below 3).
    static constexpr int LOAD_STAGE_COMPLETE = 3;
    int getGrLoadStage() const noexcept { return mLinkMarks.loadStage; }
    void setGrLoadStage(int stage) noexcept { mLinkMarks.loadStage = stage; }
    bool getGrLibraryBlockMark() const noexcept { return mLinkMarks.libraryBlock; }
    void setGrLibraryBlockMark(bool on) noexcept { mLinkMarks.libraryBlock = on; }
    const std::u16string& getGrReferenceBlock() const noexcept { return mLinkMarks.reference; }
    void setGrReferenceBlock(std::u16string reference) { mLinkMarks.reference = std::move(reference); }
    bool getGrInstantiateOnLoad() const noexcept { return mLinkMarks.instantiateOnLoad; }
    void setGrInstantiateOnLoad(bool on) noexcept { mLinkMarks.instantiateOnLoad = on; }
    bool getGrHasDialog() const noexcept { return mLinkMarks.hasDialog; }
    void setGrHasDialog(bool on) noexcept { mLinkMarks.hasDialog = on; }
    int getGrHilite() const noexcept { return mLinkMarks.hilite; }
    void setGrHilite(int value) noexcept { mLinkMarks.hilite = value; }

    // The two mismatch flags of the graphical record (type 0 the first, any other the second): the
    // engine marks a model block whose ports no longer match its referenced model, and subsystems
    // carry the same flags as a summary of their contents. A copy starts without them.
    bool getGrMismatchFlag(int type) const noexcept { return (mMismatchFlags & (type == 0 ? 1U : 2U)) != 0; }
    void setGrMismatchFlag(int type, bool on) noexcept
    {
        const unsigned bit = type == 0 ? 1U : 2U;
        mMismatchFlags = on ? (mMismatchFlags | bit) : (mMismatchFlags & ~bit);
    }

    // --- library-link instantiation
    // Takes the block's mask away and hands it over: the block is unmasked afterwards.
    std::unique_ptr<VNMaskInterface> releaseGrMask() noexcept;
    // The block's I/O type (0: none, else the engine's kind); a block with one is an I/O block. A
    // copy has the source's.
    int getGrIOType() const noexcept { return mIOType; }
    void setGrIOType(int type) noexcept { mIOType = type; }
    bool getGrIsIO() const noexcept { return mIOType != 0; }
    // The in-place link mark: the block is refilled from its library block instead of being
    // replaced by a copy of it. A copy has the source's.
    bool getGrIsInPlaceLink() const noexcept { return mInPlaceLink; }
    void setGrIsInPlaceLink(bool on) noexcept { mInPlaceLink = on; }
    // --- block swap: handles, user-data object, connection data
    // Port i of a connection side (0 left, 1 right), or null.
    vnPort* getGrConnectionPort(int side, int i) const noexcept;
    // The two blocks exchange their handles (VNSVKRObjectBase::Handle2Object then finds each under
    // the other's).
    static void swapHandles(VNRootBlock* a, VNRootBlock* b) noexcept;
    // The block's user-data object: its node in the older object tree (null: none), owned.
    bool has_qbi() const noexcept { return mQBI != nullptr; }
    QBInterface* getQBI() const noexcept { return mQBI.get(); }
    void setQBI(std::unique_ptr<QBInterface> node) noexcept;
    // The two blocks exchange their user-data nodes (each node keeps its children).
    static void swapQBIs(VNRootBlock* a, VNRootBlock* b) noexcept;
    // The block's physical-connection data: the connection-port information of each side (one text
    // per port, the port's domain as the engine names it). Made on first request.
    struct ConnectionData {
        std::vector<std::u16string> portInfos[2];
    };
    const ConnectionData* getGrConnectionData() const noexcept { return mConnectionData.get(); }
    ConnectionData& GetOrCreateNewConnectionData();
    // `to` takes `from`'s connection-port information of one side (0 left, 1 right); `to`'s
    // connection data is made when needed. A block without connection data gives an empty list.
    static void CloneConnportInfos(VNRootBlock* to, const VNRootBlock* from, int side);
    // The update-in-progress mark of a link update: set on a block from the start of its update
    // until its link time is recorded; a nested update of the block meanwhile returns at once. A
    // copy starts without it.
    bool getGrUpdateInProgress() const noexcept { return mUpdateInProgress; }
    void setGrUpdateInProgress(bool on) noexcept { mUpdateInProgress = on; }

    ~VNRootBlock() override;

protected:
    VNRootBlock();
    // A copy has the source's name, port layout, parameter values and orientation, and is in no graph.
    VNRootBlock(const VNRootBlock& other);
    VNRootBlock& operator=(const VNRootBlock&) = delete;

private:
    friend class vnGraph;
    friend class VNRootBD;
    vnParamValue* paramEntry(int index) const noexcept;
    vnParamValue& writableParamEntry(int index);
    // The last input port of a port kind (its index, or -1; the port, or null).
    int lastInputPortOfKind(int kind) const noexcept;
    vnPort* inputPortOfKind(int kind) const noexcept;

    std::u16string mName;
    vnGraph* mGraph = nullptr;
    vnGraph* mOwnedGraph = nullptr;
    static void swapPorts(std::vector<std::unique_ptr<vnPort>>& ports, int a, int b);
    std::vector<std::unique_ptr<vnPort>> mInputs;
    std::vector<std::unique_ptr<vnPort>> mOutputs;
    static std::atomic<std::uint64_t> sPortLayoutGeneration;
    int mNumDataInputs = 0;
    int mNumDataOutputs = 0;
    int mOrientation = 0;
    double mRotation = 0.0;
    std::uint32_t mGrFlagWord = 0;
    bool mInCallback = false;
    std::uint32_t mGrStateWord = 0;
    std::unique_ptr<VNBlockExpansion> mGrExpansion;
    vnDialogInfo mDialogInfo;
    std::unique_ptr<vnDynamicInfo> mDynamicInfo;
    std::unique_ptr<VNBlockDisplayRecord> mDisplayRecord;
    int mSynthReason = 0;
    VNBlock* mOriginalBlock = nullptr;
    int mNumLeftConnectionPorts = 0;
    int mNumRightConnectionPorts = 0;
    int mOriginalPort = -1;
    std::shared_ptr<VNBlockDAMethods_ToBeDeprecated> mDAMethods;
    std::unique_ptr<VNMaskInterface> mMask;
    std::unique_ptr<LinkInfo> mLinkInfo;
    struct LinkMarks {
        bool libraryBlock = false;
        bool instantiateOnLoad = false;
        bool hasDialog = false;
        int hilite = 0;
        int loadStage = 3;
        int linkState = 0;
        std::u16string reference;
    } mLinkMarks;
    struct ControlPrmPorts {
        const VNPrmDesc* resetDesc = nullptr;
        int resetPort = -1;
        const VNPrmDesc* enableDesc = nullptr;
        int enablePort = -1;
    } mControlPrmPorts;
    int mPriority = 2147483647;
    unsigned mMismatchFlags = 0;
    bool mAllowInheritCompositeTs = false;
    krrect mLocation;
    const Color_tag* mForeground = nullptr;
    double mFontSize = 10.0;
    const Color_tag* mBackground = nullptr;
    bool mSelected = false;
    std::vector<PrmAssoc> mPrmAssocs;
    mutable std::unique_ptr<dxFont> mFont;
    std::vector<std::shared_ptr<const vnEvaledDlgPrm>> mEDPs;
    // --- library-link instantiation
    int mIOType = 0;
    bool mInPlaceLink = false;
    // --- block swap
    std::vector<std::unique_ptr<vnPort>> mConnectionPorts[2];
    std::unique_ptr<QBInterface> mQBI;
    std::unique_ptr<ConnectionData> mConnectionData;
    bool mUpdateInProgress = false;
};
