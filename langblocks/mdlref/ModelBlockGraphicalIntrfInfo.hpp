#pragma once
// The cached interface of a model block's referenced model, as last read at a refresh: what the
// block shows of the model without loading it. Each model block owns its own object; a clone gets a
// copy made for it.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <vector>

class VNBlock;

namespace mdlref {

class VN_EXPORT ModelBlockGraphicalIntrfInfo {
public:
    explicit ModelBlockGraphicalIntrfInfo(const VNBlock* block) noexcept : mBlock(block) {}
    // A copy of another block's interface, made for `block`.
    ModelBlockGraphicalIntrfInfo(const ModelBlockGraphicalIntrfInfo& other, const VNBlock* block);
    virtual ~ModelBlockGraphicalIntrfInfo();
    ModelBlockGraphicalIntrfInfo& operator=(const ModelBlockGraphicalIntrfInfo&) = delete;

    const VNBlock* getBlock() const noexcept { return mBlock; }
    // Whether the interface was read from a model (false for a fresh, empty interface).
    bool isEmpty() const noexcept { return mInputPortNames.empty() && mOutputPortNames.empty() && mModelVersion.empty(); }

    std::vector<std::u16string> mInputPortNames;
    std::vector<std::u16string> mOutputPortNames;
    std::u16string mModelVersion;
    // The referenced model was an export-function model when the interface was read.
    bool mIsExportFunctionModel = false;

    bool getIsExportFunctionModel() const noexcept { return mIsExportFunctionModel; }

private:
    const VNBlock* mBlock;
};

} // namespace mdlref
