#include "platform/blockdiagram/modelutil/FullBlkPathToTopMdl.hpp"

#include <algorithm>
#include <utility>

namespace vnu {

FullBlkPathToTopMdl::FullBlkPathToTopMdl(std::vector<std::u16string> elements, std::u16string subPath, bool flag)
    : mElements(std::move(elements)), mSubPath(std::move(subPath)), mFlag(flag)
{
}

void FullBlkPathToTopMdl::addPathElement(std::u16string element)
{
    mElements.push_back(std::move(element));
}

void FullBlkPathToTopMdl::setSubPath(std::u16string subPath)
{
    mSubPath = std::move(subPath);
}

void FullBlkPathToTopMdl::replaceNewlineWithSpace()
{
    for (std::u16string& element : mElements) {
        std::replace(element.begin(), element.end(), u'\n', u' ');
    }
}

} // namespace vnu
