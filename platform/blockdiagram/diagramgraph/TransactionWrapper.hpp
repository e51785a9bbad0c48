#pragma once
// The engine's edit transaction on a graph: while one is open, the engine collects the changes made
// to the graph (and the graphs inside it) and commits them as one step when the outermost closes.
// A scope; a null graph opens a transaction on no graph.
//
// This stand-in records what it is told, in order, in one process-wide log (the engine runs all of
// it on its own thread): an opening and a closing, each with the graph's path ("" for none).

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class vnGraph;

class VN_EXPORT TransactionWrapper {
public:
    explicit TransactionWrapper(vnGraph* graph);
    ~TransactionWrapper();
    TransactionWrapper(const TransactionWrapper&) = delete;
    TransactionWrapper& operator=(const TransactionWrapper&) = delete;

    // ---- the recording -----------------------------------------------------------------------
    // The log as texts: "open <path>", "close <path>".
    static std::vector<std::string> recordedTexts();
    static void clearRecording() noexcept;
    // How many transactions are open now.
    static int openCount() noexcept;

private:
    std::string mPath;
};
