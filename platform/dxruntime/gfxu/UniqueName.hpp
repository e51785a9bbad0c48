#pragma once
// Unique names: the graphics utilities' way to find a free name for a new or copied object.

#include "buildinfo/vn_export.hpp"

#include <string>

namespace GFXU {

// Where a name must be unique; it says whether a candidate is taken.
class VN_EXPORT NameContext {
public:
    virtual ~NameContext();
    virtual bool isNameTaken(const std::u16string& candidate) const = 0;
};

// The candidate itself when it is free; otherwise the candidate's stem (the candidate without its
// trailing decimal digits) followed by the first free number counted up from one past those digits
// (from 1 without digits): "Gain" gives "Gain1", "Gain1" gives "Gain2".
VN_EXPORT std::u16string GetUniqueName(const std::u16string& candidate, const NameContext& context);

} // namespace GFXU
