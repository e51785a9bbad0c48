/*
 * Keeps the function records and several lookup tables beside them. Records are held by unique_ptr
 * and none is removed, so a pointer handed out stays valid as the list grows, until the catalogue
 * is destroyed. The tables for callers, references, scope paths and state accesses are filled by
 * their own calls: registering a function writes to none of them, and filling them does not change
 * a record. Record lookups scan in registration order and answer the first match.
 */
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace vn::fcncall {

CompVantricFunction* CompVantricFunctionCatalog::RegisterFunctionDefinition(const std::string& name,
                                                                            const VNBlock* definingBlock)
{
    // Looking first keeps one record per (name, block) pair. The same name with another block
    // still gets its own record.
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
    // A repeated registration lands on the existing record, where only the concurrency flag and
    // map 0 are overwritten; map 1 and the other fields keep their values. The last two arguments
    // are not stored, so a scope name has to be set on the record itself.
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

void CompVantricFunction::addToIRTBlockErrorReasonSet(IRTUtils::IRTBlockErrorReasonSet reasons)
{
    // Moves over the pairs not yet present; duplicates stay behind in the parameter. That is a
    // by-value copy, so the caller's own set is unchanged.
    mIRTErrorReasons.merge(reasons);
}

// Mind the argument order: here the scope comes first, while the overload taking a UTF-16 scope
// path has the name first. An empty scope matches records whose scope name was never set.
CompVantricFunction* CompVantricFunctionCatalog::getCompFcn(const std::string& scope,
                                                            const std::string& name) const noexcept
{
    for (const auto& f : mFunctions) {
        if (f->getName() == name && f->getScopeName() == scope) {
            return f.get();
        }
    }
    return nullptr;
}

void CompVantricFunctionCatalog::addCallerReference(const VNBlock* caller, const std::string& name,
                                                    CompVantricFunction* function)
{
    // Repeats are not filtered: reverseLookup lists a name as often as it was added, and
    // reverseLookupCompFunction answers the earliest one.
    mCallerReferences[caller].emplace_back(name, function);
}

std::vector<std::string> CompVantricFunctionCatalog::reverseLookup(const VNBlock* caller) const
{
    std::vector<std::string> names;
    if (auto it = mCallerReferences.find(caller); it != mCallerReferences.end()) {
        for (const auto& reference : it->second) {
            names.push_back(reference.first);
        }
    }
    return names;
}

CompVantricFunction* CompVantricFunctionCatalog::reverseLookupCompFunction(const VNBlock* caller,
                                                                           const std::string& name) const noexcept
{
    // Uses find rather than operator[], which would insert an empty list and cannot be used in a
    // const method.
    if (auto it = mCallerReferences.find(caller); it != mCallerReferences.end()) {
        for (const auto& reference : it->second) {
            if (reference.first == name) {
                return reference.second;
            }
        }
    }
    return nullptr;
}

void CompVantricFunctionCatalog::registerCaller(const std::string& name, const std::u16string& scopePath,
                                                const VNBlock* caller)
{
    mCallers[{name, scopePath}].push_back(caller);
}

const std::vector<const VNBlock*>* CompVantricFunctionCatalog::findCallers(const std::string& name,
                                                                           const std::u16string& scopePath) const
{
    const auto it = mCallers.find({name, scopePath});
    // Null means no caller was registered under this exact pair; a list that exists holds at least
    // one. The pointer leads into the map, so a later registerCaller for the same pair shows
    // through it and may invalidate iterators into the list.
    return it == mCallers.end() ? nullptr : &it->second;
}

void CompVantricFunctionCatalog::setFullPathToVantricFunction(const VNBlock* block, const std::string& name,
                                                              std::u16string path)
{
    mScopePaths[{block, name}] = std::move(path);
}

std::u16string CompVantricFunctionCatalog::GetFullPathToVantricFunction(const VNBlock* block, const std::string& name,
                                                                        const std::u16string& /*third*/) const
{
    // A registered path takes precedence and is looked up before the null check, so an entry
    // stored under a null block is found too.
    const auto it = mScopePaths.find({block, name});
    if (it != mScopePaths.end()) {
        return it->second;
    }
    if (block == nullptr) {
        return {};
    }
    // Cutting the last segment gives the holding graph: "m/s/b" becomes "m/s". A path without a
    // slash is returned whole.
    const std::u16string path = block->getFullPath(false);
    const std::size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? path : path.substr(0, slash);
}

std::u16string CompVantricFunctionCatalog::GetFullPathToVantricFunction(const VNBlock* block,
                                                                        const std::u16string& scopePath) const
{
    // For a block at "top/ref", scope path "s" gives "top/ref/s" and an empty one gives "top/ref",
    // with no trailing slash.
    std::u16string path = block == nullptr ? std::u16string() : block->getFullPath(false);
    if (!scopePath.empty()) {
        path += u'/';
        path += scopePath;
    }
    return path;
}

// --- decoding of a function's full path
std::pair<std::string, std::u16string> CompVantricFunctionCatalog::DecodeFullPathToFunction(
    const std::string& /*name*/, const std::u16string& fullPath) const
{
    // The first separator is a "/" that is not one of a doubled pair.
    std::size_t i = 0;
    while (i < fullPath.size()) {
        if (fullPath[i] == u'/') {
            if (i + 1 < fullPath.size() && fullPath[i + 1] == u'/') {
                // Steps over both slashes, so the second is not taken for a separator. In "a///b"
                // the pair at 1 and 2 is skipped and the slash at 3 splits the path into "a//" and
                // "b"; doubled slashes stay doubled in the result.
                i += 2;
                continue;
            }
            // Only the first separator splits: "m/s/t" gives "m" and "s/t".
            return {fl::i18n::to_string(fullPath.substr(0, i)), fullPath.substr(i + 1)};
        }
        ++i;
    }
    return {fl::i18n::to_string(fullPath), std::u16string()};
}

CompVantricFunction* CompVantricFunctionCatalog::getCompFcn(const std::string& name,
                                                            const std::u16string& scopePath) const noexcept
{
    for (const auto& f : mFunctions) {
        // The scope path is compared as stored on the record by setScopePath, not with the paths
        // in mScopePaths. A record without one matches an empty path.
        if (f->getName() == name && f->getScopePath() == scopePath) {
            return f.get();
        }
    }
    return nullptr;
}

const StateAccessInfo* CompVantricFunctionCatalog::getStateAccessInfoNotSequencedWithCaller(
    const VNBlock* caller, const std::u16string& path) const
{
    const auto it = mUnsequencedAccess.find({caller, path});
    return it == mUnsequencedAccess.end() ? nullptr : &it->second;
}

void CompVantricFunctionCatalog::setStateAccessInfoNotSequencedWithCaller(const VNBlock* caller, std::u16string path,
                                                                          StateAccessInfo info)
{
    // Replaces what was recorded earlier for the same caller and path; the two are not merged.
    mUnsequencedAccess[{caller, std::move(path)}] = std::move(info);
}

} // namespace vn::fcncall
