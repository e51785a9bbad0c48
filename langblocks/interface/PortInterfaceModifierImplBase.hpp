#pragma once
// The edit of one graph's port interface for one element kind. The front end (PortInterfaceModifier)
// makes one for every edit, runs exactly one operation on it and deletes it. Port numbers are
// 1-based; an element is a dotted bus-element path, empty for the whole port.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SavedInterfaceData;
class VNBlock;

namespace vn::interfaceModel {

class VN_EXPORT PortInterfaceModifierImplBase {
public:
    // (first, count): the 0-based position of the first port that went and how many went;
    // (-1, 0) when the block took no part in the interface.
    using RemoveResult = std::pair<std::int32_t, std::int32_t>;

    PortInterfaceModifierImplBase() = default;
    PortInterfaceModifierImplBase(const PortInterfaceModifierImplBase&) = delete;
    PortInterfaceModifierImplBase& operator=(const PortInterfaceModifierImplBase&) = delete;

    // The block joins the interface under its default name and element.
    virtual void addPart(VNBlock* block, bool flag) = 0;
    // The block joins the port of that name with that element.
    virtual void addPart(VNBlock* block, const std::u16string& name, const std::u16string& element) = 0;
    // The block recorded in the saved data rejoins with the saved number, name, element and index.
    virtual void addPart(const SavedInterfaceData& data) = 0;
    virtual RemoveResult removePart(VNBlock* block, bool flag) = 0;
    // The port numbered from becomes number to; the ports between shift by one.
    virtual void renumberPort(int from, int to, bool flag) = 0;
    virtual void renumberPortDuringLoad(int from, int to) = 0;
    virtual void renamePort(int number, const std::u16string& newName) = 0;
    virtual void changeElementTo(VNBlock* block, const std::u16string& element) = 0;
    // The new block takes over the old block's place in the interface and its name.
    virtual void transferMastershipTo(VNBlock* oldBlock, VNBlock* newBlock) = 0;
    // A block the engine synthesized joins composite port number after its blocks, and leaves again.
    virtual void insertRawSynthesizedBlockAt(VNBlock* block, int number) = 0;
    virtual void removeRawSynthesizedBlock(VNBlock* block) = 0;
    // The blocks of port number are re-ordered to follow the list of elements.
    virtual void setPortBlockOrder(int number, const std::vector<std::u16string>& elements) = 0;
    virtual ~PortInterfaceModifierImplBase();
};

} // namespace vn::interfaceModel
