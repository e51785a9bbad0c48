#include "platform/dxruntime/dxo/BlockPathClass.hpp"

#include "platform/dxruntime/dxo/omCallMethod.hpp"

#include <stdexcept>

namespace {

constexpr const char* PATHS = "Paths";

bool isBlockPath(const dxArray* a)
{
    return a != nullptr && dxIsA(a, dxo::blockpath::CLASS_NAME);
}

dxArray* objectOf(std::vector<dxArray*> cells)
{
    const char* fields[] = {PATHS};
    dxArray* properties = dxCreateStructMatrix(1, cells.size(), 1, fields);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        dxSetField(properties, i, PATHS, cells[i]);
    }
    return dxCreateObjectArray(dxo::blockpath::CLASS_NAME, properties);
}

const dxArray* objectArg(int nrhs, const dxArray* const* in, const char* method)
{
    if (nrhs < 1 || !isBlockPath(in[0])) {
        throw std::invalid_argument(std::string("Vantric.BlockPath.") + method + " takes a Vantric.BlockPath object");
    }
    return in[0];
}

void constructMethod(int nlhs, dxArray** out, int nrhs, const dxArray* const* in)
{
    if (nrhs != 1) {
        throw std::invalid_argument("Vantric.BlockPath takes one cell array of paths");
    }
    dxArray* made = dxo::blockpath::construct(in[0]);
    if (nlhs >= 1) {
        out[0] = made;
    } else {
        dxDestroyArray(made);
    }
}

void getLength(int nlhs, dxArray** out, int nrhs, const dxArray* const* in)
{
    const dxArray* object = objectArg(nrhs, in, "getLength");
    if (nlhs >= 1) {
        out[0] = dxCreateDoubleScalar(static_cast<double>(dxo::blockpath::paths(object).size()));
    }
}

void getBlock(int nlhs, dxArray** out, int nrhs, const dxArray* const* in)
{
    const dxArray* object = objectArg(nrhs, in, "getBlock");
    if (nrhs != 2 || in[1] == nullptr || !dxIsDouble(in[1]) || dxGetNumberOfElements(in[1]) != 1) {
        throw std::invalid_argument("Vantric.BlockPath.getBlock takes an index");
    }
    const std::vector<std::u16string> all = dxo::blockpath::paths(object);
    const double index = dxGetScalar(in[1]);
    if (!(index >= 1) || index > static_cast<double>(all.size()) || index != static_cast<double>(static_cast<std::size_t>(index))) {
        throw std::out_of_range("Vantric.BlockPath.getBlock: index out of range");
    }
    if (nlhs >= 1) {
        out[0] = dxCreateString_UTF16(all[static_cast<std::size_t>(index) - 1]);
    }
}

void getAsString(int nlhs, dxArray** out, int nrhs, const dxArray* const* in)
{
    const dxArray* object = objectArg(nrhs, in, "getAsString");
    std::u16string text = u"{";
    bool first = true;
    for (const std::u16string& p : dxo::blockpath::paths(object)) {
        text += first ? u"'" : u", '";
        text += p;
        text += u"'";
        first = false;
    }
    text += u"}";
    if (nlhs >= 1) {
        out[0] = dxCreateString_UTF16(text);
    }
}

struct Registration {
    Registration()
    {
        dxo::registerClassMethod(dxo::blockpath::CLASS_NAME, "BlockPath", constructMethod);
        dxo::registerClassMethod(dxo::blockpath::CLASS_NAME, "getLength", getLength);
        dxo::registerClassMethod(dxo::blockpath::CLASS_NAME, "getBlock", getBlock);
        dxo::registerClassMethod(dxo::blockpath::CLASS_NAME, "getAsString", getAsString);
    }
};

const Registration gRegistration;

} // namespace

dxArray* dxo::blockpath::construct(const dxArray* cell)
{
    if (cell == nullptr || !dxIsCell(cell)) {
        throw std::invalid_argument("Vantric.BlockPath takes a cell array of paths");
    }
    const std::size_t n = dxGetNumberOfElements(cell);
    dxArray* copy = dxCreateCellMatrix(1, n);
    for (std::size_t i = 0; i < n; ++i) {
        const dxArray* e = dxGetCell(cell, i);
        if (e == nullptr || !dxIsChar(e)) {
            dxDestroyArray(copy);
            throw std::invalid_argument("Vantric.BlockPath: every path must be a character array");
        }
        dxSetCell(copy, i, dxDuplicateArray(e));
    }
    return objectOf({copy});
}

std::vector<std::u16string> dxo::blockpath::paths(const dxArray* object, std::size_t i)
{
    std::vector<std::u16string> out;
    if (!isBlockPath(object)) {
        return out;
    }
    const dxArray* cell = dxGetProperty(object, i, PATHS);
    if (cell == nullptr) {
        return out;
    }
    const std::size_t n = dxGetNumberOfElements(cell);
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        out.push_back(dxArrayToUString(dxGetCell(cell, k)));
    }
    return out;
}

dxArray* dxo::blockpath::element(const dxArray* objects, std::size_t i)
{
    if (!isBlockPath(objects) || i >= dxGetNumberOfElements(objects)) {
        return nullptr;
    }
    const dxArray* cell = dxGetProperty(objects, i, PATHS);
    return objectOf({cell != nullptr ? dxDuplicateArray(cell) : dxCreateCellMatrix(1, 0)});
}

dxArray* dxo::blockpath::matrix(const std::vector<const dxArray*>& objects)
{
    std::vector<dxArray*> cells;
    cells.reserve(objects.size());
    for (const dxArray* o : objects) {
        if (!isBlockPath(o)) {
            for (dxArray* c : cells) {
                dxDestroyArray(c);
            }
            throw std::invalid_argument("Vantric.BlockPath matrix: every element must be a Vantric.BlockPath object");
        }
        const dxArray* cell = dxGetProperty(o, 0, PATHS);
        cells.push_back(cell != nullptr ? dxDuplicateArray(cell) : dxCreateCellMatrix(1, 0));
    }
    return objectOf(std::move(cells));
}
