#include "logloadblock/TimeseriesDescript.hpp"

#include "messages/FileStatics.hpp"

#include <utility>

namespace vng_blk {

TimeseriesDescript::TimeseriesDescript(std::u16string signalName, std::u16string elementName,
                                       std::u16string propagatedName, std::u16string blockPath, int nDims,
                                       const int* dims, int dataTypeId, bool complexity, SSLoggerInterpMethod interp,
                                       unsigned long decimation, unsigned long maxPoints, vng::units logUnits)
    : mSignalName(std::move(signalName)),
      mElementName(std::move(elementName)),
      mPropagatedName(std::move(propagatedName)),
      mBlockPath(std::move(blockPath)),
      mDims(dims == nullptr || nDims <= 0 ? std::vector<int>() : std::vector<int>(dims, dims + nDims)),
      mDataTypeId(dataTypeId),
      mComplexity(complexity),
      mInterp(interp),
      mDecimation(decimation),
      mMaxPoints(maxPoints),
      mLogUnits(std::move(logUnits))
{
}

TimeseriesDescript::~TimeseriesDescript() = default;

std::vector<std::size_t> TimeseriesDescript::getDims() const
{
    return std::vector<std::size_t>(mDims.begin(), mDims.end());
}

} // namespace vng_blk

VN_FILE_STATICS();
