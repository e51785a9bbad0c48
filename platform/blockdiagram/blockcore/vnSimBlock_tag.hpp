#pragma once
// A block's simulation record: the block it belongs to and the simulation time it last saw.

class VNBlock;

struct vnSimBlock_tag {
    VNBlock* block = nullptr;
    double currentTime = 0.0;
};
