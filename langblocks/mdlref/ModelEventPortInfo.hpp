#pragma once
// The model event input ports of a model block (initialize, one per reset event, terminate, one per
// periodic event), always its last input ports, and the positions of each kind in the list.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <vector>

class VN_EXPORT ModelEventPortInterface {
public:
    enum Kind : int { Initialize = 0, Reset = 1, Terminate = 2, Periodic = 3 };

    ModelEventPortInterface(Kind kind, std::u16string eventName) : mKind(kind), mEventName(std::move(eventName)) {}
    virtual ~ModelEventPortInterface();

    Kind getKind() const noexcept { return mKind; }
    const std::u16string& getEventName() const noexcept { return mEventName; }

private:
    Kind mKind;
    std::u16string mEventName;
};

// A copy shares the port objects and copies the positions.
struct VN_EXPORT ModelEventPortInfo {
    std::vector<std::shared_ptr<ModelEventPortInterface>> mEventPorts;
    int mFirstResetIdx = -1;
    int mLastResetIdx = -1;
    int mFirstPeriodicIdx = -1;
    int mLastPeriodicIdx = -1;
    int mTerminateIdx = -1;

    int getNumEventPorts() const noexcept { return static_cast<int>(mEventPorts.size()); }
};
