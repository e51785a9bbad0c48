#include "langblocks/subsys/PositionControlPorts.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

void PositionControlPorts(VNBlock* block)
{
    if (block == nullptr) {
        return;
    }
    const krrect& r = block->getGrLocation();
    const auto middle = static_cast<std::int16_t>((r.left + r.right) / 2);
    for (const int kind : {INPUT_PORT_ENABLE, INPUT_PORT_TRIGGER, INPUT_PORT_ACTION, INPUT_PORT_RESET}) {
        vnPort* last = nullptr;
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            vnPort* p = block->getGrInputPort(i);
            if (p->getKind() == kind) {
                last = p;
            }
        }
        if (last != nullptr) {
            last->setLocation(middle, static_cast<std::int16_t>(r.top));
        }
    }
}

VN_FILE_STATICS();
