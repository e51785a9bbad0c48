/*
 * Takes the place of the subsystem operations for drawing, copying, propagation, code generation
 * and parameter handling, so that block code can run without the real ones. Each call goes to the
 * recorder under the method's own name with a neutral default: nothing, null, false or empty.
 * Operations with output parameters pass the address of the output where a script is meant to fill
 * it. No state links the methods, so a setter's value does not show up in a later getter unless a
 * test scripts it.
 */
#include "platform/testing/RecordingSubsystemContext.hpp"

#include "platform/blockdiagram/typesystem/VnDims.hpp"

namespace vntest {

void RecordingSubsystemContext::drawPorts(VNBlock* block)
{
    rec.call<void>("drawPorts", none, block);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::copyToGraph(
    VNBlock* block, vnGraph* destination, const std::u16string& newName, int a, int b, int c, int option, VNBlock** out)
{
    // The lambda states its return type because returning nullptr alone would deduce
    // std::nullptr_t rather than a diagnostic pointer.
    return rec.call<vnsvDiagnosticImpl*>(
        "copyToGraph",
        [&]() -> vnsvDiagnosticImpl* {
            // Clearing the output keeps a caller from reading an uninitialised pointer when no
            // copy is made. A null diagnostic therefore comes together with a null block, and
            // callers must check both. A script that replaces this default has to set the output
            // itself, through argument 7.
            if (out != nullptr) {
                *out = nullptr;
            }
            return nullptr;
        },
        block, destination, newName, a, b, c, option, out);
}

void RecordingSubsystemContext::draw(VNBlock* block, WinRec_tag* window, const krrect* rect)
{
    rec.call<void>("draw", none, block, window, rect);
}

void RecordingSubsystemContext::drawPortLabels(
    VNBlock* block, WinRec_tag* window, const krrect* rect, bool& flag, krrect& labelRect)
{
    // Unscripted, flag and labelRect keep the caller's values. The label rectangle is logged by
    // address as argument 4, so a script can fill it in, while the flag is listed as argument 3.
    rec.call<void>("drawPortLabels", none, block, window, rect, flag, &labelRect);
}

void RecordingSubsystemContext::prepareIconData(VNBlock* block, VNBlockIcon::IconData* data)
{
    rec.call<void>("prepareIconData", none, block, data);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::open(VNBlock* block, BlockOpenRec_tag* record)
{
    // Null means no diagnostic, so opening appears to succeed though nothing is opened. The same
    // holds for close and the other diagnostic-returning operations here.
    return rec.call<vnsvDiagnosticImpl*>("open", nullptr, block, record);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::close(VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("close", nullptr, block);
}

void RecordingSubsystemContext::closeChildren(VNBlock* block)
{
    rec.call<void>("closeChildren", none, block);
}

void RecordingSubsystemContext::dialogCallback(VNBlock* block, int paramIndex)
{
    rec.call<void>("dialogCallback", none, block, paramIndex);
}

void RecordingSubsystemContext::setCompInputPortDims(VNBlock* block, int port, const VnDims& dims)
{
    rec.call<void>("setCompInputPortDims", none, block, port, dims);
}

void RecordingSubsystemContext::setInputPortSigHierInfo(VNBlock* block, int port, const VnSigHierInfo* info)
{
    rec.call<void>("setInputPortSigHierInfo", none, block, port, info);
}

void RecordingSubsystemContext::setInputPortBusType(VNBlock* block, int port, BusType_T busType)
{
    // The bus type is logged as an int, so scripts and checks must read argument 2 as int and not
    // as BusType_T.
    rec.call<void>("setInputPortBusType", none, block, port, static_cast<int>(busType));
}

void RecordingSubsystemContext::initBlockBusType(VNBlock* block, BusTypeRelationDataBase* database)
{
    rec.call<void>("initBlockBusType", none, block, database);
}

void RecordingSubsystemContext::setCompInputPortDataType(VNBlock* block, int port, int dataType)
{
    rec.call<void>("setCompInputPortDataType", none, block, port, dataType);
}

void RecordingSubsystemContext::postPropagation(VNBlock* block)
{
    rec.call<void>("postPropagation", none, block);
}

VNExecBlock* RecordingSubsystemContext::createExecutionBlock(VNBlock* block)
{
    // No execution block is made by default. A test whose code goes on to use the block must
    // script one and keep it alive itself.
    return rec.call<VNExecBlock*>("createExecutionBlock", nullptr, block);
}

void RecordingSubsystemContext::xcg(VNBlock* block, BdWriteInfo* info)
{
    rec.call<void>("xcg", none, block, info);
}

void RecordingSubsystemContext::xcgcg(VNBlock* block, void* codeGenerationBlock)
{
    // The pointer is untyped, so a script has to know the real type before casting argument 1.
    rec.call<void>("xcgcg", none, block, codeGenerationBlock);
}

void RecordingSubsystemContext::cacheCompiledTsList(
    VNBlock* block, std::vector<SampleTimeHandle> list, const void* graphTsTable)
{
    // The list is this method's own copy, so later changes to the caller's list do not affect it.
    // The table is passed on as an opaque pointer and is not read here.
    rec.call<void>("cacheCompiledTsList", none, block, list, graphTsTable);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::clone(VNBlock** out, const VNBlock* source, int flag)
{
    // Works like copyToGraph, clearing the output and reporting no diagnostic, but here the output
    // is argument 0 and the source is argument 1. Scripts shared between the two operations must
    // allow for the different positions.
    return rec.call<vnsvDiagnosticImpl*>(
        "clone",
        [&]() -> vnsvDiagnosticImpl* {
            if (out != nullptr) {
                *out = nullptr;
            }
            return nullptr;
        },
        out, source, flag);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::checkTemplate(VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("checkTemplate", nullptr, block);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::evalSampleTime(
    VNBlock* block, const VNPrmDesc* desc, vnexec::execspec::rate::RateSpec& rate)
{
    // The rate is an output handed over by address as argument 2. By default it stays as the
    // caller left it even though no diagnostic is returned, so callers should initialise it first.
    return rec.call<vnsvDiagnosticImpl*>("evalSampleTime", nullptr, block, desc, &rate);
}

void RecordingSubsystemContext::afterCreation(VNBlock* block)
{
    rec.call<void>("afterCreation", none, block);
}

// The descriptor getters from here to getPrmDesc68 take no arguments, so the logged name is all
// that tells them apart. Each one is scripted separately: answering getPrmDesc23 leaves
// getPrmDesc24 null. The number in the string must match the method when another getter is added,
// since the compiler cannot check it.
VNPrmDesc* RecordingSubsystemContext::getPrmDesc1()
{
    return rec.call<VNPrmDesc*>("getPrmDesc1", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc23()
{
    return rec.call<VNPrmDesc*>("getPrmDesc23", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc24()
{
    return rec.call<VNPrmDesc*>("getPrmDesc24", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc25()
{
    return rec.call<VNPrmDesc*>("getPrmDesc25", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc26()
{
    return rec.call<VNPrmDesc*>("getPrmDesc26", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc27()
{
    return rec.call<VNPrmDesc*>("getPrmDesc27", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc36()
{
    return rec.call<VNPrmDesc*>("getPrmDesc36", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc37()
{
    return rec.call<VNPrmDesc*>("getPrmDesc37", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc38()
{
    return rec.call<VNPrmDesc*>("getPrmDesc38", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc39()
{
    return rec.call<VNPrmDesc*>("getPrmDesc39", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc47()
{
    return rec.call<VNPrmDesc*>("getPrmDesc47", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc48()
{
    return rec.call<VNPrmDesc*>("getPrmDesc48", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc50()
{
    return rec.call<VNPrmDesc*>("getPrmDesc50", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc51()
{
    return rec.call<VNPrmDesc*>("getPrmDesc51", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc66()
{
    return rec.call<VNPrmDesc*>("getPrmDesc66", nullptr);
}

VNPrmDesc* RecordingSubsystemContext::getPrmDesc68()
{
    return rec.call<VNPrmDesc*>("getPrmDesc68", nullptr);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::maskHideContentsChanged(
    VNBlock* block, bool value, int paramIndex, bool flag)
{
    // Two bools are logged, value as argument 1 and flag as argument 3, with the parameter index
    // between them.
    return rec.call<vnsvDiagnosticImpl*>("maskHideContentsChanged", nullptr, block, value, paramIndex, flag);
}

void RecordingSubsystemContext::notifySettings(VNBlock* block, int value, bool flag)
{
    rec.call<void>("notifySettings", none, block, value, flag);
}

bool RecordingSubsystemContext::getIsSubsystemVirtual(const VNBlock* block, int paramIndex)
{
    // By default a subsystem counts as not virtual, and the query below likewise reports it as not
    // single-rate. Code that depends on either being true needs a script.
    return rec.call<bool>("getIsSubsystemVirtual", false, block, paramIndex);
}

bool RecordingSubsystemContext::getIsSingleRateSS(const VNBlock* block, int paramIndex)
{
    return rec.call<bool>("getIsSingleRateSS", false, block, paramIndex);
}

std::vector<int> RecordingSubsystemContext::getCompiledFunctionCallInports(const VNBlock* block, int paramIndex)
{
    return rec.call<std::vector<int>>("getCompiledFunctionCallInports", std::vector<int>(), block, paramIndex);
}

void RecordingSubsystemContext::variantOverrideChanged(VNBlock* variantSubsystem)
{
    rec.call<void>("variantOverrideChanged", none, variantSubsystem);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::checkVariantControl(VNBlock* block, const std::u16string& control)
{
    return rec.call<vnsvDiagnosticImpl*>("checkVariantControl", nullptr, block, control);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::evaluationStartCheck(VNBlock* block, int flag)
{
    return rec.call<vnsvDiagnosticImpl*>("evaluationStartCheck", nullptr, block, flag);
}

std::string RecordingSubsystemContext::getFunctionPrototype(const VNBlock* block)
{
    // The answer is a narrow string, whereas setFunctionPrototype takes a UTF-16 one. A prototype
    // set there is logged but not stored, so this stays empty until scripted.
    return rec.call<std::string>("getFunctionPrototype", std::string(), block);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::setFunctionPrototype(VNBlock* block, const std::u16string& prototype)
{
    return rec.call<vnsvDiagnosticImpl*>("setFunctionPrototype", nullptr, block, prototype);
}

void RecordingSubsystemContext::callableFunctionParamsEvaluated(VNBlock* block)
{
    rec.call<void>("callableFunctionParamsEvaluated", none, block);
}

void RecordingSubsystemContext::checkFunctionDefinition(VNBlock* block)
{
    rec.call<void>("checkFunctionDefinition", none, block);
}

bool RecordingSubsystemContext::isWriteProtected(const VNBlock* block)
{
    // Blocks count as writable by default; script true to reach the paths for protected blocks.
    return rec.call<bool>("isWriteProtected", false, block);
}

bool RecordingSubsystemContext::iconQuery(const VNBlock* block)
{
    return rec.call<bool>("iconQuery", false, block);
}

vnsvDiagnosticImpl* RecordingSubsystemContext::dispatchCallback(VNBlock* block, int code)
{
    // The code is logged as a plain number and no callback runs. A script can branch on argument 1
    // to return a diagnostic for one code and null for the others.
    return rec.call<vnsvDiagnosticImpl*>("dispatchCallback", nullptr, block, code);
}

} // namespace vntest
