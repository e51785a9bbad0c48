#pragma once
// Add and remove templates for tests of what the graph runs when a block enters or leaves it.
// While the object lives, the type codes given to registerFor have these templates (the registry's
// earlier registrations come back when it goes). Every factory call and template operation is
// logged in `rec`, and scriptable there (throwOn, throwWith, answerWith):
//   addTemplate(block, graph, flag one, flag two)   doSetupAccessToBlock(block)
//   doUpdateGraphicalInterface(block)               doCopyDataFromScratch(block)
//   removeTemplate(block, graph, flag)              doCleanupAccessToBlock(block)

#include "platform/blockdiagram/diagramgraph/GraphTemplateRegistry.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

class RecordingGraphTemplates {
public:
    CallRecorder rec;

    RecordingGraphTemplates() = default;
    RecordingGraphTemplates(const RecordingGraphTemplates&) = delete;
    RecordingGraphTemplates& operator=(const RecordingGraphTemplates&) = delete;

    // Registers the recording add and remove templates for the type.
    void registerFor(InternalBlockTypeEnum type);

private:
    vnGraphTemplateRegistry::Scope mScope;
};

} // namespace vntest
