/*
 * Checks the service container through small interfaces and implementations defined here. Most
 * tests build a container of their own, so nothing they register reaches the shared one. They
 * cover lookup by interface, refusal of duplicates, the difference between a missing service and a
 * null one, and the order of release.
 */
#include "core/AllServices.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace CodeBase::Infrastructure::Services {
namespace {

class IGreeter : public IService {
public:
    virtual std::string Greet() const = 0;
};

class IClock : public IService {
public:
    virtual int Now() const = 0;
};

class Greeter final : public IGreeter {
public:
    explicit Greeter(std::string text)
        : _text(std::move(text))
    {
    }
    std::string Greet() const override { return _text; }

private:
    std::string _text;
};

// One object serving two interfaces: each registration hands back the
// pointer of its own interface, whatever the layout of the class.
class Both final : public IClock, public IGreeter {
public:
    int Now() const override { return 42; }
    std::string Greet() const override { return "both"; }
};

TEST(AllServicesTest, SingleReturnsWhatWasRegisteredUnderTheInterface)
{
    AllServices services;
    // Registered twice below, so the container ends up with two entries that share ownership of
    // one object.
    auto both = std::make_shared<Both>();
    services.RegisterSingle<IGreeter>(both);
    services.RegisterSingle<IClock>(both);

    // IGreeter is the second base of Both, so this call works only if the stored address is that
    // of the IGreeter part and not of the whole object.
    EXPECT_EQ(services.Single<IGreeter>()->Greet(), "both");
    EXPECT_EQ(services.Single<IClock>()->Now(), 42);
    EXPECT_EQ(services.Single<IClock>(), static_cast<IClock*>(both.get()));
}

TEST(AllServicesTest, SecondRegistrationFailsWithTheFullTypeNameAndKeepsTheFirst)
{
    AllServices services;
    services.RegisterSingle<IGreeter>(std::make_shared<Greeter>("first"));

    try {
        services.RegisterSingle<IGreeter>(std::make_shared<Greeter>("second"));
        // Reached only when the second registration returns normally; FAIL then ends the test.
        FAIL() << "a duplicate registration must throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
            "Can't register CodeBase::Infrastructure::Services::(anonymous namespace)::IGreeter type. "
            "Type is already exist.");
    }
    EXPECT_EQ(services.Single<IGreeter>()->Greet(), "first");
}

TEST(AllServicesTest, MissingServiceIsAnOutOfRangeErrorAndNullIsAValue)
{
    AllServices services;
    EXPECT_THROW(services.Single<IClock>(), std::out_of_range);

    // The key is stored even though its value is null, so IsRegistered is true and Single returns
    // null instead of throwing.
    services.RegisterSingle<IClock>(nullptr);
    EXPECT_TRUE(services.IsRegistered<IClock>());
    EXPECT_EQ(services.Single<IClock>(), nullptr);
}

// Each N makes a distinct type and so a distinct key, which lets one template supply several
// services.
template <int N> class INumbered : public IService {
};

template <int N> class Numbered final : public INumbered<N> {
public:
    explicit Numbered(std::vector<int>& destroyed)
        : _destroyed(destroyed)
    {
    }
    ~Numbered() override { _destroyed.push_back(N); }

private:
    std::vector<int>& _destroyed;
};

// A service may use the ones registered before it while it is torn down.
TEST(AllServicesTest, ReleasesServicesInReverseRegistrationOrder)
{
    // Declared outside the block because the services write to it while the container is being
    // destroyed.
    std::vector<int> destroyed;
    {
        AllServices services;
        services.RegisterSingle<INumbered<1>>(std::make_shared<Numbered<1>>(destroyed));
        services.RegisterSingle<INumbered<2>>(std::make_shared<Numbered<2>>(destroyed));
        services.RegisterSingle<INumbered<3>>(std::make_shared<Numbered<3>>(destroyed));
    }
    // The last one registered, 3, is released first.
    EXPECT_EQ(destroyed, (std::vector<int>{3, 2, 1}));
}

TEST(AllServicesTest, TypeNameIsTheQualifiedCppName)
{
    EXPECT_EQ(AllServices::TypeName(typeid(AllServices)), "CodeBase::Infrastructure::Services::AllServices");
    // Equal addresses show that both calls reach the same instance.
    EXPECT_EQ(&AllServices::Container(), &AllServices::Container());
}

} // namespace
} // namespace CodeBase::Infrastructure::Services
