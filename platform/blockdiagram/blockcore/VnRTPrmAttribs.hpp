#pragma once
// The attributes of one run-time parameter a block registers with the engine: its data (the base
// part), its name, its dimensions, the blocks or ports it is shared with, and the validator the engine
// runs on a new value. The record owns its two sequences, its validator and its name.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VnPrmDataAttribs.hpp"

#include <cstddef>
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

class VNBlock;
class VNPrmDesc;

// The attributes of a run-time parameter without edit-time data: a value the block computed (not
// a dialog parameter's), with its slot index, complexity, owning block and (optional) descriptor.
// The record owns the value bytes (from utMalloc; released with utFree).
class VN_EXPORT VnRTPrmAttribsWithoutEDPrmAttribs : public VnRTPrmAttribs {
public:
    VnRTPrmAttribsWithoutEDPrmAttribs(int index, std::string name, std::vector<int> dims, int dataType,
                                      int complexity, const VNBlock* block, const VNPrmDesc* desc);
    ~VnRTPrmAttribsWithoutEDPrmAttribs() override;

    int getIndex() const noexcept { return mIndex; }
    int getComplexity() const noexcept { return mComplexity; }
    const VNBlock* getBlock() const noexcept { return mBlock; }
    const VNPrmDesc* getPrmDesc() const noexcept { return mDesc; }
    // Takes the value bytes over (an earlier value is released); takeValue hands them on.
    void setValue(void* data, std::size_t bytes) noexcept;
    const void* getValue() const noexcept { return mData; }
    std::size_t getValueBytes() const noexcept { return mBytes; }
    void* takeValue() noexcept;

private:
    int mIndex;
    int mComplexity;
    const VNBlock* mBlock;
    const VNPrmDesc* mDesc;
    void* mData = nullptr;
    std::size_t mBytes = 0;
};
