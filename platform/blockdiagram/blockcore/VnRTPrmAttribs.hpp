#pragma once
// The attributes of one run-time parameter a block registers with the engine: its data (the base
// part), its name, its dimensions, the blocks or ports it is shared with, and the validator the engine
// runs on a new value. The record owns its two sequences, its validator and its name.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VnPrmDataAttribs.hpp"

#include <string>
#include <vector>

class VnRTPrmAttribs;
class vnsvDiagnosticImpl;

// Checks a new value of a run-time parameter; deleted through this base.
class VN_EXPORT VnRTPrmValidator {
public:
    virtual ~VnRTPrmValidator();
    // A diagnostic when the value is not acceptable, else null.
    virtual vnsvDiagnosticImpl* validate(const VnRTPrmAttribs& attribs) const = 0;
};

class VN_EXPORT VnRTPrmAttribs : public VnPrmDataAttribs {
public:
    VnRTPrmAttribs(std::string name, std::vector<int> dims, int dataType);
    // Releases the two sequences, deletes the validator, destroys the name, then the base part.
    ~VnRTPrmAttribs() override;

    const std::string& getName() const noexcept { return mName; }
    const std::vector<int>& getDims() const noexcept { return mDims; }
    int getDataType() const noexcept { return mDataType; }
    // The blocks (by handle) the parameter is shared with.
    const std::vector<double>& getSharedWith() const noexcept { return mSharedWith; }
    void addSharedWith(double handle) { mSharedWith.push_back(handle); }
    // The validator (owned; null for none). Setting one deletes the one held before.
    const VnRTPrmValidator* getValidator() const noexcept { return mValidator; }
    void setValidator(VnRTPrmValidator* validator) noexcept;

private:
    std::vector<int> mDims;
    std::vector<double> mSharedWith;
    VnRTPrmValidator* mValidator = nullptr;
    std::string mName;
    int mDataType;
};
