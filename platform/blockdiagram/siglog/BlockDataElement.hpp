#pragma once
// A dataset element that holds the data a block logged: its names, its full block path and either
// one log variable (a leaf signal) or a bus hierarchy of log variables. The elements that later
// for-each iterations log for it are kept with it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelutil/FullBlkPathToTopMdl.hpp"
#include "platform/blockdiagram/siglog/CompositeData.hpp"
#include "platform/blockdiagram/siglog/DatasetElement.hpp"
#include "platform/blockdiagram/siglog/vnLogVar.hpp"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vng {

class VN_EXPORT BlockDataElement : public DatasetElement {
public:
    using LogVarPtr = boost::shared_ptr<vnLogVar>;
    using Hierarchy = CompositeData<LogVarPtr>;
    using HierarchyPtr = boost::shared_ptr<Hierarchy>;

    ~BlockDataElement() override;

    const std::u16string& getElementName() const noexcept { return mElementName; }
    const std::u16string& getSignalName() const noexcept { return mSignalName; }
    const std::u16string& getPropagatedName() const noexcept { return mPropagatedName; }
    const vnu::FullBlkPathToTopMdl& getFullPath() const noexcept { return mFullPath; }
    const HierarchyPtr& getHierarchy() const noexcept { return mHierarchy; }
    const LogVarPtr& getLogVar() const noexcept { return mLogVar; }

    void addForeachSubsequentElement(boost::shared_ptr<DatasetElement> element);
    const std::vector<boost::shared_ptr<DatasetElement>>& getForeachSubsequentElements() const noexcept
    {
        return mSubsequent;
    }

protected:
    BlockDataElement(std::u16string elementName, std::u16string signalName, std::u16string propagatedName,
                     vnu::FullBlkPathToTopMdl fullPath, HierarchyPtr hierarchy, LogVarPtr logVar);

private:
    std::u16string mElementName;
    std::u16string mSignalName;
    std::u16string mPropagatedName;
    vnu::FullBlkPathToTopMdl mFullPath;
    HierarchyPtr mHierarchy;
    LogVarPtr mLogVar;
    std::vector<boost::shared_ptr<DatasetElement>> mSubsequent;
};

} // namespace vng
