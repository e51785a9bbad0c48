/*
 * Implements signal dimensions as an owned chain of records, each caching the total width of
 * itself and what follows. Constructors and setters that change a width or the chain finish by
 * refreshing that cache. Comparison walks two chains in step, and merging builds on it to choose
 * between two descriptions of a signal.
 */
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <functional>
#include <numeric>

const VnDims VnDims::DYN_DIMS{};

namespace {

int chainLength(const VnDims& dims) noexcept
{
    int n = 0;
    for (const VnDims* d = &dims; d != nullptr; d = d->getNext()) {
        ++n;
    }
    return n;
}

} // namespace

VnDims::VnDims(int width) : mWidth(width)
{
    // Dynamic dimensions keep an empty size list, so VnDims(-1) compares equal to a
    // default-constructed record.
    if (width != DYN_DIMS_VAL) {
        mDims.push_back(width);
    }
    refreshCompositeWidth();
}

VnDims::VnDims(std::vector<int> sizes) : mDims(std::move(sizes))
{
    // The product starts at 1, so an empty size list gives width 1 with no dimensions.
    mWidth = std::accumulate(mDims.begin(), mDims.end(), 1, std::multiplies<int>());
    refreshCompositeWidth();
}

// Copying the next record runs this constructor again, so the whole chain is duplicated and no
// record is shared.
VnDims::VnDims(const VnDims& other)
    : mWidth(other.mWidth),
      mCompositeWidth(other.mCompositeWidth),
      mDims(other.mDims),
      mNext(other.mNext ? std::make_unique<VnDims>(*other.mNext) : nullptr)
{
}

VnDims& VnDims::operator=(const VnDims& other)
{
    if (this != &other) {
        // The copy is finished before the old chain is released, so the source may be a record of
        // this object's own chain.
        VnDims copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The width is stored as given, not checked against the sizes, and a chain already attached stays
// and counts in the composite width. A non-null sizes array must hold numDims values.
void VnDims::initialize(int width, int numDims, const int* sizes)
{
    mWidth = width;
    mDims.clear();
    if (sizes == nullptr) {
        if (numDims > 0) {
            mDims.push_back(width);
        }
    } else {
        mDims.assign(sizes, sizes + (numDims > 0 ? numDims : 0));
    }
    refreshCompositeWidth();
}

bool VnDims::isFullyKnown() const noexcept
{
    for (const VnDims* d = this; d != nullptr; d = d->mNext.get()) {
        if (d->isDynamic()) {
            return false;
        }
    }
    return true;
}

void VnDims::setNext(const VnDims& next)
{
    // The new copy exists before the old chain is freed, so next may itself lie in that chain.
    mNext = std::make_unique<VnDims>(next);
    refreshCompositeWidth();
}

void VnDims::refreshCompositeWidth() noexcept
{
    // The chain behind this record keeps its own total: only this record's part is new.
    if (isDynamic() || (mNext && mNext->mCompositeWidth == DYN_DIMS_VAL)) {
        mCompositeWidth = DYN_DIMS_VAL;
    } else {
        // Widths 2, 3 and 4 chained give 4 at the tail, 7 in the middle and 9 at the head; one
        // dynamic record makes the totals of it and all records before it dynamic.
        mCompositeWidth = mWidth + (mNext ? mNext->mCompositeWidth : 0);
    }
}

int VnDims::dimsCmpWithLooseScalarCheck(const VnDims& a, const VnDims& b) noexcept
{
    // A one-dimensional 1 and a 1x1 matrix thus agree here, although dimscmp tells them apart by
    // their size lists.
    const auto scalar = [](const VnDims& d) { return d.mWidth == 1 && d.mNext == nullptr; };
    return scalar(a) && scalar(b) ? 0 : dimscmp(a, b);
}

int VnDims::dimscmp(const VnDims& a, const VnDims& b) noexcept
{
    const VnDims* x = &a;
    const VnDims* y = &b;
    bool same = true;
    for (; same && x != nullptr && y != nullptr; x = x->mNext.get(), y = y->mNext.get()) {
        // Both width and sizes must match: 2x3 and 3x2 share the width 6 but differ. Chains of
        // unequal length leave one pointer non-null after the loop.
        same = x->mWidth == y->mWidth && x->mDims == y->mDims;
    }
    if (same && x == nullptr && y == nullptr) {
        return 0;
    }
    return a.isFullyKnown() && !b.isFullyKnown() ? -1 : 1;
}

vnsvDiagnosticImpl* VnDims::ChkPrmAndGetPortVnDims(const void*, const void* value, int, int, int* vectorMode, bool*,
                                                   VnDims* dims, VnDims* second, bool)
{
    const auto* array = static_cast<const dxArray*>(value);
    if (array == nullptr || dxGetNumberOfElements(array) == 0) {
        return vnsvCreateDiagnostic(Vantric::General::EmptyDimsParameter(), "");
    }
    const std::size_t n = dxGetNumberOfDimensions(array);
    const std::size_t* sizes = dxGetDimensions(array);
    std::vector<int> all;
    for (std::size_t i = 0; sizes != nullptr && i < n; ++i) {
        all.push_back(static_cast<int>(sizes[i]));
    }
    const int width = static_cast<int>(dxGetNumberOfElements(array));
    // A 1x5 or 5x1 value becomes the one-dimensional width 5, and 2x3 keeps both sizes. A 1x1
    // value passes this test too, so the mode below also asks for a width above 1. A 1x1x5 array
    // has three dimensions and keeps them all.
    const bool vector = all.size() == 2 && (all[0] == 1 || all[1] == 1);
    VnDims result = vector || width == 1 ? VnDims(width) : VnDims(std::move(all));
    if (vectorMode != nullptr) {
        *vectorMode = vector && width > 1 ? 1 : 0;
    }
    // The second record is copied first, because the result is moved into dims afterwards.
    if (second != nullptr) {
        *second = result;
    }
    if (dims != nullptr) {
        *dims = std::move(result);
    }
    return nullptr;
}

std::string VnDims::getAsStr() const
{
    auto one = [](const VnDims& d) {
        // A record with at most one dimension prints its width, which also covers dynamic records
        // without sizes.
        if (d.mDims.size() <= 1) {
            return std::to_string(d.mWidth);
        }
        std::string s = "[";
        for (std::size_t i = 0; i < d.mDims.size(); ++i) {
            if (i > 0) {
                s += 'x';
            }
            s += std::to_string(d.mDims[i]);
        }
        return s + "]";
    };
    if (!mNext) {
        return one(*this);
    }
    std::string s = "{";
    for (const VnDims* d = this; d != nullptr; d = d->mNext.get()) {
        if (d != this) {
            s += ", ";
        }
        s += one(*d);
    }
    return s + "}";
}

std::string VnDims::getAsStrForError() const
{
    return getAsStr();
}

// The compatible flag is written only when known dimensions disagree, so the caller must set it
// beforehand. When a diagnostic is returned, none of the outputs has been written.
vnsvDiagnosticImpl* VnDims::MergeAndGetBestDims(const VnDims& a, const VnDims& b, int, int, int, VnDims& merged,
                                                bool& compatible, bool& aIsBest, bool& bIsBest, int& how)
{
    const bool aKnown = !a.isDynamic();
    const bool bKnown = !b.isDynamic();
    // Chain lengths are compared only when both first records are known; a dynamic one may still
    // turn into a chain.
    if (aKnown && bKnown && chainLength(a) != chainLength(b)) {
        return vnsvCreateDiagnostic(Vantric::General::DimsCannotBeMerged(a.getAsStr(), b.getAsStr()), "");
    }
    if (dimscmp(a, b) == 0) {
        merged = a;
        aIsBest = bIsBest = true;
        how = 0;
    } else if (!aKnown || !bKnown) {
        merged = aKnown ? a : b;
        aIsBest = aKnown;
        bIsBest = bKnown;
        how = 1;
    } else {
        merged = a;
        compatible = false;
        aIsBest = true;
        bIsBest = false;
        how = 2;
    }
    return nullptr;
}
