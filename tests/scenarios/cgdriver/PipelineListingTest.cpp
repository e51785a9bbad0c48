#include "tests/scenarios/cgdriver/CodeGeneratorHost.hpp"

#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/codegen/pass/CodeGenerationRun.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace cgscenario;

// The listing with the two record files written short, as the expected files write them.
std::string compact(const std::string& listing)
{
    const std::pair<std::string, std::string> shorter[] = {
        {" derived/macx64/src/vncg_driver/src/driver.txt:", " @"},
        {" util:", " @u"},
    };
    std::string out = listing;
    for (const auto& [from, to] : shorter) {
        for (auto at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size())) {
            out.replace(at, from.size(), to);
        }
    }
    return out;
}

std::string expectedListing(const std::string& driver)
{
    std::ifstream in(sourceFile("expected/" + driver + ".txt"));
    if (!in) {
        throw std::runtime_error("no expected listing for " + driver);
    }
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("#")) {
            out += line + "\n";
        }
    }
    return out;
}

struct Target {
    const char* name;
    void (*choose)(VNCG::Pass::Env&);
};

const Target targets[] = {
    {"dpt", [](VNCG::Pass::Env&) {}},
    {"accel", [](VNCG::Pass::Env& e) { e.context().setOption(36, true); }},
    {"llvm", [](VNCG::Pass::Env& e) { e.context().setOption(45, true); }},
    {"plc", [](VNCG::Pass::Env& e) { e.setCodingPLCCodegen(true); }},
    {"vnci", [](VNCG::Pass::Env& e) { e.context().setOption(16, true); }},
    {"vnprv", [](VNCG::Pass::Env& e) { e.setXlateMode(true); }},
};

TEST(PipelineListing, EachDriversCompletePipelineThroughThePlugin)
{
    for (const Target& t : targets) {
        auto env = makeEnv();
        env->setFixptPrefix("fxp_");
        t.choose(*env);
        std::unique_ptr<VNCG::Pass::AbstractDriver> driver = createDriver(env);
        EXPECT_EQ(className(*driver), std::string("VNCG::Pass::") + t.name + "DriverImpl");
        EXPECT_EQ(compact(VNCG::Pass::CodeGenerationRun::listing(*driver)), expectedListing(t.name)) << t.name;
        EXPECT_TRUE(env->runLog().empty()) << "listing a pipeline runs nothing";
    }
}

TEST(PipelineListing, ThePluginReadsTheCodeGeneratorsSwitches)
{
    VnFeatureBase* memcpy = vnfeature::find("Memcpy");
    ASSERT_NE(memcpy, nullptr);
    vnfeature::ScopedValue on(*memcpy, 1);
    memcpy->resetUses();
    auto env = makeEnv();
    const std::string middle = createDriver(env)->optimizeAndEmitCodePhase2Middle().listing();
    EXPECT_NE(compact(middle).find("[composite] VNCG.MemcpyMemsetComposite @449\n"
                                   "  VNCG.RemoveExtraNewLines @72\n"
                                   "  VNCG.Memcpy @73\n"
                                   "  VNCG.Memset @75\n"
                                   "  VNCG.DeadCodeElimination @78 {DeadCodeEliminationConfig limit=1024 flag=1 analyzeMatrixIndices=1}\n"),
              std::string::npos);
    EXPECT_EQ(memcpy->uses(), 2);
}

} // namespace
