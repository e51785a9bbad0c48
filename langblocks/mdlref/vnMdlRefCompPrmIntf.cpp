/*
 * Keeps one vector of parameter descriptions per kind and answers questions about a single
 * parameter by kind and index. Lookups go through kindIndex, which turns the kind into an array
 * position, and the per-parameter getters and setDataType then go through getParamInfoProxy, which
 * checks the index and the entry. Filling takes two steps in order: setNumIntfParams makes room,
 * then regIntfParam puts a proxy into an existing slot. The value strings of the parameter
 * arguments are held apart from these vectors and are replaced as a whole.
 */
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"

#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <boost/ptr_container/exception.hpp>

#include <cstring>
#include <stdexcept>

namespace {

const char* orEmpty(const char* text) noexcept
{
    return text == nullptr ? "" : text;
}

} // namespace

vnMdlRefCompPrmIntf::~vnMdlRefCompPrmIntf() = default;

// The switch guards the three-element array: an integer cast to the enum can hold a value outside
// it, and that value throws here before it can index past the end.
std::size_t vnMdlRefCompPrmIntf::kindIndex(ModelRefIntfParamType type)
{
    switch (type) {
    case MDLREF_INTF_GLOBAL_PARAM:
    case MDLREF_INTF_MODEL_ARG:
    case MDLREF_INTF_TESTPOINT_PARAM:
        return static_cast<std::size_t>(type);
    }
    throw std::out_of_range("pType not in ModelRefIntfParamType");
}

// Counts slots, not registered parameters: after growing to 4 and registering one proxy the answer
// is 4.
int vnMdlRefCompPrmIntf::getNumIntfParams(ModelRefIntfParamType type) const
{
    return static_cast<int>(mInfo[kindIndex(type)].size());
}

void vnMdlRefCompPrmIntf::setNumIntfParams(ModelRefIntfParamType type, int count)
{
    ModelRefIntfParamInfoProxy::growVec(mInfo[kindIndex(type)], count);
}

const vnMdlRefCompPrmIntf::InfoVec& vnMdlRefCompPrmIntf::getInfoVec(ModelRefIntfParamType type) const
{
    return mInfo[kindIndex(type)];
}

vnMdlRefCompPrmIntf::InfoVec& vnMdlRefCompPrmIntf::getInfoVec(ModelRefIntfParamType type)
{
    return mInfo[kindIndex(type)];
}

const ModelRefIntfParamInfoProxy& vnMdlRefCompPrmIntf::getParamInfoProxy(ModelRefIntfParamType type, int index) const
{
    const InfoVec& vec = mInfo[kindIndex(type)];
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= vec.size()) {
        throw boost::bad_index("'at()' out of bounds");
    }
    const ModelRefIntfParamInfoProxy* proxy = vec[static_cast<std::size_t>(index)].get();
    // A slot made by setNumIntfParams stays null until regIntfParam fills it, so a valid index
    // alone does not promise a parameter.
    if (proxy == nullptr) {
        throw boost::bad_pointer("interface parameter not registered");
    }
    return *proxy;
}

// Reuses the checks of the const lookup; the const can be cast away because this method is itself
// non-const and the proxies are held as non-const objects.
ModelRefIntfParamInfoProxy& vnMdlRefCompPrmIntf::getMutableParamInfoProxy(ModelRefIntfParamType type, int index)
{
    const vnMdlRefCompPrmIntf& self = *this;
    return const_cast<ModelRefIntfParamInfoProxy&>(self.getParamInfoProxy(type, index));
}

void vnMdlRefCompPrmIntf::regIntfParam(ModelRefIntfParamType type, int index, ModelRefIntfParamInfoProxy::Ptr proxy)
{
    InfoVec& vec = mInfo[kindIndex(type)];
    if (index < 0 || static_cast<std::size_t>(index) >= vec.size()) {
        // The proxy goes with the unique pointer.
        throw boost::bad_index("'replace()' out of bounds");
    }
    // The move assignment destroys the proxy held before, so references and name pointers taken
    // from it end here.
    vec[static_cast<std::size_t>(index)] = std::move(proxy);
}

const char* vnMdlRefCompPrmIntf::getName(ModelRefIntfParamType type, int index) const
{
    return getParamInfoProxy(type, index).getName();
}

int vnMdlRefCompPrmIntf::getDataType(ModelRefIntfParamType type, int index) const
{
    return getParamInfoProxy(type, index).getDTypeId();
}

const char* vnMdlRefCompPrmIntf::getDataTypeName(ModelRefIntfParamType type, int index) const
{
    return getParamInfoProxy(type, index).getDtName();
}

int vnMdlRefCompPrmIntf::getNumDimensions(ModelRefIntfParamType type, int index) const
{
    return getParamInfoProxy(type, index).getNDims();
}

const int* vnMdlRefCompPrmIntf::getDimensions(ModelRefIntfParamType type, int index) const
{
    return getParamInfoProxy(type, index).getDims();
}

bool vnMdlRefCompPrmIntf::getComplexity(ModelRefIntfParamType type, int index) const
{
    return getParamInfoProxy(type, index).getIsComplex();
}

const std::uint32_t* vnMdlRefCompPrmIntf::getStructDtChecksum(ModelRefIntfParamType type, int index) const
{
    return getParamInfoProxy(type, index).getDtChecksum();
}

const char* vnMdlRefCompPrmIntf::getStructDtName(ModelRefIntfParamType type, int index) const
{
    return getParamInfoProxy(type, index).getDtName();
}

bool vnMdlRefCompPrmIntf::getStructDtIsAnonymous(ModelRefIntfParamType type, int index) const
{
    return getParamInfoProxy(type, index).getDtIsAnonymous();
}

void vnMdlRefCompPrmIntf::setDataType(ModelRefIntfParamType type, int index, int dTypeId)
{
    getMutableParamInfoProxy(type, index).setDTypeId(dTypeId);
}

// Null and "" compare equal on both sides, so a null name finds the first registered entry whose
// name is null or empty.
int vnMdlRefCompPrmIntf::getPrmIdx(ModelRefIntfParamType type, const char* name) const
{
    const InfoVec& vec = mInfo[kindIndex(type)];
    for (std::size_t i = 0; i < vec.size(); ++i) {
        // An entry that was never registered has no name to match.
        if (vec[i] != nullptr && std::strcmp(orEmpty(vec[i]->getName()), orEmpty(name)) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// With 3 test-pointed parameters and 2 model arguments the first global has combined index 5: 4
// gives false, 5 gives true.
bool vnMdlRefCompPrmIntf::isParamGlobal(int combinedIndex) const
{
    return combinedIndex >= getNumIntfParams(MDLREF_INTF_MODEL_ARG) + getNumIntfParams(MDLREF_INTF_TESTPOINT_PARAM);
}

bool vnMdlRefCompPrmIntf::isModelParamArgUsed(int index) const
{
    return getParamInfoProxy(MDLREF_INTF_MODEL_ARG, index).getIsUsed();
}

void vnMdlRefCompPrmIntf::stealParamArgValueStrings(int n, char*** strings)
{
    if (n < 1 || strings == nullptr) {
        return;
    }
    // The outer pointer may be null even with n at least 1; then n empty strings are stored, so
    // the count still equals n.
    char** taken = *strings;
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        values.emplace_back(taken == nullptr ? "" : orEmpty(taken[i]));
    }
    // The allocations are done before anything is released, so a failed one leaves both the
    // caller's array and the strings held here as they were.
    std::vector<const char*> view;
    view.reserve(values.size());
    for (const std::string& value : values) {
        view.push_back(value.c_str());
    }
    // Each of the caller's strings is released once, here; ours are copies with their count.
    if (taken != nullptr) {
        for (int i = 0; i < n; ++i) {
            utFree(taken[i]);
        }
        utFree(taken);
    }
    *strings = nullptr;
    // Moving the vector hands over its buffer without moving the strings in it, so the pointers
    // collected in the view stay valid, for short strings too.
    mArgValues = std::move(values);
    mArgValueView = std::move(view);
}

const char* vnMdlRefCompPrmIntf::getParamArgValueString(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mArgValues.size()) {
        throw std::out_of_range("parameter-argument value string index out of range");
    }
    return mArgValues[static_cast<std::size_t>(index)].c_str();
}
