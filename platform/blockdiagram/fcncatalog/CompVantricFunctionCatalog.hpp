#pragma once
// The compiled diagram's catalogue of callable functions: the compiled function record of each
// function registered while the diagram was compiled, found by name and defining block.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <vector>

class VNBlock;

namespace vn::fcncall {

class VN_EXPORT CompVantricFunction {
public:
    CompVantricFunction(std::string name, const VNBlock* definingBlock)
        : mName(std::move(name)), mDefiningBlock(definingBlock)
    {}

    const std::string& getName() const noexcept { return mName; }
    const VNBlock* getDefiningBlock() const noexcept { return mDefiningBlock; }
    bool isMultiInstance() const noexcept { return mMultiInstance; }
    void setMultiInstance(bool on) noexcept { mMultiInstance = on; }
    // The index of the argument the function returns (-1: none).
    int getReturnArgIdx() const noexcept { return mReturnArgIdx; }
    void setReturnArgIdx(int index) noexcept { mReturnArgIdx = index; }

private:
    std::string mName;
    const VNBlock* mDefiningBlock;
    bool mMultiInstance = false;
    int mReturnArgIdx = -1;
};

class VN_EXPORT CompVantricFunctionCatalog {
public:
    // Registers a function (the catalogue keeps it) and answers it.
    CompVantricFunction* RegisterFunctionDefinition(const std::string& name, const VNBlock* definingBlock);
    // The function of that name defined by the block, or null.
    CompVantricFunction* getCompFcnFromDefiningBlock(const std::string& name,
                                                     const VNBlock* definingBlock) const noexcept;

    // Whether the diagram's functions follow the improved component model.
    bool GetIsImprovedComponentModel() const noexcept { return mImprovedComponentModel; }
    void setIsImprovedComponentModel(bool on) noexcept { mImprovedComponentModel = on; }

private:
    std::vector<std::unique_ptr<CompVantricFunction>> mFunctions;
    bool mImprovedComponentModel = false;
};

} // namespace vn::fcncall
