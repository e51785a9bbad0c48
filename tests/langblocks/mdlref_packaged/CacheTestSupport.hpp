#pragma once
// Shared pieces of the cache package tests: the numeric product's side of the cache commands (its
// arrays, its calls in the gateway form), information records as data files, a cache package of
// build artefacts, and running a check without the super-user's rights.

#include "langblocks/mdlref_packaged/PackagedModelUtils.hpp"
#include "platform/blockdiagram/datafile/dvfFile.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "tests/langblocks/mdlref_packaged/PackageTestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace cachetest {

namespace fs = std::filesystem;

using Command = vnsvDiagnosticImpl* (*)(int, dxArray*[], int, const dxArray*[]);

inline matrix::unique_dxarray_ptr str(const std::string& text)
{
    return matrix::unique_dxarray_ptr(dxCreateString(text.c_str()));
}

inline matrix::unique_dxarray_ptr str(const fs::path& path)
{
    return str(path.string());
}

// What a command gave back: its diagnostic (null on success) and its output.
struct Result {
    std::unique_ptr<vnsvDiagnosticImpl> diagnostic;
    matrix::unique_dxarray_ptr output;

    std::string id() const { return diagnostic == nullptr ? "" : diagnostic->items.at(0).identifier(); }
};

// Calls the command as the numeric product does, with `nlhs` outputs; the inputs stay the caller's.
inline Result call(Command command, int nlhs, const std::vector<const dxArray*>& inputs)
{
    dxArray* outputs[2] = {nullptr, nullptr};
    std::vector<const dxArray*> prhs(inputs);
    Result r;
    r.diagnostic.reset(command(nlhs, outputs, static_cast<int>(prhs.size()), prhs.data()));
    r.output.reset(outputs[0]);
    return r;
}

// A data file holding `variable`: an object of the class with the property "Name".
inline void writeInformationFile(const fs::path& file, const char* variable, const char* className,
                                 const std::string& name)
{
    const char* fields[] = {"Name"};
    dxArray* properties = dxCreateStructMatrix(1, 1, 1, fields);
    dxSetField(properties, 0, "Name", dxCreateString(name.c_str()));
    const matrix::unique_dxarray_ptr value(dxCreateObjectArray(className, properties));
    DVFFile* f = dvfOpen(file.string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(dvfPutVariable(f, variable, value.get()), 0);
    ASSERT_EQ(dvfClose(f), 0);
}

// The "Name" property of an information record.
inline std::string nameOf(const dxArray* information)
{
    return dxArrayToStdString(dxGetProperty(information, 0, "Name"));
}

struct ReleaseRow {
    std::string release;
    std::string platform;
    std::function<dxArray*()> sim;
    std::function<dxArray*()> rapid;
};

inline std::function<dxArray*()> logical(bool value)
{
    return [value] { return dxCreateLogicalScalar(value); };
}

// A 1-by-N current-folder-browser array (fields Release, Platform, SIM, rapid).
inline matrix::unique_dxarray_ptr releasesArray(const std::vector<ReleaseRow>& rows)
{
    const char* fields[] = {"Release", "Platform", "SIM", "rapid"};
    matrix::unique_dxarray_ptr a(dxCreateStructMatrix(1, rows.size(), 4, fields));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        dxSetField(a.get(), i, "Release", dxCreateString(rows[i].release.c_str()));
        dxSetField(a.get(), i, "Platform", dxCreateString(rows[i].platform.c_str()));
        dxSetField(a.get(), i, "SIM", rows[i].sim());
        dxSetField(a.get(), i, "rapid", rows[i].rapid());
    }
    return a;
}

// A cache of build artefacts: a simulation target of two files, a build-information file, the
// master information and the extra information of ("sim", "linuxx64"), with their descriptions.
struct Artefacts {
    explicit Artefacts(const vntest::TempFolder& dir) : root(dir.path())
    {
        std::string big;
        for (int i = 0; i < 100000; ++i) {
            big += static_cast<char>((i * 7919) % 251);
        }
        vntest::writeFile(root / "build/model_msf.bin", big);
        vntest::writeFile(root / "build/include/model.h", "#define MODEL 1\n");
        vntest::writeFile(root / "build/binfo.xml", "<binfo/>");
        writeInformationFile(root / "build/master.dvf", "giMaster", "Vantric.packagedmodel.MasterInformation",
                             "master");
        writeInformationFile(root / "build/extra.dvf", "gi", "Vantric.packagedmodel.Information", "extra sim");
        parts = pkgtest::partsArray({
            {(root / "build/model_msf.bin").string(), "/simTarget/linuxx64/model_msf.bin", "", "simTarget",
             {{"release", "2025.1"}, {"platform", "linuxx64"}}},
            {(root / "build/include/model.h").string(), "/simTarget/linuxx64/include/model.h", "", "simTarget", {}},
            {(root / "build/master.dvf").string(), "/info/masterInformation.dvf", "", "masterInformation", {}},
            {(root / "build/extra.dvf").string(), "/info/extraInformation_sim_linuxx64.dvf", "", "extraInformation",
             {}},
        });
        relationships = pkgtest::relationshipsArray({
            {"/simTarget/linuxx64/model_msf.bin", "2016", "simTarget"},
            {"/simTarget/linuxx64/include/model.h", "2016", "simTarget"},
            {"/info/masterInformation.dvf", "2015", "masterInformation"},
            {"/info/extraInformation_sim_linuxx64.dvf", "2015", "extraInformation_sim_linuxx64"},
        });
        releases = releasesArray({{"2025.1", "linuxx64", logical(true), logical(false)}});
    }

    // Packages the artefacts through the command; its diagnostic is the result.
    std::string package(const fs::path& file) const
    {
        const auto name = str(std::string("model"));
        const auto target = str(file);
        return call(mdlref::drx_package_model_artifacts, 0,
                    {name.get(), target.get(), parts.get(), relationships.get(), releases.get()})
            .id();
    }

    fs::path root;
    matrix::unique_dxarray_ptr parts;
    matrix::unique_dxarray_ptr relationships;
    matrix::unique_dxarray_ptr releases;
};

// Runs the check as an ordinary user. The super-user passes every permission check, so under it the
// check runs in a child process that has given up those rights (files it needs must be open to
// others). The answer is the check's.
inline bool runUnprivileged(const std::function<bool()>& check)
{
    if (::geteuid() != 0) {
        return check();
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return false;
    }
    if (pid == 0) {
        bool ok = false;
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            try {
                ok = check();
            } catch (...) {
                ok = false;
            }
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Lets others into the test folder, so that an unprivileged check can reach its files.
inline void openToOthers(const fs::path& folder)
{
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
}

// Files directly in a folder whose names start with a dot or with "opc" (the temporary files of
// writers and readers).
inline std::vector<std::string> temporaryFilesIn(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".", 0) == 0 || name.rfind("opc", 0) == 0) {
            found.push_back(name);
        }
    }
    return found;
}

} // namespace cachetest
