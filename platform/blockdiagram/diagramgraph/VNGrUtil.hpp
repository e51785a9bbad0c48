#pragma once
// Graph utilities.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class VNRootBD;
class vnGraph;
class vnPort;
class vnsvDiagnosticImpl;

class VN_EXPORT VNGrUtil {
public:
    // The live port with the handle, or null.
    static vnPort* Handle2port(double handle) noexcept;
    // The block's type as users read it (its block type name).
    static std::u16string vnuVantricTypeToString(const VNBlock* block);

    // --- library-link instantiation
    // Takes the block out of the graph that holds it (its remove template runs; the caller owns it
    // afterwards); null, also for a block in no graph.
    static vnsvDiagnosticImpl* GraphRemoveObject(VNBlock* block);
    // Adds the block to the graph (the graph owns it afterwards); a refusal or a failing add
    // template is answered as its diagnostic and leaves the block in no graph, the caller's. The
    // flag goes to the add template (non-zero: its flag one).
    static vnsvDiagnosticImpl* GraphAddObject(vnGraph* graph, VNBlock* block, int flag);
    // The engine's global temporary graph ("VANTRIC_temp"): a scratch graph of no diagram, into
    // which library blocks are copied before they are moved to their place.
    static vnGraph* getTemporaryGraph();
};

// The option with which the engine creates blocks in the diagram (0 for none).
VN_EXPORT int GetBlockCreateOptFromBd(const VNRootBD* diagram);
