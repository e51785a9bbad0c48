#pragma once
// One element of a logged dataset. Elements logged inside a For Each subsystem carry their place in
// the for-each hierarchy; elements of a dataset that is logged per for-each iteration carry a
// sequence number (-1 while none is set).

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <vector>

namespace vng {

class VN_EXPORT DatasetElement {
public:
    DatasetElement() = default;
    DatasetElement(const DatasetElement&) = delete;
    DatasetElement& operator=(const DatasetElement&) = delete;
    virtual ~DatasetElement();

    int getSequenceNumber() const noexcept { return mSequenceNumber; }
    void setSequenceNumber(int number) noexcept { mSequenceNumber = number; }

    const std::vector<int>& getForeachHierarchyPos() const noexcept { return mForeachPos; }
    void setForeachHierarchyPos(std::vector<int> pos);
    const std::vector<std::size_t>& getForeachHierarchyDims() const noexcept { return mForeachDims; }
    void setForeachHierarchyDims(std::vector<std::size_t> dims);

private:
    int mSequenceNumber = -1;
    std::vector<int> mForeachPos;
    std::vector<std::size_t> mForeachDims;
};

} // namespace vng
