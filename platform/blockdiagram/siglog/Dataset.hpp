#pragma once
// A logged dataset variable: its name, description, workspace variable type, the engine's flag and
// storage format, and its elements in the order they were added.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/siglog/DatasetElement.hpp"
#include "platform/blockdiagram/siglog/LoggingTypes.hpp"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace vng {

class VN_EXPORT Dataset {
public:
    Dataset(std::u16string name, std::u16string description, WorkspaceVariableType type, bool flag, int format);
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;
    ~Dataset();

    const std::u16string& getName() const noexcept { return mName; }
    const std::u16string& getDescription() const noexcept { return mDescription; }
    WorkspaceVariableType getWorkspaceVariableType() const noexcept { return mType; }
    bool getFlag() const noexcept { return mFlag; }
    int getFormat() const noexcept { return mFormat; }

    void addElement(boost::shared_ptr<DatasetElement> element);
    std::size_t getNumberOfElements() const noexcept { return mElements.size(); }
    // Element i (counted from 0), or null.
    DatasetElement* getElement(std::size_t i) const noexcept;

private:
    std::u16string mName;
    std::u16string mDescription;
    WorkspaceVariableType mType;
    bool mFlag;
    int mFormat;
    std::vector<boost::shared_ptr<DatasetElement>> mElements;
};

} // namespace vng
