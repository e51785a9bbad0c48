#pragma once
// The read-only view of a referenced model's graphical interface: what the model block and the
// parameter-argument collector ask about a model without compiling it.
//
// This is the least form that the parameter arguments need: the interface keeps its own copy of
// the model's name, its argument names and argument elements, its ordered-arguments flag and its
// external file references, filled from a diagram (fromDiagram) or given whole (tests, and the
// loaders of the model-file and protected-model forms once they hand over their records).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <memory>
#include <string>
#include <vector>

class VNBlock;
class VNRootBD;

namespace mdlref {

class VN_EXPORT ModelGraphicalInterface {
public:
    // One parameter argument the model declares.
    struct ParameterArgumentElement {
        std::u16string displayName;
        std::u16string argName;
        std::u16string fullPath;
        std::u16string defaultValue;
        bool promoteToAllAncestors = false;
    };
    // A model block (type 1) or library-linked block (type 2) of the model.
    struct ExternalFileReference {
        std::u16string reference; // a model block's model name as typed
        std::u16string path;      // the block's full path
        std::u16string sid;       // the block's SID
        int type = 1;
    };
    struct Contents {
        std::u16string modelName;
        std::u16string modelFileName;
        std::u16string paramArgNames; // comma-separated, as the model stores them
        bool hasParameterArgumentInfo = false;
        bool orderedModelArguments = true;
        std::vector<ParameterArgumentElement> parameterArguments;
        std::vector<ExternalFileReference> externalFileReferences;
    };

    explicit ModelGraphicalInterface(Contents contents);
    virtual ~ModelGraphicalInterface();
    ModelGraphicalInterface(const ModelGraphicalInterface&) = delete;
    ModelGraphicalInterface& operator=(const ModelGraphicalInterface&) = delete;

    // The interface of a loaded diagram: its name and file, its declared arguments (with their
    // default values; the elements only while ParameterTestPoint is above 0), its ordered-arguments
    // setting and, with GraphicalInterfaceExternalFileReferences at 1 or more, the model blocks of
    // its root graph.
    static std::shared_ptr<ModelGraphicalInterface> fromDiagram(const VNRootBD& diagram);
    // The interface of the named model for the block: the open diagram of the name, else the model
    // file that the dispatcher finds, loaded for the time it takes to read it. A model that cannot be
    // found or read throws the loader's Vantric:ModelFile:CannotLoad; a protected model, whose
    // interface lives in its package, is not readable here (an internal error naming this).
    static std::shared_ptr<ModelGraphicalInterface> open(const VNBlock* block, const vnsvString& modelName);

    vnsvString getModelName() const { return vnsvString(mContents.modelName); }
    vnsvString getModelFileName() const { return vnsvString(mContents.modelFileName); }
    // The argument names: with asStored, or while ParameterTestPoint is off, as the model stores
    // them; otherwise the names (empty pieces dropped) sorted by code units and joined with ",".
    std::u16string getParamArgNames(bool asStored) const;
    bool hasOrderedModelArguments() const noexcept { return mContents.orderedModelArguments; }
    bool getHasParameterArgumentInfo() const noexcept { return mContents.hasParameterArgumentInfo; }
    std::size_t getNumParameterArguments() const noexcept { return mContents.parameterArguments.size(); }
    // Element i (i below the count: the caller's check).
    const ParameterArgumentElement& getParameterArgument(std::size_t i) const { return mContents.parameterArguments.at(i); }

    std::size_t getNumExternalFileReferences() const noexcept { return mContents.externalFileReferences.size(); }
    const std::u16string& getExternalFileReference(std::size_t i) const;
    const std::u16string& getExternalFileReferencePath(std::size_t i) const;
    const std::u16string& getExternalFileReferenceSID(std::size_t i) const;
    // "MODEL_BLOCK" for type 1, else "LIBRARY_BLOCK".
    std::string getExternalFileReferenceType(std::size_t i) const;

private:
    Contents mContents;
};

} // namespace mdlref
