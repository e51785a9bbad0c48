#pragma once
// The full path of a block up to the top model: one path element per model level (the path of the
// block within that level's model, outermost first), the sub-path inside the last one (a signal or
// element below the block) and the engine's flag.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace vnu {

class VN_EXPORT FullBlkPathToTopMdl {
public:
    FullBlkPathToTopMdl() = default;
    explicit FullBlkPathToTopMdl(std::vector<std::u16string> elements, std::u16string subPath = {}, bool flag = false);

    const std::vector<std::u16string>& getPathElements() const noexcept { return mElements; }
    std::size_t getNumPathElements() const noexcept { return mElements.size(); }
    void addPathElement(std::u16string element);
    bool empty() const noexcept { return mElements.empty(); }

    const std::u16string& getSubPath() const noexcept { return mSubPath; }
    void setSubPath(std::u16string subPath);
    bool getFlag() const noexcept { return mFlag; }
    void setFlag(bool flag) noexcept { mFlag = flag; }

    // Each newline in a path element becomes one space (block names may span lines).
    void replaceNewlineWithSpace();

    bool operator==(const FullBlkPathToTopMdl&) const = default;

private:
    std::vector<std::u16string> mElements;
    std::u16string mSubPath;
    bool mFlag = false;
};

} // namespace vnu
