#pragma once
// A built diagram whose root has the component-interfaces flag set, recording root-diagram
// services, the recording engine contexts, and a component-interface manager installed in the
// root's application manager (built on the application manager's model). The diagram's blocks are
// the builder's test blocks (InterfaceCacheTest) or, for the end-to-end tests, the language blocks'
// own Subsystem, Inport, Outport and control-port classes (LangBlocksInterfaceCacheTest).

#include "archapp/ComponentInterfaceMgr.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingRootDiagramServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <string>

namespace archtest {

struct TestBlockDiagram {
    vntest::DiagramBuilder builder;
};

struct LangBlockDiagram {
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& builder = host.builder();
};

template <class Diagram>
class InterfaceCacheTestOf : public ::testing::Test {
protected:
    InterfaceCacheTestOf()
    {
        b.diagram().setRootDiagramServices(&services);
        b.diagram().setComponentInterfaces(true);
        std::unique_ptr<vn::sysarch::design::ComponentInterfaceMgr> made =
            std::make_unique<vn::sysarch::design::ComponentInterfaceMgr>(&b.diagram(), appMgr().getRootModel());
        appMgr().setComponentInterfaceMgr(made);
    }

    vn::sysarch::SystemArchitectureAppMgr& appMgr() { return vn::sysarch::SystemArchitectureAppMgr::of(b.diagram()); }
    vn::sysarch::design::ComponentInterfaceMgr& mgr() { return *appMgr().getComponentInterfaceMgr(); }

    // Every block's checksums: the tag and the text, as the services' records receive them.
    void scriptChecksums(const std::u16string& content, const std::u16string& interface,
                         const std::u16string& parameter)
    {
        services.rec.answerWith("computeComponentChecksums", [=](const vntest::RecordedCall& c) {
            c.arg<ut_md5ChecksumRec*>(2)->addText(content);
            c.arg<ut_md5ChecksumRec*>(3)->addText(interface);
            c.arg<ut_md5ChecksumRec*>(4)->addText(parameter);
        });
    }

    // The interface the check answers (its reference taken over), or none.
    vn::sysarchModel::design::ComponentInterface update(const VNBlock& block)
    {
        mdf::core::ElementImpl* raw = mgr().UpdateAndFetchInterface(&b.diagram(), &block);
        return raw == nullptr ? vn::sysarchModel::design::ComponentInterface()
                              : vn::sysarchModel::design::ComponentInterface(
                                    static_cast<vn::sysarchModel::design::ComponentInterface::Impl*>(raw),
                                    mdf::core::adoptReference);
    }

    // One whole cycle: init, the per-block checks, the hierarchy, the collection.
    void cycle(std::initializer_list<const VNBlock*> blocks)
    {
        mgr().init();
        for (const VNBlock* block : blocks) {
            update(*block);
        }
        mgr().CacheComponentHierarchy(&b.diagram());
        mgr().CollectInterfaces(&b.diagram());
    }

    vntest::ScopedEngineContexts ctx;
    vntest::RecordingRootDiagramServices services;
    Diagram diagram;
    vntest::DiagramBuilder& b = diagram.builder;
};

using InterfaceCacheTest = InterfaceCacheTestOf<TestBlockDiagram>;
using LangBlocksInterfaceCacheTest = InterfaceCacheTestOf<LangBlockDiagram>;

// The MD5 value of the UTF-16 text, as the checksum record computes it.
inline vnChecksumValue md5Of(const std::u16string& text)
{
    ut_md5ChecksumRec record;
    record.addText(text);
    return record.getValueAndReset();
}

} // namespace archtest
