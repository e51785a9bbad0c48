#pragma once
// The one parameter-descriptor list of a block kind, created on first use and kept for the life of
// the process:
//
//     class GotoBlockPrmDescs : public VNPrmDescList, public VNPrmDescListSingleton<GotoBlockPrmDescs> {
//     public:
//         GotoBlockPrmDescs();   // creates and appends every descriptor, in dialog order
//     };
//     GotoBlockPrmDescs::getInstance()->getPrmDesc(0);
//
// The first call runs the list's constructor; when it fails, the failure passes on, the partial list
// is released and the next call tries again. The pointer is not guarded: lists are made and used on
// the engine's thread.

#include <memory>

template <class List>
class VNPrmDescListSingleton {
public:
    static List* getInstance()
    {
        if (mpInstance == nullptr) {
            auto list = std::make_unique<List>();
            mpInstance = list.release(); // never destroyed while the process runs
        }
        return mpInstance;
    }

    // Whether the list has been made (for tests of first use).
    static bool exists() noexcept { return mpInstance != nullptr; }

protected:
    VNPrmDescListSingleton() = default;

private:
    static inline List* mpInstance = nullptr;
};
