/*
 * Checks that a component class can add its own rule to data loading, and that a broken rule is
 * reported like any other load error, with file, place and class. A small component registers a
 * check that compares its index with the number of scenes in the content. The helper builds a
 * one-scene world around a given index, loads it and hands back the error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Registry.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// A component whose Index must name a scene of the build, a rule no field type can say.
class SceneIndexHolder : public Component {
public:
    int Index = 0;

    static DataProblem CheckIndex(const Component& component, const Content& content) {
        // The check is registered for this class alone, so the component passed in has this type
        // and the cast holds.
        const int index = static_cast<const SceneIndexHolder&>(component).Index;
        // An empty problem means that the component is accepted.
        if (index >= 0 && index < content.SceneCount()) return {};
        return {"Index", "expected a scene index from 0 to " + std::to_string(content.SceneCount() - 1)};
    }
};

void RegisterHolder() {
    // The static is initialized once, so the class is registered a single time however often the
    // helper runs.
    static const bool registered = [] {
        Registry::Get()
            .Add<SceneIndexHolder>("SceneIndexHolder")
            .Field<&SceneIndexHolder::Index>("Index")
            .Check(&SceneIndexHolder::CheckIndex);
        return true;
    }();
    (void)registered;
}

std::string LoadErrorOf(const std::string& index) {
    RegisterHolder();
    TestWorld tw({{"scenes/main.json",
                   R"({"objects": [{"name": "H", "components": [{"class": "SceneIndexHolder", "Index": )" +
                       index + "}]}]}"}});
    try {
        tw.GetContent().LoadAll();
    } catch (const LoadError& error) {
        return error.what();
    }
    return "";
}

TEST(DataCheckTest, ClassRulesRejectComponentsAtTheFieldTheyName) {
    EXPECT_EQ(LoadErrorOf("0"), "");
    // With one scene the highest valid index is 0, which makes 1 the first value refused.
    EXPECT_EQ(LoadErrorOf("1"),
              "scenes/main.json: /objects/0/components/0/Index: SceneIndexHolder: expected a scene index "
              "from 0 to 0");
}

}  // namespace
}  // namespace holdout::test
