#pragma once
// The six dialog parameters every Inport and Outport shares, at the first six places of their
// lists: "Port" (the number's text, kept in the block's parameter store) and, while composite ports
// are on, "InterfaceData", "PortName", "Element", "IsComposite" and the read-only
// "IsBusElementPort", which read and write the block's numbered-port state and the graph's port
// interface. The Inport and Outport lists derive from this one and add theirs after.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>
#include <string>

class PortNumberPrmDesc;
class VNBlock;
class VNStringPrmDesc;
class vnsvStringOrID;
template <class TObject, class TBlock>
class VNBooleanPrmDesc;
template <class TBlock>
class VNListPrmDesc;
struct dxArray_tag;

class VN_EXPORT NumberedPortBlockPrmDescs : public VNPrmDescList {
public:
    enum Index : int {
        PORT = 0,
        INTERFACE_DATA = 1,
        PORT_NAME = 2,
        ELEMENT = 3,
        IS_COMPOSITE = 4,
        IS_BUS_ELEMENT_PORT = 5,
        NUM_NUMBERED_PORT_PRMS = 6,
    };

    ~NumberedPortBlockPrmDescs() override;

    PortNumberPrmDesc* getPortPrmDesc() const noexcept { return mPort.get(); }

    // Registers the block's dialog: the static information, then the dynamic information, the
    // defaults and the parameter associations.
    void regBlockDialog(VNBlock* block) const;
    // Block description, help key, the groups "Vantric:dialog:Main" and "Vantric:dialog:SignalAttributes",
    // the descriptor array and its count, on the block's dialog information.
    void setStaticDialogInfo(VNBlock* block) const;
    // The block's dynamic information for the list's descriptors; when it cannot be made, an
    // out-of-memory warning and no information.
    virtual void setDynamicDialogInfo(VNBlock* block) const;
    // Port "1"; InterfaceData, PortName and Element the empty text; IsComposite off.
    virtual void setDefaultGrPrmValues(VNBlock* block) const;
    virtual void regPrmAssoc(VNBlock* block) const;
    virtual vnsvStringOrID getBlockDescription() const = 0;
    virtual const char* getHelpKey() const = 0;

protected:
    NumberedPortBlockPrmDescs();

private:
    std::shared_ptr<PortNumberPrmDesc> mPort;
    std::shared_ptr<VNListPrmDesc<VNBlock>> mInterfaceData;
    std::shared_ptr<VNStringPrmDesc> mPortName;
    std::shared_ptr<VNStringPrmDesc> mElement;
    std::shared_ptr<VNBooleanPrmDesc<VNBlock, VNBlock>> mIsComposite;
    std::shared_ptr<VNBooleanPrmDesc<VNBlock, VNBlock>> mIsBusElementPort;
};

// The getter and setter pair behind parameters 1 to 4. While composite ports are off the getter
// answers the empty value and the setter does nothing; while on, the setter skips an unchanged value,
// otherwise runs the access class's action, marks the diagram dirty (throws when it may not change)
// and reports the change of the block's graph. Failures are thrown; the setter answers null.
template <class T, class Access>
class AccessParamFeatureControlled {
public:
    using Arg = typename Access::Arg;

    static T get(VNBlock* block, int)
    {
        auto* port = dynamic_cast<NumberedPortBlock*>(block);
        if (!vn::sysarch::compositePortsFeatIsOn() || port == nullptr) {
            return T{};
        }
        return Access::getImpl(*port);
    }

    static vnsvDiagnosticImpl* set(VNBlock* block, Arg value, int)
    {
        auto* port = dynamic_cast<NumberedPortBlock*>(block);
        if (!vn::sysarch::compositePortsFeatIsOn() || port == nullptr || Access::skip(*port, value)) {
            return nullptr;
        }
        Access::setImpl(*port, value);
        markChanged(*port);
        return nullptr;
    }

private:
    static void markChanged(NumberedPortBlock& port);
};

// The interface data: the block's serialised record (a new temporary array) / a shared copy of the
// value as the block's saved interface data (a null value stores nothing).
struct VN_EXPORT AccessInterfaceData {
    using Arg = const dxArray_tag*;
    static const dxArray_tag* getImpl(NumberedPortBlock& port);
    static bool skip(NumberedPortBlock& port, Arg value);
    static void setImpl(NumberedPortBlock& port, Arg value);
};

// The port name: a rename of the interface port (bus-element port blocks only).
struct VN_EXPORT AccessPortName {
    using Arg = const std::u16string&;
    static std::u16string getImpl(NumberedPortBlock& port);
    static bool skip(NumberedPortBlock& port, Arg value);
    static void setImpl(NumberedPortBlock& port, Arg value);
};

// The element: the block selects another element of its port (bus-element port blocks only); the
// signal label that was propagated before is announced to the diagram's listeners.
struct VN_EXPORT AccessElement {
    using Arg = const std::u16string&;
    static std::u16string getImpl(NumberedPortBlock& port);
    static bool skip(NumberedPortBlock& port, Arg value);
    static void setImpl(NumberedPortBlock& port, Arg value);
};

// The composite mark.
struct VN_EXPORT AccessIsComposite {
    using Arg = bool;
    static bool getImpl(NumberedPortBlock& port);
    static bool skip(NumberedPortBlock& port, Arg value);
    static void setImpl(NumberedPortBlock& port, Arg value);
};

// Throws Vantric:BusElPorts:ParameterNotSupported (the block type's name), without a block, when
// the block is not composite.
VN_EXPORT void errorOutIfRegularPortBlock(const NumberedPortBlock& port);

extern template class AccessParamFeatureControlled<const dxArray_tag*, AccessInterfaceData>;
extern template class AccessParamFeatureControlled<std::u16string, AccessPortName>;
extern template class AccessParamFeatureControlled<std::u16string, AccessElement>;
extern template class AccessParamFeatureControlled<bool, AccessIsComposite>;
