// The simulation modes a model block offers for a protected model, on packages the protected-model
// writer makes: a package with software-in-the-loop code only, and one made in a previous release
// without code of its own, each with the switch that lets code from a previous release run in the
// loop off and on.

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCWriter.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using namespace prottest;

// The writer's helper as it runs in another release: the package records that release.
class ReleaseHelper : public mdlref::ProtectedModelOPCHelper {
public:
    explicit ReleaseHelper(std::u16string release) : mRelease(std::move(release)) {}
    vnsvString getVantricVersion() const override { return vnsvString(mRelease); }

private:
    std::u16string mRelease;
};

struct Package {
    const char* release;
    bool sil;
    bool pil;
    const char* codeInterface;
};

struct Expected {
    std::vector<bool> offered; // Normal, Accelerator, SIL, PIL
    int simulationMode;
    bool simulationModeEnabled;
    int codeInterface;
    bool codeInterfaceEnabled;
};

struct Case {
    const char* what;
    Package package;
    int previousReleaseSwitch;
    Expected expected;
};

class ModelRefProtectedModesTest : public lbtest::LangBlocksTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        mPreviousPath = vnsFileNameUtils::getSearchPath();
        vnsFileNameUtils::setSearchPath({dir / "models"});
        vnsv::clearRecordedWarnings();
    }
    void TearDown() override
    {
        vnsFileNameUtils::setSearchPath(mPreviousPath);
        vnsv::clearRecordedWarnings();
        // The choice table is the process's: the next block's evaluation starts from every mode.
        EnumMsgIds* modes = ModelRefBlockPrmDescs::getMutableEnumMsgIdValues();
        for (int i = 0; i < modes->numEntries(); ++i) {
            modes->entries()[i].setDisabled(false);
        }
    }

    // The protected model "child" as the writer packages it: its extra information and interface.
    void write(const Package& p)
    {
        const fs::path build = dir / "build";
        writeExtraInformation(build / "extra.dvf", {{"modelName", textValue("child")},
                                                    {"modes", textValue("CodeGeneration")},
                                                    {"webview", logicalValue(false)},
                                                    {"codeInterface", textValue(p.codeInterface)},
                                                    {"hasSILSupport", logicalValue(p.sil)},
                                                    {"hasPILSupport", logicalValue(p.pil)},
                                                    {"vnprjVersion", textValue("4.0")}});
        const auto parts =
            protectedPartsArray({{build / "extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}}});
        const auto relationships =
            protectedRelationshipsArray({{"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}});
        auto record = std::make_shared<vnsGraphicalInterface>();
        record->modelVersion = vnsvString(u"1.0");
        const fs::path file = dir / "models/child.vnxp";
        fs::create_directories(file.parent_path());
        mdlref::ProtectedModelOPCWriter writer(
            vnsvString(u"child"), pkgtest::text(file), parts.get(), relationships.get(),
            std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(u"child"), record),
            std::make_shared<ReleaseHelper>(fl::i18n::to_ustring(p.release)));
        writer.createOPC();
    }

    vntest::ScopedEngineContexts ctx;
    vntest::TempFolder dir;
    ScopedTmpdir tmp{dir.path() / "tmp"};
    FakeProduct product;
    interp::ScopedFunction targets{"getSupportedTargetsStr", [](int, dxArray** out, int, const dxArray* const*) {
                                       out[0] = dxCreateString("ert");
                                   }};

private:
    std::vector<fs::path> mPreviousPath;
};

TEST_P(ModelRefProtectedModesTest, TheBlockOffersWhatThePackageSupports)
{
    const Case& c = GetParam();
    write(c.package);
    ASSERT_EQ(mdlref::ProtectedModelOPCReader(pkgtest::text(dir / "models/child.vnxp")).isCreatedInPreviousRelease(),
              std::string(c.package.release) != "2025.1");
    const vnfeature::ScopedValue previous(*VNFEAT_XILSimulationOfCodeFromPreviousRelease, c.previousReleaseSwitch);

    auto& m = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"P", 0, 0));
    ASSERT_EQ(SetModelRefNameDialog(&m, u"child"), nullptr);
    m.setGrEnumParamValue(prm::SimulationMode, mdlref::MDLREF_NORMAL);
    m.setGrEnumParamValue(prm::CodeInterface, mdlref::MDLREF_CODE_INTERFACE_TOP);
    m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForRefresh);

    ASSERT_TRUE(m.getCachedEvalPrm()->isProtected());
    EXPECT_EQ(mrtest::offeredModes(), c.expected.offered);
    EXPECT_EQ(get_model_blk_sim_mode(&m), c.expected.simulationMode);
    EXPECT_EQ(m.getGrParamEnabled(prm::SimulationMode), c.expected.simulationModeEnabled);
    EXPECT_EQ(get_model_blk_code_interface(&m), c.expected.codeInterface);
    EXPECT_EQ(m.getGrParamEnabled(prm::CodeInterface), c.expected.codeInterfaceEnabled);
    EXPECT_TRUE(vnsv::recordedWarnings().empty()) << "a package that reads gives no warning";
    m.DestroyDlgPrmCache();
}

// Worked out from the rules: Normal is never offered for a protected model; Accelerator unless the
// switch is on and the package is from a previous release; SIL and PIL as the package supports
// them. A mode no longer offered becomes Accelerator. When the package has SIL or PIL code, the code
// interface follows the package's and is fixed. The mode stays selectable when some code can run
// in the loop: any of SIL and PIL, or both for a previous release's package with the switch on.
INSTANTIATE_TEST_SUITE_P(
    Packages, ModelRefProtectedModesTest,
    ::testing::Values(
        Case{"SilOnlySwitchOff", {"2025.1", true, false, "Model reference"}, 0,
             {{false, true, true, false}, mdlref::MDLREF_ACCEL, true, mdlref::MDLREF_CODE_INTERFACE_MDLREF, false}},
        Case{"SilOnlyTopModelCode", {"2025.1", true, false, "Top model"}, 0,
             {{false, true, true, false}, mdlref::MDLREF_ACCEL, true, mdlref::MDLREF_CODE_INTERFACE_TOP, false}},
        Case{"SilOnlyOfAPreviousReleaseSwitchOn", {"2019.1", true, false, "Model reference"}, 1,
             {{false, false, true, false}, mdlref::MDLREF_ACCEL, false, mdlref::MDLREF_CODE_INTERFACE_MDLREF, false}},
        Case{"PreviousReleaseWithoutCodeSwitchOn", {"2019.1", false, false, "Model reference"}, 1,
             {{false, false, false, false}, mdlref::MDLREF_ACCEL, false, mdlref::MDLREF_CODE_INTERFACE_TOP, true}},
        Case{"PreviousReleaseWithoutCodeSwitchOff", {"2019.1", false, false, "Model reference"}, 0,
             {{false, true, false, false}, mdlref::MDLREF_ACCEL, false, mdlref::MDLREF_CODE_INTERFACE_TOP, true}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

} // namespace
