#pragma once
// Walks the chain of references that starts at a linked block: the block's own reference, then the
// reference of the library block it leads to when that block is itself a link, and so on until a
// library block that is no link, or a reference that does not resolve (the walk ends after it).
//
//     std::vector<std::u16string> chain;
//     VNReferenceStringIterator::GetAllReferenceStrings(block, chain);   // outer link first

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VNBlock;

class VN_EXPORT VNReferenceStringIterator {
public:
    explicit VNReferenceStringIterator(const VNBlock* block);
    ~VNReferenceStringIterator();

    // Starts again at the block (a null block ends the walk).
    void cacheReferenceString(const VNBlock* block);
    bool hasNext() const noexcept { return !mCurrent.empty(); }
    // The next reference; resolving it decides whether another follows.
    std::u16string next();

    static void GetAllReferenceStrings(const VNBlock* block, std::vector<std::u16string>& out);
    // The last reference of that walk; empty when the block has no reference.
    static void GetLeafMaskOnMaskLibraryBlockReferenceString(const VNBlock* block, std::u16string& out);

    // The reference of a block for the walk: a disabled link's ancestor block, else its reference
    // block.
    static std::u16string referenceOf(const VNBlock* block);

private:
    std::u16string mCurrent;
};
