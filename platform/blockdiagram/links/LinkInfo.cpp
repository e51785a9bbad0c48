/*
 * Reads and writes a block's library link state, kept in a LinkInfo record that the block owns and
 * that is made only when needed. The getters go through the const getBlockLinkInfo and answer a
 * neutral value when the block or its record is missing; the setters use the overload that can
 * create the record. Instance data is a map guarded by hasInstanceData: readers test the flag
 * before the map, and writers must update both together. Its conversions to and from a dxArray
 * structure sit on top of that pair.
 */
#include "platform/blockdiagram/links/LinkInfo.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <vector>

// An existing record is returned unchanged whatever create says; with create false, a block
// without a record stays without one. The caller borrows the pointer, as the block keeps
// ownership.
LinkInfo* getBlockLinkInfo(VNBlock* block, bool create)
{
    if (block == nullptr) {
        return nullptr;
    }
    if (block->getGrLinkInfo() == nullptr && create) {
        block->setGrLinkInfo(std::make_unique<LinkInfo>());
    }
    return block->getGrLinkInfo();
}

const LinkInfo* getBlockLinkInfo(const VNBlock* block)
{
    return block == nullptr ? nullptr : block->getGrLinkInfo();
}

bool getGrIsBlockLinked(const VNBlock* block)
{
    // Reading must not create a record: a missing one simply means false, as in the other flag
    // getters below.
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->linked;
}

bool getGrIsMaskOnMaskLibBlock(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->maskOnMaskLib;
}

BlockMTimeType getGrLinkedBlockMTime(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    // The zero stamp compares below every other stamp, so a block without a record looks older
    // than any stamped one.
    return info == nullptr ? BlockMTimeType::TimestampZero() : info->linkedBlockMTime;
}

BlockMTimeType getGrLibraryBlockMTime(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    // This is a different field from linkedBlockMTime, and the one that setGrLibraryBlockMTime
    // writes.
    return info == nullptr ? BlockMTimeType::TimestampZero() : info->blockMTime;
}

VNBlock* getGrLibraryBlock(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? nullptr : info->libraryBlock;
}

const LinkData* getGrLinkData(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    // Points into the record, so it must not be kept longer than the record lives.
    return info == nullptr ? nullptr : &info->linkData;
}

const InstanceDataParam* get_param_instance_data(const VNBlock* block, const std::u16string& name)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    // The flag decides, not the map: without it, entries are treated as absent.
    if (info == nullptr || !info->hasInstanceData) {
        return nullptr;
    }
    const auto it = info->instanceData.find(name);
    return it == info->instanceData.end() ? nullptr : &it->second;
}

bool UninstantiatedBlock(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->uninstantiated;
}

bool getGrIsLockedLink(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->lockedLink;
}

void setGrIsLockedLink(VNBlock* block, bool locked)
{
    // Creates the record even when locked is false, unlike SetStaleStateOfBlock.
    if (LinkInfo* info = getBlockLinkInfo(block, true)) {
        info->lockedLink = locked;
    }
}

bool getGrFailedToResolveLink(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->failedToResolve;
}

std::u16string getGrLibraryVersion(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? std::u16string() : info->libraryVersion;
}

void setGrLibraryVersion(VNBlock* block, const std::u16string& version)
{
    if (LinkInfo* info = getBlockLinkInfo(block, true)) {
        info->libraryVersion = version;
    }
}

bool getGrIsBlockInactiveLink(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->inactiveLink;
}

std::u16string getGrAncestorBlock(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? std::u16string() : info->ancestorBlock;
}

dxArray_tag* get_param_instance_data(const VNBlock* block, int)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    if (info == nullptr || !info->hasInstanceData) {
        // No data is answered as an empty matrix and not as null; set_param_instance_data takes
        // such a value back as a request to clear, so the result can be passed on as it is.
        return dxCreateDoubleMatrix(0, 0, dxREAL);
    }
    std::vector<std::string> names;
    for (const auto& [name, param] : info->instanceData) {
        names.push_back(fl::i18n::to_string(name));
    }
    // The pointers are taken only after names is complete. Taken while it grows, they could
    // dangle, because a reallocation moves the strings and short ones hold their characters inside
    // themselves.
    std::vector<const char*> fields;
    for (const std::string& n : names) {
        fields.push_back(n.c_str());
    }
    dxArray* value = dxCreateStructMatrix(1, 1, static_cast<int>(fields.size()), fields.data());
    for (const auto& [name, param] : info->instanceData) {
        dxSetField(value, 0, fl::i18n::to_string(name).c_str(), dxCreateString_UTF16(param.value.c_str()));
    }
    return value;
}

// Returns null on success and a diagnostic otherwise. The fields are gathered in a local map that
// is installed only after all of them pass, so a refused value leaves the block's earlier data
// untouched.
vnsvDiagnosticImpl* set_param_instance_data(VNBlock* block, const dxArray_tag* value, int)
{
    if (block == nullptr || value == nullptr) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("set_param_instance_data: no block or value"), "");
    }
    // This test comes before the structure test, so an empty value of another type also clears the
    // data. Clearing does not create a record.
    if (dxIsEmpty(value)) {
        if (LinkInfo* info = getBlockLinkInfo(block, false)) {
            info->hasInstanceData = false;
            info->instanceData.clear();
        }
        return nullptr;
    }
    if (!dxIsStruct(value) || dxGetNumberOfElements(value) != 1) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("instance data must be a 1-by-1 structure"), "");
    }
    InstanceData data;
    for (int f = 0; f < dxGetNumberOfFields(value); ++f) {
        const dxArray* field = dxGetFieldByNumber(value, 0, f);
        InstanceDataParam param;
        // A text is taken over, a missing or empty field leaves the parameter's value at its
        // default, and anything else ends the call before the block is changed.
        if (field != nullptr && dxIsChar(field)) {
            param.value = dxArrayToUString(field);
        } else if (field != nullptr && !dxIsEmpty(field)) {
            return vnsvCreateDiagnostic(Vantric::General::InternalError("instance data values must be texts"), "");
        }
        // If a name came up twice, emplace would keep the first value.
        data.emplace(fl::i18n::to_ustring(dxGetFieldNameByNumber(value, f)), std::move(param));
    }
    // The block was checked above and create is true, so the record is used without another test.
    LinkInfo* info = getBlockLinkInfo(block, true);
    info->hasInstanceData = true;
    // Replaces the whole map: parameters that the structure does not name are gone afterwards.
    info->instanceData = std::move(data);
    return nullptr;
}

bool getGrOldLinkMode(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->oldLinkMode;
}

// Captures the block's current value of one parameter as instance data. The info is passed
// separately, so it need not be the block's own record.
void LinkInfo::storeInstanceDataParam(LinkInfo* info, const VNPrmDesc* desc, int index, const VNBlock* block)
{
    if (info == nullptr || desc == nullptr || block == nullptr) {
        return;
    }
    std::u16string value;
    const VNMaskInterface* mask = block->getGrMask();
    // The index counts within whichever side owns the descriptor, the mask or the block itself, so
    // desc and index must belong together.
    if (mask != nullptr && mask->ownsDescriptor(desc)) {
        value = mask->getParamValue(index);
    } else {
        value = block->getGrParamUValue(index, false);
    }
    std::u16string name = fl::i18n::to_ustring(desc->getName());
    // Overwrites an earlier entry of this name and leaves the others alone.
    info->instanceData[name] = InstanceDataParam{std::move(value), 0};
    info->hasInstanceData = true;
}

const InstanceData* LinkInfo::getGrInstanceData(const LinkInfo* info)
{
    return info == nullptr || !info->hasInstanceData ? nullptr : &info->instanceData;
}

// ---- library-link instantiation ----------------------------------------------------------------

namespace {
// How many coming calls of allocateInstanceData are still to fail, shared by all records.
std::atomic<int> gFailingInstanceDataAllocations{0};
} // namespace

void LinkInfo::setGrInstanceData(InstanceData data)
{
    instanceData = std::move(data);
    // Set even for an empty map, so getGrInstanceData then answers a pointer to an empty map and
    // not null.
    hasInstanceData = true;
}

void LinkInfo::freeGrInstanceData() noexcept
{
    // Pointers to entries obtained from get_param_instance_data dangle after this.
    instanceData.clear();
    hasInstanceData = false;
}

void LinkInfo::setInstanceDataParam(const std::u16string& name, const std::u16string& value, bool)
{
    instanceData[name] = InstanceDataParam{value, 0};
    hasInstanceData = true;
}

std::unique_ptr<InstanceData> LinkInfo::allocateInstanceData() noexcept
{
    // Uses up one requested failure by compare-and-exchange, so two threads cannot take the same
    // one; if the exchange fails, the count is loaded again. With a count of 2, two calls return
    // null and the third allocates.
    for (int n = gFailingInstanceDataAllocations.load(); n > 0; n = gFailingInstanceDataAllocations.load()) {
        if (gFailingInstanceDataAllocations.compare_exchange_weak(n, n - 1)) {
            return nullptr;
        }
    }
    // The function is noexcept, so running out of memory for the object must show as null and not
    // as an exception; callers have to test the result.
    return std::unique_ptr<InstanceData>(new (std::nothrow) InstanceData());
}

void LinkInfo::failInstanceDataAllocations(int count) noexcept
{
    // Replaces what is left of an earlier request; 0 or a negative count ends the failures.
    gFailingInstanceDataAllocations.store(count < 0 ? 0 : count);
}

bool getGrIsEmptyReferenceBlock(const VNBlock* block)
{
    // The reference is read from the block itself, not from its link record. A null block gives
    // false, so false alone does not prove that a reference exists.
    return block != nullptr && block->getGrReferenceBlock().empty();
}

std::u16string getGrLibraryBlockText(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? std::u16string() : info->linkData.first;
}

vnsvDiagnosticImpl* setGrLibraryBlock(VNBlock* block, const std::u16string& text)
{
    if (LinkInfo* info = getBlockLinkInfo(block, true)) {
        // Changes only the text; the pointer answered by getGrLibraryBlock stays as it was.
        info->linkData.first = text;
    }
    return nullptr;
}

// --- library-link update

void setGrLibraryBlockMTime(VNBlock* block, BlockMTimeType time)
{
    // A block without a record already reads as the zero stamp, so storing zero creates none; an
    // existing record is still reset to zero.
    if (LinkInfo* info = getBlockLinkInfo(block, time != BlockMTimeType::TimestampZero())) {
        info->blockMTime = time;
    }
}

bool GetStaleStateOfBlock(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->staleMark;
}

void SetStaleStateOfBlock(VNBlock* block, bool stale)
{
    // Only marking a block stale may create a record, because a missing one already reads as not
    // stale.
    if (LinkInfo* info = getBlockLinkInfo(block, stale)) {
        info->staleMark = stale;
    }
}

bool getGrCompiledSkipMark(const VNBlock* block)
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->compiledSkip;
}

// --- push to library

vnsvDiagnosticImpl* setGrAncestorBlock(VNBlock* block, const std::u16string& reference)
{
    // Creates the record even for an empty reference, although getGrAncestorBlock would answer the
    // same without one.
    if (LinkInfo* info = getBlockLinkInfo(block, true)) {
        info->ancestorBlock = reference;
    }
    return nullptr;
}
