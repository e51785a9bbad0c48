#include "platform/codegen/cg/ConstructionFacade.hpp"

#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include <algorithm>
#include <stdexcept>

namespace CG {

namespace {

// The facades alive on this thread, the newest last: the free expression makers build in the newest.
std::vector<CoreConstructionFacade*>& liveFacades()
{
    thread_local std::vector<CoreConstructionFacade*> facades;
    return facades;
}

CoreConstructionFacade& currentFacade()
{
    if (liveFacades().empty()) {
        throw std::logic_error("CG: no construction facade is alive");
    }
    return *liveFacades().back();
}

std::string joined(const std::vector<Expr*>& args)
{
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        text += (i == 0 ? "" : ", ");
        text += args[i] == nullptr ? std::string("<null>") : args[i]->getText();
    }
    return text;
}

} // namespace

FcnBuilder::FcnBuilder(CoreConstructionFacade& facade, std::string name) : mFcn(facade.makeFcn(name)) {}

FcnBuilder::FcnBuilder(Scope& scope, const std::string& name) : mFcn(scope.makeFcn(name)) {}

Fcn* Scope::makeFcn(const std::string& name, std::vector<const Type*> inputs, const Type* output)
{
    mFcns.push_back(std::make_unique<Fcn>(name, std::move(inputs), output));
    return mFcns.back().get();
}

Fcn* Scope::find(const std::string& name) const
{
    for (const auto& fcn : mFcns) {
        if (fcn->getName() == name) {
            return fcn.get();
        }
    }
    return nullptr;
}

void Region::appendBasicBlock(const Expr* e)
{
    mLines.push_back(e == nullptr ? std::string("<null>") : e->getText());
}

void Region::appendAssign(const Var* var, const Expr* value)
{
    mLines.push_back((var == nullptr ? std::string("<null>") : var->getName()) + " = " +
                     (value == nullptr ? std::string("<null>") : value->getText()));
}

void Region::appendCall(Fcn* fcn)
{
    if (fcn == nullptr) {
        mLines.emplace_back("call <null>");
        return;
    }
    std::string line = "call " + fcn->getName() + " {";
    for (std::size_t i = 0; i < fcn->getCfg().lines.size(); ++i) {
        line += (i == 0 ? " " : "; ") + fcn->getCfg().lines[i];
    }
    mLines.push_back(line + " }");
}

void Region::appendRegion(const Region* region)
{
    if (region != nullptr) {
        mLines.insert(mLines.end(), region->mLines.begin(), region->mLines.end());
    }
}

void EffectTools::lowerClassicFcnLevel(Fcn* fcn, int level)
{
    if (fcn != nullptr) {
        fcn->classicLevel = level;
    }
}

CoreConstructionFacade::CoreConstructionFacade()
{
    liveFacades().push_back(this);
}

CoreConstructionFacade::~CoreConstructionFacade()
{
    auto& facades = liveFacades();
    facades.erase(std::remove(facades.begin(), facades.end(), this), facades.end());
}

const Type* CoreConstructionFacade::pointerT(const Type* pointee)
{
    std::unique_ptr<Type>& slot = mPointers[pointee];
    if (!slot) {
        slot = std::make_unique<Type>((pointee == nullptr ? std::string("void") : pointee->getName()) + "*", pointee);
    }
    return slot.get();
}

const Type* CoreConstructionFacade::namedT(const std::string& name)
{
    std::unique_ptr<Type>& slot = mNamed[name];
    if (!slot) {
        slot = std::make_unique<Type>(name);
    }
    return slot.get();
}

Expr* CoreConstructionFacade::keep(std::unique_ptr<Expr> e)
{
    mExprs.push_back(std::move(e));
    return mExprs.back().get();
}

Expr* CoreConstructionFacade::intConstE(long long value)
{
    Expr* e = keep(std::make_unique<Expr>(std::to_string(value), targetIntT()));
    if (value >= 0) {
        e->setConstant(static_cast<std::uint64_t>(value));
    }
    return e;
}

Expr* CoreConstructionFacade::uintConstE(std::uint64_t value)
{
    Expr* e = keep(std::make_unique<Expr>(std::to_string(value) + "U", targetUintT()));
    e->setConstant(value);
    return e;
}

Expr* CoreConstructionFacade::sizeofE(const Type* type)
{
    return keep(std::make_unique<Expr>("sizeof(" + (type == nullptr ? std::string("?") : type->getName()) + ")",
                                       targetUintT()));
}

Expr* CoreConstructionFacade::mulE(Expr* a, Expr* b)
{
    return keep(std::make_unique<Expr>((a == nullptr ? "<null>" : a->getText()) + " * " +
                                           (b == nullptr ? "<null>" : b->getText()),
                                       a == nullptr ? nullptr : a->getType()));
}

Expr* CoreConstructionFacade::castE(Expr* e, const Type* type)
{
    return keep(std::make_unique<Expr>("(" + (type == nullptr ? std::string("?") : type->getName()) + ")" +
                                           (e == nullptr ? std::string("<null>") : e->getText()),
                                       type));
}

Expr* CoreConstructionFacade::namedConstE(const std::string& name)
{
    return keep(std::make_unique<Expr>(name, targetIntT()));
}

Expr* CoreConstructionFacade::callE(Fcn* fcn, const std::vector<Expr*>& args)
{
    if (fcn == nullptr) {
        throw std::logic_error("CG: call of no function");
    }
    return keep(std::make_unique<Expr>(fcn->getName() + "(" + joined(args) + ")", fcn->getOutputType()));
}

Expr* CoreConstructionFacade::varE(Var* var)
{
    return var == nullptr ? nullptr : keep(std::make_unique<Expr>(var->getName(), nullptr));
}

Expr* CoreConstructionFacade::derefE(Var* var)
{
    return var == nullptr ? nullptr : keep(std::make_unique<Expr>("*" + var->getName(), nullptr));
}

Expr* CoreConstructionFacade::addressE(Var* var)
{
    return var == nullptr ? nullptr : keep(std::make_unique<Expr>("&" + var->getName(), nullptr));
}

Expr* CoreConstructionFacade::stringConstE(const std::string& text)
{
    return keep(std::make_unique<Expr>("\"" + text + "\"", stringT()));
}

Expr* CoreConstructionFacade::createIntrinsicCallExprFromFcn(Fcn* fcn, const std::vector<const Type*>& /*inputs*/,
                                                             const Type* output, const std::vector<Expr*>& args)
{
    if (fcn == nullptr) {
        throw std::logic_error("CG: call of no function");
    }
    return keep(std::make_unique<Expr>(fcn->getName() + "(" + joined(args) + ")", output));
}

const Type* CoreConstructionFacade::dataTypeT(int dataTypeId)
{
    const char* builtIn = VNTypeSys::DataTypeTable::nameOfBuiltInDataType(dataTypeId);
    return namedT(builtIn != nullptr ? std::string(builtIn) : "dt" + std::to_string(dataTypeId));
}

Region* CoreConstructionFacade::makeRegion()
{
    mRegions.push_back(std::make_unique<Region>());
    return mRegions.back().get();
}

Var* CoreConstructionFacade::localVar(const std::string& name, const Type* type)
{
    mVars.push_back(std::make_unique<Var>(name));
    emit("var " + (type == nullptr ? std::string("?") : type->getName()) + " " + name);
    return mVars.back().get();
}

void CoreConstructionFacade::assign(Var* var, Expr* value)
{
    emit((var == nullptr ? std::string("<null>") : var->getName()) + " = " +
         (value == nullptr ? std::string("<null>") : value->getText()));
}

void CoreConstructionFacade::statement(Expr* e)
{
    emit(e == nullptr ? std::string("<null>") : e->getText());
}

Fcn* CoreConstructionFacade::declareExternalFcn(const std::string& name, const std::vector<const Type*>& inputs,
                                                const Type* output)
{
    std::unique_ptr<Fcn>& slot = mFcns[name];
    if (!slot) {
        slot = std::make_unique<Fcn>(name, inputs, output);
    }
    return slot.get();
}

Fcn* CoreConstructionFacade::findFcn(const std::string& name) const
{
    const auto it = mFcns.find(name);
    return it == mFcns.end() ? nullptr : it->second.get();
}

Fcn* CoreConstructionFacade::makeFcn(const std::string& name)
{
    return declareExternalFcn(name, {}, voidT());
}

void CoreConstructionFacade::emit(const std::string& line)
{
    if (mTarget != nullptr) {
        mTarget->lines.push_back(line);
    } else {
        trace.push_back(line);
    }
}

void CoreConstructionFacade::addLibraryFcn(int intrinsic, int opCode, const std::string& name)
{
    mLibrary[{intrinsic, opCode}] = name;
}

void CoreConstructionFacade::removeLibraryFcn(int intrinsic, int opCode)
{
    mLibrary.erase({intrinsic, opCode});
}

Fcn* CoreConstructionFacade::libraryFcn(int intrinsic, int opCode, const std::vector<const Type*>& inputs,
                                        const Type* output)
{
    const auto it = mLibrary.find({intrinsic, opCode});
    return it == mLibrary.end() ? nullptr : declareExternalFcn(it->second, inputs, output);
}

Expr* varE(Var* var)
{
    return var == nullptr ? nullptr : currentFacade().varE(var);
}

Expr* derefE(Var* var)
{
    return var == nullptr ? nullptr : currentFacade().derefE(var);
}

Fcn* LibraryFcn::lookup(CoreConstructionFacade* facade, int intrinsic, const std::vector<const Type*>& inputs,
                        const Type* output, const MathModes& modes, const AlgorithmFcnInfo& info)
{
    if (facade == nullptr) {
        return nullptr;
    }
    CoreConstructionFacade::Lookup asked{intrinsic, info.opCode, {}, output == nullptr ? "" : output->getName(),
                                         modes, info};
    for (const Type* t : inputs) {
        asked.inputs.push_back(t == nullptr ? "?" : t->getName());
    }
    facade->lookups.push_back(std::move(asked));
    return facade->libraryFcn(intrinsic, info.opCode, inputs, output);
}

} // namespace CG
