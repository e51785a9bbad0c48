/*
 * Builds the dataset element of an S-function signal by handing everything except the S-function's
 * name to BlockDataElement.
 */
#include "platform/blockdiagram/siglog/SfuncSignalElement.hpp"

#include <utility>

namespace vng {

// A bus passes an empty signal name and an empty log variable to the base.
SfuncSignalElement::SfuncSignalElement(std::string sfuncName, std::u16string elementName, std::u16string propagatedName,
                                       vnu::FullBlkPathToTopMdl fullPath, HierarchyPtr hierarchy)
    : BlockDataElement(std::move(elementName), {}, std::move(propagatedName), std::move(fullPath), std::move(hierarchy),
                       {}),
      mSfuncName(std::move(sfuncName))
{
}

// Here propagatedName comes before signalName, but the base takes them the other way round. Both
// are std::u16string, so the compiler would not notice a swap.
SfuncSignalElement::SfuncSignalElement(std::string sfuncName, std::u16string elementName, std::u16string propagatedName,
                                       std::u16string signalName, vnu::FullBlkPathToTopMdl fullPath, LogVarPtr logVar)
    : BlockDataElement(std::move(elementName), std::move(signalName), std::move(propagatedName), std::move(fullPath),
                       {}, std::move(logVar)),
      mSfuncName(std::move(sfuncName))
{
}

SfuncSignalElement::~SfuncSignalElement() = default;

} // namespace vng
