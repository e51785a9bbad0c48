#pragma once
// Small pieces the link-value tests share: text descriptors with chosen attributes, dialogs and
// masks made of them, and an engine context whose lookups and parameter setters work on the
// built diagram the way the engine's would.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lvtest {

// A text descriptor kept in the block's parameter store.
std::shared_ptr<VNStringPrmDesc> textDesc(const char* name, std::uint64_t attribs = 0x1);
// A descriptor of a type code only (11, 12, 14, 22: choice kinds), with the evaluate attribute.
std::shared_ptr<VNPrmDesc> typedDesc(const char* name, int prmType);

// Gives the block a dialog of the descriptors (kept alive by the caller).
void giveDialog(VNBlock& block, const std::vector<std::shared_ptr<VNStringPrmDesc>>& descs);
// Gives the block a mask of the parameters (text descriptors) with their values.
VNMaskInterface& giveMask(VNBlock& block, const std::vector<std::pair<std::string, std::u16string>>& params);

// The block at a full path ("model/S/Gain"), through the open diagrams; null when there is none.
VNBlock* blockAtPath(const std::u16string& path);

// Marks a descriptor as a link-instance parameter for the life of the object.
class ScopedInstanceParam {
public:
    explicit ScopedInstanceParam(const VNPrmDesc* desc);
    ~ScopedInstanceParam();
    ScopedInstanceParam(const ScopedInstanceParam&) = delete;
    ScopedInstanceParam& operator=(const ScopedInstanceParam&) = delete;

private:
    const VNPrmDesc* mDesc;
};

// Registers the engine's default block of a type for the life of the object.
class ScopedDefaultBlock {
public:
    ScopedDefaultBlock(InternalBlockTypeEnum type, VNBlock* block);
    ~ScopedDefaultBlock();
    ScopedDefaultBlock(const ScopedDefaultBlock&) = delete;
    ScopedDefaultBlock& operator=(const ScopedDefaultBlock&) = delete;

private:
    InternalBlockTypeEnum mType;
};

// Scripts the engine as the engine does it: lookups by path find blocks of the open diagrams, a
// set by name or from an array value writes the mask parameter of that name (else the dialog
// parameter), answering Vantric:Commands:ParamUnknown for names neither has; a mask made from a
// library block's mask is a copy of it.
void scriptEngine(vntest::RecordingVNContext& engine);

} // namespace lvtest
