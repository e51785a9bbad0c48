#pragma once
// The recording provider of the system-architecture object factory (vn::sysarch::Factory), installed
// for the life of the object (the provider installed before comes back when it goes). Every
// createObject(class, component) is logged in `rec` and answered by its script, or by null:
//
//   vntest::RecordingObjectFactory objects;
//   objects.rec.answerWith("createObject", [](const vntest::RecordedCall& c) -> std::shared_ptr<void> {
//       return c.arg<std::string>(0) == "Some.Class" ? std::make_shared<Thing>() : nullptr;
//   });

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

} // namespace vntest
