#include "langblocks/virtual_blks/VNReferenceStringIterator.hpp"

#include "langblocks/virtual_blks/LibraryBlockResolver.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

VNReferenceStringIterator::VNReferenceStringIterator(const VNBlock* block) : mCurrent(referenceOf(block)) {}

VNReferenceStringIterator::~VNReferenceStringIterator() = default;

std::u16string VNReferenceStringIterator::referenceOf(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    return getGrIsBlockInactiveLink(block) ? getGrAncestorBlock(block) : block->getGrReferenceBlock();
}

void VNReferenceStringIterator::cacheReferenceString(const VNBlock* block)
{
    mCurrent = referenceOf(block);
}

std::u16string VNReferenceStringIterator::next()
{
    std::u16string result;
    result.swap(mCurrent);
    VNBlock* libBlock = nullptr;
    try {
        libBlock = LibraryBlockResolver::resolveBlock(vnsvString(result), nullptr);
    } catch (const fl::except::IException&) {
        return result; // the walk ends with the reference that failed
    }
    // A library block that is itself an unresolved link is instantiated first (and may be replaced).
    if (ReferenceBlock::UpdateReference(libBlock, false, false) && libBlock != nullptr &&
        !getGrIsBlockInactiveLink(libBlock)) {
        mCurrent = libBlock->getGrReferenceBlock();
    }
    return result;
}

void VNReferenceStringIterator::GetAllReferenceStrings(const VNBlock* block, std::vector<std::u16string>& out)
{
    out.clear();
    VNReferenceStringIterator it(block);
    while (it.hasNext()) {
        out.push_back(it.next());
    }
}

void VNReferenceStringIterator::GetLeafMaskOnMaskLibraryBlockReferenceString(const VNBlock* block, std::u16string& out)
{
    std::vector<std::u16string> chain;
    GetAllReferenceStrings(block, chain);
    out = chain.empty() ? std::u16string() : chain.back();
}

VN_FILE_STATICS();
