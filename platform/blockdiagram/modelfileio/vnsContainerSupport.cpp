#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"

#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"

const vnsPartDefinition& vnsContainerSupport::getBlockDiagramPartDefinition()
{
    static const vnsPartDefinition definition(
        vnsvString(u"/vantric/blockdiagram.xml"), vnsvString(), vnsvString(u"application/vnd.korbelt.vantric.blockDiagram+xml"),
        vnsvString(u"http://schemas.korbelt.com/vantricModel/2014/relationships/blockDiagram"),
        vnsvString(u"blockDiagram"));
    return definition;
}
