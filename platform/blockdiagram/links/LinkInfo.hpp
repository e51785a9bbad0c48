#pragma once
// A block's library-link record: what the block is linked to and how, its instance data, and the
// modification times the staleness checks compare. Only blocks that are, or were, part of a library
// link carry one; every other block has none.
//
//     LinkInfo* info = getBlockLinkInfo(block, true);   // made on first request
//     info->linkData = {u"lib/Gain", u""};
//     info->linked = true;

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/links/BlockMTimeType.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class VNBlock;
class VNPrmDesc;

// One instance-data parameter of a link: its value and its state (2: absent, treated as not given).
struct VN_EXPORT InstanceDataParam {
    std::u16string value;
    int state = 0;
};

// The link's data: the first text names the library block the block is linked to (empty for a block
// that is no link), the second is the link's further reference text.
// A link's instance data: its parameters by name.
using InstanceData = std::map<std::u16string, InstanceDataParam>;

struct VN_EXPORT LinkData {
    std::u16string first;
    std::u16string second;
};

struct VN_EXPORT LinkInfo {
    LinkData linkData;
    // The block is an implicit link: it lies inside a linked block and follows that link.
    bool implicitLink = false;
    // The block is a resolved library link (getGrIsBlockLinked).
    bool linked = false;
    // The block's mask lies on a masked library block, respectively on the link itself.
    bool maskOnMaskLib = false;
    bool maskOnLink = false;
    // The block stands for a library block that could not be instantiated.
    bool uninstantiated = false;
    // The library block the link resolves to (null: unknown) and the library block's modification
    // time the link recorded when it was last refreshed.
    VNBlock* libraryBlock = nullptr;
    BlockMTimeType linkedBlockMTime;
    // The block's own modification time (read as the library block's time by links to it).
    BlockMTimeType blockMTime;
    // Instance data by parameter name; hasInstanceData false means the link has none at all.
    bool hasInstanceData = false;
    InstanceData instanceData;
    // The subsystem whose contents made the block an implicit link (MarkBlockAsImplicitLink).
    VNBlock* implicitLinkOwner = nullptr;
    // The block the engine expanded this subsystem for (a model block whose variants become code
    // variants), or null.
    VNBlock* expandedForBlock = nullptr;
    // The reference string of a block that waits to be resolved (empty: none pending); such a block
    // is treated like a Reference block.
    std::u16string referenceText;
    // The information text of the block's library, and the product that provides the library (base
    // code "?": looked up, no product known).
    std::u16string libraryInfo;
    std::u16string productName;
    std::u16string productBaseCode;
    // The last resolution failed; the link follows the library's lock-links setting; a chase of the
    // reference is running (guards against circular references); the link is live for staleness.
    bool failedToResolve = false;
    bool lockedLink = false;
    bool chaseInProgress = false;
    bool liveLink = false;
    // The library version the link was saved with ("major.minor", a single number, "*", or empty);
    // forwarding steps raise it.
    std::u16string libraryVersion;
    // The link is disabled (inactive); it then keeps the reference it came from as its ancestor block.
    bool inactiveLink = false;
    std::u16string ancestorBlock;
    // Flag bit 6 of the record: the link was loaded in the old link mode (getGrOldLinkMode).
    bool oldLinkMode = false;

    // --- library-link instantiation
    // The library is one of the built-in libraries (the link is no user link), and the protection
    // state of the library (Vantric::ProtectedLibrary::getProtectionState) when the link was made.
    bool builtInLibrary = false;
    int protectionState = 0;
    // The instance data: set (replacing what the record held; the record has instance data
    // afterwards), freed (none at all afterwards), one parameter set (instance data made when the
    // record had none; the flag is the engine's and not used).
    void setGrInstanceData(InstanceData data);
    void freeGrInstanceData() noexcept;
    void setInstanceDataParam(const std::u16string& name, const std::u16string& value, bool flag);
    // A new, empty instance data; null when memory runs out.
    static std::unique_ptr<InstanceData> allocateInstanceData() noexcept;
    // For tests: the next `count` allocations above answer null, as when memory runs out (0: none).
    static void failInstanceDataAllocations(int count) noexcept;

    // Stores the block's current value of the parameter (a mask parameter when the descriptor is one
    // of the block's mask, else a dialog parameter) as instance data of the record under its name.
    static void storeInstanceDataParam(LinkInfo* info, const VNPrmDesc* desc, int index, const VNBlock* block);
    // The record's instance data, null when it has none (null record: null).
    static const InstanceData* getGrInstanceData(const LinkInfo* info);

    // --- library-link update
    // The editor's stale mark: it found the link out of date and shows it so until the next update.
    // The compiled-skip mark: while the block's diagram is compiled and running, the engine keeps
    // the link as it is (read only then).
    bool staleMark = false;
    bool compiledSkip = false;
    void setGrLinkedBlockMTime(BlockMTimeType time) noexcept { linkedBlockMTime = time; }
};

// The block's record; with create true one is made when the block has none (null block: null).
VN_EXPORT LinkInfo* getBlockLinkInfo(VNBlock* block, bool create);
VN_EXPORT const LinkInfo* getBlockLinkInfo(const VNBlock* block);

// Whether the block is a resolved library link, and whether its mask lies on a masked library block
// (false without a record; VNRootBlockPlatformInfo answers the mask-on-link question).
VN_EXPORT bool getGrIsBlockLinked(const VNBlock* block);
VN_EXPORT bool getGrIsMaskOnMaskLibBlock(const VNBlock* block);
// The recorded library-block time of the link, and the block's own modification time (0 without a
// record).
VN_EXPORT BlockMTimeType getGrLinkedBlockMTime(const VNBlock* block);
VN_EXPORT BlockMTimeType getGrLibraryBlockMTime(const VNBlock* block);
// The library block the link resolves to, or null.
VN_EXPORT VNBlock* getGrLibraryBlock(const VNBlock* block);
// The link data of the block, null without a record.
VN_EXPORT const LinkData* getGrLinkData(const VNBlock* block);
// The instance-data parameter of that name, null when the block has no record, no instance data or
// no such parameter.
VN_EXPORT const InstanceDataParam* get_param_instance_data(const VNBlock* block, const std::u16string& name);
// Whether the block could not be instantiated from its library.
VN_EXPORT bool UninstantiatedBlock(const VNBlock* block);
// The lock-links mark and the failed-resolution mark of the link (false without a record; setting
// the lock makes a record).
VN_EXPORT bool getGrIsLockedLink(const VNBlock* block);
VN_EXPORT void setGrIsLockedLink(VNBlock* block, bool locked);
VN_EXPORT bool getGrFailedToResolveLink(const VNBlock* block);
// The library version of the link (empty without a record), and its setting (makes a record).
VN_EXPORT std::u16string getGrLibraryVersion(const VNBlock* block);
VN_EXPORT void setGrLibraryVersion(VNBlock* block, const std::u16string& version);
// Whether the block is a disabled link, and the reference it keeps as its ancestor then.
VN_EXPORT bool getGrIsBlockInactiveLink(const VNBlock* block);
VN_EXPORT std::u16string getGrAncestorBlock(const VNBlock* block);

struct dxArray_tag;
class vnsvDiagnosticImpl;
// The link's instance data as one value (the index -1 stands for all of it): a 1-by-1 structure with
// one text field per parameter, in name order; an empty (0-by-0) value when the link has none. A new
// array, the caller's.
VN_EXPORT dxArray_tag* get_param_instance_data(const VNBlock* block, int index);
// Replaces the link's instance data with the value (index -1): an empty value clears it; a 1-by-1
// structure whose fields are texts (or empty) sets one parameter per field. Anything else is refused
// with the diagnostic Vantric:General:InternalError and changes nothing. Null on success.
VN_EXPORT vnsvDiagnosticImpl* set_param_instance_data(VNBlock* block, const dxArray_tag* value, int index);
// The old-link-mode flag of the block's record (false without a record).
VN_EXPORT bool getGrOldLinkMode(const VNBlock* block);

// --- library-link instantiation
// Whether the block keeps no reference text of its own (getGrReferenceBlock is empty).
VN_EXPORT bool getGrIsEmptyReferenceBlock(const VNBlock* block);
// The library block a link names (the first text of the record's link data), and its setter (makes
// a record); null: set.
VN_EXPORT std::u16string getGrLibraryBlockText(const VNBlock* block);
VN_EXPORT vnsvDiagnosticImpl* setGrLibraryBlock(VNBlock* block, const std::u16string& text);

// --- library-link update
// The block's library-block time (its own modification stamp as links to it read it); clearing it
// (TimestampZero) on a block without a record changes nothing, any other time makes one.
VN_EXPORT void setGrLibraryBlockMTime(VNBlock* block, BlockMTimeType time);
// The editor's stale mark of the link (false without a record; setting it makes one, clearing it
// on a block without a record changes nothing).
VN_EXPORT bool GetStaleStateOfBlock(const VNBlock* block);
VN_EXPORT void SetStaleStateOfBlock(VNBlock* block, bool stale);
// The compiled-skip mark of the link (false without a record).
VN_EXPORT bool getGrCompiledSkipMark(const VNBlock* block);

// --- push to library
// Sets the reference a disabled link keeps as its ancestor block (makes a record); null: set.
VN_EXPORT vnsvDiagnosticImpl* setGrAncestorBlock(VNBlock* block, const std::u16string& reference);
