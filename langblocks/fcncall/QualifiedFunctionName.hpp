#pragma once
// The key of a callable function across a model hierarchy: its name and the full path of the scope
// that defines it. Equality only; no ordering.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vn::fcncall {

struct VN_EXPORT QualifiedFunctionName {
    std::string fFunctionName;
    std::u16string fScopePath;

    bool operator==(const QualifiedFunctionName& other) const noexcept
    {
        return fFunctionName == other.fFunctionName && fScopePath == other.fScopePath;
    }
};

// The hash of the key, stable across builds and hosts: each string folded on its own with the
// golden-ratio combine step (bytes as signed 8-bit values, code units unsigned), then both folded.
struct VN_EXPORT QualifiedFunctionNameHasher {
    static std::uint64_t combine(std::uint64_t seed, std::uint64_t v) noexcept
    {
        return seed ^ (v + 0x9E3779B9ULL + (seed << 6) + (seed >> 2));
    }

    std::size_t operator()(const QualifiedFunctionName& name) const noexcept
    {
        std::uint64_t h1 = 0;
        for (const char c : name.fFunctionName) {
            h1 = combine(h1, static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c))));
        }
        std::uint64_t h2 = 0;
        for (const char16_t u : name.fScopePath) {
            h2 = combine(h2, static_cast<std::uint64_t>(u));
        }
        return static_cast<std::size_t>(combine(combine(0, h1), h2));
    }
};

} // namespace vn::fcncall
