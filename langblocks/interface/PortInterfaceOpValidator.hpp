#pragma once
// Checks of the three port-interface edits that are validated before they are made: adding a port
// block from its saved interface data (model loading), renaming a port and changing the bus element
// a port block selects. One validator class per element kind (1 inport, 2 outport, 3 composite
// inport, 4 composite outport, 5 and 6 function-argument in and out); a validator only reads the
// interface metamodel and the diagram. A broken rule raises a diagnostic, so the edit stops before
// it touched anything; the first breach found ends the check.
//
// The front end creates the validator of the kind (PortInterfaceOpValidatorFactory), calls the check,
// destroys the validator and only then makes the edit.

#include "buildinfo/vn_export.hpp"
#include "langblocks/interface/PortInterfaceDataModelHelper.hpp"
#include "langblocks/interface/PortTraits.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class SavedInterfaceData;
class VNBlock;
class vnGraph;
class vnsvDiagnosticImpl;

namespace vn::interfaceModel {

class VN_EXPORT PortInterfaceOpValidatorBase {
public:
    // The check of a port block that is being added to the graph's interface from its saved data
    // (the front end has set the block's composite mark from the data).
    virtual void validateAddPart(const vnGraph* graph, const SavedInterfaceData& data) = 0;
    // The check of renaming the port of the 1-based number.
    virtual void validateRenamePort(const vnGraph* graph, int portNumber, const std::u16string& name) = 0;
    // The check of making the port block select the element (already trimmed, trimDotStr).
    virtual void validateChangeElementTo(VNBlock* block, const std::u16string& element) = 0;
    virtual ~PortInterfaceOpValidatorBase();

    // Throws the diagnostic (vnsvThrowIExceptionFromDiagnostic); null does nothing.
    static void throwDiag(vnsvDiagnosticImpl*&& diagnostic);
};

template <class Traits>
class VN_EXPORT PortInterfaceOpValidatorImpl final : public PortInterfaceOpValidatorBase {
public:
    // A new validator, owned by the caller.
    static PortInterfaceOpValidatorBase* create();

    void validateAddPart(const vnGraph* graph, const SavedInterfaceData& data) override;
    void validateRenamePort(const vnGraph* graph, int portNumber, const std::u16string& name) override;
    void validateChangeElementTo(VNBlock* block, const std::u16string& element) override;

private:
    PortInterfaceOpValidatorImpl() = default;

    void validateAddPartImpl(const vnGraph* graph, const SavedInterfaceData& data) const;
    void validateRenamePortImpl(const vnGraph* graph, int portNumber, const std::u16string& name) const;
    void validateChangeElementToImpl(VNBlock* block, const std::u16string& element) const;

    PortInterfaceDataModelHelper<Traits> mHelper;
};

extern template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_INPORT>>;
extern template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_OUTPORT>>;
extern template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;
extern template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;
extern template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_ARG_IN>>;
extern template class PortInterfaceOpValidatorImpl<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>;

// Accepts everything: the legacy port interface (data-model switch off) checks nothing here.
class VN_EXPORT NoopPortInterfaceOpValidatorImpl final : public PortInterfaceOpValidatorBase {
public:
    static PortInterfaceOpValidatorBase* create();

    void validateAddPart(const vnGraph* graph, const SavedInterfaceData& data) override;
    void validateRenamePort(const vnGraph* graph, int portNumber, const std::u16string& name) override;
    void validateChangeElementTo(VNBlock* block, const std::u16string& element) override;
};

// Hashes an enumerator by its value.
struct EnumClassHash {
    template <class T>
    std::size_t operator()(T value) const noexcept
    {
        return static_cast<std::size_t>(value);
    }
};

// The process-wide maker of validators: the data-model validators while the data-model switch is
// on, else the legacy ones.
class VN_EXPORT PortInterfaceOpValidatorFactory {
public:
    using Creator = std::function<PortInterfaceOpValidatorBase*()>;
    using CreatorMap = std::unordered_map<BlockInterfaceElementType, Creator, EnumClassHash>;

    static PortInterfaceOpValidatorFactory& getInstance();

    // A new validator of the kind from the map the switch chooses. A kind without a creator there
    // (the composite kinds in the legacy map, any value outside 1 to 6) raises std::bad_function_call
    // and leaves an empty entry for the kind in the map.
    std::unique_ptr<PortInterfaceOpValidatorBase> createOpValidator(BlockInterfaceElementType kind);
    // Stores the creator for the kind in the map, replacing any earlier one.
    static void registerOpValidator(CreatorMap& map, BlockInterfaceElementType kind, Creator creator);

    PortInterfaceOpValidatorFactory(const PortInterfaceOpValidatorFactory&) = delete;
    PortInterfaceOpValidatorFactory& operator=(const PortInterfaceOpValidatorFactory&) = delete;

private:
    PortInterfaceOpValidatorFactory();

    CreatorMap mDataModelValidators;
    CreatorMap mLegacyValidators;
};

} // namespace vn::interfaceModel
