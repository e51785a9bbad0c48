#pragma once
// How the code generator loads a pass-driver plug-in: by file name, then through its C entry
// "load_vncg_driver", which registers the plug-in's factory with Driver::setFactory.

#include <string>

namespace VNCG::Pass {

class AbstractDriverFactory;

class DriverLibrary {
public:
    static constexpr const char* entryName = "load_vncg_driver";

    // Opens the plug-in and calls its entry. The plug-in stays loaded for the rest of the process,
    // since the factory it registers lives in it. Throws std::runtime_error when the file cannot be
    // opened or has no entry.
    explicit DriverLibrary(const std::string& path);

    // Calls the entry again, as a code generator that loads the plug-in a second time would.
    void callEntry() const;
    // A symbol of the plug-in, or null.
    void* symbol(const std::string& name) const;
    // The factory registered by now (null when the entry registered none).
    static AbstractDriverFactory* factory();

private:
    void* handle_;
    void (*entry_)();
};

} // namespace VNCG::Pass
