p='platform/blockdiagram/links/SignalsManager.hpp'
s=open(p).read()
old='''    // Runs the event's listeners with the arguments; nothing without one. What a listener throws
    // passes to the caller.
    template <class Group, int N, class... Args>
    void executeListeners(Args... args)
    {
        if (auto* s = signal<Args...>(key<Group, N>(), false)) {
            (*s)(args...);
        }
    }
'''
new='''    // Runs the event's listeners in their order with the arguments; nothing without one (true). A
    // listener that throws a foundation exception ends the firing, and the caller gets it as a thrown
    // diagnostic; any other exception also ends the firing but is swallowed: the answer is then
    // false, else true.
    template <class Group, int N, class... Args>
    bool executeListeners(Args... args) const
    {
        auto* s = const_cast<SignalsManager*>(this)->signal<Args...>(key<Group, N>(), false);
        if (s == nullptr) {
            return true;
        }
        try {
            (*s)(std::forward<Args>(args)...);
        } catch (const fl::except::IException& e) {
            throwAsDiagnostic(e);
        } catch (...) {
            return false;
        }
        return true;
    }
'''
assert old in s
s=s.replace(old,new)
s=s.replace('''private:
    using Key = std::pair<std::string, int>;
''','''private:
    using Key = std::pair<std::string, int>;

    [[noreturn]] static void throwAsDiagnostic(const fl::except::IException& exception);
''')
s=s.replace('#include "buildinfo/vn_export.hpp"\n','#include "buildinfo/vn_export.hpp"\n#include "platform/dxruntime/foundation/IException.hpp"\n',1)
open(p,'w').write(s)
p='platform/blockdiagram/links/SignalsManager.cpp'
s=open(p).read()
s=s.replace('#include "platform/blockdiagram/links/SignalsManager.hpp"\n','#include "platform/blockdiagram/links/SignalsManager.hpp"\n\n#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"\n',1)
s=s.replace('''SignalsManager::~SignalsManager() = default;''','''SignalsManager::~SignalsManager() = default;

void SignalsManager::throwAsDiagnostic(const fl::except::IException& exception)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromIException(exception, true));
}''')
open(p,'w').write(s)
