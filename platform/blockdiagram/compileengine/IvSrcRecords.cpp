#include "platform/blockdiagram/compileengine/IvSrcRecords.hpp"

ContextualNonGraphicalSrc::~ContextualNonGraphicalSrc()
{
    // Iteratively, so that a long chain does not recurse once per record.
    ContextualNonGraphicalSrc* rest = next;
    next = nullptr;
    while (rest != nullptr) {
        ContextualNonGraphicalSrc* after = rest->next;
        rest->next = nullptr;
        delete rest;
        rest = after;
    }
}
