#pragma once
// The graphical events that library-link updates announce on the block diagram's signals manager
// (group "VNGraphicalEvent"). Each event has one argument list; listeners register with the same
// types:
//
//     diagram.getSignalsManager().connect<VNGraphicalEvent, vnlinks::EVENT_BLOCK_LINK,
//                                         VNBlock*&, VN_Event_Type_Tag>(listener);
//
// A listener's foundation exception reaches the firing code as a thrown diagnostic; any other
// exception ends the firing quietly.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/links/SignalsManager.hpp"
#include "platform/blockdiagram/links/VNEventTypes.hpp"

#include <set>

class VNBlock;
class VNRootBD;
class vnGraph;
namespace vn::simharness {
class VnHarnessManager;
}

namespace vnlinks {

enum LinkEvent : int {
    EVENT_COLLECT_OPEN_GRAPHS = 56,       // (VNRootBD*, std::set<vnGraph*>&): listeners add open graphs
    EVENT_LIBRARY_BLOCK_REPLACED = 58,    // (VNRootBD*&, VNBlock*& old, VNBlock*& new)
    EVENT_BLOCK_LINK = 60,                // (VNBlock*&, VN_Event_Type_Tag): tags 14, 15, 19
    EVENT_BLOCK_INSTANTIATED = 62,        // (VNBlock*&, VN_Event_Type_Tag): tag 26
    EVENT_LIBRARY_HARNESS_OPEN = 63,      // (VnHarnessManager*&, bool& open)
};

// Each fires its event on the diagram's manager (the block's diagram for the block events); nothing
// without a diagram.
VN_EXPORT void fireCollectOpenGraphs(VNRootBD* diagram, std::set<vnGraph*>& graphs);
VN_EXPORT void fireLibraryBlockReplaced(VNRootBD*& diagram, VNBlock*& old, VNBlock*& replacement);
VN_EXPORT void fireBlockLinkEvent(VNBlock*& block, VN_Event_Type_Tag tag);
VN_EXPORT void fireBlockInstantiated(VNBlock*& block, VN_Event_Type_Tag tag);
// Whether a test harness of the library is open: false unless a listener says so. A listener that
// fails with anything but a foundation exception counts as saying so, so that a library is not
// changed under a harness nobody could check.
VN_EXPORT bool isLibraryHarnessOpen(VNRootBD* diagram, vn::simharness::VnHarnessManager* harnessManager);

} // namespace vnlinks

extern template bool vnes::SignalsManager::executeListeners<VNGraphicalEvent, vnlinks::EVENT_COLLECT_OPEN_GRAPHS, VNRootBD*,
                                                            std::set<vnGraph*>&>(VNRootBD*, std::set<vnGraph*>&) const;
extern template bool
vnes::SignalsManager::executeListeners<VNGraphicalEvent, vnlinks::EVENT_LIBRARY_BLOCK_REPLACED, VNRootBD*&, VNBlock*&,
                                       VNBlock*&>(VNRootBD*&, VNBlock*&, VNBlock*&) const;
extern template bool vnes::SignalsManager::executeListeners<VNGraphicalEvent, vnlinks::EVENT_BLOCK_LINK, VNBlock*&,
                                                            VN_Event_Type_Tag>(VNBlock*&, VN_Event_Type_Tag) const;
extern template bool vnes::SignalsManager::executeListeners<VNGraphicalEvent, vnlinks::EVENT_BLOCK_INSTANTIATED,
                                                            VNBlock*&, VN_Event_Type_Tag>(VNBlock*&, VN_Event_Type_Tag) const;
extern template bool
vnes::SignalsManager::executeListeners<VNGraphicalEvent, vnlinks::EVENT_LIBRARY_HARNESS_OPEN,
                                       vn::simharness::VnHarnessManager*&, bool&>(vn::simharness::VnHarnessManager*&,
                                                                                   bool&) const;
