#pragma once
// Signal dimensions: a width (element count) and the size of each dimension. A bus-like signal
// chains further dimensions records behind the first (owned, copied deeply); its composite width is
// the sum of the widths along the chain. Dynamic (not yet known) dimensions have the width
// DYN_DIMS_VAL; the shared value DYN_DIMS stands for them and may be compared by identity.

#include "buildinfo/vn_export.hpp"
#include <memory>
#include <string>
#include <vector>

class vnsvDiagnosticImpl;

class VN_EXPORT VnDims {
public:
    static constexpr int DYN_DIMS_VAL = -1;
    static const VnDims DYN_DIMS;

    // Dynamic dimensions.
    VnDims() = default;
    // A vector of the given width (one dimension).
    explicit VnDims(int width);
    // Dimensions of the given sizes; the width is their product.
    explicit VnDims(std::vector<int> sizes);

    VnDims(const VnDims& other);
    VnDims& operator=(const VnDims& other);
    VnDims(VnDims&&) noexcept = default;
    VnDims& operator=(VnDims&&) noexcept = default;
    ~VnDims() = default;

    // Sets the width and the n sizes (a null sizes array with n 1 gives one dimension of the width).
    void initialize(int width, int numDims, const int* sizes);

    int getWidth() const noexcept { return mWidth; }
    int getNumDims() const noexcept { return static_cast<int>(mDims.size()); }
    int getDim(int i) const { return mDims.at(static_cast<std::size_t>(i)); }
    const std::vector<int>& getDims() const noexcept { return mDims; }
    bool isDynamic() const noexcept { return mWidth == DYN_DIMS_VAL; }
    // True when neither this record nor any chained one is dynamic.
    bool isFullyKnown() const noexcept;

    // The next record of a bus-like signal, or null; appending takes a copy.
    const VnDims* getNext() const noexcept { return mNext.get(); }
    void setNext(const VnDims& next);
    void clearNext() noexcept
    {
        mNext.reset();
        refreshCompositeWidth();
    }

    // The sum of the widths along the chain; dynamic when any record is. Kept up to date by every
    // change of the record or its chain, so reading it walks nothing.
    int getCompositeWidth() const noexcept { return mCompositeWidth; }

    // How a stands to b: 0 when they agree (widths, numbers of dimensions, sizes and chains), -1 when
    // a is fully known and b is not (a refines b), 1 otherwise (a knows less, or they disagree: two
    // known dimensions that differ compare as 1 both ways).
    static int dimscmp(const VnDims& a, const VnDims& b) noexcept;
    bool operator==(const VnDims& other) const noexcept { return dimscmp(*this, other) == 0; }
    // As dimscmp, but two scalars (width 1, no chain) agree whatever their number of dimensions.
    static int dimsCmpWithLooseScalarCheck(const VnDims& a, const VnDims& b) noexcept;

    // The port dimensions a parameter value gives (`value` a dxArray): a scalar 1, a row or column
    // vector its element count, a matrix or N-D array its sizes. The data-type table, the parameter
    // count, the source kind, the two flags and the second dimensions are the engine's (a second
    // dimensions record, when given, receives the same). The vector mode is set to 1 for a vector,
    // else 0. A diagnostic for a missing or empty value, else null.
    static vnsvDiagnosticImpl* ChkPrmAndGetPortVnDims(const void* dataTypeTable, const void* value, int numParams,
                                                      int sourceKind, int* vectorMode, bool* flag, VnDims* dims,
                                                      VnDims* second, bool flag2);

    // "[2x3]", "5", "-1"; a chain as "{a, b}".
    std::string getAsStr() const;
    // The text diagnostics show: as getAsStr, dynamic dimensions as "-1".
    std::string getAsStrForError() const;

    // The better of two dimensions: the known one when the other is dynamic, either when they agree.
    // Dimensions that disagree are incompatible (merged keeps a); two known signals chained in different
    // numbers of records cannot be merged at all and give a diagnostic. The three flags say whether a is
    // the result, whether b is, and how they were joined (0 equal, 1 one side dynamic, 2 disagree);
    // the mode arguments are the engine's and are not used here. A diagnostic, or null.
    static vnsvDiagnosticImpl* MergeAndGetBestDims(const VnDims& a, const VnDims& b, int unify, int scalarExpansion,
                                                   int vectorMode, VnDims& merged, bool& compatible, bool& aIsBest,
                                                   bool& bIsBest, int& how);

private:
    void refreshCompositeWidth() noexcept;

    int mWidth = DYN_DIMS_VAL;
    int mCompositeWidth = DYN_DIMS_VAL;
    std::vector<int> mDims;
    std::unique_ptr<VnDims> mNext;
};
