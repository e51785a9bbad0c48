// A model block in a built diagram refreshed against its referenced model's file; the file is then
// saved with another inport and version, and the mismatch check reports the change as its settings
// say, until the block is refreshed again: by the test as the engine would, and by the block's own
// refresh, whose engine part refreshes the cached interface.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelBlockInterfaceMismatch.hpp"
#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelGraphicalInterfaceFactory.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/GraphicalInterfaceFiles.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GI = mdlref::ModelGraphicalInterface;
using lbtest::Message;

// The members below are built in declaration order, and that order matters: the contexts and the
// feature setting exist before the block is created, and path is computed from the finished block.
// Destruction runs the other way, so the contexts go last.
class InterfaceMismatchEndToEnd : public lbtest::LangBlocksTest {
protected:
    // The recorded warnings live outside the fixture, so they are emptied before and after a test.
    // Otherwise an expectation on their number would also count warnings of an earlier test.
    void SetUp() override { vnsv::clearRecordedWarnings(); }
    void TearDown() override
    {
        vnsv::clearRecordedWarnings();
        // TearDown runs before the members are destroyed, so the loaded diagrams are released
        // while the engine context, the block and the folder of model files still exist.
        ctx.engine.releaseLoadedDiagrams();
    }

    // The model file R with `inports` inports, one outport and the version.
    void save(int inports, const std::u16string& version)
    {
        // A second call writes to the same path, so the block goes on naming R while the content
        // behind that name changes. The block itself is not touched, which is how a test makes the
        // two differ.
        auto record = mgitest::recordWithPorts(inports, 1);
        record->modelVersion = vnsvString(version);
        mgitest::writeModelFile(files.folder.path() / "R.vnx", u"R", record.get(), false);
    }
    // The referenced model's interface as the block's refresh opens it.
    std::shared_ptr<const GI> open()
    {
        // The fixture keeps no interface between calls. The name is looked up and an interface
        // built anew here, so a caller gets the model as last saved, not as last refreshed.
        const mdlref::ModelFileInformation file = mdlref::askDispatcherForModelFileInformation(vnsvString(u"R"));
        const mdlref::ModelBlockReferencedPackageManager manager(&m, vnsvString(u"R"), file.isProtected);
        // The start value differs from the expected 0, so the expectation below holds only if the
        // factory really writes the status.
        mdlref::ModelRefLoadStatus status = -1;
        auto intrf = mdlref::ModelGraphicalInterfaceFactory(false).createGraphicalInterface(
            manager, vnsvString(u"R"), file.modelFile, false, file.isProtected, &m, mdlref::EvalForRefresh, status);
        EXPECT_EQ(status, 0);
        return intrf;
    }
    void refresh()
    {
        // One interface object feeds both halves of the refresh, so the checked and unchecked
        // values come from the same state of the file. The block must already have its interface
        // info, since the pointer is dereferenced here.
        const std::shared_ptr<const GI> intrf = open();
        m.getGraphicalIntrfInfo()->refreshCheckedInterface(intrf, mdlref::EvalForRefresh);
        m.getGraphicalIntrfInfo()->refreshUncheckedInterface(intrf, false, mdlref::EvalForRefresh);
    }
    // The check as the engine sets it up: the block's own values against the model's interface now.
    mdlref::ModelBlockInterfaceMismatch check(int ioSetting, int versionSetting)
    {
        const mdlref::ModelBlockGraphicalIntrfInfo& info = *m.getGraphicalIntrfInfo();
        // The block's ports are those its last refresh gave it.
        values.numInports = static_cast<std::uint64_t>(dxGetNumberOfFields(info.getInportNames()));
        // The port counts are derived from the cached name lists, one field per port. After
        // save(2) and a refresh the inport count is 2, and it stays 2 after save(3) until the next
        // refresh.
        values.numOutports = static_cast<std::uint64_t>(dxGetNumberOfFields(info.getOutportNames()));
        values.triggerPortTriggerType = vnsvString(m.getTriggerPortType());
        values.triggerPortName = vnsvString(m.getTriggerPortName());
        values.enablePortName = vnsvString(fl::i18n::to_ustring(m.getEnablePortName()));
        mdlref::ModelBlockInterfaceMismatch c;
        // The check borrows the block, the info and the values member by pointer. Since values is
        // rewritten on each call of this helper, an earlier check object would see the numbers of
        // a later call, so use one check at a time.
        c.block = &m;
        c.refModelName = GetModelRefNameDialog(&m).ustring();
        c.ioMismatchSetting = ioSetting;
        c.versionMismatchSetting = versionSetting;
        // The model side is opened at this point. A save made after the check object is built is
        // therefore not part of its comparison.
        c.interface = open();
        c.info = &info;
        c.blockParamArgNames = info.getParameterArgumentNamesFromGraphicalInterface();
        c.blockValues = &values;
        c.blockModelVersion = vnsvString(m.getModelVersion());
        return c;
    }

    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue noCollection{*VNFEAT_GraphicalInterfaceExternalFileReferences, 0};
    mrtest::ModelFilesOnSearchPath files;
    // Ownership moves into adopt(), and the fixture keeps just a reference. The block must
    // therefore not be used after its owner lets it go.
    ModelRefBlock& m = b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(
                                   ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                               u"M");
    const std::string path = fl::i18n::to_string(m.getFullPath(false));
    mdlref::BlockPortValues values;
};

Message messageOf(const vnsvDiagnosticItem& item)
{
    return lbtest::messageOf(*item.message);
}

TEST_F(InterfaceMismatchEndToEnd, ARefreshedBlockReportsTheChangedInportsOfItsModelFileBySetting)
{
    save(2, u"1.0");
    // The name comes first because the refresh and the check both find the file through it. A null
    // result means the name was accepted.
    ASSERT_EQ(SetModelRefNameDialog(&m, u"R"), nullptr);
    m.setGraphicalIntrfInfo(std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m));
    refresh();
    const mdlref::ModelBlockGraphicalIntrfInfo& info = *m.getGraphicalIntrfInfo();
    EXPECT_EQ(dxGetNumberOfFields(info.getInportNames()), 2);
    EXPECT_EQ(info.getInportName(1).ustring(), u"in1");
    EXPECT_EQ(m.getModelVersion(), u"1.0");
    {
        mdlref::ModelBlockInterfaceMismatch c = check(2, 2);
        // The flags start as true so that the false expected below must have been written by the
        // check. With both settings at 2 a difference would also have thrown.
        bool version = true;
        bool ports = true;
        c.checkForMismatchAndReportDiagnostic(vnsvString(u"Refresh."), version, ports);
        EXPECT_FALSE(version);
        EXPECT_FALSE(ports);
    }

    save(3, u"1.1");
    // The 2 is the count cached by the block's refresh, the 3 comes from the file just saved.
    const Message cause{"Vantric:modelReference:IOMismatchNumInports", {path, "2", "R", "3"}};
    // Error: thrown with the port difference as cause and the version error after it.
    {
        mdlref::ModelBlockInterfaceMismatch c = check(2, 2);
        // Here the flags start as false, and they are read after the catch, so the check has to
        // set them before it throws.
        bool version = false;
        bool ports = false;
        try {
            c.checkForMismatchAndReportDiagnostic(vnsvString(u"Refresh."), version, ports);
            ADD_FAILURE() << "nothing thrown";
        } catch (const vnsv::except::DiagnosticException& e) {
            const vnsvDiagnosticImpl& d = e.diagnostic();
            // Two items in one exception: neither error hides the other. The fatal assertion
            // protects the indexing below.
            ASSERT_EQ(d.items.size(), 2U);
            EXPECT_EQ(messageOf(d.items[0]),
                      (Message{"Vantric:modelReference:ErrDiagIOMismatchMsg", {path, "R", "Refresh."}}));
            ASSERT_EQ(d.items[0].causes.size(), 1U);
            EXPECT_EQ(messageOf(d.items[0].causes[0].items.at(0)), cause);
            EXPECT_EQ(messageOf(d.items[1]), (Message{"Vantric:modelReference:ErrorDiagVersionMismatchMsg",
                                                      {path, "R", "1.0", "R", "1.1", "Refresh."}}));
        }
        EXPECT_TRUE(version);
        EXPECT_TRUE(ports);
    }
    // Warning: recorded, nothing thrown.
    {
        // The version still differs here, but its setting is 0, so its flag must go from true to
        // false while the port difference is reported.
        mdlref::ModelBlockInterfaceMismatch c = check(1, 0);
        bool version = true;
        bool ports = false;
        c.checkForMismatchAndReportDiagnostic(vnsvString(u"Refresh."), version, ports);
        const std::vector<vnsvDiagnosticImpl> warnings = vnsv::recordedWarnings();
        // The list was not cleared since the error case above, so a size of one also shows that
        // the thrown errors left no recorded warning.
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_EQ(messageOf(warnings[0].items.at(0)),
                  (Message{"Vantric:modelReference:WarnDiagIOMismatchMsg", {path, "R", "Refresh."}}));
        EXPECT_TRUE(ports);
        EXPECT_FALSE(version);
    }
    // None: nothing at all, though the change is seen.
    {
        // The warning of the previous case is still recorded and would make the emptiness
        // expectation fail.
        vnsv::clearRecordedWarnings();
        mdlref::ModelBlockInterfaceMismatch c = check(0, 0);
        bool version = true;
        bool ports = true;
        c.checkForMismatchAndReportDiagnostic(vnsvString(u"Refresh."), version, ports);
        EXPECT_TRUE(vnsv::recordedWarnings().empty());
        EXPECT_FALSE(ports);
        EXPECT_FALSE(version);
        // The output flags tell what was reported, these members what was found. With the settings
        // at 0 the two disagree.
        EXPECT_TRUE(c.interfaceChanged);
        EXPECT_TRUE(c.versionChanged);
    }

    // A new refresh takes the change over: the next check finds nothing.
    refresh();
    // The info reference was taken before the refresh, so the new names are read from the same
    // object. Port indexes start at 0, which makes this the third inport.
    EXPECT_EQ(info.getInportName(2).ustring(), u"in2");
    mdlref::ModelBlockInterfaceMismatch c = check(2, 2);
    bool version = true;
    bool ports = true;
    c.checkForMismatchAndReportDiagnostic(vnsvString(u"Refresh."), version, ports);
    EXPECT_FALSE(ports);
    EXPECT_FALSE(version);
    EXPECT_FALSE(c.interfaceChanged);
}

TEST_F(InterfaceMismatchEndToEnd, TheBlocksOwnRefreshKeepsTheCheckedInterfaceCurrent)
{
    save(2, u"1.0");
    ASSERT_EQ(SetModelRefNameDialog(&m, u"R"), nullptr);
    m.setGraphicalIntrfInfo(std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m));
    // This reference is held across both Refresh() calls below, so the test also relies on the
    // block keeping the same info object.
    const mdlref::ModelBlockGraphicalIntrfInfo& info = *m.getGraphicalIntrfInfo();
    // What the check finds, without reporting anything: (interface changed, version changed).
    const auto found = [&] {
        // Settings of 0 keep the check from throwing or recording. A check is built per call, so
        // the answer reflects the file and the cache at that moment.
        mdlref::ModelBlockInterfaceMismatch c = check(0, 0);
        bool version = false;
        bool ports = false;
        c.checkForMismatchAndReportDiagnostic(vnsvString(u"Refresh."), version, ports);
        return std::vector<bool>{c.interfaceChanged, c.versionChanged};
    };

    m.Refresh();
    EXPECT_EQ(dxGetNumberOfFields(info.getInportNames()), 2);
    EXPECT_EQ(m.getModelVersion(), u"1.0");
    EXPECT_EQ(found(), (std::vector<bool>{false, false}));

    save(3, u"1.1");
    // Saving alone changes nothing in the block: it still holds two inports and version 1.0
    // against three and 1.1.
    EXPECT_EQ(found(), (std::vector<bool>{true, true}));

    m.Refresh();
    EXPECT_EQ(dxGetNumberOfFields(info.getInportNames()), 3);
    EXPECT_EQ(info.getInportName(2).ustring(), u"in2");
    EXPECT_EQ(m.getModelVersion(), u"1.1");
    EXPECT_EQ(found(), (std::vector<bool>{false, false}));
    // Neither the refreshes nor the silent checks may leave a warning, even though one of those
    // checks did find a difference.
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

} // namespace
