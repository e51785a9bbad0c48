#pragma once
// The workspace of a mask as the parameter engine keeps it: the variables its parameters define,
// looked up by name for an evaluation client. The engine context hands out a mask's workspace
// (VnGrClasses::VNContext::getMaskWorkspace); tests fill one.

#include "buildinfo/vn_export.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

class VNBlock;
class VnVariable;
class vnsvDiagnosticImpl;

// Whom an evaluation runs for: here the block it was made for.
class VN_EXPORT vnEvalClient {
public:
    explicit vnEvalClient(const VNBlock* block) noexcept : mBlock(block) {}
    const VNBlock* getBlock() const noexcept { return mBlock; }

private:
    const VNBlock* mBlock;
};

// An internal evaluation client of the engine for the block; released when the pointer goes.
VN_EXPORT std::unique_ptr<vnEvalClient> vnEvalCreateInternalClient(const VNBlock* block);

class VN_EXPORT VnWorkspace {
public:
    VnWorkspace() = default;
    VnWorkspace(const VnWorkspace&) = delete;
    VnWorkspace& operator=(const VnWorkspace&) = delete;
    ~VnWorkspace();

    // Defines (or redefines) a variable of the name with the shape of its value.
    void setVariable(const std::string& name, std::vector<int> valueDims, bool valueComplex);
    bool removeVariable(const std::string& name);

    // Looks the name up for the client: *variable := the workspace's variable (which the workspace
    // keeps) and null; without such a variable *variable := null and
    // Vantric:Parameters:UndefinedWorkspaceVariable (the name). Every call is counted.
    vnsvDiagnosticImpl* findVariable(const vnEvalClient* client, const std::string& name,
                                     const VnVariable** variable) const;
    int getNumLookups() const noexcept { return mLookups; }

private:
    std::map<std::string, std::unique_ptr<VnVariable>, std::less<>> mVariables;
    mutable int mLookups = 0;
};
