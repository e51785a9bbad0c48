/*
 * Checks what a model does for its elements: giving ids, keeping them alive, and listing the
 * uncontained ones in order of creation. Elements are made through a model handle and stay in the
 * model when their own handles go. The reverse does not hold: once the last model handle is gone,
 * an element still held can be read but is no longer valid.
 */
#include "platform/modeling/mdf/Model.hpp"

#include "platform/modeling/mdf/ElementSequence.hpp"
#include "tests/platform/modeling/mdf/TestMetamodel.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using mdf::core::Element;
using mdf::core::ElementSequence;
using mdf::core::Model;
using mdftest::Item;
using mdftest::pkg;

namespace {

// The vector holds handles of its own, so while it lives it adds to the reference counts of the
// listed elements.
std::vector<Element> top(const Model& m)
{
    return m->getTopLevelElements();
}

} // namespace

TEST(MdfModel, ANilIdGivesModelsAndElementsTheirOwnIdentity)
{
    const Model a = Model::create(boost::uuids::nil_uuid());
    const Model b = Model::create(boost::uuids::nil_uuid());
    EXPECT_FALSE(a->getUuid().is_nil());
    EXPECT_NE(a->getUuid(), b->getUuid());

    const Item x = Item::create(a, boost::uuids::nil_uuid());
    const Item y = Item::create(a, boost::uuids::nil_uuid());
    EXPECT_FALSE(x->getUuid().is_nil());
    EXPECT_NE(x->getUuid(), y->getUuid());
    EXPECT_NE(x->getUuid(), a->getUuid());

    const auto given = boost::uuids::string_generator()("0c1d5a3e-8f2b-4c6d-9e7f-102132435465");
    EXPECT_EQ(Model::create(given)->getUuid(), given);
    // A given id is taken over as it is, for a model and for an element alike.
    EXPECT_EQ(Item::create(a, given)->getUuid(), given);
}

TEST(MdfModel, TopLevelElementsAreTheUncontainedOnesInCreationOrder)
{
    const Model m = Model::create(boost::uuids::nil_uuid());
    const Item first = Item::create(m, boost::uuids::nil_uuid());
    const Item child = Item::create(m, boost::uuids::nil_uuid());
    const Item last = Item::create(m, boost::uuids::nil_uuid());
    ElementSequence<Item> children(first.get(), *pkg().children);
    ASSERT_TRUE(children.append(child));

    EXPECT_EQ(top(m), (std::vector<Element>{first, last}));
    EXPECT_EQ(m->getNumElements(), 3u);

    // Taken out of its container, an element is top-level again, in its old place.
    children.erase(children.begin());
    // The child returns between first and last and not at the end, so the order goes by creation
    // and not by the time of removal.
    EXPECT_EQ(top(m), (std::vector<Element>{first, child, last}));

    last->destroyRecursively(true);
    EXPECT_EQ(top(m), (std::vector<Element>{first, child}));
    EXPECT_EQ(m->getNumElements(), 2u);
}

TEST(MdfModel, ElementsOutliveTheirHandlesButNotTheirModel)
{
    Model m = Model::create(boost::uuids::nil_uuid());
    // The handle is gone at the end of this statement, and only the model's reference keeps the
    // element for the lookup below.
    Item::create(m, boost::uuids::nil_uuid())->setName(u"kept");
    ASSERT_EQ(top(m).size(), 1u);
    const Element kept = top(m).front();
    EXPECT_EQ(kept->getName(), u"kept");
    EXPECT_EQ(kept->getModel(), m);

    // This was the last handle to the model, so the model goes and drops its reference, which
    // leaves the one held by kept.
    m.reset();
    EXPECT_FALSE(kept.isValid());
    EXPECT_FALSE(kept->getModel());
    EXPECT_EQ(kept->getName(), u"kept");
    EXPECT_EQ(kept->getRefCount(), 1);
}

TEST(MdfModel, AnEmptyModelHandleIsRefused)
{
    const Model none;
    EXPECT_FALSE(none);
    // Creation must refuse the empty handle itself, before there is an element without a model.
    EXPECT_THROW(Item::create(none, boost::uuids::nil_uuid()), std::logic_error);
    EXPECT_THROW(none->getTopLevelElements(), std::logic_error);
}
