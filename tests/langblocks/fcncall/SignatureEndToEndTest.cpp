// Dravex code and the engine meet over a signature: code constructs a "Vantric.FunctionSignature",
// gives it three arguments and a status argument through the class system and reads them back; the
// engine takes the native object and compiles it for a subsystem of a built, compiled diagram, whose
// data-type table resolves the argument types.

#include "langblocks/fcncall/FunctionCall.hpp"
#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/dxo/DxoClient.hpp"
#include "platform/dxruntime/interp/Workspace.hpp"
#include "tests/langblocks/fcncall/SignatureTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

namespace {

using sigtest::Owned;
namespace client = dxo::client;

// Puts the signature classes beside the diagram builder b of the base fixture. They have to be
// registered before a test constructs an instance by name.
class SignatureEndToEnd : public lbtest::LangBlocksTest {
protected:
    SignatureEndToEnd() { sigtest::registerSignatureClasses(); }

    // The string array is freed when this returns, so the later reads depend on the property
    // having kept its own text.
    static void setText(dxArray* object, const char* property, const char* value)
    {
        const Owned v(dxCreateString(value));
        client::setProperty(object, property, v.get());
    }
    static std::string readText(const dxArray* object, const char* property)
    {
        const Owned v(client::getProperty(object, property));
        return sigtest::textOf(v.get());
    }
};

TEST_F(SignatureEndToEnd, DravexCodeBuildsASignatureTheEngineCompiles)
{
    const auto ss = b.subsystem(u"f", 1, 1);
    b.connect(*ss.inport(0), 0, *ss.outport(0), 0);
    // The diagram is compiled before the signature is built, as the conversion at the end works
    // against a compiled diagram.
    b.compile();
    // Held by reference, so a type entered after this point can still be looked up through it in
    // the final checks.
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    dxArray* busValue = dxCreateObjectArray("Vantric.Bus", nullptr);
    // Gives the name "SensorBus" a meaning in the workspace for as long as bus is in scope, which
    // must include the conversion, since argument b uses it as its data type. The test destroys
    // its own array right after this and relies on the variable alone.
    const interp::ScopedVariable bus("SensorBus", busValue);
    dxDestroyArray(busValue);

    // s = Vantric.FunctionSignature; s.Name = 'f'; a = Vantric.FunctionArgument; ...
    const Owned signature(client::construct("Vantric.FunctionSignature"));
    setText(signature.get(), "Name", "f");
    setText(signature.get(), "Description", "reads a sensor");
    const Owned a(client::construct("Vantric.FunctionArgument"));
    setText(a.get(), "Name", "a");
    setText(a.get(), "DataType", "double");
    // A row vector holding the dimensions 2 and 3, which should come out of the compilation as a
    // 2-by-3 argument.
    const Owned dims(dxCreateDoubleMatrix(1, 2));
    dxGetPr(dims.get())[0] = 2;
    dxGetPr(dims.get())[1] = 3;
    client::setProperty(a.get(), "Dimensions", dims.get());
    // Named bArg because b is the fixture's diagram builder.
    const Owned bArg(client::construct("Vantric.FunctionArgument"));
    setText(bArg.get(), "Name", "b");
    setText(bArg.get(), "ArgumentType", "output");
    setText(bArg.get(), "DataType", "SensorBus");
    setText(bArg.get(), "Complexity", "real");
    // Data type, dimensions and complexity are left unset on this one, so it shows how the
    // defaults compile.
    const Owned c(client::construct("Vantric.FunctionArgument"));
    setText(c.get(), "Name", "c");
    setText(c.get(), "ArgumentType", "inout");
    const Owned arguments(omCreateDXOMatrix(1, 3, "Vantric.FunctionArgument"));
    omSetArrayElement(arguments.get(), 0, omGetArrayElement(a.get(), 0));
    omSetArrayElement(arguments.get(), 1, omGetArrayElement(bArg.get(), 0));
    omSetArrayElement(arguments.get(), 2, omGetArrayElement(c.get(), 0));
    // The signature takes copies, so a, b and c must be fully set up before this line; later edits
    // to them would not reach it.
    client::setProperty(signature.get(), "Arguments", arguments.get());
    const Owned status(client::construct("Vantric.FunctionStatusArgument"));
    setText(status.get(), "DataType", "int32");
    // A single object is already a 1-by-1 array, so it can be assigned without building one.
    client::setProperty(signature.get(), "StatusArgument", status.get());

    EXPECT_EQ(readText(signature.get(), "Name"), "f");
    EXPECT_EQ(readText(signature.get(), "Description"), "reads a sensor");
    const Owned readArguments(client::getProperty(signature.get(), "Arguments"));
    ASSERT_EQ(dxGetN(readArguments.get()), 3u);
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < 3; ++i) {
        const Owned one(omCreateDXOMatrix(1, 1, "Vantric.FunctionArgument"));
        omSetArrayElement(one.get(), 0, omGetArrayElement(readArguments.get(), i));
        seen.push_back(readText(one.get(), "Name") + ":" + readText(one.get(), "ArgumentType"));
    }
    // No argument type was set on a, so "a:input" also shows that input is the default.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:input", "b:output", "c:inout"}));
    const Owned readDims(client::getProperty(a.get(), "Dimensions"));
    EXPECT_EQ(dxGetNumberOfElements(readDims.get()), 2u);
    const Owned readStatus(client::getProperty(signature.get(), "StatusArgument"));
    EXPECT_EQ(dxGetNumberOfElements(readStatus.get()), 1u);

    // The engine's side: the native object bound to the instance.
    FunctionCall* native = dxo::factory::Marshaler<FunctionCall, dxo::factory::ValuePolicy>::FromM(signature.get());
    // The native object belongs to the instance inside signature and is not freed here; signature
    // has to stay alive while it is used.
    ASSERT_NE(native, nullptr);
    VnFcnCallCompArgs compiled;
    native->convertFunctionCallToCompArgs(&compiled, ss.block);

    // Three arguments give two entries on each side, because an inout argument is listed in both.
    // Inputs are a and c, outputs are b and c, each in the order of the signature.
    ASSERT_EQ(compiled.fInputArgs.size(), 2u);
    ASSERT_EQ(compiled.fOutputArgs.size(), 2u);
    // The direction codes seen below are 1 for input, 2 for output and 0 for inout, the last
    // appearing on both sides.
    EXPECT_EQ(compiled.fInputArgs[0].direction, 1);
    EXPECT_EQ(compiled.fInputArgs[0].dataType, VNTypeSys::DataTypeTable::getBuiltInDataType("double"));
    EXPECT_EQ(compiled.fInputArgs[0].dims.getDims(), (std::vector<int>{2, 3}));
    EXPECT_EQ(compiled.fInputArgs[1].direction, 0);
    EXPECT_EQ(compiled.fOutputArgs[0].direction, 2);
    EXPECT_EQ(compiled.fOutputArgs[0].complexity, 0);
    // The compiled type is a number; turning it back into a name through the diagram's table shows
    // that it stands for the bus.
    EXPECT_EQ(table.getDataTypeName(compiled.fOutputArgs[0].dataType), "SensorBus");
    EXPECT_EQ(compiled.fOutputArgs[1].direction, 0);
    // c had no dimensions set and compiles to width 1, a scalar.
    EXPECT_EQ(compiled.fOutputArgs[1].dims.getWidth(), 1);
    // The presence of a status argument and its data type are recorded apart: after this
    // conversion the flag is set while the type number is -1.
    EXPECT_TRUE(compiled.fHasStatusArg);
    EXPECT_EQ(compiled.fStatusArgDataType, -1);
}

} // namespace
