#pragma once
// What one part of a model-artefact package holds: which file becomes the part, its name, and the
// words of its content type. Cache and protected-model definitions derive from it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <boost/noncopyable.hpp>

#include <vector>

namespace mdlref {

class ModelRefOPCPackage;
class ModelRefOPCHelper;

class VN_EXPORT ModelRefOPCPartDefinition : private boost::noncopyable {
public:
    virtual ~ModelRefOPCPartDefinition() = 0;
    // The file whose bytes go into the part.
    virtual vnsvString getSource() const;

    // Creates the part in the package and copies the source's bytes into it. A source that cannot be
    // read raises Vantric:protectedModel:CouldNotReadFile and leaves no part behind.
    void createPart(ModelRefOPCPackage& package, const vnsvString& packagePurpose) const;
    // The part checksum of the plain source file.
    vnsvString getPartContentHash(const ModelRefOPCHelper& helper) const;

    const vnsvString& getPlainSource() const noexcept { return source; }
    const vnsvString& getDestination() const noexcept { return destination; }
    const vnsvString& getPurpose() const noexcept { return purpose; }
    const vnsvString& getType() const noexcept { return type; }
    const std::vector<vnsvString>& getParameters() const noexcept { return parameters; }

protected:
    ModelRefOPCPartDefinition(vnsvString source, vnsvString destination, vnsvString purpose, vnsvString type,
                              std::vector<vnsvString> parameters);

    vnsvString source;
    vnsvString destination;              // the part name
    vnsvString purpose;                  // the content-type word after the package purpose
    vnsvString type;                     // the content-type suffix after "+"
    std::vector<vnsvString> parameters;  // content-type parameters, each key "=" value
};

} // namespace mdlref
