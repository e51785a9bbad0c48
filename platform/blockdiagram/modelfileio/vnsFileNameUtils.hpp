#pragma once
// File-name services of the model-file library.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/filesystem/basic_path.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class VNBlockPath;

// A file's last modification time; not valid when the file could not be asked.
struct VN_EXPORT vnsFileMTimeType {
    std::uint64_t time = 0;
    bool valid = false;

    bool is_valid() const noexcept { return valid; }
};

class VN_EXPORT vnsFileNameUtils {
public:
    // The model-file extensions, with their dot: the one place that names them. The package
    // format, the plain (XML) format, and the two protected forms.
    struct VN_EXPORT FileExt {
        static const std::u16string& getVNX();
        static const std::u16string& getMDL();
        static const std::u16string& getVNXP();
        static const std::u16string& getMDLP();
    };

    // Whether the file name ends in the extension (with its dot); letter case is ignored.
    static bool HasExtension(const std::u16string& fileName, const std::u16string& extension);
    // Whether the file name ends in a model-file extension: ".vnx" or ".mdl", and with
    // includeProtected also ".vnxp" and ".mdlp". Letter case is ignored.
    static bool HasVantricExtension(const std::u16string& fileName, bool includeProtected);
    // The name without its model-file extension (any of the four); unchanged without one.
    static std::u16string RemoveVantricExtensionIfPresent(const std::u16string& fileName);

    // Tells the path manager that files appeared or changed, so that its caches of the search path
    // see them. The stand-in records each notification.
    static void NotifyPathManager(const vnsvString& fileName);
    static void NotifyPathManager(const std::vector<fl::filesystem::path>& files);

    // The notifications so far, each a list of files, in order; and the clearing of that record.
    static std::vector<std::vector<std::u16string>> recordedNotifications();
    static void clearRecordedNotifications();

    // ---- the search path (the stand-in's: a list of folders, searched in order)
    static void setSearchPath(std::vector<std::filesystem::path> folders);
    static std::vector<std::filesystem::path> getSearchPath();
    // The file of the model (or library) that the name, or the first element of a block path, names,
    // by resolve type: 0 the model file: the file of an open diagram of the name, else "<name>.vnx",
    // else "<name>.mdl", in the first folder of the search path that has one (letter case ignored);
    // 2 the protected model, "<name>.vnxp", else "<name>.mdlp", in the first folder that has one;
    // 1 the model file, and when there is none, the protected model. Empty when none is found (and
    // for any other type).
    static constexpr int RESOLVE_MODEL_FILE = 0;
    static constexpr int RESOLVE_MODEL_OR_PROTECTED = 1;
    static constexpr int RESOLVE_PROTECTED_MODEL = 2;
    static vnsvString ResolveName(const std::u16string& nameOrPath, int type);
    // How many times ResolveName was asked, and the reset of that count.
    static long resolveCount() noexcept;
    static void resetResolveCount() noexcept;
    // The full file name of the model the path names, as ResolveName finds it.
    static vnsvString GetFullModelName(const VNBlockPath& path);
    // The file's last modification time (not valid for no file, or a file that is not there). Every
    // read is counted; a test may put a source of its own in place of the file system's.
    static vnsFileMTimeType GetLastModifiedTime(const vnsvString& fileName);
    using FileTimeSource = std::function<vnsFileMTimeType(const vnsvString& fileName)>;
    // Installs the source (empty: the file system's again); answers the one it replaced.
    static FileTimeSource setFileTimeSource(FileTimeSource source);
    static long fileTimeReads() noexcept;
    static void resetFileTimeReads() noexcept;

    // --- model graphical interface
    // The name of the block diagram that a model file holds, taken from the file name: with
    // stripFolder only its last component ("/" or "\\" separate folders), with stripExtension
    // without a model-file extension (any of the four), and with onlyValidNames empty when what is
    // left is no valid model name (a letter, then letters, digits or "_").
    static std::u16string GetBlockDiagramName(const std::u16string& fileName, bool stripFolder, bool stripExtension,
                                              bool onlyValidNames);
    // --- graphical interface loaders
    // Whether an autosave file of the model file exists beside it (the file name with ".autosave"
    // appended).
    static bool IsAutosavePresent(const std::u16string& fileName);
};

// Splits a path into its folder (without the last separator; empty for none), its file name
// without extension and its extension (with the dot; empty for none).
VN_EXPORT void mpSeparatePathName(const std::u16string& path, std::u16string& folder, std::u16string& name,
                                  std::u16string& extension);
