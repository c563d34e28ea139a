/*
 * Tests TComponent ownership, naming and class-name queries. Tracked appends its name to a shared
 * log in its destructor, so a test can read the order in which an owner frees what it owns.
 * Derived declares a class name of its own with VCL_CLASS, Unnamed keeps Tracked's, and Namesake
 * overrides ClassName to return Tracked's name in capitals. Together these separate a class's own
 * declared name from a merely matching string when ClassNamed is checked.
 */
#include "vcl/Component.h"
#include "support/VclTesting.h"
#include "vcl/SysUtils.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// Records its own destruction, so a test can see who freed what and in which order.
class Tracked : public TComponent
{
    VCL_CLASS(Tracked, TComponent)
public:
    Tracked(TComponent* owner, std::vector<String>& log, const char* name)
        : TComponent(owner), log_(log)
    {
        SetName(QString::fromLatin1(name));
    }
    // Logs from the destructor body, which the ownership test shows runs before the components it
    // owns are freed.
    ~Tracked() override { log_.push_back(Name()); }

private:
    // Held by reference, so the log must outlive every Tracked that writes to it.
    std::vector<String>& log_;
};

class Derived : public Tracked
{
    VCL_CLASS(Derived, Tracked)
public:
    using Tracked::Tracked;
};

// Derived from Tracked without a name of its own: it reports Tracked's.
class Unnamed : public Tracked
{
public:
    using Tracked::Tracked;
};

// Another class that goes by Tracked's name.
class Namesake : public TComponent
{
public:
    using TComponent::TComponent;
    // Matches Tracked's name only by this override; ClassNamed must still reject it.
    String ClassName() const override { return QStringLiteral("TRACKED"); }
};
} // namespace

TEST(Component, OwnerFreesWhatItOwnsLastCreatedFirstEachWithWhatItOwns)
{
    std::vector<String> log;
    // Only the owner is freed explicitly; A, B and C are freed through ownership, C through B.
    auto* owner = new Tracked(nullptr, log, "Owner");
    new Tracked(owner, log, "A");
    auto* b = new Tracked(owner, log, "B");
    new Tracked(b, log, "C");
    TComponent::Free(owner);
    // Each destructor's own work runs before the components it owns go.
    EXPECT_EQ(log, (std::vector<String> {"Owner", "B", "C", "A"}));
}

TEST(Component, FreedComponentLeavesItsOwner)
{
    std::vector<String> log;
    // The owner is on the stack; a must leave its list when freed, or the owner's destructor would
    // still count it.
    Tracked owner(nullptr, log, "Owner");
    auto* a = new Tracked(&owner, log, "A");
    TComponent::Free(a);
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Component, NamesAreUniquePerOwnerWithoutRegardToCase)
{
    std::vector<String> log;
    Tracked owner(nullptr, log, "Owner");
    auto* a = new Tracked(&owner, log, "Settings1");
    EXPECT_EQ(owner.FindComponent(QStringLiteral("SETTINGS1")), a);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Settings2")), nullptr);
    // The clash check ignores case, and the constructor throws because it calls SetName.
    EXPECT_THROW(new Tracked(&owner, log, "settings1"), Exception);
    a->SetName(QStringLiteral("SETTINGS1")); // its own name in other letters is no clash
    EXPECT_EQ(a->Name(), QStringLiteral("SETTINGS1"));
}

TEST(Component, ClassNamesAreTheClassesOwnComparedWithoutCase)
{
    std::vector<String> log;
    Derived derived(nullptr, log, "D");
    EXPECT_EQ(derived.ClassName(), QStringLiteral("Derived"));
    EXPECT_TRUE(derived.ClassNameIs(QStringLiteral("DERIVED")));
    EXPECT_FALSE(derived.ClassNameIs(QStringLiteral("Tracked")));
    // InheritsFrom also ignores case and matches ancestors, unlike ClassNameIs, which matches the
    // object's own class only.
    EXPECT_TRUE(derived.InheritsFrom(QStringLiteral("tracked")));
    EXPECT_TRUE(derived.InheritsFrom(QStringLiteral("TComponent")));
    EXPECT_FALSE(derived.InheritsFrom(QStringLiteral("TControl")));
}

TEST(Component, ClassNamedCastsOnlyAnObjectWhoseOwnClassHasTheName)
{
    std::vector<String> log;
    Tracked tracked(nullptr, log, "Tracked");
    Unnamed unnamed(nullptr, log, "Unnamed");
    Derived derived(nullptr, log, "Derived");
    TComponent other(nullptr);
    Namesake namesake(nullptr);
    struct Row
    {
        const char* name;
        TObject* object;
        Tracked* expected;
    };
    const std::vector<Row> rows = {
        {"the class itself", &tracked, &tracked},
        {"a derived class that keeps its name", &unnamed, &unnamed},
        {"a derived class with a name of its own", &derived, nullptr},
        {"a class of another name", &other, nullptr},
        {"another class of the same name", &namesake, nullptr},
        {"null", nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The table shows that being a Tracked is not enough (Derived fails) and neither is a
        // matching ClassName (Namesake fails); null gives null.
        EXPECT_EQ(ClassNamed<Tracked>(row.object), row.expected);
    }
    // Derived passes under its own name.
    EXPECT_EQ(ClassNamed<Derived>(&derived), &derived);
}
