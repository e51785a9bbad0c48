#pragma once
// The dataset element of a signal an S-function logs: a leaf with its log variable, or a bus with
// its hierarchy.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/siglog/BlockDataElement.hpp"

#include <string>

namespace vng {

class VN_EXPORT SfuncSignalElement : public BlockDataElement {
public:
    // A bus.
    SfuncSignalElement(std::string sfuncName, std::u16string elementName, std::u16string propagatedName,
                       vnu::FullBlkPathToTopMdl fullPath, HierarchyPtr hierarchy);
    // A leaf signal.
    SfuncSignalElement(std::string sfuncName, std::u16string elementName, std::u16string propagatedName,
                       std::u16string signalName, vnu::FullBlkPathToTopMdl fullPath, LogVarPtr logVar);
    ~SfuncSignalElement() override;

    const std::string& getSfuncName() const noexcept { return mSfuncName; }

private:
    std::string mSfuncName;
};

} // namespace vng
