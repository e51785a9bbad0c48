#pragma once
// Helpers through which the engine's bus handling asks language blocks and blocks of the engine
// itself about buses: whether a block's output is the source of a bus, which bus object a port block
// or a signal-attribute block names, whether a source makes a non-virtual bus, whether a bus selection
// reaches inside an array of buses, a signal conversion's output choice, and the bus record of
// bus-creator and mux blocks.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/buses/VnMuxBusCreatorRecord.hpp"

#include <string>

class VNBlock;
class vnGraph;
class vnsvDiagnosticImpl;
struct VNbus_tag;
namespace VNTypeSys {
class DataTypeTable;
}

namespace vnlb {

// Whether the block's output port is the source of a bus. When a block kind that answers for itself
// fails with a diagnostic, the diagnostic goes to `diagnosticOut` (when given) and the answer is
// false; only the function-caller kind lets its failures through.
VN_EXPORT bool BlockIsABusSource(const VNBlock* block, int port, vnsvDiagnosticImpl** diagnosticOut);

VN_EXPORT bool SigSpecIsABusSource(const VNBlock* block);
// The bus object the signal-attribute block names; empty when none or when it does not support buses.
VN_EXPORT std::string SigSpecGetBusObjectName(const VNBlock* block);
VN_EXPORT bool SigSpecNonVirtualBusOut(const VNBlock* block);

// The bus object an Inport, Outport or signal-attribute block names, following a subsystem's link
// for the port; empty for any other block.
VN_EXPORT std::string BlockGetBusObjectNameIfNoBusObjectNameCached(const VNBlock* block, int port);

// Names the bus object in the block's data-type parameter of the index: stores "Bus: " and the name
// through the parameter's text descriptor. Answers the descriptor's diagnostic when it has items,
// else null; a parameter without a text descriptor is refused with Vantric:General:InternalError.
// The stored text is evaluated later as a data-type expression, so a name that is no valid
// identifier is refused with Vantric:blocks:BusObjectNameNotValidIdentifier.
VN_EXPORT vnsvDiagnosticImpl* BlockSetBusObjectName(VNBlock* block, int index, const std::string& busObjectName);

VN_EXPORT bool SrcGetNonVirtualStatus(const VNBlock* block);

// Back-propagates the bus type into the bus creators and muxes of the bus tree that have no data
// type map yet.
VN_EXPORT void vnBackPropBusObject(const VNbus_tag* node, const VNTypeSys::DataTypeTable* table, int dataType);

// Under strict bus mode, a diagnostic when the dotted selection passes through an array-of-buses
// element of the bus type; null otherwise.
VN_EXPORT vnsvDiagnosticImpl* ErrorIfBusSelectionInsideArraysOfBuses(const VNBlock* block,
                                                                     const std::u16string& selection, int dataType);

// The signal conversion's output choice, with "Contiguous copy" and "Bus copy" read as "Signal
// copy"; and the choice as it stands.
VN_EXPORT std::u16string vnbGetStringSigConvertConversion(const VNBlock* block);
VN_EXPORT std::u16string vnbGetStringRawSigConvertConversion(const VNBlock* block);

// A node of block kind 12 with exactly one child entry that holds no node.
VN_EXPORT bool TrivialBus(const VNbus_tag* node);

// Resets the bus typing marks of the graph's bus creators and muxes, subsystems included.
VN_EXPORT void vnResetMuxBlkBusTypeFlags(const vnGraph* graph);

class VN_EXPORT MuxBusCreatorRec {
public:
    // Only for blocks that have the record.
    static int GetBusCreatorDataTypeID(const VNBlock* block);
    // -10 for a block without the record.
    static int vnBusCreatorGetDatatypeMap(const VNBlock* block);
    // The map can be reset (-10) and set once after each reset; a block without record is left alone.
    static void vnBusCreatorSetDatatypeMap(const VNBlock* block, int dataType);
    static void MuxSetOutputBusType(const VNBlock* block, vnMuxBusType busType);
    static void MuxSetOutputUsedAsBusByBusSelect(const VNBlock* mux, VNBlock* busSelector);
    // Only for blocks that have the record.
    static bool GetConversionBlockAutoInsertedAtInput(const VNBlock* block);
    static void SetConversionBlockAutoInsertedAtInput(const VNBlock* block, bool inserted);
};

} // namespace vnlb
