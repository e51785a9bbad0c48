/*
 * Splits a full path name into a model name and block names, joins them again, and compares paths.
 * Two comparisons exist side by side: isSameBlockDiagram looks at the model name alone and ignores
 * ASCII case, while isEqual compares every part exactly.
 */
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

#include <utility>

VNBlockPath::VNBlockPath(const std::u16string& fullPathName)
{
    // Starting with one empty part keeps back() and front() valid, even for an empty text.
    std::vector<std::u16string> parts(1);
    for (std::size_t i = 0; i < fullPathName.size(); ++i) {
        const char16_t c = fullPathName[i];
        if (c != u'/') {
            // Pairs are taken from the left: in "m/a///b" the first two slashes after "a" become
            // one in the name and the third separates, giving "a/" and "b".
            parts.back().push_back(c);
        } else if (i + 1 < fullPathName.size() && fullPathName[i + 1] == u'/') {
            parts.back().push_back(u'/');
            ++i;
        } else {
            // A single '/' at the end also lands here, so "model/" has one block name, which is
            // empty.
            parts.emplace_back();
        }
    }
    mModelName = std::move(parts.front());
    mHasModelName = !mModelName.empty();
    mBlockNames.assign(std::make_move_iterator(parts.begin() + 1), std::make_move_iterator(parts.end()));
}

VNBlockPath::VNBlockPath(std::u16string modelName, std::vector<std::u16string> blockNames)
    : mModelName(std::move(modelName)), mBlockNames(std::move(blockNames)), mHasModelName(!mModelName.empty())
{}

bool VNBlockPath::isSameBlockDiagram(const VNRootBD* diagram) const noexcept
{
    // A path without a model name matches no diagram.
    return diagram != nullptr && mHasModelName && sameModelName(diagram->getName(), mModelName);
}

bool VNBlockPath::isSameBlockDiagram(const VNBlockPath& other) const noexcept
{
    return mHasModelName && other.mHasModelName && sameModelName(mModelName, other.mModelName);
}

bool VNBlockPath::sameModelName(const std::u16string& a, const std::u16string& b) noexcept
{
    if (a.size() != b.size()) {
        return false;
    }
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool VNBlockPath::isEqual(const VNBlockPath& other) const noexcept
{
    // "Model/S" and "model/S" differ here, though both name the same diagram.
    return mHasModelName == other.mHasModelName && mModelName == other.mModelName && mBlockNames == other.mBlockNames;
}

std::u16string VNBlockPath::getFullPath() const
{
    auto escaped = [](const std::u16string& name) {
        std::u16string out;
        for (char16_t c : name) {
            out.push_back(c);
            if (c == u'/') {
                out.push_back(u'/');
            }
        }
        return out;
    };
    std::u16string path = escaped(mModelName);
    for (const std::u16string& name : mBlockNames) {
        path.push_back(u'/');
        path += escaped(name);
    }
    return path;
}

int VNBlockPath::compareNames(const std::u16string& a, const std::u16string& b) noexcept
{
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
