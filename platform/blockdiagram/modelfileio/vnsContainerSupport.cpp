/*
 * Supplies the fixed descriptions of two parts of a packaged model file and tells by its name
 * whether a file has that form. The forwarding table's definition takes the block diagram's part
 * name from the other definition, so the link between them follows a change of that name.
 */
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

const vnsPartDefinition& vnsContainerSupport::getForwardingTablePartDefinition()
{
    static const vnsPartDefinition definition(
        vnsvString(u"/vantric/forwardingTable.json"), getBlockDiagramPartDefinition().getPartName(),
        vnsvString(u"application/vnd.korbelt.vantric.forwardingTable+json"),
        vnsvString(u"http://schemas.korbelt.com/vantricModel/2014/relationships/forwardingTable"),
        vnsvString(u"forwardingTable"));
    return definition;
}

// The name must be longer than the extension and end in exactly these characters: "a.vnx" passes,
// a bare ".vnx" does not.
bool vnsContainerSupport::isContainerFile(const vnsvString& fileName)
{
    const std::u16string& name = fileName.ustring();
    static const std::u16string ext = u".vnx";
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}
