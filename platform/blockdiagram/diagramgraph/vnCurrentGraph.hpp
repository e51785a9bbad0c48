#pragma once
// The editor's current graph and current block (what the interpreter's "current system" and
// "current block" name), process-wide, and the scope that saves and restores the current block.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnGraph;

class VN_EXPORT vnCurrentGraph {
public:
    static vnGraph* getCurrentGraph() noexcept;
    static void setCurrentGraph(vnGraph* graph) noexcept;
    static VNBlock* getCurrentBlock() noexcept;
    // Sets both.
    static void set(vnGraph* graph, VNBlock* block) noexcept;
};

// Saves the current block and puts it back when it goes.
class VN_EXPORT GcbRestorer {
public:
    GcbRestorer() noexcept;
    ~GcbRestorer();
    GcbRestorer(const GcbRestorer&) = delete;
    GcbRestorer& operator=(const GcbRestorer&) = delete;

private:
    VNBlock* mSaved;
};
