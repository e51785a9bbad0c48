#pragma once
// The editor's open requests: what opening a graph asks for, and what opening a block asks for and
// answers (what kind of thing it opened, and which graph). The kinds are the editor's.

#include "buildinfo/vn_export.hpp"

class vnGraph;

struct VN_EXPORT GraphOpenRec_tag {
    int mode = 0;            // the editor's open mode
    bool inNewWindow = false;
};

struct VN_EXPORT BlockOpenRec_tag {
    GraphOpenRec_tag graphOpen;    // passed on when the block opens a graph
    int openedKind = 0;            // what the open showed (the editor's kinds; 0: nothing yet)
    vnGraph* openedGraph = nullptr; // the graph it showed, or null
    int openKind = 0;              // what is asked: 2 the block's parameters, any other opening it
};
