#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"

namespace vn::fcncall {

CompVantricFunction* CompVantricFunctionCatalog::RegisterFunctionDefinition(const std::string& name,
                                                                            const VNBlock* definingBlock)
{
    if (CompVantricFunction* known = getCompFcnFromDefiningBlock(name, definingBlock)) {
        return known;
    }
    mFunctions.push_back(std::make_unique<CompVantricFunction>(name, definingBlock));
    return mFunctions.back().get();
}

CompVantricFunction* CompVantricFunctionCatalog::RegisterFunctionDefinition(const std::string& name,
                                                                            const VNBlock* definingBlock,
                                                                            bool canBeInvokedConcurrently,
                                                                            const ArgIndexMap& argMap,
                                                                            const std::u16string&, int)
{
    CompVantricFunction* f = RegisterFunctionDefinition(name, definingBlock);
    f->setCanBeInvokedConcurrently(canBeInvokedConcurrently);
    f->getArgMap(0) = argMap;
    return f;
}

CompVantricFunction*
CompVantricFunctionCatalog::getCompFcnFromDefiningBlock(const std::string& name,
                                                        const VNBlock* definingBlock) const noexcept
{
    for (const auto& f : mFunctions) {
        if (f->getName() == name && f->getDefiningBlock() == definingBlock) {
            return f.get();
        }
    }
    return nullptr;
}

} // namespace vn::fcncall
