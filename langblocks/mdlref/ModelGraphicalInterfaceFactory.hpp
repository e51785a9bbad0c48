#pragma once
// Opens the graphical interface of a referenced model for a request: the interface of a referenced
// model that a model block, the parameter-argument collector or the test-point walk of an interface
// asks for, with a load status that says why no interface came back.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <memory>

class VNBlock;
class vnsMDLInfo;
class vnsPackageReader;
class vnsvDiagnosticImpl;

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
    // reported as a warning (the status says which). A protected request is served from the
    // package, the placeholder name by nothing, any other name from the diagram in memory, the
    // interface its model file stores, or the model loaded fully when the file cannot answer.
    virtual std::shared_ptr<ModelGraphicalInterface>
    createGraphicalInterface(const ModelBlockReferencedPackageManager& manager, const vnsvString& modelName,
                             const vnsvString& fileName, bool collectTestpoints, bool isProtected,
                             const VNBlock* block, ModelRefEvalType type, ModelRefLoadStatus& status) const;

private:
    bool mReportAllErrors = false;
};

// One request's loader: it holds a factory of its own for the nested look-ups of the interface
// that it makes, and decides per evaluation type whether a failure is thrown or only a warning.
class VN_EXPORT vnGraphicalInterfaceLoader {
public:
    explicit vnGraphicalInterfaceLoader(std::shared_ptr<ModelGraphicalInterfaceFactory> factory);
    virtual ~vnGraphicalInterfaceLoader();
    vnGraphicalInterfaceLoader(const vnGraphicalInterfaceLoader&) = delete;
    vnGraphicalInterfaceLoader& operator=(const vnGraphicalInterfaceLoader&) = delete;

    virtual std::shared_ptr<ModelGraphicalInterface>
    createAndCacheInterface(const ModelBlockReferencedPackageManager& manager, const vnsvString& modelName,
                            const vnsvString& fileName, bool collectTestpoints, const VNBlock* block,
                            ModelRefEvalType type, ModelRefLoadStatus& status) const = 0;

    // True with reportAllErrors; otherwise the engine context's answer for the evaluation type.
    bool OKToReportError(ModelRefEvalType type) const;
    // Throws the diagnostic when OKToReportError, else records it as a warning (taken over either way).
    void reportDiagnostic(vnsvDiagnosticImpl* diagnostic, ModelRefEvalType type) const;
    // The two names are the same text (letter case counts).
    bool vnValidateBdAndModelrefName(const vnsvString& first, const vnsvString& second) const;

    const std::shared_ptr<ModelGraphicalInterfaceFactory>& getFactory() const noexcept { return factory; }

protected:
    std::shared_ptr<ModelGraphicalInterfaceFactory> factory;
    bool reportAllErrors = false;
};

class VN_EXPORT vnProtectedGraphicalInterfaceLoader : public vnGraphicalInterfaceLoader {
public:
    using vnGraphicalInterfaceLoader::vnGraphicalInterfaceLoader;
    std::shared_ptr<ModelGraphicalInterface>
    createAndCacheInterface(const ModelBlockReferencedPackageManager& manager, const vnsvString& modelName,
                            const vnsvString& fileName, bool collectTestpoints, const VNBlock* block,
                            ModelRefEvalType type, ModelRefLoadStatus& status) const override;
};

class VN_EXPORT vnDefaultNameGraphicalInterfaceLoader : public vnGraphicalInterfaceLoader {
public:
    using vnGraphicalInterfaceLoader::vnGraphicalInterfaceLoader;
    std::shared_ptr<ModelGraphicalInterface>
    createAndCacheInterface(const ModelBlockReferencedPackageManager& manager, const vnsvString& modelName,
                            const vnsvString& fileName, bool collectTestpoints, const VNBlock* block,
                            ModelRefEvalType type, ModelRefLoadStatus& status) const override;
};

class VN_EXPORT vnStandardModelGraphicalInterfaceLoader : public vnGraphicalInterfaceLoader {
public:
    using vnGraphicalInterfaceLoader::vnGraphicalInterfaceLoader;
    // The file name is not used: the manager and the model name find the model.
    std::shared_ptr<ModelGraphicalInterface>
    createAndCacheInterface(const ModelBlockReferencedPackageManager& manager, const vnsvString& modelName,
                            const vnsvString& fileName, bool collectTestpoints, const VNBlock* block,
                            ModelRefEvalType type, ModelRefLoadStatus& status) const override;
    // The file cannot answer: it was written by release 6.0 with a format minor version of 0 or
    // less, or it stores no interface.
    bool modelNeedsFullLoad(const std::shared_ptr<vnsMDLInfo>& info) const;
};

// The model-file information of the named model, read from the file the search path finds for it
// (Vantric:modelReference:modelNotFound when there is none).
VN_EXPORT std::shared_ptr<vnsMDLInfo> getVnsMDLInfoForModel(const vnsvString& modelName, vnsPackageReader* reader);

} // namespace mdlref
