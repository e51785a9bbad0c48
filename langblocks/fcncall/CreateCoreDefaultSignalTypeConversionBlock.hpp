#pragma once
// The factory template of the signal type conversion kinds: a new block of class T (a family
// member) with the family attribute, its name, one input and one output, an optional post-compile
// transform, set up by its own configDefaultBlock. A block that cannot be made, or that refuses its
// set-up, gives null; a diagnostic is reported through the engine context.

#include "langblocks/fcncall/SignalTypeConversionBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>
#include <new>
#include <string>

template <class T>
T* CreateCoreDefaultSignalTypeConversionBlock(InternalBlockTypeEnum type, const char* name,
                                              const char* transformName,
                                              VNBlock::PostCompileTransformFcn transform, VnBlockContext* context)
{
    std::unique_ptr<T> block;
    try {
        block.reset(new T(type, context));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    block->setBlockTypeFlag(SignalTypeConversionBlock::SIGNAL_TYPE_CONVERSION_ATTRIB, true);
    block->setGrName(fl::i18n::to_ustring(name == nullptr ? "" : name));
    block->setGrNumInputPorts(1);
    block->setGrNumOutputPorts(1);
    vnsvDiagnosticImpl* diagnostic = nullptr;
    if (transform != nullptr &&
        !block->registerPostCompileTransform(transformName == nullptr ? "" : transformName, transform)) {
        diagnostic = vnsvCreateOutOfMemoryDiagnostic();
    } else {
        diagnostic = block->configDefaultBlock();
    }
    if (diagnostic == nullptr) {
        return block.release();
    }
    block.reset();
    VnGrClasses::GetVNContext().reportDiagnostic(diagnostic);
    return nullptr;
}
