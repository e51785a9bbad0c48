#pragma once
// The Reference block: a library link, a block that stands for a block of a library until the link
// is resolved. It keeps the reference string (its SourceBlock parameter) and shows why resolution
// failed; the static queries read the link state of any linked block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/links/BlockMTimeType.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <memory>
#include <string>

class VnBlockContext;
class VNMaskInterface;
class vnGraph;
class vnsvDiagnosticImpl;
class vnsvStringOrID;
namespace vns::writer {
class blockDiagram;
}
namespace fl::except {
class IUserException;
}

class VN_EXPORT ReferenceBlock : public VNBlock {
public:
    // Dialog parameters by index.
    enum Param : int {
        PRM_SOURCE_BLOCK = 0,
        PRM_SOURCE_TYPE = 1,
        PRM_SOURCE_PRODUCT_BASE_CODE = 2,
        PRM_SOURCE_PRODUCT_NAME = 3,
    };
    // The block-library markers the factory sets on the block (graphical flag word) and on its
    // block-type flags; their meaning is the block library's.
    static constexpr std::uint32_t GR_MARKER = 0x00010000U;
    static constexpr std::uint32_t TYPE_MARKER = 0x00100000U;

    // The parameter list of every Reference block (made on first use, kept for the process).
    class VN_EXPORT ReferenceBlockPrmDescList : public VNPrmDescList {
    public:
        // The SourceBlock descriptor: a new source block clears what the block knew of the old
        // library and, outside loading and without a dialog, updates the link at once.
        class VN_EXPORT SourceBlockPrmDesc : public VNStringPrmDesc {
        public:
            using VNStringPrmDesc::VNStringPrmDesc;
            ~SourceBlockPrmDesc() override;
            vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                                bool flag) const override;
        };

        ReferenceBlockPrmDescList();
        ~ReferenceBlockPrmDescList() override;

        static ReferenceBlockPrmDescList* getInstance();
        static vnsvStringOrID getBlockDescription();
        // Description, help key "Source", the descriptors and their count (4).
        static void setStaticDialogInfo(ReferenceBlock* block);
        // The four values empty, in the order SourceBlock, SourceType, SourceProductName,
        // SourceProductBaseCode.
        static void setDefaultGrPrmValues(ReferenceBlock* block);
        // setStaticDialogInfo, then the four empty values.
        static void regBlockDialog(ReferenceBlock* block);

        static ReferenceBlockPrmDescList* mpReferenceBlockPrmDescList;

    private:
        std::shared_ptr<VNPrmDesc> mSourceBlock;
        std::shared_ptr<VNPrmDesc> mSourceType;
        std::shared_ptr<VNPrmDesc> mSourceProductBaseCode;
        std::shared_ptr<VNPrmDesc> mSourceProductName;
    };

    // The legacy methods of a Reference block: port positioning keeps the block's geometry.
    class VN_EXPORT ReferenceBlockMethod_ToBeDeprecated : public VNBlockDAMethods_ToBeDeprecated {
    public:
        explicit ReferenceBlockMethod_ToBeDeprecated(VNBlock* block) noexcept : mBlock(block) {}
        ~ReferenceBlockMethod_ToBeDeprecated() override;
        void positionPorts() override;
        // Places the control ports, lets the default methods place the ports, asks for a redraw and
        // puts the block's stored geometry back as it was; 0.
        int positionPorts(VNBlock* block) const;

    private:
        VNBlock* mBlock; // the block that holds this object
    };

    // The exported factory: a Reference block named "Reference" with its dialog registered and its
    // legacy methods installed. On a failure the half-built block is destroyed and the failure
    // passes on.
    static ReferenceBlock* CreateCoreDefaultReferenceBlock(VnBlockContext* context);

    ReferenceBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // Copies the block part of the source; the texts start empty and SourceLibraryInfo is the
    // source's library info. A copy is always of the Reference block type.
    explicit ReferenceBlock(const VNBlock* source);
    ~ReferenceBlock() override;

    VNExecBlock* CreateExecutionBlock() override;
    ReferenceBlock* Clone() const override;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const override;
    void EvalDlgPrms(int mode) override;
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void InitOrCheckPreCompileData() override;
    const char* getDialogController() const override;
    void checkCanAddToGraph(bool atRoot, const vnGraph* graph) override;

    // The texts a resolution failure leaves for display.
    const vnsvString& getMessage() const noexcept { return mMessage; }
    const vnsvString& getTooltip() const noexcept { return mTooltip; }
    const vnsvString& getLabel() const noexcept { return mLabel; }
    void setMessage(vnsvString text) { mMessage = std::move(text); }
    void setTooltip(vnsvString text) { mTooltip = std::move(text); }
    void setLabel(vnsvString text) { mLabel = std::move(text); }

    // ---- link state of any block
    // The library info: a Reference block's SourceLibraryInfo, another block's link-record text,
    // empty without a record (the integer is not used).
    static const std::u16string& getSourceLibraryInfo(const VNBlock* block, int which);
    // Stores the library info; a non-Reference block without a link record is left alone. 0.
    static int setSourceLibraryInfo(VNBlock* block, const std::u16string& text, int which);
    // Sets SourceBlock to the name when it differs; whether it did.
    static bool SetRefBlockLibName(VNBlock* block, const char16_t* name);
    // Set while instantiation copies a library block that is an I/O block.
    static bool IsCopyingIOBlockFromLibrary() noexcept;
    static void setCopyingIOBlockFromLibrary(bool on) noexcept;

    // The reference string of any block: a configurable instance's template block; a library
    // block's link-record reference (else its graphical reference); a Reference block's
    // SourceBlock; any other block's graphical reference.
    static std::u16string getReferenceString(const VNBlock* block);
    // Parameter 2 (3) of a Reference block, the link record's base code (name) of any other block.
    static vnsvString getSourceProductBaseCode(const VNBlock* block);
    static vnsvString getSourceProductName(const VNBlock* block);
    // Fills in a missing product name and base code through the interpreter ("vnprivate"), with
    // a process-wide cache by library. A code "?" means: looked up, no product known.
    static void findProductNameAndBaseCode(VNBlock* block, bool lookUpNameForKnownCode);
    // Writes the link parameters of a linked block to the model file.
    static void writeParameters(VNBlock* block, vns::writer::blockDiagram* writer, const std::u16string& reference);

    // ---- link updates
    // Brings the library link of the block up to date (ReferenceBlockInternal::doUpdateReference);
    // block names the block that stands in the diagram afterwards, a new object whenever the block
    // was replaced. True when the update returned normally; any exception is dropped and gives false.
    static bool UpdateReference(VNBlock*& block, bool force, bool onlyUnresolved);
    // The same update with failures as diagnostics bound to the block: null on success, else the
    // diagnostic of the foundation exception that ended it (the caller's); other exceptions pass on.
    static vnsvDiagnosticImpl* UpdateReferenceStrict(VNBlock*& block, bool force, bool onlyUnresolved);
    // The library block the block must be (re)instantiated from, or null when its link is current.
    // On entry `time` holds the block's recorded linked-block time (TimestampForceUpdate forces);
    // on return the time the block must record. Uses the resolved-block cache when it is on, else
    // resolves (and loads) the library; follows library blocks that are themselves unresolved links
    // (Vantric:Libraries:CircularReference when a chain comes back). Every failure is thrown, with
    // `time` set to TimestampForceUpdate first so the link is retried at its next update. strict and
    // onlyUnresolved go to nested updates.
    static VNBlock* ChaseReferenceToBlock(VNBlock* block, BlockMTimeType* time, bool strict, bool onlyUnresolved);
    // Whether the link no longer matches its library, without loading anything: a Reference block or
    // a block with a pending reference always; a linked block (or configurable-subsystem instance)
    // whose recorded time differs from the library time, or whose library time says "always
    // update"; an instance whose linked choice is stale; a link whose locked state differs from its
    // loaded library's lock-links setting. Blocks that are neither linked nor instances: false.
    static bool IsStaleLink(const VNBlock* block);

    // ---- values between linked and library blocks
    // Gives the target, which has a mask, a new mask made from the library block's, carrying over
    // the values of the old mask's parameters by name. The new mask is made before the old one goes:
    // when making it fails, the target keeps its old mask and the failure is returned.
    static vnsvDiagnosticImpl* UpdateMaskWithLibBlock(VNBlock* target, VNBlock* library);
    // Stores the values of the block's own mask (not a mask on its link) as instance data and drops
    // that mask; used when an in-place link becomes unresolved.
    static void rePopulateInstanceData(VNBlock* block);

    // ---- instantiation
    // Resets the promoted parameters of every masked block of the graph, the blocks inside its
    // subsystems first (depth first); the same for one block (its subsystem's graph, then its mask).
    static void ResetPromotedParametersForMaskedSubsystemBlocks(vnGraph* graph);
    static void ResetPromotedParametersForABlock(VNBlock* block);
    // --- reinstantiation, uninstantiation and block swap
    // Moves what the old block's ports carry to the new block that takes its place in the same
    // graph: data ports, control ports (by kind) and the state port keep their lines and handles,
    // output ports their properties; physical connection ports follow their side. A failure of a
    // port-property copy ends the move at once (later ports stay with the old block) and is
    // returned; other diagnostics are gathered and returned together (null: none).
    static vnsvDiagnosticImpl* CloneBlockPortPropertiesAndUpdateConnections(VNBlock* newBlock, VNBlock* oldBlock);
    // Runs the delete callbacks of the graph's scope blocks, inside subsystems first.
    static void callDeleteCallbackOfScopeBlocks(vnGraph* graph);
    // Puts the mask (taken over; null: nothing) on top of the block's present mask and resets the
    // mask's promoted parameters.
    static void ApplyTopMask(VNBlock* block, VNMaskInterface* mask);

    // --- push to library
    // Writes a changed linked block back into its library: the library block is replaced by a copy
    // of the block, so that the link is current again. For a chain of links (a library block that is
    // itself a link into a further library) the copy goes into the innermost library, the levels in
    // between are refreshed from it and the block's mask is copied into the outer library block.
    // Null on success, else the diagnostic. A block without any reference throws
    // Vantric:Libraries:MissingSourceBlock. A protected library, or one whose file is read-only, is
    // refused before anything is unlocked.
    static vnsvDiagnosticImpl* UpdateLibraryBlock(VNBlock* block);

    // ---- unresolved-link texts
    // Fills label, tooltip and message from the failure of resolving the link and, with report,
    // reports it once per library. Texts already set are renewed only while the diagram compiles.
    void assignErrorMessages(const fl::except::IUserException& exception, bool report);

private:
    friend class ReferenceBlockPrmDescList::SourceBlockPrmDesc;

    vnsvString mMessage;
    vnsvString mTooltip;
    vnsvString mLabel;
    // Two texts of the block library that this class keeps but never reads or writes.
    vnsvString mReserved1;
    vnsvString mReserved2;
    std::u16string mSourceLibraryInfo;
};
