#pragma once
// The one front end of every change to a graph's port interface. Each call works out the graph and
// the element kind, validates where the edit has a validator (PortInterfaceOpValidatorFactory), makes
// the modifier of the pair (PortInterfaceModifierFactory: the data-model form while the data-model
// switch is on, else the form of the graph's own port lists), runs exactly one of its operations and
// deletes it again, also when the operation throws. A graph that is null (a block outside any graph)
// leaves every edit without effect.

#include "buildinfo/vn_export.hpp"
#include "langblocks/interface/PortInterfaceModifierImplBase.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <string>
#include <vector>

class NumberedPortBlock;
class SavedInterfaceData;
class VNBlock;
class vnGraph;

namespace vn::interfaceModel {

class VN_EXPORT PortInterfaceModifier {
public:
    using RemoveResult = PortInterfaceModifierImplBase::RemoveResult;

    // The block joins the interface under its default name and element (the flag is the caller's;
    // the subsystem add template passes true).
    static void addPart(vnGraph* graph, VNBlock* block, bool flag);
    // The block joins the port of that name with that element.
    static void addPart(vnGraph* graph, VNBlock* block, const std::u16string& name, const std::u16string& element);
    // The block recorded in the saved data takes the saved composite mark, is validated and rejoins
    // the interface with the saved number, name, element and port-block index.
    static void addPart(vnGraph* graph, const SavedInterfaceData& saved);
    // The block leaves its graph's interface: (first, count) as the modifier answers; a block of kind
    // 0 raises std::bad_function_call (ask isInterfaceBlock first).
    static RemoveResult removePart(VNBlock* block, bool flag);
    // Moves the port of that kind from the old number to the new one; the ports between move by one
    // the other way. A port the interface does not have is refused before anything moves.
    static void renumberPort(vnGraph* graph, int elementType, int oldNumber, int newNumber, bool flag);
    static void renumberPortDuringLoad(vnGraph* graph, int elementType, int cachedNumber, int loadedNumber);
    // Validated first; the port of that kind and number takes the name.
    static void renamePort(vnGraph* graph, BlockInterfaceElementType type, int portNumber, const std::u16string& name);
    // Makes the block select the element (white space around each dotted part trimmed), validated.
    static void changeElementTo(VNBlock* block, const std::u16string& element);
    static void transferMastershipTo(VNBlock* oldBlock, VNBlock* newBlock);
    // The kind is told by the block type: an Inport block 3, an Outport block 4, any other 0 (which
    // raises std::bad_function_call).
    static void insertRawSynthesizedBlockAt(vnGraph* graph, VNBlock* block, int number);
    static void removeRawSynthesizedBlock(vnGraph* graph, VNBlock* block);
    static void setPortBlockOrder(vnGraph* graph, BlockInterfaceElementType type, int number,
                                  const std::vector<std::u16string>& elements);
    // Whether the block takes part in a graph's port interface (its interface element type is not 0).
    static bool isInterfaceBlock(const VNBlock* block);

    // Puts the port block into the graph's port map at its port number's place, when that place is
    // free (or already the block's).
    static void placeInPortMap(vnGraph* graph, NumberedPortBlock& block);
};

} // namespace vn::interfaceModel
