#pragma once
// The library-link operations behind the Reference block that carry values between a linked block,
// its library block and a Reference block: which parameters travel, and the copies themselves; and
// the internals of reference chasing: which library block a link's reference leads to, and which
// time stamp a linked block must carry to be current (ReferenceBlock::ChaseReferenceToBlock and
// ReferenceBlock::IsStaleLink are built on them).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/links/BlockMTimeType.hpp"

#include <cstdint>
#include <set>
#include <string>

class VNBlock;
class VNMaskInterface;
class VNPrmDesc;
class VNRootBD;
class vnGraph;
class vnsvDiagnosticImpl;
class vnsvString;
namespace fl::except {
class IUserException;
}

class VN_EXPORT ReferenceBlockInternal {
public:
    // Which side's properties a copy keeps: 0 a replacement takes the properties of the block it
    // replaces, 1 an in-place link takes them from its library block. Any other value copies every
    // descriptor that passes the first part of the clone test.
    enum CloneOption : int { REPLACEMENT = 0, IN_PLACE_LINK = 1 };

    // Attribute bits of the parameter descriptors that decide what travels.
    static constexpr std::uint64_t ATTR_EVALUATE = 0x1;
    static constexpr std::uint64_t ATTR_NOT_CLONED = 0x2;
    static constexpr std::uint64_t ATTR_0x40 = 0x40;
    static constexpr std::uint64_t ATTR_0x100 = 0x100;
    static constexpr std::uint64_t ATTR_0x200 = 0x200;
    static constexpr std::uint64_t ATTR_INSTANCE_PROPERTY = 0x100000;
    static constexpr std::uint64_t ATTR_0x400000 = 0x400000;
    static constexpr std::uint64_t ATTR_0x2000000 = 0x2000000;
    static constexpr std::uint64_t ATTR_0x20000000 = 0x20000000;

    // Whether a parameter is saved in a link's instance data.
    static bool shouldSaveParam(const VNPrmDesc* desc);
    // Whether a descriptor's value is copied under the option.
    static bool IsClonable(const VNPrmDesc* desc, int option);

    static vnsvDiagnosticImpl* CloneBlockPropertiesFromLibOrRefBlock(VNBlock* target, const VNBlock* source, int option);
    static vnsvDiagnosticImpl* CloneDialogValuesFromLibBlock(VNBlock* target, VNBlock* library);
    // For an in-place link: the library block's mask values, the target's instance values on top.
    static vnsvDiagnosticImpl* CloneMaskValuesFromLibBlock(VNBlock* target, VNBlock* library);
    static vnsvDiagnosticImpl* ClonePortCallbackPropertiesFromLibBlock(VNBlock* target, VNBlock* library);
    // Stores in the Reference block's link record what it must keep of the instance; 0.
    static vnsvDiagnosticImpl* CloneDialogValuesToRefBlock(VNBlock* reference, const VNBlock* source);
    static vnsvDiagnosticImpl* CloneDialogValuesFromNonRefSrcToNonRefDst(VNBlock* target, const VNBlock* source);
    // The Reference block's instance values onto the block that replaces it; maskNeedsInit tells the
    // caller to evaluate the new block again.
    static vnsvDiagnosticImpl* CloneDialogValuesFromRefBlock(VNBlock* target, const VNBlock* reference,
                                                             bool& maskNeedsInit);

    // Reference chasing.
    // Resolves the reference through the library block resolver (which loads the library when
    // needed) and stores the library block's diagram in `library`. The current graph is the same
    // afterwards, also on failure. With the case check on, a reference that spells the library name
    // in another case is reported (Vantric:Libraries:CaseMismatch). The flag is not used.
    static VNBlock* LoadBlockLibrary(const std::u16string& reference, VNBlock* block, VNRootBD** library, bool flag);
    // True when the block is current with the library block; otherwise false, with `time` set to the
    // time the block must record.
    static bool CheckResolvedBlockUpToDate(VNBlock* block, BlockMTimeType* time, VNBlock* libraryBlock, VNRootBD* library);
    // The library time for the block's reference, without loading anything: from the loaded library,
    // or from the library file (read once per model and reference, then taken from the model's
    // table). `library` and `libraryBlock` (each may be null) receive the loaded library and the
    // library block, or null.
    static BlockMTimeType GetLibraryBlockMTime(const VNBlock* block, VNRootBD** library, VNBlock** libraryBlock);

    // --- instantiation
    // The copy option the engine's block copy takes (handed on unchanged): 0 a link instantiated
    // or re-instantiated from its library, 1 a linked block pushed to its library.
    enum CopyRefOption : int { COPY_FROM_LIBRARY = 0, COPY_TO_LIBRARY = 1 };
    // Makes the unresolved link real: refills an in-place link from its library block, or replaces
    // the block by a copy of the library block the reference leads to (`time` as the chase takes
    // it). newBlock receives the block that stands in the diagram afterwards (the block itself until
    // a replacement exists); replaced tells whether it was replaced. Throws on failure; a failing
    // chase sets the failed flag of the block's link record first. The diagram's dirty flag stays
    // as it was.
    static void InstantiateReferenceBlock(VNBlock* block, VNBlock** newBlock, bool& replaced, BlockMTimeType& time,
                                          bool strict);
    // Refills an in-place link from its library block; mask is the block's detached top mask (taken
    // over and put back on top of the block's mask) or null; newBlock := block. The diagnostics of
    // the steps are returned together.
    static vnsvDiagnosticImpl* InstantiateLinkedBlockInPlace(VNBlock* block, VNMaskInterface* mask, VNBlock* libraryBlock,
                                                             VNBlock** newBlock);
    // Replaces the block by a copy of the library block carrying the instance over (position,
    // values, link data, mask, connections, handle, user data). A failure of the copy, the
    // implicit links or the I/O-set move ends it at once; the port part of an interface block is
    // back in the interface then. Later diagnostics are returned together.
    static vnsvDiagnosticImpl* InstantiateReferenceBlockFromLibraryBlock(VNBlock* block, VNBlock* libraryBlock,
                                                                         VNBlock** newBlock, bool* replaced);
    // Copies the library block into the graph under the name (the numbers and the option go to the
    // engine's copy unchanged) through the temporary graph; newBlock receives the copy. On a
    // failure nothing of the copy is left anywhere and newBlock is not written. The state-accessor
    // copy maps are empty on every way out.
    static vnsvDiagnosticImpl* LibraryBlockCopyToGraph(VNBlock* libraryBlock, vnGraph* graph, const vnsvString& name,
                                                       unsigned a, int b, int c, CopyRefOption option,
                                                       VNBlock** newBlock);
    // Gives the new block the old one's I/O type when it has none and files it in the graph's I/O
    // set when it belongs there.
    static vnsvDiagnosticImpl* MoveIOBlockToIOSetIfNeeded(const VNBlock* old, VNBlock* replacement, vnGraph* graph);

    // --- push to library
    // Replaces the library block the reference names by a copy of the block (moveMask: the library
    // block's mask moves onto the copy). Failures before the copy leave library and model as they
    // were and are returned; later ones are gathered and returned, the copy staying in the library.
    static vnsvDiagnosticImpl* UpdateLibraryBlock(VNBlock* block, const std::u16string& reference, bool moveMask);
    // The block of the library at the reference through libraryBlock; null when found, else the
    // diagnostic Vantric:Libraries:MissingBlockInLib (libraryBlock null).
    static vnsvDiagnosticImpl* FindBlockInLibrary(const std::u16string& reference, VNBlock* block, VNRootBD* library,
                                                  VNBlock** libraryBlock);
    // Null when the library may be written by a push from the block, else the diagnostic: a
    // protected library (Vantric:Libraries:LibraryIsProtected), a library whose file exists and
    // allows nobody to write it (Vantric:Libraries:LibraryFileIsReadOnly).
    static vnsvDiagnosticImpl* CheckLibraryWritable(const VNRootBD* library, const VNBlock* block);

    // While the data-model switch is on, takes the port part of an interface block out of its
    // graph's port interface, so that the block that replaces it can take the port. Unless the
    // replacement is committed, the part is added back when the scope goes, its port at the number
    // it had (a failure to do so is reported as a warning): a replacement that fails leaves the
    // interface as it was. Nothing for any other block.
    class VN_EXPORT PortPartRemoval {
    public:
        explicit PortPartRemoval(VNBlock* block);
        ~PortPartRemoval();
        PortPartRemoval(const PortPartRemoval&) = delete;
        PortPartRemoval& operator=(const PortPartRemoval&) = delete;
        // The replacement stands in the block's place: the block's part stays out.
        void commit() noexcept { mBlock = nullptr; }

    private:
        VNBlock* mBlock = nullptr;
        vnGraph* mGraph = nullptr;
        int mNumber = 0;
    };

    // --- reinstantiation, uninstantiation and block swap
    // Replaces a stale linked block by a fresh copy of its library block, carrying the instance
    // (values, link data, mask on the link, lines, handle, user data) over. newBlock receives the
    // block that stands in the diagram afterwards; replaced (may be null) is set when the copy took
    // the old block's place. The gathered diagnostics (null: none).
    static vnsvDiagnosticImpl* ReinstantiateLinkedBlock(VNBlock* oldBlock, VNBlock* libraryBlock, VNBlock** newBlock,
                                                        bool* replaced);
    // Replaces a linked block whose library cannot be reached by a Reference block that keeps its
    // reference, values, ports and lines.
    static vnsvDiagnosticImpl* UninstantiateReferenceBlock(VNBlock* oldBlock, VNBlock** newBlock, bool* replaced);
    // The new block takes the old block's handle and user-data object (with its children).
    static void SwapBlockHandlesAndQBIs(VNBlock* newBlock, VNBlock* oldBlock);
    // Link data and masks from one block to another (from keeps none).
    static void TransferLinkData(VNBlock* to, VNBlock* from);
    static void TransferAndApplyLinkData(VNBlock* to, VNBlock* from);
    static void TransferAndApplyMask(VNBlock* to, VNBlock* from);

    // --- library-link update
    // Brings the link of the block up to date with its library block: an unresolved link (a
    // Reference block, a pending reference) is instantiated, a stale copy reinstantiated, a copy
    // whose library block cannot be found turned back into a Reference block. block names the block
    // that stands in the diagram afterwards, also when this throws. force updates a link whose times
    // match; strict throws failures as diagnostics bound to the block; onlyUnresolved leaves
    // instantiated links alone. Blocks that are no links, blocks in a callback, being updated or
    // being loaded, and diagrams that skip link updates are left as they are.
    static void doUpdateReference(VNBlock*& block, bool force, bool strict, bool onlyUnresolved);
    // Records the time as the block's linked-block time (TimestampZero is recorded as
    // TimestampForceUpdate) and ends the block's update (a mask-on-link block that was being updated
    // loses its library-block time).
    static void SetupBlockMTime(VNBlock* block, BlockMTimeType time);
    // Whether the block's reference names the block itself, one of its ancestors, or the reference
    // of a linked ancestor (a doubled "/" in the path belongs to a name).
    static bool LinkedToAncestor(const VNBlock* block);
    // Whether a block anywhere inside the subsystem runs one of its callbacks (false for anything
    // but a subsystem).
    static bool CheckIfAnyChildrenInCallback(VNBlock* block);
    // Resolving the instantiated link of block failed with the exception: an in-place link loses
    // its reference (its library-block text keeps it) and takes its mask values as instance data; any
    // other linked block is replaced by a Reference block that shows the failure. block names the
    // block in the diagram afterwards (current when nothing replaced it), whose time is recorded.
    // The gathered diagnostics (null: none).
    static vnsvDiagnosticImpl* HandleUnresolvedLink(VNBlock*& block, VNBlock* current, BlockMTimeType time,
                                                    const fl::except::IUserException& exception);
    // Asks the listeners of the block's diagram which graphs have open windows: openWindows becomes
    // their full paths; the full paths of their selected blocks are added to selectedBlocks.
    static void cacheWindowState(std::set<std::u16string>& openWindows, std::set<std::u16string>& selectedBlocks,
                                 VNBlock* block);
    // Adds the full paths of the graph's selected blocks to the set.
    static void AddSelectedBlockPathsToSet(vnGraph* graph, std::set<std::u16string>& selectedBlocks);
};
