#pragma once
// What a model file says about itself without being loaded: the product release it was saved
// with, its format versions and the name of its diagram. run reads the file's header (the root
// element and the diagram element) through the same bounded, document-type-free parser as the
// loader; a file that cannot be read leaves every answer at "not known".

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelutil/VantricVersion.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct vnsGraphicalInterface;
class vnsPackageReader;

class VN_EXPORT vnsMDLInfo {
public:
    explicit vnsMDLInfo(std::u16string fileName);

    const std::u16string& getFileName() const noexcept { return mFileName; }
    // Reads the file; with throwOnError a file that cannot be read throws Vantric:ModelFile:CannotLoad,
    // without it run answers false. True when the header was read.
    bool run(bool throwOnError);

    // The release recorded in the file (major -1 when not known).
    const vnu::VantricVersion& getVantricVersion() const noexcept { return mVersion; }
    // The file format's minor version (-1 when not known).
    int getFileFormatMinorVersionAsInt() const noexcept { return mMinorFormat; }
    // The diagram's name as recorded in the file (empty when not known).
    const std::u16string& getModelName() const noexcept { return mModelName; }
    bool isLibrary() const noexcept { return mLibrary; }
    // --- model graphical interface
    // The graphical interface record stored in the file (a "GraphicalInterface" element at the top
    // level of the file, as the record writes it), shared; null when the file stores none or was
    // not read. A stored record that cannot be read counts as a file that cannot be read.
    const std::shared_ptr<vnsGraphicalInterface>& getGraphicalInterface() const noexcept { return mGraphicalInterface; }

    // The files run has been asked to read so far, in order (the stand-in records each), and the
    // clearing of that record.
    static std::vector<std::u16string> recordedRuns();
    static void clearRecordedRuns();
    // --- graphical interface loaders
    // Set before run by a caller that reads a referenced model's file: the two read options (kept;
    // this reader reads the header and the stored interface either way), the name the model was
    // asked for (getModelName stays the name the file records) and the package reader of the
    // model's file (not owned; may be null).
    void setReadOptions(bool first, bool second) noexcept { mReadOptions = {first, second}; }
    std::pair<bool, bool> getReadOptions() const noexcept { return mReadOptions; }
    void setModelName(std::u16string name) { mRequestedName = std::move(name); }
    const std::u16string& getRequestedModelName() const noexcept { return mRequestedName; }
    void setPackageReader(vnsPackageReader* reader) noexcept { mPackageReader = reader; }
    vnsPackageReader* getPackageReader() const noexcept { return mPackageReader; }

private:
    std::u16string mFileName;
    vnu::VantricVersion mVersion;
    int mMinorFormat = -1;
    std::u16string mModelName;
    bool mLibrary = false;
    // --- model graphical interface
    std::shared_ptr<vnsGraphicalInterface> mGraphicalInterface;
    // --- graphical interface loaders
    std::pair<bool, bool> mReadOptions{false, false};
    std::u16string mRequestedName;
    vnsPackageReader* mPackageReader = nullptr;
};
