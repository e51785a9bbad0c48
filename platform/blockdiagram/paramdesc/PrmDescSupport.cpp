#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"

#include "messages/VantricBlock/Foundation.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cmath>
#include <string>

namespace {

// How an array value reads in a message.
std::u16string describe(const dxArray_tag* value)
{
    if (value == nullptr) {
        return u"[]";
    }
    if (dxIsChar(value)) {
        return dxArrayToUString(value);
    }
    if (dxIsEmpty(value)) {
        return u"[]";
    }
    if (dxIsScalar(value) && (dxIsDouble(value) || dxIsLogical(value))) {
        const double v = dxGetScalar(value);
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
            return fl::i18n::to_ustring(std::to_string(static_cast<long long>(v)));
        }
        return fl::i18n::to_ustring(std::to_string(v));
    }
    return u"<array>";
}

vnsvDiagnosticImpl* badValue(const char* name, const std::u16string& objectType, const dxArray_tag* value)
{
    return vnsvCreateDiagnostic(VantricBlock::Foundation::BadSetParamValue(name == nullptr ? "" : name, objectType,
                                                                           describe(value)),
                                "");
}

std::u16string objectTypeOf(const VNSVKRObjectBase* object)
{
    return object == nullptr ? u"object" : get_vn_object_type_string(object->getObjectType());
}

VNDefaultPrmDescValueCallback* gDefaultValueCallback = nullptr;

} // namespace

std::u16string get_vn_object_type_string(int objectType)
{
    switch (objectType) {
    case VN_OBJECT_BLOCK_DIAGRAM:
        return u"block diagram";
    case VN_OBJECT_GRAPH:
        return u"graph";
    case VN_OBJECT_BLOCK:
        return u"block";
    case VN_OBJECT_PORT:
        return u"port";
    default:
        return u"object";
    }
}

vnsvDiagnosticImpl* PrmCheckReadable(const VNPrmDesc* desc, const VNSVKRObjectBase* object)
{
    if (desc == nullptr) {
        return vnsvCreateDiagnostic(VantricBlock::Foundation::PrmNotReadable(""), "");
    }
    if (object == nullptr || !desc->supportsGet()) {
        return vnsvCreateDiagnostic(VantricBlock::Foundation::PrmNotReadable(desc->getName()), "");
    }
    return nullptr;
}

vnsvDiagnosticImpl* BooleanSetCheckFcn(VNSVKRObjectBase* object, const char* name, const dxArray_tag* value, int& out,
                                       const VNPrmDesc* /*desc*/)
{
    if (dxIsChar(value)) {
        const std::u16string text = dxArrayToUString(value);
        if (text == u"on" || text == u"off") {
            out = text == u"on" ? 1 : 0;
            return nullptr;
        }
    } else if (dxIsScalar(value) && dxIsLogical(value)) {
        out = dxIsLogicalScalarTrue(value) ? 1 : 0;
        return nullptr;
    } else if (dxIsScalar(value) && dxIsDouble(value) && !dxIsComplex(value)) {
        const double v = dxGetScalar(value);
        if (v == 0.0 || v == 1.0) {
            out = v == 1.0 ? 1 : 0;
            return nullptr;
        }
    }
    return badValue(name, objectTypeOf(object), value);
}

vnsvDiagnosticImpl* EnumStringSetCheckFcn(VNSVKRObjectBase* /*object*/, const char* name, const dxArray_tag* value,
                                          int& out, const EnumMsgIds* table, const std::u16string& objectTypeName)
{
    if (dxIsChar(value) && table != nullptr) {
        const std::string text = dxArrayToStdString(value);
        for (const bool display : {false, true}) {
            for (int i = 0; i < table->numEntries(); ++i) {
                const char* choice = table->narrowText(i, display);
                if (choice != nullptr && text == choice) {
                    out = table->entries()[i].value();
                    return nullptr;
                }
            }
        }
    }
    return badValue(name, objectTypeName, value);
}

vnsvDiagnosticImpl* EnumStringSetCheckFcn(VNSVKRObjectBase* /*object*/, const char* name, const dxArray_tag* value,
                                          int& out, const EnumStrs* table, const std::u16string& objectTypeName)
{
    if (dxIsChar(value) && table != nullptr && table->entries != nullptr) {
        const std::string text = dxArrayToStdString(value);
        for (std::int32_t i = 0; i < table->numEntries; ++i) {
            const char* choice = table->entries[i].text;
            if (choice != nullptr && text == choice) {
                out = table->entries[i].value;
                return nullptr;
            }
        }
    }
    return badValue(name, objectTypeName, value);
}

dxArray_tag* convertEnumsToMatrix(int value)
{
    return dxCreateDoubleScalar(static_cast<double>(value));
}

bool PrmDescDialogGetBooleanHelper(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index)
{
    return desc->effectiveBridge()->boolGetValue(desc, object, index);
}

vnsvDiagnosticImpl* PrmDescDialogSetBooleanHelper(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                                  bool value)
{
    return desc->effectiveBridge()->boolSetValue(desc, object, index, value);
}

int PrmDescDialogGetEnumHelper(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index)
{
    return desc->effectiveBridge()->intGetValue(desc, object, index);
}

vnsvDiagnosticImpl* PrmDescDialogSetEnumHelper(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index, int value)
{
    return desc->effectiveBridge()->intSetValue(desc, object, index, value);
}

VNDefaultPrmDescValueCallback* vnGetDefaultPrmDescValueCallback()
{
    return gDefaultValueCallback;
}

void vnSetDefaultPrmDescValueCallback(VNDefaultPrmDescValueCallback* callback)
{
    gDefaultValueCallback = callback;
}

void setBlockDiagramAsDirty(VNSVKRObjectBase* object)
{
    if (object == nullptr) {
        return;
    }
    VNRootBD* diagram = nullptr;
    switch (object->getObjectType()) {
    case VN_OBJECT_BLOCK_DIAGRAM:
        diagram = dynamic_cast<VNRootBD*>(object);
        break;
    case VN_OBJECT_GRAPH:
        if (auto* graph = dynamic_cast<vnGraph*>(object)) {
            diagram = graph->getBlockDiagram();
        }
        break;
    case VN_OBJECT_BLOCK:
        if (auto* block = dynamic_cast<VNBlock*>(object)) {
            diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
        }
        break;
    case VN_OBJECT_PORT:
        if (auto* port = dynamic_cast<vnPort*>(object); port != nullptr && port->getOwner() != nullptr) {
            diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(port->getOwner());
        }
        break;
    default:
        break;
    }
    if (diagram != nullptr) {
        diagram->setDirty(true);
    }
}
