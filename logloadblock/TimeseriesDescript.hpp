#pragma once
// One time series an S-function block logs as a signal stream, kept until the stream is set up.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/siglog/LoggingTypes.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace vng_blk {

class VN_EXPORT TimeseriesDescript {
public:
    TimeseriesDescript(std::u16string signalName, std::u16string elementName, std::u16string propagatedName,
                       std::u16string blockPath, int nDims, const int* dims, int dataTypeId, bool complexity,
                       SSLoggerInterpMethod interp, unsigned long decimation, unsigned long maxPoints,
                       vng::units logUnits);
    ~TimeseriesDescript();

    const std::u16string& getSignalName() const noexcept { return mSignalName; }
    const std::u16string& getElementName() const noexcept { return mElementName; }
    const std::u16string& getPropagatedName() const noexcept { return mPropagatedName; }
    const std::u16string& getBlockPath() const noexcept { return mBlockPath; }
    std::vector<std::size_t> getDims() const;
    int getSigDataTypeId() const noexcept { return mDataTypeId; }
    bool getComplexity() const noexcept { return mComplexity; }
    SSLoggerInterpMethod getInterp() const noexcept { return mInterp; }
    unsigned long getDecimation() const noexcept { return mDecimation; }
    unsigned long getMaxPoints() const noexcept { return mMaxPoints; }
    const vng::units& getLogUnits() const noexcept { return mLogUnits; }

private:
    std::u16string mSignalName;
    std::u16string mElementName;
    std::u16string mPropagatedName;
    std::u16string mBlockPath;
    std::vector<int> mDims;
    int mDataTypeId;
    bool mComplexity;
    SSLoggerInterpMethod mInterp;
    unsigned long mDecimation;
    unsigned long mMaxPoints;
    vng::units mLogUnits;
};

} // namespace vng_blk
