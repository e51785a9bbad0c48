// The model JSON parser on any text, with the system-architecture metamodel built and the ids
// remapped, as the component-interfaces part is read. It may fail only with a foundation exception;
// a model it answers can be written again and read back.

#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/io/JsonParser.hpp"
#include "platform/modeling/mdf/io/JsonSerializer.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_model_json: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static_cast<void>(vn::sysarchModel::arch::SystemModel::metaClass());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    mdf::core::io::JsonParser parser;
    parser.setShouldRemapUuids(true);
    mdf::core::Model model;
    try {
        model = parser.parseString(text);
    } catch (const fl::except::IException&) {
        return 0;
    } catch (const std::exception& e) {
        fail(std::string("parsing raised ") + e.what());
    }
    std::string again;
    try {
        // Texts from the parser are valid UTF-8, and every reference names an element of the model.
        again = mdf::core::io::JsonSerializer().serializeToString(model);
        const mdf::core::Model back = mdf::core::io::JsonParser().parseString(again);
        if (back->getNumElements() != model->getNumElements()) {
            fail("a written model reads back with another number of elements");
        }
    } catch (const std::exception& e) {
        fail(std::string("a parsed model does not round-trip: ") + e.what());
    }
    return 0;
}
