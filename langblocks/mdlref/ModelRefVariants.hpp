#pragma once
// The model variants of a model block: the variant choices it keeps as a struct array (one element
// per choice, 1-by-N or N-by-1), each with the character fields "Name", "ModelName",
// "ParameterArgumentNames", "ParameterArgumentValues" and "SimulationMode". A new value is checked
// whole before it is taken; the member keeps its own normalised copy (names trimmed, simulation
// modes in the choice table's spelling) and hands out read and write access to its elements through
// the two iterators, which borrow the array and go stale when it is replaced or cleared.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstddef>
#include <memory>
#include <string>

class VNBlock;
class vnsvDiagnosticImpl;
struct dxArray_tag;

class VN_EXPORT ModelRefVariants {
public:
    // Read access to one element of a variants array.
    class VN_EXPORT constIterator {
    public:
        // An iterator over nothing.
        constIterator() noexcept = default;
        // On element 0 of the array; over nothing when the array is absent or empty.
        explicit constIterator(const dxArray_tag* array) noexcept;

        void invalidate() noexcept;
        std::size_t count() const noexcept { return mCount; }
        std::size_t index() const noexcept { return mIndex; }
        bool atEnd() const noexcept { return mIndex >= mCount; }
        constIterator& operator++() noexcept
        {
            ++mIndex;
            return *this;
        }

        // The field of the current element as byte text (a missing field is the empty text).
        std::string fieldString(const char* field) const;
        vnsvString fieldStringU(const char* field) const;
        std::string variantName() const;
        // "ModelName" as typed.
        std::string modelNameDialog() const;
        // "ModelName" without its model-file extension.
        std::string modelName() const;
        // The last path component of the file the model-file dispatcher finds for "ModelName"; empty
        // when it finds none.
        std::string modelFile() const;
        std::string parameterArgumentNames() const;
        std::string parameterArgumentValues() const;
        std::string simulationMode() const;

    protected:
        const dxArray_tag* mArray = nullptr;
        std::size_t mCount = 0;
        std::size_t mIndex = 0;
    };

    // Write access: the setters replace a field of the current element with a new text array.
    class VN_EXPORT Iterator : public constIterator {
    public:
        Iterator() noexcept = default;
        explicit Iterator(dxArray_tag* array) noexcept : constIterator(array), mMutable(array) {}

        void setModelName(const std::string& text);
        void setFieldString(const char* field, const std::string& text);

    private:
        dxArray_tag* mMutable = nullptr;
    };

    ModelRefVariants() = default;
    ~ModelRefVariants();
    ModelRefVariants(const ModelRefVariants&) = delete;
    ModelRefVariants& operator=(const ModelRefVariants&) = delete;

    // Checks a candidate value for the block and, when it passes, keeps a normalised copy (the caller
    // keeps its value). An absent or empty value clears the member. `changed` says whether the member
    // changed. A refused value leaves the member as it was and answers the diagnostic.
    vnsvDiagnosticImpl* setFromDxArray(const VNBlock* block, const dxArray_tag* value, bool& changed);
    // Null, or the diagnostic of the first rule the value breaks.
    static vnsvDiagnosticImpl* validateVariantsStruct(const VNBlock* block, const dxArray_tag* value);
    // A deep copy of a validated value with trimmed names and the table's spelling of each simulation
    // mode (persistent; the caller owns it). Throws fl::except::bad_alloc when it cannot be made.
    static dxArray_tag* fixParamValues(const dxArray_tag* value);

    // The variants as the stored array (not a copy; null when there are none).
    const dxArray_tag* getDxArray() const noexcept { return mArray.get(); }
    bool empty() const noexcept { return mArray == nullptr; }
    std::size_t numVariants() const noexcept;
    void clear() noexcept;

    // On the first element whose "Name" is the name; past the end when none is; over nothing when
    // the member holds no array or an empty one.
    constIterator findVariant(const std::string& name) const;
    constIterator begin() const noexcept { return constIterator(mArray.get()); }
    Iterator beginMutable() noexcept { return Iterator(mArray.get()); }

private:
    struct Destroy {
        void operator()(dxArray_tag* array) const noexcept;
    };
    std::unique_ptr<dxArray_tag, Destroy> mArray;
};
