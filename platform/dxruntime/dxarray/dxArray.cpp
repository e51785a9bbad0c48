#include "platform/dxruntime/dxarray/dxArray.hpp"

#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxAllocationList.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

struct DxData {
    std::vector<double> re;
    std::vector<double> im; // complex arrays only
    std::unique_ptr<bool[]> logicals;
    std::u16string chars;
    std::vector<signed char> int8s;
    std::vector<dxArray*> elements; // cell: one per element; structure: element i, field k at i * fields + k
    std::vector<std::string> fieldNames;
    std::string className; // objects: the class; their one element is the structure of property values
    // Instance arrays of the class system: one opaque instance per element (shared by copies).
    std::vector<std::shared_ptr<void>> instances;

    DxData() = default;
    DxData(const DxData&) = delete;
    DxData& operator=(const DxData&) = delete;
    ~DxData()
    {
        for (dxArray* e : elements) {
            dxDestroyArray(e);
        }
    }
};

} // namespace

struct dxArray_tag {
    dxClassID classId = dxUNKNOWN_CLASS;
    bool complex = false;
    bool internal = false;
    std::vector<std::size_t> dims;
    std::shared_ptr<DxData> data;
    int scope = DX_SCOPE_PERSISTENT;
    // The allocation list, in creation order.
    dxArray_tag* prev = nullptr;
    dxArray_tag* next = nullptr;
    unsigned long long seq = 0;
};

namespace {

struct Registry {
    std::mutex mutex;
    dxArray* head = nullptr;
    dxArray* tail = nullptr;
    unsigned long long nextSeq = 1;
    std::size_t live = 0;
    std::size_t temporaries = 0;
    long failAfter = -1;
};

Registry& registry()
{
    static Registry* r = new Registry; // outlives every static that still holds arrays at exit
    return *r;
}

bool allocationAllowed()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.failAfter == 0) {
        return false;
    }
    if (r.failAfter > 0) {
        --r.failAfter;
    }
    return true;
}

void linkTemporary(dxArray* a)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    a->scope = DX_SCOPE_TEMPORARY;
    a->seq = r.nextSeq++;
    a->prev = r.tail;
    a->next = nullptr;
    (r.tail != nullptr ? r.tail->next : r.head) = a;
    r.tail = a;
    ++r.temporaries;
}

void unlinkTemporary(dxArray* a)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (a->scope != DX_SCOPE_TEMPORARY) {
        return;
    }
    (a->prev != nullptr ? a->prev->next : r.head) = a->next;
    (a->next != nullptr ? a->next->prev : r.tail) = a->prev;
    a->prev = a->next = nullptr;
    a->scope = DX_SCOPE_PERSISTENT;
    --r.temporaries;
}

std::size_t countOf(const std::vector<std::size_t>& dims)
{
    std::size_t n = 1;
    for (std::size_t d : dims) {
        if (d != 0 && n > static_cast<std::size_t>(-1) / d) {
            throw std::bad_alloc();
        }
        n *= d;
    }
    return n;
}

// At least two dimensions; trailing singleton dimensions after the second are dropped.
std::vector<std::size_t> shapeOf(std::size_t ndim, const std::size_t* dims)
{
    std::vector<std::size_t> shape;
    if (dims != nullptr) {
        shape.assign(dims, dims + ndim);
    } else {
        shape.assign(ndim, 0);
    }
    while (shape.size() < 2) {
        shape.push_back(shape.empty() ? 0 : 1);
    }
    while (shape.size() > 2 && shape.back() == 1) {
        shape.pop_back();
    }
    return shape;
}

void fillStorage(DxData& data, dxClassID classId, bool complex, std::size_t n)
{
    switch (classId) {
    case dxDOUBLE_CLASS:
        data.re.assign(n, 0.0);
        if (complex) {
            data.im.assign(n, 0.0);
        }
        break;
    case dxLOGICAL_CLASS:
        data.logicals = std::make_unique<bool[]>(n);
        break;
    case dxCHAR_CLASS:
        data.chars.assign(n, u'\0');
        break;
    case dxINT8_CLASS:
        data.int8s.assign(n, 0);
        break;
    case dxCELL_CLASS:
        data.elements.assign(n, nullptr);
        break;
    case dxSTRUCT_CLASS:
        data.elements.assign(n * data.fieldNames.size(), nullptr);
        break;
    case dxOBJECT_CLASS:
        data.elements.assign(1, nullptr);
        break;
    default:
        break;
    }
}

// A new temporary array; the field names (structures) are given before the storage is sized.
dxArray* makeArray(dxClassID classId, std::vector<std::size_t> shape, bool complex,
                   std::vector<std::string> fieldNames = {})
{
    if (!allocationAllowed()) {
        return nullptr;
    }
    try {
        auto a = std::make_unique<dxArray_tag>();
        a->classId = classId;
        a->complex = complex && classId == dxDOUBLE_CLASS;
        a->dims = std::move(shape);
        a->data = std::make_shared<DxData>();
        a->data->fieldNames = std::move(fieldNames);
        fillStorage(*a->data, classId, a->complex, countOf(a->dims));
        linkTemporary(a.get());
        {
            Registry& r = registry();
            std::lock_guard lock(r.mutex);
            ++r.live;
        }
        return a.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

// An array stored into a container is owned by it from then on.
void adopt(dxArray* a)
{
    if (a != nullptr) {
        unlinkTemporary(a);
    }
}

std::size_t fieldCount(const dxArray* a)
{
    return a->data->fieldNames.size();
}

std::shared_ptr<DxData> deepCopy(const dxArray& a)
{
    auto copy = std::make_shared<DxData>();
    const DxData& from = *a.data;
    copy->re = from.re;
    copy->im = from.im;
    if (from.logicals != nullptr) {
        const std::size_t n = countOf(a.dims);
        copy->logicals = std::make_unique<bool[]>(n);
        std::copy(from.logicals.get(), from.logicals.get() + n, copy->logicals.get());
    }
    copy->chars = from.chars;
    copy->int8s = from.int8s;
    copy->instances = from.instances;
    copy->fieldNames = from.fieldNames;
    copy->className = from.className;
    copy->elements.assign(from.elements.size(), nullptr);
    for (std::size_t i = 0; i < from.elements.size(); ++i) {
        if (from.elements[i] != nullptr) {
            dxArray* e = dxDuplicateArray(from.elements[i]);
            if (e == nullptr) {
                throw std::bad_alloc(); // the partial copy releases what it holds
            }
            adopt(e);
            copy->elements[i] = e;
        }
    }
    return copy;
}

// Before a write: the array gets data of its own when it shares them.
bool unshare(dxArray* a)
{
    if (a->data.use_count() <= 1) {
        return true;
    }
    try {
        a->data = deepCopy(*a);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool elementIndexOk(const dxArray* a, std::size_t i)
{
    return a != nullptr && i < countOf(a->dims);
}

dxArray* cloneHeader(const dxArray* a, std::shared_ptr<DxData> data)
{
    if (!allocationAllowed()) {
        return nullptr;
    }
    try {
        auto copy = std::make_unique<dxArray_tag>();
        copy->classId = a->classId;
        copy->complex = a->complex;
        copy->internal = a->internal;
        copy->dims = a->dims;
        copy->data = std::move(data);
        linkTemporary(copy.get());
        {
            Registry& r = registry();
            std::lock_guard lock(r.mutex);
            ++r.live;
        }
        return copy.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

// ---- creation ------------------------------------------------------------------------------------

dxArray* dxCreateDoubleMatrix(std::size_t m, std::size_t n, dxComplexity complexity)
{
    return makeArray(dxDOUBLE_CLASS, {m, n}, complexity == dxCOMPLEX);
}

dxArray* dxCreateDoubleScalar(double value)
{
    dxArray* a = dxCreateDoubleMatrix(1, 1);
    if (a != nullptr) {
        a->data->re[0] = value;
    }
    return a;
}

dxArray* dxFastZeros(std::size_t m, std::size_t n)
{
    return dxCreateDoubleMatrix(m, n);
}

dxArray* dxCreateNumericArray(std::size_t ndim, const std::size_t* dims, dxClassID classId, dxComplexity complexity)
{
    if (classId != dxDOUBLE_CLASS && classId != dxLOGICAL_CLASS && classId != dxINT8_CLASS) {
        return nullptr;
    }
    if (classId == dxINT8_CLASS && complexity == dxCOMPLEX) {
        return nullptr;
    }
    return makeArray(classId, shapeOf(ndim, dims), complexity == dxCOMPLEX);
}

dxArray* dxCreateLogicalScalar(bool value)
{
    dxArray* a = dxCreateLogicalMatrix(1, 1);
    if (a != nullptr) {
        a->data->logicals[0] = value;
    }
    return a;
}

dxArray* dxCreateLogicalMatrix(std::size_t m, std::size_t n)
{
    return makeArray(dxLOGICAL_CLASS, {m, n}, false);
}

dxArray* dxCreateString(const char* text)
{
    return dxCreateString_UTF16(text == nullptr ? std::u16string() : fl::i18n::to_ustring(text));
}

dxArray* dxCreateString_UTF16(const char16_t* text)
{
    return dxCreateString_UTF16(text == nullptr ? std::u16string_view() : std::u16string_view(text));
}

dxArray* dxCreateString_UTF16(std::u16string_view text)
{
    const std::size_t n = text.size();
    dxArray* a = makeArray(dxCHAR_CLASS, {n == 0 ? 0u : 1u, n}, false);
    if (a != nullptr) {
        a->data->chars.assign(text);
    }
    return a;
}

dxArray* dxCreateCharArray(std::size_t ndim, const std::size_t* dims)
{
    return makeArray(dxCHAR_CLASS, shapeOf(ndim, dims), false);
}

dxArray* dxCreateCellMatrix(std::size_t m, std::size_t n)
{
    return makeArray(dxCELL_CLASS, {m, n}, false);
}

dxArray* dxSafeCreateCellMatrix(std::size_t m, std::size_t n)
{
    dxArray* a = dxCreateCellMatrix(m, n);
    if (a == nullptr) {
        throw fl::except::bad_alloc();
    }
    return a;
}

bool dxIsValidMatName(const char* name)
{
    if (name == nullptr) {
        return false;
    }
    const std::size_t n = std::strlen(name);
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (n == 0 || n > 63 || !isLetter(name[0])) {
        return false;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (!isLetter(name[i]) && !isDigit(name[i]) && name[i] != '_') {
            return false;
        }
    }
    static const char* const keywords[] = {"break",  "case",      "catch",      "classdef", "continue", "else",
                                           "elseif", "end",       "for",        "function", "global",   "if",
                                           "otherwise", "parfor", "persistent", "return",   "spmd",     "switch",
                                           "try",    "while"};
    for (const char* keyword : keywords) {
        if (std::strcmp(keyword, name) == 0) {
            return false;
        }
    }
    return true;
}

bool dxIsValidDvfName(const char* name)
{
    return dxIsValidMatName(name);
}

dxArray* dxCreateCellArray(std::size_t ndim, const std::size_t* dims)
{
    return makeArray(dxCELL_CLASS, shapeOf(ndim, dims), false);
}

dxArray* dxCreateStructMatrix(std::size_t m, std::size_t n, int nfields, const char* const* fieldNames)
{
    const std::size_t dims[] = {m, n};
    return dxCreateStructArray(2, dims, nfields, fieldNames);
}

dxArray* dxCreateStructArray(std::size_t ndim, const std::size_t* dims, int nfields, const char* const* fieldNames)
{
    std::vector<std::string> names;
    for (int k = 0; k < nfields && fieldNames != nullptr; ++k) {
        names.emplace_back(fieldNames[k] != nullptr ? fieldNames[k] : "");
    }
    return makeArray(dxSTRUCT_CLASS, shapeOf(ndim, dims), false, std::move(names));
}

// ---- queries -------------------------------------------------------------------------------------

dxClassID dxGetClassID(const dxArray* a)
{
    return a == nullptr ? dxUNKNOWN_CLASS : a->classId;
}

bool dxIsDouble(const dxArray* a)
{
    return dxGetClassID(a) == dxDOUBLE_CLASS;
}

bool dxIsLogical(const dxArray* a)
{
    return dxGetClassID(a) == dxLOGICAL_CLASS;
}

bool dxIsChar(const dxArray* a)
{
    return dxGetClassID(a) == dxCHAR_CLASS;
}

bool dxIsCell(const dxArray* a)
{
    return dxGetClassID(a) == dxCELL_CLASS;
}

bool dxIsStruct(const dxArray* a)
{
    return dxGetClassID(a) == dxSTRUCT_CLASS;
}

bool dxIsNumeric(const dxArray* a)
{
    return dxIsDouble(a) || dxGetClassID(a) == dxINT8_CLASS;
}

bool dxIsComplex(const dxArray* a)
{
    return a != nullptr && a->complex;
}

bool dxIsEmpty(const dxArray* a)
{
    return a == nullptr || countOf(a->dims) == 0;
}

bool dxIsScalar(const dxArray* a)
{
    return a != nullptr && countOf(a->dims) == 1;
}

bool dxIsRealVector(const dxArray* a)
{
    return dxIsDouble(a) && !a->complex && a->dims.size() == 2 && (a->dims[0] == 1 || a->dims[1] == 1) &&
           !dxIsEmpty(a);
}

bool dxIsLogicalScalarTrue(const dxArray* a)
{
    return dxIsLogical(a) && dxIsScalar(a) && a->data->logicals[0];
}

std::size_t dxGetM(const dxArray* a)
{
    return a == nullptr ? 0 : a->dims[0];
}

std::size_t dxGetN(const dxArray* a)
{
    if (a == nullptr) {
        return 0;
    }
    std::size_t n = 1;
    for (std::size_t i = 1; i < a->dims.size(); ++i) {
        n *= a->dims[i];
    }
    return n;
}

std::size_t dxGetNumberOfDimensions(const dxArray* a)
{
    return a == nullptr ? 2 : a->dims.size();
}

const std::size_t* dxGetDimensions(const dxArray* a)
{
    static const std::size_t empty[] = {0, 0};
    return a == nullptr ? empty : a->dims.data();
}

std::size_t dxGetNumberOfElements(const dxArray* a)
{
    return a == nullptr ? 0 : countOf(a->dims);
}

std::size_t dxGetElementSize(const dxArray* a)
{
    switch (dxGetClassID(a)) {
    case dxDOUBLE_CLASS:
        return sizeof(double);
    case dxLOGICAL_CLASS:
        return sizeof(bool);
    case dxINT8_CLASS:
        return sizeof(signed char);
    case dxCHAR_CLASS:
        return sizeof(char16_t);
    case dxCELL_CLASS:
    case dxSTRUCT_CLASS:
    case dxOBJECT_CLASS:
        return sizeof(void*);
    default:
        return 0;
    }
}

// ---- data ----------------------------------------------------------------------------------------

const double* dxGetPr(const dxArray* a)
{
    return dxIsDouble(a) ? a->data->re.data() : nullptr;
}

double* dxGetPr(dxArray* a)
{
    return dxIsDouble(a) && unshare(a) ? a->data->re.data() : nullptr;
}

const double* dxGetPi(const dxArray* a)
{
    return dxIsComplex(a) ? a->data->im.data() : nullptr;
}

double* dxGetPi(dxArray* a)
{
    return dxIsComplex(a) && unshare(a) ? a->data->im.data() : nullptr;
}

const bool* dxGetLogicals(const dxArray* a)
{
    return dxIsLogical(a) ? a->data->logicals.get() : nullptr;
}

bool* dxGetLogicals(dxArray* a)
{
    return dxIsLogical(a) && unshare(a) ? a->data->logicals.get() : nullptr;
}

const signed char* dxGetInt8s(const dxArray* a)
{
    return dxGetClassID(a) == dxINT8_CLASS ? a->data->int8s.data() : nullptr;
}

signed char* dxGetInt8s(dxArray* a)
{
    return dxGetClassID(a) == dxINT8_CLASS && unshare(a) ? a->data->int8s.data() : nullptr;
}

const char16_t* dxGetChars(const dxArray* a)
{
    return dxIsChar(a) ? a->data->chars.c_str() : nullptr;
}

char16_t* dxGetChars(dxArray* a)
{
    return dxIsChar(a) && unshare(a) ? a->data->chars.data() : nullptr;
}

double dxGetScalar(const dxArray* a)
{
    if (dxIsEmpty(a)) {
        return 0.0;
    }
    switch (a->classId) {
    case dxDOUBLE_CLASS:
        return a->data->re[0];
    case dxLOGICAL_CLASS:
        return a->data->logicals[0] ? 1.0 : 0.0;
    case dxCHAR_CLASS:
        return static_cast<double>(a->data->chars[0]);
    case dxINT8_CLASS:
        return static_cast<double>(a->data->int8s[0]);
    default:
        return 0.0;
    }
}

std::u16string dxArrayToUString(const dxArray* a)
{
    return dxIsChar(a) ? a->data->chars : std::u16string();
}

std::string dxArrayToStdString(const dxArray* a)
{
    return fl::i18n::to_string(dxArrayToUString(a));
}

char* dxArray2String(const dxArray* a)
{
    if (!dxIsChar(a)) {
        return nullptr;
    }
    const std::string text = dxArrayToStdString(a);
    char* out = static_cast<char*>(utMalloc(text.size() + 1));
    if (out != nullptr) {
        std::memcpy(out, text.c_str(), text.size() + 1);
    }
    return out;
}

void dxFree(void* memory)
{
    utFree(memory);
}

// ---- cells and structures ------------------------------------------------------------------------

dxArray* dxGetCell(const dxArray* cell, std::size_t i)
{
    return dxIsCell(cell) && elementIndexOk(cell, i) ? cell->data->elements[i] : nullptr;
}

bool dxSetCell(dxArray* cell, std::size_t i, dxArray* value)
{
    if (!dxIsCell(cell) || !elementIndexOk(cell, i) || value == cell || !unshare(cell)) {
        return false;
    }
    dxArray*& slot = cell->data->elements[i];
    if (slot != value) {
        dxDestroyArray(slot);
        adopt(value);
        slot = value;
    }
    return true;
}

int dxGetNumberOfFields(const dxArray* s)
{
    return dxIsStruct(s) ? static_cast<int>(fieldCount(s)) : 0;
}

const char* dxGetFieldNameByNumber(const dxArray* s, int field)
{
    if (!dxIsStruct(s) || field < 0 || static_cast<std::size_t>(field) >= fieldCount(s)) {
        return nullptr;
    }
    return s->data->fieldNames[static_cast<std::size_t>(field)].c_str();
}

int dxGetFieldNumber(const dxArray* s, const char* name)
{
    if (!dxIsStruct(s) || name == nullptr) {
        return -1;
    }
    const auto& names = s->data->fieldNames;
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

dxArray* dxGetField(const dxArray* s, std::size_t i, const char* name)
{
    return dxGetFieldByNumber(s, i, dxGetFieldNumber(s, name));
}

dxArray* dxGetFieldByNumber(const dxArray* s, std::size_t i, int field)
{
    if (!dxIsStruct(s) || !elementIndexOk(s, i) || field < 0 || static_cast<std::size_t>(field) >= fieldCount(s)) {
        return nullptr;
    }
    return s->data->elements[i * fieldCount(s) + static_cast<std::size_t>(field)];
}

bool dxSetField(dxArray* s, std::size_t i, const char* name, dxArray* value)
{
    return dxSetFieldByNumber(s, i, dxGetFieldNumber(s, name), value);
}

bool dxSetFieldByNumber(dxArray* s, std::size_t i, int field, dxArray* value)
{
    if (!dxIsStruct(s) || !elementIndexOk(s, i) || field < 0 || static_cast<std::size_t>(field) >= fieldCount(s) ||
        value == s || !unshare(s)) {
        return false;
    }
    dxArray*& slot = s->data->elements[i * fieldCount(s) + static_cast<std::size_t>(field)];
    if (slot != value) {
        dxDestroyArray(slot);
        adopt(value);
        slot = value;
    }
    return true;
}

int dxAddField(dxArray* s, const char* name)
{
    if (!dxIsStruct(s) || name == nullptr) {
        return -1;
    }
    const int existing = dxGetFieldNumber(s, name);
    if (existing >= 0) {
        return existing;
    }
    if (!unshare(s)) {
        return -1;
    }
    try {
        DxData& data = *s->data;
        const std::size_t n = countOf(s->dims);
        const std::size_t before = data.fieldNames.size();
        std::vector<dxArray*> elements(n * (before + 1), nullptr);
        data.fieldNames.emplace_back(name);
        for (std::size_t i = 0; i < n; ++i) {
            std::copy_n(data.elements.begin() + static_cast<std::ptrdiff_t>(i * before), before,
                        elements.begin() + static_cast<std::ptrdiff_t>(i * (before + 1)));
        }
        data.elements.swap(elements);
        return static_cast<int>(before);
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

// ---- objects -------------------------------------------------------------------------------------

dxArray* dxCreateObjectArray(const char* className, dxArray* properties)
{
    if (className == nullptr || *className == '\0' || (properties != nullptr && !dxIsStruct(properties))) {
        return nullptr;
    }
    dxArray* values = properties;
    if (values == nullptr) {
        values = dxCreateStructMatrix(1, 1, 0, nullptr);
        if (values == nullptr) {
            return nullptr;
        }
    }
    dxArray* object = makeArray(dxOBJECT_CLASS, values->dims, false);
    if (object == nullptr) {
        if (properties == nullptr) {
            dxDestroyArray(values);
        }
        return nullptr;
    }
    try {
        object->data->className = className;
    } catch (const std::bad_alloc&) {
        dxDestroyArray(object);
        if (properties == nullptr) {
            dxDestroyArray(values);
        }
        return nullptr;
    }
    adopt(values);
    object->data->elements[0] = values;
    return object;
}

bool dxIsObject(const dxArray* a)
{
    return dxGetClassID(a) == dxOBJECT_CLASS;
}

const char* dxGetClassName(const dxArray* a)
{
    switch (dxGetClassID(a)) {
    case dxDOUBLE_CLASS:
        return "double";
    case dxLOGICAL_CLASS:
        return "logical";
    case dxCHAR_CLASS:
        return "char";
    case dxINT8_CLASS:
        return "int8";
    case dxCELL_CLASS:
        return "cell";
    case dxSTRUCT_CLASS:
        return "struct";
    case dxOBJECT_CLASS:
        return a->data->className.c_str();
    default:
        return "";
    }
}

bool dxIsA(const dxArray* a, const char* className)
{
    return a != nullptr && className != nullptr && std::strcmp(dxGetClassName(a), className) == 0;
}

dxArray* dxCreateInstanceArray(std::size_t m, std::size_t n, const char* className)
{
    if (className == nullptr || *className == '\0') {
        return nullptr;
    }
    dxArray* object = makeArray(dxOBJECT_CLASS, {m, n}, false);
    if (object == nullptr) {
        return nullptr;
    }
    try {
        object->data->className = className;
        object->data->instances.assign(m * n, nullptr);
    } catch (const std::bad_alloc&) {
        dxDestroyArray(object);
        return nullptr;
    }
    return object;
}

std::shared_ptr<void> dxGetInstance(const dxArray* a, std::size_t i)
{
    if (!dxIsObject(a) || i >= a->data->instances.size()) {
        return nullptr;
    }
    return a->data->instances[i];
}

bool dxSetInstance(dxArray* a, std::size_t i, std::shared_ptr<void> instance)
{
    if (!dxIsObject(a) || i >= a->data->instances.size() || !unshare(a)) {
        return false;
    }
    a->data->instances[i] = std::move(instance);
    return true;
}

const dxArray* dxGetObjectProperties(const dxArray* a)
{
    return dxIsObject(a) ? a->data->elements[0] : nullptr;
}

const dxArray* dxGetProperty(const dxArray* a, std::size_t i, const char* name)
{
    return dxGetField(dxGetObjectProperties(a), i, name);
}

// ---- lifetime ------------------------------------------------------------------------------------

void dxDestroyArray(dxArray* a)
{
    if (a == nullptr) {
        return;
    }
    unlinkTemporary(a);
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        --r.live;
    }
    delete a; // the last array sharing the data destroys it with its elements
}

dxArray* dxDuplicateArray(const dxArray* a)
{
    if (a == nullptr) {
        return nullptr;
    }
    try {
        return cloneHeader(a, deepCopy(*a));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

dxArray* dxCreateSharedDataCopy(const dxArray* a)
{
    return a == nullptr ? nullptr : cloneHeader(a, a->data);
}

void dxSetArrayScope(dxArray* a, int scope)
{
    if (a == nullptr) {
        return;
    }
    if (scope == DX_SCOPE_TEMPORARY) {
        if (a->scope != DX_SCOPE_TEMPORARY) {
            linkTemporary(a);
        }
    } else {
        unlinkTemporary(a);
    }
}

int dxGetArrayScope(const dxArray* a)
{
    return a == nullptr ? DX_SCOPE_PERSISTENT : a->scope;
}

bool dxIsTemporaryArray(const dxArray* a)
{
    return dxGetArrayScope(a) == DX_SCOPE_TEMPORARY;
}

// ---- comparison ----------------------------------------------------------------------------------

bool dxAreMatricesEqual(const dxArray* a, const dxArray* b)
{
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    if (a->classId != b->classId || a->complex != b->complex || a->dims != b->dims) {
        return false;
    }
    if (a->data == b->data) {
        return true;
    }
    const DxData& x = *a->data;
    const DxData& y = *b->data;
    switch (a->classId) {
    case dxDOUBLE_CLASS:
        return x.re == y.re && x.im == y.im;
    case dxLOGICAL_CLASS: {
        const std::size_t n = countOf(a->dims);
        return std::equal(x.logicals.get(), x.logicals.get() + n, y.logicals.get());
    }
    case dxCHAR_CLASS:
        return x.chars == y.chars;
    case dxINT8_CLASS:
        return x.int8s == y.int8s;
    case dxOBJECT_CLASS:
        if (x.className != y.className || x.instances != y.instances) {
            return false;
        }
        [[fallthrough]];
    case dxSTRUCT_CLASS:
        if (x.fieldNames != y.fieldNames) {
            return false;
        }
        [[fallthrough]];
    case dxCELL_CLASS:
        return std::equal(x.elements.begin(), x.elements.end(), y.elements.begin(), y.elements.end(),
                          [](const dxArray* e, const dxArray* f) { return dxAreMatricesEqual(e, f); });
    default:
        return true;
    }
}

// ---- internal form -------------------------------------------------------------------------------

bool dxoIsInternalForm(const dxArray* a)
{
    return a != nullptr && a->internal;
}

void dxoSetInternalForm(dxArray* a, bool internal)
{
    if (a != nullptr) {
        a->internal = internal;
    }
}

dxArray* dxoConvertArrayToExternal(const dxArray* a)
{
    dxArray* external = dxCreateSharedDataCopy(a);
    dxoSetInternalForm(external, false);
    return external;
}

// ---- the allocation list -------------------------------------------------------------------------

namespace dxdetail {

unsigned long long allocationMark()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.nextSeq;
}

void destroyTemporariesSince(unsigned long long mark)
{
    for (;;) {
        dxArray* last = nullptr;
        {
            Registry& r = registry();
            std::lock_guard lock(r.mutex);
            if (r.tail != nullptr && r.tail->seq >= mark) {
                last = r.tail;
            }
        }
        if (last == nullptr) {
            return;
        }
        dxDestroyArray(last);
    }
}

} // namespace dxdetail

namespace dxtesting {

std::size_t numLiveArrays()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.live;
}

std::size_t numTemporaryArrays()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.temporaries;
}

void failAllocationsAfter(long n)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.failAfter = n < 0 ? -1 : n;
}

} // namespace dxtesting
