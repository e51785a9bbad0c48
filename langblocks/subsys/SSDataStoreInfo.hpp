#pragma once
// The data-store renaming of a masked subsystem: the names of data stores as seen inside the
// subsystem ("DSMNames") and the names they stand for outside ("DSMValues"), in the same order, and
// the two maps built from them on demand. The subsystem information record holds at most one.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <map>
#include <string>

class VNBlock;
class vnsvDiagnosticImpl;
struct NStrings;

class VN_EXPORT SSDataStoreInfo {
public:
    // A record of the subsystem block (not owned): no lists, empty maps, both flags false.
    explicit SSDataStoreInfo(VNBlock* owner) noexcept : mOwner(owner) {}
    SSDataStoreInfo(const SSDataStoreInfo&) = delete;
    SSDataStoreInfo& operator=(const SSDataStoreInfo&) = delete;
    virtual ~SSDataStoreInfo();
    // Releases both lists and empties both maps; the flags stay as they are.
    virtual void clear();

    // Replace the list (no strings or none: no list). A name that is not a valid variable name stops
    // the list there (the entries before it stay) and puts a diagnostic naming it into `out`.
    void setDataStoreNames(const NStrings* strings, vnsvDiagnosticImpl** out);
    void setDataStoreValues(const NStrings* strings, vnsvDiagnosticImpl** out);
    // A copy sharing the list's data, owned by the caller; null without a list (and, when the copy
    // cannot be made, an out-of-memory diagnostic in `out`).
    dxArray* getDataStoreNames(vnsvDiagnosticImpl** out) const;
    dxArray* getDataStoreValues(vnsvDiagnosticImpl** out) const;

    // Rebuilds the maps from the lists; a diagnostic when the lists do not fit together.
    vnsvDiagnosticImpl* updateMaps();
    // The outer name of an inner name and the inner name of an outer name; empty when it is not
    // listed or the lists do not fit together (their diagnostic then in `out`).
    std::string getValueForName(const std::string& name, vnsvDiagnosticImpl** out);
    std::string getNameForValue(const std::string& value, vnsvDiagnosticImpl** out);

    bool getMapsValid() const noexcept { return mMapsValid; }
    bool getHasEntries() const noexcept { return mHasEntries; }

private:
    using OwnedArray = matrix::unique_dxarray_ptr;

    void setList(OwnedArray& list, const NStrings* strings, bool names, vnsvDiagnosticImpl** out);
    dxArray* copyOf(const OwnedArray& list, vnsvDiagnosticImpl** out) const;
    std::string lookUp(const std::map<std::string, std::string>& map, const std::string& key,
                       vnsvDiagnosticImpl** out);

    VNBlock* mOwner;
    bool mMapsValid = false;
    bool mHasEntries = false;
    OwnedArray mNames;
    OwnedArray mValues;
    std::map<std::string, std::string> mNameToValue;
    std::map<std::string, std::string> mValueToName;
};
