#pragma once
// The editing services every block carries: the graph that holds a block, the lookup of a block by
// its full path, a block's path text (the form the lookup takes), and setting a block's position and
// orientation. One services object serves every block (VNBlockServices::of).
//
// The position is the block's rectangle in its graph's canvas; the stand-in keeps it by block
// handle, since nothing else here draws or hit-tests blocks.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"

#include <string>

class VNBlock;
class vnGraph;
class vnsvDiagnosticImpl;

class VN_EXPORT VNBlockServices {
public:
    // The services object of the block (the same one for every block).
    static VNBlockServices& of(const VNBlock* block) noexcept;

    vnGraph* getParentGraph(const VNBlock* block) const noexcept;
    // The block at the full path ("model/S/B", a '/' inside a name written twice) among the open
    // diagrams: null result and the block in `found` on success; otherwise `found` is null and the
    // result is the diagnostic Vantric:General:BlockPathNotFound (the caller owns it), which also
    // goes to the engine's message stack (vnsv::util::MStackEnabler).
    vnsvDiagnosticImpl* getBlockByFullPath(const std::u16string& path, VNBlock*& found) const;
    // The block's full path as the lookup takes it (a '/' inside a name written twice).
    std::u16string getPathText(const VNBlock* block) const;
    // The block's rectangle (the last set; all zero when none was); `flag` is the editor's redraw
    // request and is kept with it.
    void setPosition(VNBlock* block, const krrect& rect, int flag);
    krrect getPosition(const VNBlock* block) const;
    // The block's orientation (0 right, 1 down, 2 left, 3 up).
    void setOrientation(VNBlock* block, int orientation, int flag);

private:
    VNBlockServices() = default;
};
