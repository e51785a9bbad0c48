/*
 * Makes the To Workspace interface on first request and answers later requests from a process-wide
 * map of type-erased pointers.
 */
#include "langblocks/common/BlockInterface.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/ToWksBlockInterface.hpp"
#include "platform/dxruntime/interp/CoreModuleMap.hpp"

#include <map>
#include <memory>
#include <string>

namespace {

// The interfaces made so far, by key; never emptied.
std::map<std::string, std::shared_ptr<void>>& loadedInterfaces()
{
    static std::map<std::string, std::shared_ptr<void>> interfaces;
    return interfaces;
}

} // namespace

template <>
ToWksBlockInterface* BlockInterface::getInterface<ToWksBlockInterface>()
{
    static const std::string key = "ConstructToWksInterface";
    // Indexing adds an empty slot for a new key, so a failed load leaves null there and the next
    // call tries again.
    std::shared_ptr<void>& slot = loadedInterfaces()[key];
    if (slot == nullptr) {
        auto* made = static_cast<ToWksBlockInterface*>(CoreModuleMap::loadAndInvokeFactory(key));
        if (made != nullptr) {
            // Built from the typed pointer, so the type-erased slot still deletes through
            // ToWksBlockInterface.
            slot = std::shared_ptr<ToWksBlockInterface>(made);
        }
    }
    return static_cast<ToWksBlockInterface*>(slot.get());
}

VN_FILE_STATICS();
