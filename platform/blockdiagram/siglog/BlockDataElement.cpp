/*
 * Takes over a logged block's names, path and data by move, and gathers the elements of later
 * for-each iterations. Either data pointer is stored as given.
 */
#include "platform/blockdiagram/siglog/BlockDataElement.hpp"

#include <utility>

namespace vng {

BlockDataElement::BlockDataElement(std::u16string elementName, std::u16string signalName, std::u16string propagatedName,
                                   vnu::FullBlkPathToTopMdl fullPath, HierarchyPtr hierarchy, LogVarPtr logVar)
    : mElementName(std::move(elementName)),
      mSignalName(std::move(signalName)),
      mPropagatedName(std::move(propagatedName)),
      mFullPath(std::move(fullPath)),
      mHierarchy(std::move(hierarchy)),
      mLogVar(std::move(logVar))
{
}

BlockDataElement::~BlockDataElement() = default;

// Elements stay in call order, and the shared pointer keeps each one alive as long as this
// element.
void BlockDataElement::addForeachSubsequentElement(boost::shared_ptr<DatasetElement> element)
{
    mSubsequent.push_back(std::move(element));
}

} // namespace vng
