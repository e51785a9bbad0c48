#pragma once
// The engine's converter of a compiled diagram's variant conditions into the form the code generator
// reads. Only the engine knows what it holds; the blocks reach it through the engine context, which
// says whether it is active and converts a condition with it.

class VnVariantConditionConverter {
public:
    VnVariantConditionConverter() = default;
    virtual ~VnVariantConditionConverter() = default;
    VnVariantConditionConverter(const VnVariantConditionConverter&) = delete;
    VnVariantConditionConverter& operator=(const VnVariantConditionConverter&) = delete;
};
