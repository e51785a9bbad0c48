#pragma once
// The rules of the element store, in one place: how elements are made, how references and their
// opposites, containment and keyed collections are kept consistent, and how elements are
// destroyed. ElementImpl, the collection views and ModelImpl hand their work to it.
//
// Every reference an element holds is an edge (holder, property, target), recorded in the holder's
// slot and in the target's list of holders; a two-way reference records both directions. So
// destroying an element can find and undo everything that points at it.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/MetaProperty.hpp"
#include "platform/modeling/mdf/Transaction.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mdf::core {

class VN_EXPORT ElementStore {
public:
    static void initialise(ElementImpl& element, const meta::Class& metaClass, ModelImpl& model,
                           const boost::uuids::uuid& id);

    // Throws std::invalid_argument unless the property belongs to the element's class.
    static void requireProperty(const ElementImpl& element, const meta::Property& property);
    // Throws std::logic_error for a destroyed element.
    static void requireAlive(const ElementImpl& element);

    // Read on every access of a typed property and every step of a walk over a collection: here,
    // where the callers can have them without a call.
    static const ElementImpl::Slot& slot(const ElementImpl& element, const meta::Property& property)
    {
        return element.mSlots.at(property.getSlot());
    }
    static const std::vector<ElementImpl*>& elements(const ElementImpl& holder, const meta::Property& property);
    // The entries of a filed collection (empty when nothing was ever filed there).
    static const ElementImpl::Filed& filed(const ElementImpl& holder, const meta::Property& property)
    {
        const ElementImpl::Slot& s = slot(holder, property);
        return s.filed == nullptr ? nothingFiled() : *s.filed;
    }
    // How many elements a many-valued reference holds, and the one at a position (std::out_of_range).
    static std::size_t count(const ElementImpl& holder, const meta::Property& property);
    static ElementImpl* at(const ElementImpl& holder, const meta::Property& property, std::size_t index);
    // The key the element is filed under in the holder's filed collection; false when it is not there.
    static bool filedKeyOf(const ElementImpl& element, const ElementImpl& holder, const meta::Property& property,
                           std::int64_t& key);

    // Stores an attribute; a collection keyed by it re-sorts the element.
    static void setAttribute(ElementImpl& element, const meta::Property& property, ElementImpl::Attribute value);

    // Adds the target to a reference (a single-valued one is replaced). Null and destroyed targets,
    // one already held by a unique collection and one that would contain its own container are
    // ignored (false). A target that is not of the element type raises the wrong-kind exception.
    static bool link(ElementImpl& holder, const meta::Property& property, ElementImpl* target);
    // Clears a single-valued reference.
    static void clear(ElementImpl& holder, const meta::Property& property);
    // Lets the target go from a unique reference that holds it (nothing when it does not).
    static void unlink(ElementImpl& holder, const meta::Property& property, ElementImpl& target);
    // Removes the element at a position of a many-valued reference (std::out_of_range).
    static void unlinkAt(ElementImpl& holder, const meta::Property& property, std::size_t index);

    // The position of the first element with the key in a keyed collection, or npos.
    static std::size_t findKey(const ElementImpl& holder, const meta::Property& property,
                               const ElementImpl::Attribute& key);

    // The first element of a filed collection, in key order, whose text attribute is exactly the
    // text (an unset one reads as the empty text); null when none is. The attribute must be one of
    // the collection's element type (std::invalid_argument otherwise).
    static ElementImpl* findFiledText(const ElementImpl& holder, const meta::Property& property,
                                      const meta::Property& attribute, std::u16string_view text);

    // Files each target the filed collection holds anew under its key attribute as it is now: all
    // are taken out first, then put back in the order given, as erasing and inserting each would,
    // but the entries are moved rather than made anew (no element leaves the collection, so its
    // containment, references and text index stay as they are). Targets not held are skipped.
    static void refile(ElementImpl& holder, const meta::Property& property, const std::vector<ElementImpl*>& targets);
    // Moves the key attribute of each target the filed collection holds by shift and files the
    // targets anew under their new keys, in one walk: the same as writing each key, then refiling
    // them all (one record per target, ShiftKey, keeps both for a roll-back). Targets not held are
    // left as they are. A shifted range of numbers that passes no other entry is rewritten where it
    // stands.
    static void shiftFiled(ElementImpl& holder, const meta::Property& property,
                           const std::vector<ElementImpl*>& targets, std::int64_t shift);
    // shiftFiled of every element filed under a key from first to last, in the order they are
    // filed, without a list of them: the range is found once, not each target in it. An open
    // transaction keeps one record for the range (ShiftKeys), undone as the records of shiftFiled
    // would be.
    static void shiftFiledRange(ElementImpl& holder, const meta::Property& property, std::int64_t first,
                                std::int64_t last, std::int64_t shift);

    static void destroy(ElementImpl& element, bool recursive);

    // For walks over many elements that lie anywhere in memory: asks the processor ahead for an
    // element's header, and for one whose header is in by now, for a slot (its value and its filed
    // collection) and the list of its holders; prefetchAhead does both for the elements a few
    // places after the one at hand. They only hint; the elements must not have been freed. Inline,
    // so that a walk over a few elements pays no call for them.
    static void prefetch(const ElementImpl* element) noexcept
    {
        if (element != nullptr) {
            __builtin_prefetch(element);
            __builtin_prefetch(reinterpret_cast<const char*>(element) + 64);
        }
    }
    static void prefetchSlot(const ElementImpl* element, std::size_t slot) noexcept
    {
        if (element != nullptr && slot < element->mSlots.size()) {
            const ElementImpl::Slot& s = element->mSlots[slot];
            __builtin_prefetch(&s.attribute);
            __builtin_prefetch(&s.filed);
            if (!element->mIncoming.empty()) {
                __builtin_prefetch(element->mIncoming.data());
            }
        }
    }
    static void prefetchAhead(const std::vector<ElementImpl*>& elements, std::size_t at, std::size_t slot) noexcept
    {
        // Each element's header first, then (its header come in meanwhile) the slot and its holders.
        constexpr std::size_t kHeaderAhead = 8;
        constexpr std::size_t kSlotAhead = 4;
        if (at + kHeaderAhead < elements.size()) {
            prefetch(elements[at + kHeaderAhead]);
        }
        if (at + kSlotAhead < elements.size()) {
            prefetchSlot(elements[at + kSlotAhead], slot);
        }
    }

    // Undoes one recorded change of the model, recording nothing: the changes recorded after it
    // must have been undone first (a roll-back walks its record newest first).
    static void undo(const Transaction::Edit& edit, ModelImpl& model);

private:
    static const ElementImpl::Filed& nothingFiled() noexcept;
    static bool connect(ElementImpl& holder, const meta::Property& property, ElementImpl& target);
    static void removeEdge(ElementImpl& holder, const meta::Property& property, ElementImpl& target);
    static void store(ElementImpl& holder, const meta::Property& property, ElementImpl& target);
    // at, when given, receives where the target was: its filed key, or its position in the collection.
    static void unstore(ElementImpl& holder, const meta::Property& property, ElementImpl& target,
                        std::int64_t* at = nullptr);
    // Counts the target in (delta +1) or out (-1) of the text index of a filed collection's slot.
    static void indexText(const ElementImpl::Slot& slot, ElementImpl& target, int delta);
    // Writes an attribute without recording it: text indexes and keyed collections follow.
    static void assignAttribute(ElementImpl& element, const meta::Property& property, ElementImpl::Attribute value);
    // store, at a place unstore reported: under that filed key, or at that position.
    static void storeAt(ElementImpl& holder, const meta::Property& property, ElementImpl& target, std::int64_t at);
    static void dropIncoming(ElementImpl& target, const ElementImpl& holder, const meta::Property& property);
    static bool isHeld(const ElementImpl& holder, const meta::Property& property, const ElementImpl& target);
    // The change goes on the innermost open transaction's record; the answer is its place there
    // (npos when no transaction is open).
    static std::size_t record(ElementImpl& element, int kind, const meta::Property* property, ElementImpl* target,
                              const ElementImpl::Attribute* before);
    static Transaction::Edit* recorded(ElementImpl& element, std::size_t at);
    // The position of the first element with the text key as the collection's index has it, once
    // checked against the collection; npos when the index cannot tell.
    static std::size_t indexedPosition(const ElementImpl::Slot& slot, const meta::Property& key,
                                       const std::u16string& text);
    // A target of a refiling: where its entry is (with its old key until every target is found)
    // and the key it goes under.
    struct FiledMove {
        std::size_t position;
        std::int64_t key;
    };
    // The entries of moved targets (already under their new keys) taken out and put back in the
    // order given, each after the entries of its key.
    static void refileInOrder(ElementImpl::Filed::Entries& entries, const std::vector<FiledMove>& moving);
    // The slot of a filed collection about to change (the holder alive, the property one of its
    // filed collections; std::logic_error or std::invalid_argument otherwise).
    static ElementImpl::Slot& changedFiledSlot(ElementImpl& holder, const meta::Property& property);
    // refile and shiftFiled: with shift given, each target's key is moved by it first.
    static void refileTargets(ElementImpl& holder, const meta::Property& property,
                              const std::vector<ElementImpl*>& targets, const std::int64_t* shift);
    // Writes an integer key attribute without recording it, as assignAttribute does (collections
    // keyed by it keep their order), and answers the element's entry for the filed collection
    // (null when it is not filed there), whose key the caller moves.
    static ElementImpl::Incoming* assignKey(ElementImpl& element, const meta::Property& key, std::int64_t value,
                                            const ElementImpl& holder, const meta::Property& property);
    // The shift of shiftFiledRange over the entries from from on of elements held only in this
    // collection and with their key set (no collection keyed by it to keep in order, nothing else to
    // tell): up to the first other one, whose position it answers (to when there is none). With a
    // record (room kept for every element), each goes on it, up to the first of another model.
    // previous is the last key written, sorted whether the keys written so far are in order.
    template <bool Recording>
    static std::size_t shiftHeldOnlyHere(ElementImpl::Filed::value_type* entry, std::size_t from, std::size_t to,
                                         const ElementImpl& holder, const meta::Property& property,
                                         std::size_t keySlot, std::int64_t shift,
                                         std::vector<Transaction::Shifted>* shifted, std::int64_t& previous,
                                         bool& sorted) noexcept;
    // Undoes one target's shift: its key attribute back (unset unless wasSet) and filed under the
    // key it had.
    static void unshift(ElementImpl& holder, const meta::Property& property, ElementImpl& target,
                        const ElementImpl::Attribute& before, std::int64_t filedKey);
    // Files the target back under the key it had (a Refile undone).
    static void refiledBack(ElementImpl& holder, const meta::Property& property, ElementImpl& target,
                            std::int64_t filedKey);
    // Gives the entry another key and moves it to where filing it under that key would put it.
    static void rekeyEntry(ElementImpl::Filed& filed, ElementImpl::Filed::iterator entry, std::int64_t key);
    static std::size_t keyedPosition(const std::vector<ElementImpl*>& elements, const meta::Property& key,
                                     const ElementImpl::Attribute& value, bool after);
    // Moves the element, whose key attribute now holds value, to its place among those the holder
    // of `in` keeps in key order.
    static void keepKeyedOrder(const ElementImpl::Incoming& in, ElementImpl& element, const meta::Property& key,
                               const ElementImpl::Attribute& value);
};

} // namespace mdf::core
