#pragma once
// Names made unique among their siblings. A requested name that is not taken stays as it is;
// otherwise the result is its base name (the name without its trailing digits) followed by the
// first of 1, 2, 3, ... that gives a free name. Numbering always restarts at 1: Comp5 against
// {Comp5} gives Comp1. Comparison is exact (case counts).
//
// Two forms share the rule: against a list of existing names, and with a predicate that tells
// whether a candidate is taken.

#include "buildinfo/vn_export.hpp"

#include <algorithm>
#include <concepts>
#include <string>
#include <vector>

namespace vn::sysarch::utils::detail::uniquifier {

// The digit set "0123456789" (built once, on first use).
VN_EXPORT const std::u16string& numbersAsString();

// The name without its trailing run of digits (empty when the name is all digits).
VN_EXPORT std::u16string getBaseName(const std::u16string& name);

// The unique name for the request; taken(candidate) answers whether a candidate is in use.
template <class Taken>
    requires std::predicate<Taken&, const std::u16string&>
std::u16string uniquify(const std::u16string& name, Taken taken)
{
    if (!taken(name)) {
        return name;
    }
    const std::u16string base = getBaseName(name);
    std::u16string candidate;
    for (unsigned long long n = 1;; ++n) {
        candidate = base;
        for (const char c : std::to_string(n)) {
            candidate.push_back(static_cast<char16_t>(c));
        }
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

// The unique name for the request among the existing names (compared in list order; duplicates in
// the list are harmless).
template <class String>
    requires std::same_as<String, std::u16string>
String uniquify(const String& name, const std::vector<String>& existing)
{
    return uniquify(name, [&existing](const std::u16string& candidate) {
        return std::find(existing.begin(), existing.end(), candidate) != existing.end();
    });
}

} // namespace vn::sysarch::utils::detail::uniquifier
