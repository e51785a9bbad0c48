#pragma once
// Changes to a graph's port interface. The interface here is the graph's port map: an Inport or
// Outport block enters it at its port number's place (its number minus one), unless another block
// holds that place already.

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
    // Adds the port block to its graph's interface; a block that takes no part in an interface is
    // left alone. The option is the caller's (the subsystem add template passes true).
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
};

} // namespace vn::interfaceModel
