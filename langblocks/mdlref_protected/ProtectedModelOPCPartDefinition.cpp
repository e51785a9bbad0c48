#include "langblocks/mdlref_protected/ProtectedModelOPCPartDefinition.hpp"

#include "messages/FileStatics.hpp"

namespace mdlref {

ProtectedModelOPCPartDefinition::ProtectedModelOPCPartDefinition(vnsvString encryptedSource, vnsvString source,
                                                                 vnsvString destination, vnsvString purpose,
                                                                 vnsvString type, std::vector<vnsvString> parameters)
    : ModelRefOPCPartDefinition(std::move(source), std::move(destination), std::move(purpose), std::move(type),
                                std::move(parameters)),
      encryptedSource(std::move(encryptedSource))
{
}

ProtectedModelOPCPartDefinition::~ProtectedModelOPCPartDefinition() = default;

vnsvString ProtectedModelOPCPartDefinition::getSource() const
{
    return encryptedSource;
}

} // namespace mdlref

VN_FILE_STATICS();
