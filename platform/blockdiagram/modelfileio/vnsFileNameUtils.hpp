#pragma once
// File-name services of the model-file library.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/filesystem/basic_path.hpp"

#include <string>
#include <vector>

class VN_EXPORT vnsFileNameUtils {
public:
    // Tells the path manager that files appeared or changed, so that its caches of the search path
    // see them. The stand-in records each notification.
    static void NotifyPathManager(const vnsvString& fileName);
    static void NotifyPathManager(const std::vector<fl::filesystem::path>& files);

    // The notifications so far, each a list of files, in order; and the clearing of that record.
    static std::vector<std::vector<std::u16string>> recordedNotifications();
    static void clearRecordedNotifications();
};
