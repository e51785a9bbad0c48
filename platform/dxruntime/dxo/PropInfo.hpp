#pragma once
// Property records of the class system's services library: a property's name, its getter and
// setter (which carry values between instances and native objects) and its flag word.
//
// MethodBasedGetter holds a constant member function of the native class that gives the value;
// MethodBasedSetter a member function that takes it. Around the setter call, the native object's
// preSetPropFcn and postSetPropFcn run with the property name, a pointer to the converted value and
// the record's flag word; an exception from any of them ends the write (postSetPropFcn does not run
// after a failed setter).

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"

#include <memory>
#include <string>

class VnFeatureBase;

namespace vn::mi {

// Numeric arrays held by shared pointers ("any").
struct SharedDxArrayPolicy {};

class VN_EXPORT PropInfo {
public:
    class VN_EXPORT Getter {
    public:
        virtual ~Getter();
        // The property value of the instance's native object as a new array (null when the instance
        // has no native object, or the value is null).
        virtual dxArray* get(const dxo::COSInterface& instance) const = 0;
        // Releases a value get produced.
        virtual void release(dxArray* value) const;
        virtual const char* getTypeName() const = 0;
    };

    class VN_EXPORT Setter {
    public:
        virtual ~Setter();
        // Converts the value and hands it to the instance's native object (nothing when it has none).
        virtual void set(dxo::COSInterface& instance, const dxArray* value, const PropInfo& record) const = 0;
        virtual const char* getTypeName() const = 0;
    };

    // Native: the class of the bound native objects (a class derived from the member's class may
    // stand for it).
    template <class G, class Native = typename dxo::factory::impl::MemberTraits<G>::Class>
    class MethodBasedGetter;
    template <class S, class Native = typename dxo::factory::impl::MemberTraits<S>::Class>
    class MethodBasedSetter;

    // Takes getter and setter over; the default value and the feature switch may be null.
    PropInfo(std::string name, std::string secondText, Getter* getter, Setter* setter, unsigned flagWord,
             const dxArray* defaultValue, const VnFeatureBase* feature);
    ~PropInfo();
    PropInfo(const PropInfo&) = delete;
    PropInfo& operator=(const PropInfo&) = delete;

    const std::string& getName() const noexcept { return mName; }
    const std::string& getSecondText() const noexcept { return mSecondText; }
    const Getter* getGetter() const noexcept { return mGetter.get(); }
    const Setter* getSetter() const noexcept { return mSetter.get(); }
    unsigned getFlagWord() const noexcept { return mFlagWord; }
    const dxArray* getDefaultValue() const noexcept { return mDefaultValue; }
    const VnFeatureBase* getFeature() const noexcept { return mFeature; }

private:
    std::string mName;
    std::string mSecondText;
    std::unique_ptr<Getter> mGetter;
    std::unique_ptr<Setter> mSetter;
    unsigned mFlagWord;
    const dxArray* mDefaultValue;
    const VnFeatureBase* mFeature;
};

template <class G, class Native>
class PropInfo::MethodBasedGetter final : public PropInfo::Getter {
    using Traits = dxo::factory::impl::MemberTraits<G>;
    using T = Native;
    using V = std::remove_cvref_t<typename Traits::Result>;

public:
    explicit MethodBasedGetter(G fn) : mFn(fn) {}

    dxArray* get(const dxo::COSInterface& instance) const override
    {
        const T* native = static_cast<const T*>(instance.getNativeObject(instance.getClassName()));
        if (native == nullptr) {
            return nullptr;
        }
        return dxo::factory::DefaultMarshaler<V>::toM((native->*mFn)());
    }

    const char* getTypeName() const override { return dxo::factory::DefaultMarshaler<V>::typeName(); }

private:
    G mFn;
};

template <class S, class Native>
class PropInfo::MethodBasedSetter final : public PropInfo::Setter {
    using Traits = dxo::factory::impl::MemberTraits<S>;
    using T = Native;
    using V = std::tuple_element_t<0, typename Traits::Args>;

public:
    explicit MethodBasedSetter(S fn) : mFn(fn) {}

    void set(dxo::COSInterface& instance, const dxArray* value, const PropInfo& record) const override
    {
        T* native = static_cast<T*>(instance.getNativeObject(instance.getClassName()));
        if (native == nullptr) {
            return;
        }
        V converted = dxo::factory::DefaultMarshaler<V>::FromM(value);
        native->preSetPropFcn(record.getName().c_str(), &converted, record.getFlagWord());
        (native->*mFn)(converted);
        native->postSetPropFcn(record.getName().c_str(), &converted, record.getFlagWord());
    }

    const char* getTypeName() const override { return dxo::factory::DefaultMarshaler<V>::typeName(); }

private:
    S mFn;
};

} // namespace vn::mi

namespace dxo::factory {

// Numeric arrays: a read hands out a shared-data copy (null stays null); a write takes a shared-data
// copy of the value, destroyed when the last pointer is released.
template <>
struct VN_EXPORT Marshaler<std::shared_ptr<dxArray_tag>, vn::mi::SharedDxArrayPolicy> {
    static const char* typeName() { return "any"; }
    static dxArray* toM(const std::shared_ptr<dxArray_tag>& value);
    static std::shared_ptr<dxArray_tag> FromM(const dxArray* value);
};

} // namespace dxo::factory
