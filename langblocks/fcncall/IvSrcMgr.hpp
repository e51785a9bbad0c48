#pragma once
// The initial-value sources of one place: a block's own (port-group index -1) or one function-call
// port group of a port-grouped block (index 0 or more). The manager of a place is made on the first
// added source and freed by DeleteIvSrcMgr, or with its port group.

#include "buildinfo/vn_export.hpp"

class VNBlock;
struct IvInitiatorSrc;
struct IvDfSrc;
struct ContextualNonGraphicalSrc;

class VN_EXPORT IvSrcMgr {
public:
    IvSrcMgr() = default;
    // Frees the contextual chain; the initiator and data-flow records are the engine's.
    ~IvSrcMgr();
    IvSrcMgr(const IvSrcMgr&) = delete;
    IvSrcMgr& operator=(const IvSrcMgr&) = delete;

    IvInitiatorSrc* getInitiatorSrcs() const noexcept { return mInitiatorSrcs; }
    IvDfSrc* getDfSrcs() const noexcept { return mDfSrcs; }
    ContextualNonGraphicalSrc* getNonGraphicalSrcs() const noexcept { return mNonGraphicalSrcs; }

    // Pushes the record at the front of its list (its link := the old head).
    void addInitiatorSrc(IvInitiatorSrc* src) noexcept;
    void addDfSrc(IvDfSrc* src) noexcept;
    // Takes the record over: kept at the front unless the chain already holds it (nothing changes)
    // or an equal record (the new one is freed).
    void addContextualNonGraphicalSrc(ContextualNonGraphicalSrc* src);
    // Frees the contextual chain.
    void freeNonGraphicalSrcs() noexcept;

private:
    IvInitiatorSrc* mInitiatorSrcs = nullptr;
    IvDfSrc* mDfSrcs = nullptr;
    ContextualNonGraphicalSrc* mNonGraphicalSrcs = nullptr;
};

VN_EXPORT IvInitiatorSrc* GetIvInitiatorSrcs(const VNBlock* block, int portGroupIdx);
VN_EXPORT IvDfSrc* GetIvDfSrcs(const VNBlock* block, int portGroupIdx);
VN_EXPORT ContextualNonGraphicalSrc* GetNonGraphicalSrcs(const VNBlock* block, int portGroupIdx);
VN_EXPORT void AddIvInitiatorSrc(const VNBlock* block, int portGroupIdx, IvInitiatorSrc* src);
VN_EXPORT void AddIvDfSrc(const VNBlock* block, int portGroupIdx, IvDfSrc* src);
VN_EXPORT void AddNonGraphicalSrc(const VNBlock* block, int portGroupIdx, ContextualNonGraphicalSrc* src);
VN_EXPORT void DeleteIvSrcMgr(const VNBlock* block, int portGroupIdx);
