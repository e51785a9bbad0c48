#pragma once
// The run's buffer for the inputs of wide virtual Selector blocks: the largest element count seen on
// them and an integer buffer of that size.

#include "buildinfo/vn_export.hpp"
#include "propagation/TypesProp.hpp"

#include <memory>

namespace vn_propagation {

class VN_EXPORT PropMgr::TypesProp::SelectorMgr {
public:
    SelectorMgr() = default;
    SelectorMgr(const SelectorMgr&) = delete;
    SelectorMgr& operator=(const SelectorMgr&) = delete;

    // Raises the maximum to the composite width of input 0 of a Selector whose input 0 has more than
    // ten active sources and whose output 0 is wider than ten elements.
    void UpdateMaxElms(const VNBlock* block);
    // Creates the buffer when the maximum is above 0.
    void AllocInputBuff();
    // Writes the list into the buffer element by element (as far as the buffer reaches).
    void InitInputBuff(const vnTypeInfo* list, int unused);
    void FreeInputBuff() noexcept;

    int getMaxElms() const noexcept { return mMaxElms; }
    const int* getInputBuff() const noexcept { return mBuffer.get(); }

private:
    int mMaxElms = 0;
    int mBufferSize = 0;
    std::unique_ptr<int[]> mBuffer;
};

} // namespace vn_propagation
