#pragma once
// What the graph-template factories ask of a block to choose its template.

#include "buildinfo/vn_export.hpp"

class VNBlock;

namespace graphtemplates {

// The templates the object factory makes by class name, and the component that provides them.
inline constexpr const char* TEMPLATE_COMPONENT = "DazidAduv";
inline constexpr const char* ADD_SUBREF_TEMPLATE = "Vantric.SystemArchitecture.GraphAddSubrefTemplate";
inline constexpr const char* REMOVE_SUBREF_TEMPLATE = "Vantric.SystemArchitecture.GraphRemoveSubrefTemplate";
inline constexpr const char* REMOVE_NUMBERED_PORT_TEMPLATE =
    "Vantric.SystemArchitecture.GraphRemoveNumberedPortBlockTemplate";

// A block of a numbered-port type that is a numbered port block the engine did not insert for a
// callable function's input or output or for composite-port handling.
VN_EXPORT bool isAddressedNumberedPort(const VNBlock* block);
// Types 22, 42, 49, 57, 62 and 148: the generic kinds that are neither control nor observer ports.
VN_EXPORT bool isGenericBlockType(int type);
// The generic block types, control-port blocks and observer ports.
VN_EXPORT bool isGenericKind(const VNBlock* block);
// Types 46 and 47.
VN_EXPORT bool isArgumentBlock(const VNBlock* block);

} // namespace graphtemplates
