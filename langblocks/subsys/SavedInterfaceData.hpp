#pragma once
// Where an Inport or Outport block of a composite interface port sits in its subsystem's port
// interface, as the model file keeps it in the block's hidden "InterfaceData" parameter: a 1-by-1
// structure of six text fields ("Version" "0", "PortNumber", "PortName", "Element",
// "PortBlockIndex", "IsComposite" "1" or "0").
//
// serializeForSave writes the structure. The constructor rebuilds the record of a block read from
// a model file, taking the block's loaded value over; a block without one gives the record of its
// dialog port number and its name. The port interface model reads the record to put the port back
// together.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <array>
#include <memory>
#include <string>

class NumberedPortBlock;

class VN_EXPORT SavedInterfaceData {
public:
    // Loads the record; an invalid port number throws its diagnostic, a malformed integer field
    // boost::bad_lexical_cast, and no record is left.
    explicit SavedInterfaceData(NumberedPortBlock* block);
    ~SavedInterfaceData();
    SavedInterfaceData(const SavedInterfaceData&) = delete;
    SavedInterfaceData& operator=(const SavedInterfaceData&) = delete;

    NumberedPortBlock* getBlock() const;
    int getPortNumber() const;
    const std::u16string& getPortName() const;
    const std::u16string& getElement() const;
    int getPortBlockIndex() const;
    bool getIsComposite() const;
    bool getIsLoadedFromFile() const;

    // The value a composite block saves (owned by the caller); null for a block that is not
    // composite. Running out of memory throws fl::except::bad_alloc.
    static matrix::unique_dxarray_ptr serializeForSave(const NumberedPortBlock* block);

    class Impl;

private:
    std::unique_ptr<Impl> mImpl;
};

class VN_EXPORT SavedInterfaceData::Impl {
public:
    using FieldNames = std::array<const char*, 6>;
    // The version 0 format's fields, in order.
    static const FieldNames V0_FieldNames;

    explicit Impl(NumberedPortBlock* block) : mBlock(block) {}

    void loadInterfaceData();
    void loadInterfaceDataVer0();
    // The field's text as a 32-bit int: an optional sign and decimal digits only; anything else
    // (an empty text, white space, a value out of range) throws boost::bad_lexical_cast.
    int getFieldAsInt(int field, const FieldNames& names) const;
    static matrix::unique_dxarray_ptr serializeForSave(const NumberedPortBlock* block);
    static void setField(dxArray* value, int field, const FieldNames& names, const std::u16string& text);

    NumberedPortBlock* mBlock;
    int mPortNumber = 0;
    std::u16string mPortName;
    std::u16string mElement;
    int mPortBlockIndex = 0;
    bool mIsComposite = false;
    bool mIsLoadedFromFile = false;
    matrix::unique_dxarray_ptr mSavedValue;

private:
    std::u16string fieldText(int field, const FieldNames& names) const;
};
