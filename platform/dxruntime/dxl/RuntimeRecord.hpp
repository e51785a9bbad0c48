#pragma once
// What the stand-in application runtime was asked, so that tests can read it back: in the process
// through current(), and from another process through a file. When the environment variable
// DXL_RUNTIME_RECORD names a file, every runtime call appends its line(s) to it as it happens, so the
// file is complete even when the program ends inside dxlRunMain.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dxl {

class RuntimeRecord {
public:
    static constexpr const char* kFileVariable = "DXL_RUNTIME_RECORD";

    // The runtime calls of this process since the start or the last reset().
    static RuntimeRecord current();
    static void reset();
    // A record file another process wrote; nullopt when it is missing or not a record.
    static std::optional<RuntimeRecord> read(const std::filesystem::path& file);

    // Called by the runtime functions.
    static void setupRuntimeEnvironment();
    static void setDvmState(int state, bool configGiven);
    static void initializeApplication(const std::vector<std::u16string>& options);
    static void runMain(int argc, const char* const* argv);

    // Names of the runtime functions called, in order.
    std::vector<std::string> calls;
    std::optional<int> dvmState;
    bool dvmConfigGiven = false;
    // The start-up options of the last dxlInitializeApplicationImpl.
    std::optional<std::vector<std::u16string>> options;
    // The arguments the last dxlRunMain was given for the main function.
    std::optional<std::vector<std::string>> mainArguments;

private:
    static void record(const std::vector<std::string>& lines);
    void apply(std::string_view line);
};

} // namespace dxl
