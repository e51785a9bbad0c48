#pragma once
// The stacks behind CopyHandler and PasteHandler and the key of the paste rename map (shared by
// the handlers, their scopes and the copy information).

#include "buildinfo/vn_export.hpp"
#include "langblocks/interface/CopyHandler.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace PortInterface {

class CopyHandler::Impl {
public:
    struct CopyInfo {
        double graphHandle;
        UniquificationOption option;
    };
    std::vector<CopyInfo> stack;
};

// A name decided during one paste: the port name itself (level -1, part the port name again) or
// the element component at a 0-based level of the dotted element path.
struct PasteRenameKey {
    std::u16string name;
    std::int32_t level;
    std::u16string part;

    bool operator==(const PasteRenameKey&) const = default;
};

struct VN_EXPORT PasteRenameKeyHash {
    std::size_t operator()(const PasteRenameKey& key) const noexcept;
};

using PasteRenameMap = std::unordered_map<PasteRenameKey, std::u16string, PasteRenameKeyHash>;

} // namespace PortInterface

#include "langblocks/interface/PasteHandler.hpp"

namespace PortInterface {

class PasteHandler::Impl {
public:
    struct PasteInfo {
        double graphHandle;
        PasteRenameMap renames;
    };
    std::vector<PasteInfo> stack;
};

} // namespace PortInterface
