#pragma once
// The path of a block: the name of its model and the names of the blocks from the top of the model
// down to it, one per hierarchy level.
//
// As a full path name the parts are joined by '/', the model's name first ("model/S/C"); a '/' that
// belongs to a name is written twice ("model/a//b" is block "a/b" of "model"). A path made from a
// text with an empty first part has no model name.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VNRootBD;

class VN_EXPORT VNBlockPath {
public:
    VNBlockPath() = default;
    explicit VNBlockPath(const std::u16string& fullPathName);
    // The same; the flag is the path library's (callers pass true).
    VNBlockPath(const std::u16string& fullPathName, bool flag) : VNBlockPath(fullPathName) { (void)flag; }
    VNBlockPath(std::u16string modelName, std::vector<std::u16string> blockNames);

    // Whether the path names its model (the model-name flag).
    bool hasModelName() const noexcept { return mHasModelName; }
    const std::u16string& getModelName() const noexcept { return mModelName; }
    const std::vector<std::u16string>& getBlockNames() const noexcept { return mBlockNames; }

    // True when the path names the diagram's model. Model names are file names, and the host's file
    // system does not tell letter case apart: the names are compared ignoring case.
    bool isSameBlockDiagram(const VNRootBD* diagram) const noexcept;
    // True when both paths name the same model (ignoring case, as above).
    bool isSameBlockDiagram(const VNBlockPath& other) const noexcept;
    bool isEqual(const VNBlockPath& other) const noexcept;
    // The full path name (names with '/' written twice).
    std::u16string getFullPath() const;
    // The same; the flag is the path library's (callers pass true).
    std::u16string getFullPath(bool flag) const
    {
        (void)flag;
        return getFullPath();
    }
    // 0 when the two block names are the same name, else the sign of their order.
    static int compareNames(const std::u16string& a, const std::u16string& b) noexcept;

    // Whether two model names are one name, ignoring letter case (ASCII).
    static bool sameModelName(const std::u16string& a, const std::u16string& b) noexcept;

private:
    std::u16string mModelName;
    std::vector<std::u16string> mBlockNames;
    bool mHasModelName = false;
};
