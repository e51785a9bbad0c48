#pragma once
// A list of store elements for the length of one edit step, taken from a per-thread pool and given
// back when the step ends, so that repeated edits do not allocate a list each time. Nested steps
// (an edit run from inside another) each take their own list. The list holds no reference: it is
// only for elements that stay alive while the step runs.

#include <utility>
#include <vector>

namespace mdf::core {
class ElementImpl;
}

namespace vn::interfaceModel {

class ElementScratchList {
public:
    ElementScratchList()
    {
        std::vector<std::vector<mdf::core::ElementImpl*>>& free = pool();
        if (!free.empty()) {
            mList = std::move(free.back());
            free.pop_back();
        }
        mList.clear();
    }
    ~ElementScratchList()
    {
        mList.clear();
        try {
            pool().push_back(std::move(mList));
        } catch (...) { // a list the pool cannot take is simply freed
        }
    }
    ElementScratchList(const ElementScratchList&) = delete;
    ElementScratchList& operator=(const ElementScratchList&) = delete;

    std::vector<mdf::core::ElementImpl*>& get() noexcept { return mList; }

private:
    static std::vector<std::vector<mdf::core::ElementImpl*>>& pool()
    {
        thread_local std::vector<std::vector<mdf::core::ElementImpl*>> lists;
        return lists;
    }

    std::vector<mdf::core::ElementImpl*> mList;
};

} // namespace vn::interfaceModel
