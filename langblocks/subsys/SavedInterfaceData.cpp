#include "langblocks/subsys/SavedInterfaceData.hpp"

#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

enum Field : int { VERSION = 0, PORT_NUMBER = 1, PORT_NAME = 2, ELEMENT = 3, PORT_BLOCK_INDEX = 4, IS_COMPOSITE = 5 };

std::u16string decimal(int value)
{
    return fl::i18n::to_ustring(std::to_string(value));
}

void throwIfDiagnostic(vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

} // namespace

const SavedInterfaceData::Impl::FieldNames SavedInterfaceData::Impl::V0_FieldNames = {
    "Version", "PortNumber", "PortName", "Element", "PortBlockIndex", "IsComposite"};

// ---- the record ----------------------------------------------------------------------------------

SavedInterfaceData::SavedInterfaceData(NumberedPortBlock* block) : mImpl(std::make_unique<Impl>(block))
{
    mImpl->loadInterfaceData();
}

SavedInterfaceData::~SavedInterfaceData() = default;

NumberedPortBlock* SavedInterfaceData::getBlock() const
{
    return mImpl->mBlock;
}

int SavedInterfaceData::getPortNumber() const
{
    return mImpl->mPortNumber;
}

const std::u16string& SavedInterfaceData::getPortName() const
{
    return mImpl->mPortName;
}

const std::u16string& SavedInterfaceData::getElement() const
{
    return mImpl->mElement;
}

int SavedInterfaceData::getPortBlockIndex() const
{
    return mImpl->mPortBlockIndex;
}

bool SavedInterfaceData::getIsComposite() const
{
    return mImpl->mIsComposite;
}

bool SavedInterfaceData::getIsLoadedFromFile() const
{
    return mImpl->mIsLoadedFromFile;
}

matrix::unique_dxarray_ptr SavedInterfaceData::serializeForSave(const NumberedPortBlock* block)
{
    return Impl::serializeForSave(block);
}

// ---- reading -------------------------------------------------------------------------------------

void SavedInterfaceData::Impl::loadInterfaceData()
{
    if (mBlock->hasLoadedInterfaceData()) {
        mSavedValue = mBlock->takeLoadedInterfaceData();
        if (getFieldAsInt(VERSION, V0_FieldNames) == 0) {
            loadInterfaceDataVer0();
        }
        mIsLoadedFromFile = true;
        return;
    }
    throwIfDiagnostic(validate_and_evaluate_portnum(mBlock, mBlock->getDlgPortNumber(), mPortNumber));
    mPortName = mBlock->getName();
    mPortBlockIndex = 1;
    mElement.clear();
    mIsComposite = false;
    mIsLoadedFromFile = false;
}

void SavedInterfaceData::Impl::loadInterfaceDataVer0()
{
    const std::string number = fl::i18n::to_string(fieldText(PORT_NUMBER, V0_FieldNames));
    throwIfDiagnostic(validate_and_evaluate_portnum(mBlock, number, mPortNumber));
    mPortName = fieldText(PORT_NAME, V0_FieldNames);
    mElement = fieldText(ELEMENT, V0_FieldNames);
    mPortBlockIndex = getFieldAsInt(PORT_BLOCK_INDEX, V0_FieldNames);
    mIsComposite = getFieldAsInt(IS_COMPOSITE, V0_FieldNames) == 1;
}

std::u16string SavedInterfaceData::Impl::fieldText(int field, const FieldNames& names) const
{
    return dxArrayToUString(dxGetField(mSavedValue.get(), 0, names[static_cast<std::size_t>(field)]));
}

int SavedInterfaceData::Impl::getFieldAsInt(int field, const FieldNames& names) const
{
    const std::u16string text = fieldText(field, names);
    // Only ASCII can form a number; any other unit fails the conversion as it would.
    std::string narrow;
    for (const char16_t unit : text) {
        if (unit > 0x7F) {
            throw boost::bad_lexical_cast(typeid(std::u16string), typeid(int));
        }
        narrow.push_back(static_cast<char>(unit));
    }
    int value = 0;
    if (!boost::conversion::try_lexical_convert(narrow, value)) {
        throw boost::bad_lexical_cast(typeid(std::u16string), typeid(int));
    }
    return value;
}

// ---- writing -------------------------------------------------------------------------------------

matrix::unique_dxarray_ptr SavedInterfaceData::Impl::serializeForSave(const NumberedPortBlock* block)
{
    if (block == nullptr || !block->getIsComposite()) {
        return nullptr;
    }
    const FieldNames& names = V0_FieldNames;
    matrix::unique_dxarray_ptr value =
        matrix::detail::create_struct(1, 1, std::vector<const char*>(names.begin(), names.end()));
    if (value == nullptr) {
        throw fl::except::bad_alloc();
    }
    // A composite block without a valid modelled port block (the interface model has not placed
    // it) saves index 0.
    int index = 0;
    {
        const vn::mdfcore::interfaceModel::PortBlock modeled = block->getModeledBlock();
        if (modeled.isValid()) {
            index = modeled->getIndex();
        }
    }
    setField(value.get(), VERSION, names, u"0");
    setField(value.get(), PORT_NUMBER, names, decimal(block->getPortNumber()));
    setField(value.get(), PORT_NAME, names, block->getPortName());
    setField(value.get(), ELEMENT, names, block->getElement());
    setField(value.get(), PORT_BLOCK_INDEX, names, decimal(index));
    setField(value.get(), IS_COMPOSITE, names, block->getIsComposite() ? u"1" : u"0");
    return value;
}

void SavedInterfaceData::Impl::setField(dxArray* value, int field, const FieldNames& names, const std::u16string& text)
{
    const std::size_t dims[] = {1, text.size()};
    dxArray* chars = dxCreateCharArray(2, dims);
    if (chars == nullptr) {
        throw fl::except::bad_alloc();
    }
    std::copy(text.begin(), text.end(), dxGetChars(chars));
    if (!dxSetField(value, 0, names[static_cast<std::size_t>(field)], chars)) {
        dxDestroyArray(chars);
    }
}

VN_FILE_STATICS();
