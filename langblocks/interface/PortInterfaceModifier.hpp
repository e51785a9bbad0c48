#pragma once
// Changes to a graph's port interface. The legacy interface is the graph's port map: an Inport or
// Outport block enters it at its port number's place (its number minus one), unless another block
// holds that place already. While the data-model switch is on, the graph's interface model
// (GraphInterfaceModel) holds the numbered ports and the port blocks that stand for them, and a block
// follows its modeled block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <string>

class NumberedPortBlock;
class SavedInterfaceData;
class VNBlock;
class vnGraph;

namespace vn::interfaceModel {

class VN_EXPORT PortInterfaceModifier {
public:
    // Adds the port block to its graph's interface (an Inport shadow runs its handleShadow_AddBlock
    // instead); a block that takes no part in an interface is left alone. The option is the caller's (the subsystem add template passes true).
    static void addPart(vnGraph* graph, VNBlock* block, bool option);
    // Adds the port block that the saved record describes: the block takes the record's port
    // number, name, element and composite mark, then enters the interface.
    static void addPart(vnGraph* graph, const SavedInterfaceData& saved);
    // Whether the block takes part in a graph's port interface (its interface element type is not 0).
    static bool isInterfaceBlock(const VNBlock* block);

    // Puts the port block into the graph's port map at its port number's place, when that place is
    // free (or already the block's).
    static void placeInPortMap(vnGraph* graph, NumberedPortBlock& block);
    // Renames the port of the graph's interface with that element type (inports for 1 and 3,
    // outports for 2 and 4) and one-based port number: the port block in its place takes the name.
    // A port the interface does not have, or another element type, is thrown as the platform's
    // exception.
    static void renamePort(vnGraph* graph, BlockInterfaceElementType type, int portNumber, const std::u16string& name);

    // Moves the port of that element type from the old number to the new one; the ports between
    // move by one the other way. Every block whose number changed is brought in step (with the data
    // model: updateParamCaches; without: setPortNumber) and then filed anew in its graph. A port the
    // interface does not have, or a new number outside 1 to the port count, is refused with the
    // diagnostic Vantric:blocks:InvPortNumber (graph path, port count); nothing moves then.
    static void renumberPort(vnGraph* graph, int elementType, int oldNumber, int newNumber, bool option);
    // The same while a diagram loads with the data-model switch off (the graph's own blocks).
    static void renumberPortDuringLoad(vnGraph* graph, int elementType, int cachedNumber, int loadedNumber);
    // Makes the block select the element (white space around the dotted path trimmed). A path with
    // an empty part is refused (Vantric:BusElPorts:InvalidElement, the path); nothing changes then.
    static void changeElementTo(VNBlock* block, const std::u16string& element);

private:
    // With the data model on: the block's modeled block in a port of its number (a new port when
    // the number is taken and the block cannot join that port: the next free number).
    static void enterModel(vnGraph* graph, NumberedPortBlock& block, const std::u16string& name,
                           const std::u16string& element);
};

} // namespace vn::interfaceModel
