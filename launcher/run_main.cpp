/*
 * Converts the byte arguments to wide strings through UTF-16 and runs the embedded interpreter on
 * them, with each failure that is thrown turned into a report and -1. The strings and the pointer
 * array are locals that outlive the interpreter's run.
 */
#include "launcher/run_main.hpp"

#include "launcher/reportFailures.hpp"
#include "launcher/runEmbeddedPython.hpp"
#include "platform/dxruntime/i18n/KrLocale.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/i18n/codecvt_string_to_ustring.hpp"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

int run_main(int argc, const char** argv)
{
    return launcher::reportFailures([&] {
        // Throws (std::bad_variant_access) when the locale cannot name its character set.
        const auto charsetValue = fl::i18n::KrLocale::global().get_property(fl::i18n::KrLocale::CodeSet);
        // Refers into charsetValue, which therefore has to stay a named local.
        const std::string& charset = std::get<std::string>(charsetValue);

        std::vector<std::wstring> wide;
        wide.reserve(argc > 0 ? static_cast<std::size_t>(argc) : 0);
        for (int i = 0; i < argc; ++i) {
            const std::string_view bytes(argv[i]);
            std::u16string text;
            if (!bytes.empty()) {
                text = fl::i18n::codecvt_string_to_ustring(charset, true)(bytes);
            }
            wide.push_back(fl::i18n::to_wstring(text));
        }

        // Pointers are taken only once wide is complete: a short string holds its characters
        // inside itself, so moving it would leave its pointer dangling.
        std::vector<wchar_t*> pointers;
        pointers.reserve(wide.size() + 1);
        for (auto& argument : wide) {
            pointers.push_back(argument.data());
        }
        // Ends the array as argv[argc] does in C; argc does not count it.
        pointers.push_back(nullptr);

        return launcher::runEmbeddedPython(argc, pointers.data());
    });
}
