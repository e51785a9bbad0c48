#pragma once
// The two parameters of the subsystem-reference port blocks, both computed from the bound port
// block: "PortName" (port name "." element; setting it rebinds the block through SetPortSubrefOp) and
// "PortBlockKey" (the bound port block's UUID text; setting it registers the block with the diagram's
// resolver, which binds it while the model loads). The Inport and Outport lists are identical.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNPrmDescListSingleton.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <memory>
#include <string>

class VNBlock;
class vnGraph;
class vnsvStringOrID;

// The computed values and their set commands.
VN_EXPORT std::u16string PortSubrefGetPortNameCmd(VNBlock* block);
VN_EXPORT void PortSubrefSetPortNameCmd(VNBlock* block, const std::u16string& text);
VN_EXPORT std::u16string PortSubrefGetPortBlockKey(VNBlock* block);
VN_EXPORT void PortSubrefSetPortBlockKey(VNBlock* block, const std::u16string& key);

// A text parameter whose value the block computes: reading answers Get(block), setting runs
// Set(block, text) and stores nothing.
template <void (*Set)(VNBlock*, const std::u16string&), std::u16string (*Get)(VNBlock*)>
class VNXMFStringPrmDesc final : public VNStringPrmDesc {
public:
    VNXMFStringPrmDesc(const char* name, const vnsvStringOrID& prompt, VNPrmAttribs attribs, ParamCategory category)
        : VNStringPrmDesc(
              name, nullptr, 0, "Vantric:dialog:SignalAttributes", prompt, attribs, nullptr, nullptr, category,
              [](VNBlock* block, const std::u16string& text, int) -> vnsvDiagnosticImpl* {
                  Set(block, text.substr(0, text.find(u'\0')));
                  return nullptr;
              },
              [](VNBlock* block, int) { return Get(block); })
    {
    }
};

// Moves a block to the port and element that a PortName text names.
class VN_EXPORT SetPortSubrefOp {
public:
    SetPortSubrefOp(VNBlock* block, vnGraph* graph, std::u16string text)
        : mBlock(block), mGraph(graph), mText(std::move(text))
    {
    }
    virtual ~SetPortSubrefOp() = default;
    virtual void doSet();

private:
    VNBlock* mBlock;
    vnGraph* mGraph;
    std::u16string mText;
};

class VN_EXPORT PortSubrefPrmDescsBase : public VNPrmDescList {
public:
    enum Index : int { PORT_NAME = 0, PORT_BLOCK_KEY = 1, NUM_PRMS = 2 };

    void regBlockDialog(VNBlock* block) const;
    void setStaticDialogInfo(VNBlock* block) const;
    virtual void setDynamicDialogInfo(VNBlock* block) const;
    // "A" into both parameters.
    virtual void setDefaultGrPrmValues(VNBlock* block) const;
    virtual void regPrmAssoc(VNBlock* block) const;
    virtual vnsvStringOrID getBlockDescription() const;
    virtual const char* getHelpKey() const { return "INPORTSUBREF"; }

    VNStringPrmDesc* getPortNamePrmDesc() const noexcept { return mPortName.get(); }
    VNStringPrmDesc* getPortBlockKeyPrmDesc() const noexcept { return mPortBlockKey.get(); }

protected:
    PortSubrefPrmDescsBase();

private:
    std::unique_ptr<VNStringPrmDesc> mPortName;
    std::unique_ptr<VNStringPrmDesc> mPortBlockKey;
};

class VN_EXPORT InportSubrefPrmDescs final : public PortSubrefPrmDescsBase,
                                             public VNPrmDescListSingleton<InportSubrefPrmDescs> {
public:
    InportSubrefPrmDescs() = default;
};

class VN_EXPORT OutportSubrefPrmDescs final : public PortSubrefPrmDescsBase,
                                              public VNPrmDescListSingleton<OutportSubrefPrmDescs> {
public:
    OutportSubrefPrmDescs() = default;
};
