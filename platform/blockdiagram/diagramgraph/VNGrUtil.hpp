#pragma once
// Graph utilities.

class vnPort;

class VNGrUtil {
public:
    // The live port with the handle, or null.
    static vnPort* Handle2port(double handle) noexcept;
};
