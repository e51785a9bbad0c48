#pragma once
// The engine's records of where the initial value of a signal comes from: initiator sources and
// data-flow sources (owned by the engine, linked through their own next pointers) and contextual
// non-graphical sources (handed over to whoever keeps the chain; a record owns the rest of the chain
// after it).

#include "buildinfo/vn_export.hpp"

#include <cstdint>

class VNBlock;

struct VN_EXPORT IvInitiatorSrc {
    const VNBlock* block = nullptr; // the block that initiates the value
    int port = -1;
    IvInitiatorSrc* next = nullptr;
};

struct VN_EXPORT IvDfSrc {
    const VNBlock* block = nullptr; // the data-flow source block
    int port = -1;
    IvDfSrc* next = nullptr;
};

struct VN_EXPORT ContextualNonGraphicalSrc {
    const void* context = nullptr;
    int contextKind = 0;
    const void* source = nullptr;
    int sourceIndex = 0;
    std::uint8_t flags = 0;
    ContextualNonGraphicalSrc* next = nullptr; // owned
    const void* extra = nullptr;

    ContextualNonGraphicalSrc() = default;
    ContextualNonGraphicalSrc(const void* ctx, int kind, const void* src, int index, std::uint8_t f,
                              const void* x = nullptr)
        : context(ctx), contextKind(kind), source(src), sourceIndex(index), flags(f), extra(x)
    {
    }
    ~ContextualNonGraphicalSrc();
    ContextualNonGraphicalSrc(const ContextualNonGraphicalSrc&) = delete;
    ContextualNonGraphicalSrc& operator=(const ContextualNonGraphicalSrc&) = delete;

    // Equal in every field but the link.
    bool operator==(const ContextualNonGraphicalSrc& other) const noexcept
    {
        return context == other.context && contextKind == other.contextKind && source == other.source &&
               sourceIndex == other.sourceIndex && flags == other.flags && extra == other.extra;
    }
};
