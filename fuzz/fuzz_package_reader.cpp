// The package readers on any bytes: the input is a package file, opened as the cache reader opens
// one, its master and extra information read and the parts of its "simTarget" relationship
// extracted into a fresh folder; then opened as a protected model, its consistency checks run and
// its graphical interface read.
//
// Each cache step may fail only with a message of the "Vantric:cache" catalogue, each protected
// step only with one of "Vantric:protectedModel". After the steps, the work
// folder holds the input, the extraction folder and the (empty) temporary folder, nothing else; below
// the extraction folder there are only folders and regular files, none of them a left-over
// temporary file.

#include "langblocks/mdlref_packaged/ModelRefOPCReader.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path gRoot;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_package_reader: %s\n", what.c_str());
    std::abort();
}

vnsvString text(const fs::path& p)
{
    return vnsvString(fl::i18n::to_ustring(p.string()));
}

// Runs one step; anything but a message of the catalogue leaving it is a finding.
void step(const char* what, const std::function<void()>& run, const char* catalogue = "Vantric:cache:")
{
    try {
        run();
    } catch (const vnsv::except::DiagnosticException& e) {
        const std::string id = e.get_message_id().getName();
        if (id.rfind(catalogue, 0) != 0) {
            fail(std::string(what) + " raised " + id + ": " + e.what());
        }
    } catch (const std::exception& e) {
        fail(std::string(what) + " raised " + e.what());
    }
}

void checkWorkFolder()
{
    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator(gRoot)) {
        top.insert(entry.path().filename().string());
    }
    if (top != std::set<std::string>{"input.vnxc", "target", "tmp"}) {
        fail("the work folder holds something new");
    }
    if (!fs::is_empty(gRoot / "tmp")) {
        fail("a temporary file was left behind");
    }
    for (auto it = fs::recursive_directory_iterator(gRoot / "target"); it != fs::recursive_directory_iterator(); ++it) {
        const fs::file_status status = it->symlink_status();
        if (!fs::is_regular_file(status) && !fs::is_directory(status)) {
            fail("extraction made " + it->path().string() + ", which is no file or folder");
        }
        if (it->path().filename().string().rfind(".", 0) == 0) {
            fail("extraction left " + it->path().string());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (fs::temp_directory_path() / "fuzz-package-reader-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("no work folder");
    }
    gRoot = pattern;
    // The numeric product's answers the protected checks ask for.
    interp::registerFunction("coder.internal.xrel.ReleaseUtils.compareToCurrentReleaseVersion",
                             [](int, dxArray** out, int, const dxArray* const*) { out[0] = dxCreateLogicalScalar(false); });
    interp::registerFunction("coder.internal.modelRefUtil",
                             [](int, dxArray** out, int, const dxArray* const*) { out[0] = dxCreateString("4.0"); });
    fs::create_directories(gRoot / "tmp");
    // Extraction is what is fuzzed: the work folder, where each input lands, is trusted.
    mdlref::setTrustedProtectedModelFolders({text(gRoot)});
    // The reader's temporary data files go where the check can see them.
    ::setenv("TMPDIR", (gRoot / "tmp").c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(gRoot, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path file = gRoot / "input.vnxc";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::error_code ec;
    fs::remove_all(gRoot / "target", ec);
    fs::create_directories(gRoot / "target");

    std::unique_ptr<mdlref::ModelRefOPCReader> reader;
    step("opening", [&] { reader = std::make_unique<mdlref::ModelRefOPCReader>(text(file)); });
    if (reader != nullptr) {
        step("the master information", [&] { reader->getMasterInformation(); });
        step("the extra information", [&] { reader->getExtraInformation(u"sim", u"linuxx64"); });
        step("extraction", [&] { reader->writePartsInRelationshipToDir(text(gRoot / "target"), u"simTarget", u"2016"); });
        step("closing", [&] { reader.reset(); });
    }

    const char* protectedModel = "Vantric:protectedModel:";
    std::unique_ptr<mdlref::ProtectedModelOPCReader> protectedReader;
    step("opening as a protected model",
         [&] { protectedReader = std::make_unique<mdlref::ProtectedModelOPCReader>(text(file)); }, protectedModel);
    if (protectedReader != nullptr) {
        step("the consistency checks", [&] { protectedReader->performConsistencyChecks(u"input", nullptr); },
             protectedModel);
        step("the graphical interface", [&] { protectedReader->getGraphicalInterface(); }, protectedModel);
        step("closing the protected model", [&] { protectedReader.reset(); }, protectedModel);
    }
    checkWorkFolder();
    vnsFileNameUtils::clearRecordedNotifications();
    return 0;
}
