#pragma once
// The recording provider of the system-architecture object factory (vn::sysarch::Factory), installed
// for the life of the object (the provider installed before comes back when it goes). Every
// createObject(class, component) is logged in `rec` and answered by its script, or by null; without
// a script the block finder's class of the registry component gets a RecordingBlockFinder:
//
//   vntest::RecordingObjectFactory objects;
//   objects.rec.answerWith("createObject", [](const vntest::RecordedCall& c) -> std::shared_ptr<void> {
//       return c.arg<std::string>(0) == "Some.Class" ? std::make_shared<Thing>() : nullptr;
//   });

#include "platform/blockdiagram/archcore/BlockFinder.hpp"
#include "platform/blockdiagram/archcore/Factory.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

class RecordingObjectFactory : public vn::sysarch::ObjectProvider {
public:
    CallRecorder rec;

    RecordingObjectFactory();
    ~RecordingObjectFactory() override;
    RecordingObjectFactory(const RecordingObjectFactory&) = delete;
    RecordingObjectFactory& operator=(const RecordingObjectFactory&) = delete;

    std::shared_ptr<void> createObject(const std::string& className, const std::string& component,
                                       void* context) override;

private:
    vn::sysarch::ObjectProvider* mPrevious;
};

// A block finder that logs every lookup(name, graph) in `rec` and answers by its script, else with
// the graph's first block of exactly that name (vnGraph::findBlock).
class RecordingBlockFinder : public vn::sysarch::BlockFinder {
public:
    mutable CallRecorder rec;

    VNBlock* lookup(const std::u16string& name, const vnGraph* graph) const override;
};

} // namespace vntest
