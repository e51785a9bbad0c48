/*
 * Declares the file operations as an abstract interface. Work on files and folders is answered
 * through a Future, while the current folder is read and set by plain synchronous calls.
 */
#pragma once
// What the file service does with files, shared by the providers built on it. The connector only
// passes it on.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/file_common/v1/File.hpp"
#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <string>
#include <vector>

namespace connector::file::v1 {

class VN_EXPORT FileService {
public:
    // Pure to keep the class abstract, yet it needs a body because destroying a derived object
    // runs it.
    virtual ~FileService() = 0;

    // Takes the record as an rvalue, as updateFile and closeFile do; the operations that take
    // paths leave the caller's strings untouched.
    virtual Future<file_common::v1::FileInfo> createFile(file_common::v1::File&& file, bool createFlag) = 0;
    virtual Future<file_common::v1::File> openOrCreateFile(const std::u16string& path) = 0;
    virtual Future<file_common::v1::File> openFile(const std::u16string& path) = 0;
    virtual Future<file_common::v1::FileInfo> updateFile(file_common::v1::File&& file) = 0;
    virtual Future<file_common::v1::FileInfo> closeFile(file_common::v1::File&& file, bool closeFlag) = 0;
    virtual Future<file_common::v1::FileInfo> renameFile(const std::u16string& path, const std::u16string& target) = 0;
    virtual Future<file_common::v1::FileInfo> moveFile(const std::u16string& path, const std::u16string& target) = 0;
    virtual Future<file_common::v1::FileInfo> deleteFile(const std::u16string& path) = 0;
    // Yields a single list, with no separate record for the folder itself such as
    // ListFolderResponse has.
    virtual Future<std::vector<file_common::v1::FileInfo>> listFolder(const std::u16string& path) = 0;
    virtual Future<file_common::v1::FileInfo> fileInfo(const std::u16string& path) = 0;
    virtual Future<file_common::v1::FileInfo> createFolder(const std::u16string& path) = 0;
    // Neither this getter nor the setter names a caller, so the interface cannot keep a separate
    // current folder for each one.
    virtual std::u16string currentFolder() const = 0;
    virtual void setCurrentFolder(const std::u16string& path) = 0;
    virtual Future<bool> exists(const std::u16string& path) = 0;
};

} // namespace connector::file::v1
