#pragma once
// Shared pieces of the unit configuration tests: cell arrays of names, the names a setter left in
// the block, the texts of a block's icon members.

#include "langblocks/config/UnitConfiguratorBlock.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace unittest {

// "" as an element is an empty text, nullopt a missing element.
using Element = std::optional<std::string>;

struct ArrayDeleter {
    void operator()(dxArray_tag* a) const { dxDestroyArray(a); }
};
using Array = std::unique_ptr<dxArray_tag, ArrayDeleter>;

inline Array cellOf(const std::vector<Element>& elements)
{
    Array cell(dxCreateCellMatrix(1, elements.size()));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i]) {
            dxArray_tag* text = dxCreateString(elements[i]->c_str());
            dxSetArrayScope(text, DX_SCOPE_PERSISTENT);
            dxSetCell(cell.get(), i, text);
        }
    }
    return cell;
}

inline std::vector<std::string> names(const UnitConfiguratorBlock& block)
{
    std::vector<std::string> v;
    for (const std::u16string& n : block.getAllowedUnitSys()) {
        v.push_back(fl::i18n::to_string(n));
    }
    return v;
}

inline std::vector<std::string> iconMembers(UnitConfiguratorBlock& block)
{
    VNBlockIcon::IconData data;
    block.PrepareIconData(&data);
    std::vector<std::string> v;
    for (const char* m : {"unitSys1", "unitSys2", "unitSys3", "unitSys4"}) {
        const std::u16string* text = data.parameters.getMember(m);
        v.push_back(text == nullptr ? "<unset>" : fl::i18n::to_string(*text));
    }
    return v;
}

} // namespace unittest
