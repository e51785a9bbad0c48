/*
 * Builds the dataset element of a port's signal: names, path and data go to BlockDataElement,
 * while the variable type, port and auxiliary index stay here, stored as given without a range
 * check.
 */
#include "platform/blockdiagram/siglog/SignalElement.hpp"

#include <utility>

namespace vng {

// A bus has no signal name or log variable of its own, so both are passed empty.
SignalElement::SignalElement(std::u16string elementName, std::u16string propagatedName,
                             vnu::FullBlkPathToTopMdl fullPath, WorkspaceVariableType type, PORT_TYPE portType,
                             int portIdx, HierarchyPtr hierarchy, int auxIndex)
    : BlockDataElement(std::move(elementName), {}, std::move(propagatedName), std::move(fullPath), std::move(hierarchy),
                       {}),
      mType(type),
      mPortType(portType),
      mPortIdx(portIdx),
      mAuxIndex(auxIndex)
{
}

// A leaf passes an empty hierarchy. Unlike in SfuncSignalElement, signalName comes before
// propagatedName here.
SignalElement::SignalElement(std::u16string elementName, std::u16string signalName, std::u16string propagatedName,
                             vnu::FullBlkPathToTopMdl fullPath, WorkspaceVariableType type, PORT_TYPE portType,
                             int portIdx, LogVarPtr logVar, int auxIndex)
    : BlockDataElement(std::move(elementName), std::move(signalName), std::move(propagatedName), std::move(fullPath),
                       {}, std::move(logVar)),
      mType(type),
      mPortType(portType),
      mPortIdx(portIdx),
      mAuxIndex(auxIndex)
{
}

SignalElement::~SignalElement() = default;

} // namespace vng
