#pragma once
// The dataset element of a signal logged at a port of a block: a leaf with its log variable, or a
// bus with its hierarchy.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/siglog/BlockDataElement.hpp"
#include "platform/blockdiagram/siglog/LoggingTypes.hpp"

namespace vng {

class VN_EXPORT SignalElement : public BlockDataElement {
public:
    // A bus.
    SignalElement(std::u16string elementName, std::u16string propagatedName, vnu::FullBlkPathToTopMdl fullPath,
                  WorkspaceVariableType type, PORT_TYPE portType, int portIdx, HierarchyPtr hierarchy, int auxIndex);
    // A leaf signal.
    SignalElement(std::u16string elementName, std::u16string signalName, std::u16string propagatedName,
                  vnu::FullBlkPathToTopMdl fullPath, WorkspaceVariableType type, PORT_TYPE portType, int portIdx,
                  LogVarPtr logVar, int auxIndex);
    ~SignalElement() override;

    WorkspaceVariableType getWorkspaceVariableType() const noexcept { return mType; }
    PORT_TYPE getPortType() const noexcept { return mPortType; }
    int getPortIdx() const noexcept { return mPortIdx; }
    int getAuxIndex() const noexcept { return mAuxIndex; }

private:
    WorkspaceVariableType mType;
    PORT_TYPE mPortType;
    int mPortIdx;
    int mAuxIndex;
};

} // namespace vng
