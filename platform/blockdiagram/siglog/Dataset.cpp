/*
 * Shares ownership of the logged elements but hands them out as raw pointers.
 */
#include "platform/blockdiagram/siglog/Dataset.hpp"

#include <utility>

namespace vng {

Dataset::Dataset(std::u16string name, std::u16string description, WorkspaceVariableType type, bool flag, int format)
    : mName(std::move(name)), mDescription(std::move(description)), mType(type), mFlag(flag), mFormat(format)
{
}

Dataset::~Dataset() = default;

void Dataset::addElement(boost::shared_ptr<DatasetElement> element)
{
    mElements.push_back(std::move(element));
}

// The caller borrows the pointer and must not delete it. With two elements, index 2 answers null.
DatasetElement* Dataset::getElement(std::size_t i) const noexcept
{
    return i < mElements.size() ? mElements[i].get() : nullptr;
}

} // namespace vng
