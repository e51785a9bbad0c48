/*
 * Defines the destructor and the two for-each setters, each of which replaces its whole vector
 * instead of appending.
 */
#include "platform/blockdiagram/siglog/DatasetElement.hpp"

#include <utility>

namespace vng {

DatasetElement::~DatasetElement() = default;

void DatasetElement::setForeachHierarchyPos(std::vector<int> pos)
{
    mForeachPos = std::move(pos);
}

void DatasetElement::setForeachHierarchyDims(std::vector<std::size_t> dims)
{
    mForeachDims = std::move(dims);
}

} // namespace vng
