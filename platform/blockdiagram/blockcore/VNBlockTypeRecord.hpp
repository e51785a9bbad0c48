#pragma once
// A block type's description: its type code and name, its flag byte (0x1 left out of the
// initialisation of root I/O and other blocks, 0x4, 0x20 has parameter ports), its flag word, the
// table of its parameter ports and the control-port and numbered-port kind flags.
//
// Records are shared by the blocks of a type and live for the process. get(type) is the default
// record of a type code; get(type, name) a named one (several kinds share code 156 and are told
// apart by name). The name is an interned vnsvString, so two records' names compare by identity.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <vector>

struct VN_EXPORT VNBlockTypeRecord {
    enum FlagByte : std::uint8_t {
        SKIP_INIT = 0x1,
        FLAG_0x4 = 0x4,
        HAS_PARAM_PORTS = 0x20,
    };

    // One parameter port: its kind, the parameter's descriptor ID and the input port that feeds it.
    struct ParamPort {
        int kind;
        int prmId;
        int portIndex;
    };

    InternalBlockTypeEnum type = UNKNOWN_BLOCK;
    vnsvString typeName;
    std::uint8_t flagByte = 0;
    std::uint32_t flagWord = 0;
    std::vector<ParamPort> paramPorts;
    bool isControlPort = false;
    bool isNumberedPort = false;
    // The type's category (2: blocks whose class may supply its own priority, VnBlockPriorityProvider).
    int category = 0;
    // The blocks of the kind are port-grouped blocks (their ports are partitioned into function-call
    // and data port groups).
    bool isPortGrouped = false;
    // The record's second field, an integer of the engine's: non-zero marks a kind that synchronous
    // state semantics does not support.
    int secondField = 0;

    bool testFlagByte(std::uint8_t mask) const noexcept { return (flagByte & mask) != 0; }

    static const VNBlockTypeRecord* get(InternalBlockTypeEnum type);
    static const VNBlockTypeRecord* get(InternalBlockTypeEnum type, const vnsvString& name);
};
