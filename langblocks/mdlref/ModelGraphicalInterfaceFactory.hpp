#pragma once
// Opens the graphical interface of a referenced model for a request: the interface of a referenced
// model that a model block, the parameter-argument collector or the test-point walk of an interface
// asks for, with a load status that says why no interface came back.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <memory>

class VNBlock;

namespace mdlref {

enum ModelRefEvalType : int;
class ModelBlockReferencedPackageManager;
class ModelGraphicalInterface;

// 0 the interface was made; 1 the model could not be found, loaded or used; 2 a protected model
// was opened but failed its consistency checks.
using ModelRefLoadStatus = std::int32_t;

class VN_EXPORT ModelGraphicalInterfaceFactory {
public:
    explicit ModelGraphicalInterfaceFactory(bool reportAllErrors) noexcept : mReportAllErrors(reportAllErrors) {}
    virtual ~ModelGraphicalInterfaceFactory();

    bool getReportAllErrors() const noexcept { return mReportAllErrors; }

    // The interface of the model that the manager was made for, or empty when a failure was only
    // reported as a warning (the status says which). The loaders that choose the source implement it.
    virtual std::shared_ptr<ModelGraphicalInterface>
    createGraphicalInterface(const ModelBlockReferencedPackageManager& manager, const vnsvString& modelName,
                             const vnsvString& fileName, bool collectTestpoints, bool isProtected,
                             const VNBlock* block, ModelRefEvalType type, ModelRefLoadStatus& status) const = 0;

private:
    bool mReportAllErrors = false;
};

} // namespace mdlref
