#include "platform/blockdiagram/modelfileio/vnsWriteCOSObject.hpp"

#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

void vnsWriteCOSObject(vns::writer::blockDiagram& writer, const char* name, const dxo::COSInterfacePtr& object,
                       int /*flags*/, const char16_t* /*text*/)
{
    if (object == nullptr) {
        return;
    }
    writer.wrElementStart(name, false);
    writer.wrStringParam("ClassName", fl::i18n::to_ustring(object->getClassName()));
    writer.wrElementEnd();
}
