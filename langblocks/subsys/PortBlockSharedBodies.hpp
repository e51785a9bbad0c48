#pragma once
// What the Inport and the Outport do alike as numbered ports: the port-number change record of a
// parameter check, the composite port's dialog and connector placement, and the renaming that
// carries a port's new name into the graph's interface.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/graphics/ConnectorPlacement.hpp"

#include <memory>

class NumberedPortBlock;
class VNBlock;
class vnsvDiagnosticImpl;
class vnGraph;
class vnsvString;

namespace portblocks {

// The engine's port-number-change record of one check: released whichever way the check ends,
// committed only when it reaches its end.
class PortNumberChangeRecord {
public:
    PortNumberChangeRecord(VNBlock* block, int oldNumber, int newNumber)
        : mRecord(VnGrClasses::GetVNContext().openPortNumberChangeRecord(block, oldNumber, newNumber))
    {}
    ~PortNumberChangeRecord() { VnGrClasses::GetVNContext().releasePortNumberChangeRecord(mRecord); }
    PortNumberChangeRecord(const PortNumberChangeRecord&) = delete;
    PortNumberChangeRecord& operator=(const PortNumberChangeRecord&) = delete;
    void commit() { VnGrClasses::GetVNContext().commitPortNumberChangeRecord(mRecord); }

private:
    void* mRecord;
};

// The port number the dialog asks for, checked by the engine and, with `renumberInterface`, carried
// into the graph's interface; a text that does not parse changes nothing. A refused change is thrown.
VN_EXPORT void applyDialogPortNumber(NumberedPortBlock* block, vnGraph* graph, int oldNumber, bool renumberInterface);

// A For Each subsystem shows its port blocks' names: its dialog is refreshed when the number changed.
VN_EXPORT void refreshForEachOwner(const NumberedPortBlock* block, vnGraph* graph, int oldNumber);

// The placement of a composite port's one connector: the middle of `side`, named by the port
// locator of `portKind` and number 1. Each kind keeps its one schema for the process.
VN_EXPORT std::shared_ptr<const ConnectorPlacement::ConnectorPlacementSchema> makeCompositePlacement(int side,
                                                                                                     int portKind);

// A composite port (with composite ports on) opens the composite-port dialog instead of its own;
// true when it did. A failure to open it is thrown.
VN_EXPORT bool openCompositePortDialog(const NumberedPortBlock* block);

// The rename of a port block: an unchanged name does nothing; a primitive port's new name goes into
// the graph's interface, and where the interface refuses it the old name comes back and the
// refusal is returned.
VN_EXPORT vnsvDiagnosticImpl* renamePort(NumberedPortBlock* block, const vnsvString& newName);

} // namespace portblocks
