/*
 * Carries each library-link event from a plain function call to the listeners on a diagram's
 * signals manager, so that callers need not spell out the template arguments. The diagram and
 * harness functions are handed the diagram, while the block functions look it up from the block.
 * The bool that a firing returns is used only by the harness query; the other functions drop it,
 * so their callers cannot tell that a firing ended early.
 */
#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

// The header declares these instantiations extern, so the argument types here must stay exactly
// the same as there, references included; otherwise code that uses the header can fail to link.
template bool vnes::SignalsManager::executeListeners<VNGraphicalEvent, vnlinks::EVENT_COLLECT_OPEN_GRAPHS, VNRootBD*,
                                                     std::set<vnGraph*>&>(VNRootBD*, std::set<vnGraph*>&) const;
template bool vnes::SignalsManager::executeListeners<VNGraphicalEvent, vnlinks::EVENT_LIBRARY_BLOCK_REPLACED, VNRootBD*&,
                                                     VNBlock*&, VNBlock*&>(VNRootBD*&, VNBlock*&, VNBlock*&) const;
template bool vnes::SignalsManager::executeListeners<VNGraphicalEvent, vnlinks::EVENT_BLOCK_LINK, VNBlock*&,
                                                     VN_Event_Type_Tag>(VNBlock*&, VN_Event_Type_Tag) const;
template bool vnes::SignalsManager::executeListeners<VNGraphicalEvent, vnlinks::EVENT_BLOCK_INSTANTIATED, VNBlock*&,
                                                     VN_Event_Type_Tag>(VNBlock*&, VN_Event_Type_Tag) const;
template bool
vnes::SignalsManager::executeListeners<VNGraphicalEvent, vnlinks::EVENT_LIBRARY_HARNESS_OPEN,
                                       vn::simharness::VnHarnessManager*&, bool&>(vn::simharness::VnHarnessManager*&,
                                                                                   bool&) const;

namespace vnlinks {

void fireCollectOpenGraphs(VNRootBD* diagram, std::set<vnGraph*>& graphs)
{
    if (diagram != nullptr) {
        diagram->getSignalsManager().executeListeners<VNGraphicalEvent, EVENT_COLLECT_OPEN_GRAPHS, VNRootBD*,
                                                      std::set<vnGraph*>&>(diagram, graphs);
    }
}

// The pointers travel by reference, so a listener that assigns to one changes the caller's own
// variable; a caller must not rely on their earlier values after the call.
void fireLibraryBlockReplaced(VNRootBD*& diagram, VNBlock*& old, VNBlock*& replacement)
{
    if (diagram != nullptr) {
        diagram->getSignalsManager().executeListeners<VNGraphicalEvent, EVENT_LIBRARY_BLOCK_REPLACED, VNRootBD*&,
                                                      VNBlock*&, VNBlock*&>(diagram, old, replacement);
    }
}

void fireBlockLinkEvent(VNBlock*& block, VN_Event_Type_Tag tag)
{
    if (VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block)) {
        diagram->getSignalsManager().executeListeners<VNGraphicalEvent, EVENT_BLOCK_LINK, VNBlock*&, VN_Event_Type_Tag>(
            block, tag);
    }
}

void fireBlockInstantiated(VNBlock*& block, VN_Event_Type_Tag tag)
{
    if (VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block)) {
        diagram->getSignalsManager()
            .executeListeners<VNGraphicalEvent, EVENT_BLOCK_INSTANTIATED, VNBlock*&, VN_Event_Type_Tag>(block, tag);
    }
}

bool isLibraryHarnessOpen(VNRootBD* diagram, vn::simharness::VnHarnessManager* harnessManager)
{
    bool open = false;
    if (diagram != nullptr) {
        const bool completed =
            diagram->getSignalsManager()
                .executeListeners<VNGraphicalEvent, EVENT_LIBRARY_HARNESS_OPEN, vn::simharness::VnHarnessManager*&,
                                  bool&>(harnessManager, open);
        // A completed firing leaves the listeners' answer as it is: open false and completed true
        // give false. A firing cut short gives true even if open was never set.
        open = open || !completed;
    }
    return open;
}

} // namespace vnlinks

VN_FILE_STATICS();
