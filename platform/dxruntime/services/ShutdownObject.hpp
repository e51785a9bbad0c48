#pragma once
// An object that takes part in the desktop's exit: the shutdown registry asks each registered object
// for its state and whether the exit may go on, and finally calls shutdown on every one of them.
// Objects are allocated and freed through the class's own operator new and delete, so that the
// registry (which owns them once registered) frees them with the allocator that made them.

#include <cstddef>
#include <string>

class ShutdownObject {
public:
    explicit ShutdownObject(const char* name);
    ShutdownObject(const ShutdownObject&) = delete;
    ShutdownObject& operator=(const ShutdownObject&) = delete;
    virtual ~ShutdownObject();

    // Called before the exit with whether the exit has been requested; nothing by default.
    virtual void exitState(bool exiting) const;
    // Whether this object lets the exit go on; true by default.
    virtual bool isOkToExit() const;
    // Asked to close the windows it owns; nothing by default.
    virtual void closeAllWindows() const;
    // The object's part of the exit; nothing by default.
    virtual void shutdown();
    // Called when the exit cannot wait; nothing by default.
    virtual void terminate() const;

    const std::string& name() const noexcept { return objectName; }

    static void* operator new(std::size_t size);
    static void operator delete(void* memory) noexcept;

    // How many objects the class's own allocator has handed out and not yet taken back (tests).
    static std::size_t liveObjects() noexcept;

private:
    std::string objectName;
};
