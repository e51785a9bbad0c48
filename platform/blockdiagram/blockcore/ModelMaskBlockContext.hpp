#pragma once
// The model-mask service of a block's engine context ("ModelMaskBlockContext"): the engine's
// evaluation of the model mask's dialog. The engine answers; the model-mask block only hands its
// block over and the evaluation back.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VnContextService.hpp"

#include <memory>

class VNBlock;

class VN_EXPORT ModelMaskBlockContext : public VnContextService {
public:
    // Evaluates the mask parameters of the model-mask block (the result is the engine's).
    virtual std::shared_ptr<void> evaluateModelMask(VNBlock* block) = 0;
    // Makes the dialog parameter cache of the block from that evaluation.
    virtual void createModelMaskDialogCache(std::shared_ptr<void> evaluation) = 0;
};
