#pragma once
// The model block's parameter list: one process-wide object, made on first use, through which every
// model block registers its dialog.

#include "buildinfo/vn_export.hpp"

#include <array>

class ModelRefBlock;
class VNPrmDesc;

class VN_EXPORT ModelRefBlockPrmDescs {
public:
    static ModelRefBlockPrmDescs& getInstance();
    ModelRefBlockPrmDescs(const ModelRefBlockPrmDescs&) = delete;
    ModelRefBlockPrmDescs& operator=(const ModelRefBlockPrmDescs&) = delete;

    // Gives the block its parameter values record and this list's descriptors; false (and the block
    // unchanged) when the record cannot be made.
    bool registerDialog(ModelRefBlock* block);
    // The descriptor table the blocks' dialogs share.
    VNPrmDesc** getPrmDescTable() noexcept { return mTable.data(); }

private:
    ModelRefBlockPrmDescs() = default;
    // Descriptors are filled in by the parameter list; an empty slot is a parameter the block holds
    // by index.
    std::array<VNPrmDesc*, 77> mTable{};
};
