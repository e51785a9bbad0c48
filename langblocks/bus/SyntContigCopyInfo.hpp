#pragma once
// The record of a contiguous copy the engine inserted (reason 2). Beside the plain record it keeps
// the function calls the copy invalidated: for each, the calling block, the caller's number and a
// copy of the caller's list of active sources (the sources themselves are not owned).

#include "buildinfo/vn_export.hpp"
#include "langblocks/bus/DefaultSyntBlockInfo.hpp"

#include <list>
#include <memory>
#include <vector>

class VneActSrcs;

class VN_EXPORT SyntContigCopyInfo : public DefaultSyntBlockInfo {
public:
    using ActSrcsList = std::list<VneActSrcs*>;

    struct VN_EXPORT FcnCallInfo {
        FcnCallInfo(VNBlock* block, int value, const ActSrcsList& sources);
        VNBlock* block; // not owned
        int value;
        ActSrcsList sources; // the record's own copy
    };

    SyntContigCopyInfo();
    ~SyntContigCopyInfo() override;
    SyntContigCopyInfo(const SyntContigCopyInfo&) = delete;
    SyntContigCopyInfo& operator=(const SyntContigCopyInfo&) = delete;

    // Appends a record of the block, the number and a copy of the list.
    void pushInvalidatedFcnCall(VNBlock* block, int value, const ActSrcsList& sources);
    // The records, in the order they were pushed; the record keeps them.
    const std::vector<std::unique_ptr<FcnCallInfo>>& getInvalidatedFcnCalls() const noexcept { return mCalls; }

private:
    std::vector<std::unique_ptr<FcnCallInfo>> mCalls;
};
