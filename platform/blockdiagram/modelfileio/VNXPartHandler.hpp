#pragma once
// A handler of one part of a model file: the diagram library calls doLoad after it read a diagram
// from a package and doSave while it writes one. The base's operations do nothing.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

class VNRootBD;

class VN_EXPORT VNXPartHandler {
public:
    // The part's name and its relationship id.
    VNXPartHandler(const vnsvString& partName, const vnsvString& id);
    virtual ~VNXPartHandler();
    VNXPartHandler(const VNXPartHandler&) = delete;
    VNXPartHandler& operator=(const VNXPartHandler&) = delete;

    virtual void doLoad(VNRootBD* root) const;
    virtual void doSave(VNRootBD* root) const;
    virtual const vnsvString& getPartName() const;
    virtual const vnsvString& getId() const;

private:
    vnsvString mPartName;
    vnsvString mId;
};
