/*
 * Each add helper goes through the host's builder b, casts the block it gets back to its concrete
 * class and writes the tag as a graphical parameter, so a test starts from an edited but
 * uncompiled diagram. A null graph argument means the root diagram. fromsOf goes the other way and
 * asks a Goto for the From blocks that correspond to it.
 */
#pragma once
// What the Goto, From and Goto Tag Visibility tests share: a fixture whose builder makes the real
// blocks (model blocks are clones of the kinds' default blocks) and helpers that place them with a
// tag; the engine's linking step is in support/GotoFromLinking.hpp.

#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoBlk.hpp"
#include "langblocks/virtual_blks/GotoTagVBlk.hpp"
#include "tests/langblocks/virtual_blks/support/GotoFromLinking.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <functional>
#include <string>
#include <vector>

namespace gftest {

class GotoFromTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;

    GotoBlk& addGoto(const std::u16string& name, const char* tag, TagVisibility visibility, vnGraph* graph = nullptr)
    {
        // The builder hands back the base type. Casting to a reference throws std::bad_cast when
        // the block is of another kind, so a wrong default block stops the test here.
        auto& g = dynamic_cast<GotoBlk&>(b.add(GOTO_BLOCK, name, 1, 0, graph == nullptr ? &b.root() : graph));
        g.setGrParamValue(GotoBlk::PRM_GOTO_TAG, tag);
        g.setGrEnumParamValue(GotoBlk::PRM_TAG_VISIBILITY, visibility);
        return g;
    }
    FromBlk& addFrom(const std::u16string& name, const char* tag, vnGraph* graph = nullptr)
    {
        auto& f = dynamic_cast<FromBlk&>(b.add(FROM_BLOCK, name, 0, 1, graph == nullptr ? &b.root() : graph));
        f.setGrParamValue(FromBlk::PRM_GOTO_TAG, tag);
        return f;
    }
    GotoTagVBlk& addVisibility(const std::u16string& name, const char* tag, vnGraph* graph = nullptr)
    {
        auto& v =
            dynamic_cast<GotoTagVBlk&>(b.add(GOTOTAGVISIBILITY_BLOCK, name, 0, 0, graph == nullptr ? &b.root() : graph));
        // The tag is addressed by index 0 here, while the Goto and From helpers use named
        // constants.
        v.setGrParamValue(0, tag);
        return v;
    }
    std::vector<VNBlock*> fromsOf(const VNBlock& gotoBlock)
    {
        // The set is created and destroyed here, so its elements are copied into the vector before
        // utDestroySet. The diagnostic is discarded unread, so a failing query shows up just as
        // whatever the set holds.
        utSet* set = utCreateSet();
        vnsvDiagnosticImpl* d = GotoBlk::sGetCorrespondingFromBlocksSet(&gotoBlock, set);
        vnsvDiscardDiagnostic(d);
        std::vector<VNBlock*> out = elementsOf(set);
        utDestroySet(set);
        return out;
    }
};

} // namespace gftest
