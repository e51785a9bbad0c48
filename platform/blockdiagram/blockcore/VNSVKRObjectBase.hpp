#pragma once
// The common root of the engine's objects (blocks, ports, graphs, block diagrams).
//
// Every object gets a handle, a double, when it is made. One process-wide registry of live objects
// stands behind every handle lookup: a handle of an object that no longer exists, or one that was
// never handed out (0 included), finds nothing. Handles are never reused.

#include "buildinfo/vn_export.hpp"
#include <cstddef>
#include <string>

class VN_EXPORT VNSVKRObjectBase {
public:
    // The object kind (VnObjectKind): 9 block, 11 port, 8 graph, 7 block diagram.
    virtual int getObjectType() const = 0;
    // The object's name and its path as users see them.
    virtual std::u16string getVantricObjectName() const;
    virtual std::u16string getObjectPath() const;
    virtual ~VNSVKRObjectBase();

    double getHandle() const noexcept { return mHandle; }

    // The live object with the handle, or null.
    static VNSVKRObjectBase* Handle2Object(double handle) noexcept;
    // How many objects are alive (for tests of lifetime).
    static std::size_t numLiveObjects() noexcept;

protected:
    VNSVKRObjectBase();
    // A copy is a new object with a handle of its own.
    VNSVKRObjectBase(const VNSVKRObjectBase&);
    VNSVKRObjectBase& operator=(const VNSVKRObjectBase&) { return *this; }
    // --- handle exchange
    // The two objects exchange their handles: each handle then finds the other object. Used when
    // one object takes another's place (a block swap), so that whoever holds a handle finds the
    // replacement.
    static void exchangeHandles(VNSVKRObjectBase& a, VNSVKRObjectBase& b) noexcept;

private:
    double mHandle;
};
