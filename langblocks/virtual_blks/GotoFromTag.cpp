#include "langblocks/virtual_blks/GotoFromTag.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

std::optional<std::string> gotoFromStrippedTag(const char* raw)
{
    if (raw == nullptr) {
        return std::nullopt;
    }
    std::string stripped = vnu::BlockPathUtil::getStrippedDravexName(raw);
    if (stripped.empty()) {
        return std::nullopt;
    }
    return stripped;
}

bool gotoFromTagIsValid(const std::string& stripped)
{
    // The length is checked here as well: the visibility block keeps the tag in a field of 64
    // characters, which must hold whatever the name test accepts.
    return stripped.size() <= static_cast<std::size_t>(GOTO_FROM_TAG_MAX_LENGTH) && dxIsValidDvfName(stripped.c_str());
}

std::optional<std::string> gotoFromValidTag(const char* raw)
{
    std::optional<std::string> stripped = gotoFromStrippedTag(raw);
    if (!stripped || !gotoFromTagIsValid(*stripped)) {
        return std::nullopt;
    }
    return stripped;
}

vnsvDiagnosticImpl* gotoFromInvalidTagDiagnostic(const VNBlock* block)
{
    return block->CreateDiagnostic(Vantric::blocks::InvGotoFromTagName(block->getFullPath(), GOTO_FROM_TAG_MAX_LENGTH),
                                   "");
}

VN_FILE_STATICS();
