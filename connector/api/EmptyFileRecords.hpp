#pragma once
// The file records that a failed answer carries in place of real ones: a description with an empty
// path, and a file made of one. A reader finds an empty record, never a missing one.

#include "platform/connector/file_common/v1/File.hpp"
#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <string>

namespace connector::detail {

inline file_common::v1::FileInfo emptyFileInfo()
{
    return file_common::v1::FileInfo(std::u16string());
}

inline file_common::v1::File emptyFile()
{
    return file_common::v1::File(emptyFileInfo());
}

} // namespace connector::detail
