#pragma once
// What a block that reads one element of a bus answers while a signal highlight is traced through
// it. Operations in slot order.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
struct VNbus_tag;

class VN_EXPORT VnBusReaderHighlightIntf {
public:
    virtual ~VnBusReaderHighlightIntf() = default;

    // The block and output port that drive the element the reader selects at the element index
    // (null and 0 when none is found).
    virtual void findSrcBusCreatorBlkAndPort(int elementIndex, VNBlock** block, int* port, bool flag) const = 0;
    // The reader's bus-token mark.
    virtual bool getBusTokenInfo(int elementIndex) const = 0;
    // The name of the element selected at the element index.
    virtual std::u16string getSelectionAtPort(int elementIndex) const = 0;
    // The bus at the reader's input (null when there is none); the caller releases it with
    // freeVNbusAtInput.
    virtual VNbus_tag* loadVNbusAtInput() const = 0;
    virtual void freeVNbusAtInput(VNbus_tag* bus) const = 0;
    // Whether the reader selects an element from a bus.
    virtual bool isSelectingFromABus() const = 0;
};
