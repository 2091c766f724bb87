/*
 * Builds a complete small game as JSON texts and runs it against recording services owned by the
 * fixture. The constructor installs the services, StartGame creates the world and attaches the
 * level listener, and the readers then look at managers, screens, labels and haptic calls. The
 * managers are reached through their static instances, so they exist only after a scene with a
 * spawner has started. Tear-down runs the other way round, world first and services after it.
 */
#include "tests/support/FlowFixture.h"

#include <stdexcept>

#include "game/flow/GameManager.h"
#include "game/flow/LevelsManagerParent.h"
#include "game/flow/UIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RichText.h"

namespace holdout::test {

namespace {

// Every generated scene includes this object; its Managers value matches the file name of the
// template in templates/Managers.json.
constexpr const char* Spawner =
    R"({"name": "Spawner", "components": [{"class": "ManagersSpawner", "Managers": "Managers"}]})";

// The two numbers are spliced between raw string pieces, so the JSON braces need no escaping. The
// paths inside start at the root name Managers, and renaming an object here means changing those
// references and the paths used by tests.
std::string ManagersTemplate(const FlowGame& game) {
    return R"({"root": {
        "name": "Managers",
        "components": [
            {"class": "DontDestroyOnLoad"},
            {"class": "GameManager", "LevelManager": "Managers", "FailAmountForSkipButton": )" +
           std::to_string(game.failAmountForSkipButton) + R"(},
            {"class": "LevelsManager", "LoopScenesOffset": )" +
           std::to_string(game.loopScenesOffset) + R"(,
             "OnLevelLoaded": [{"target": "Managers", "class": "GameManager", "method": "LevelLoaded"}]},
            {"class": "UIManager",
             "ScreenCTA": "Managers/UI/ScreenCTA", "ScreenGame": "Managers/UI/ScreenGame",
             "ScreenWin": "Managers/UI/ScreenWin", "ScreenFail": "Managers/UI/ScreenFail",
             "UILevelText": "Managers/UI/LevelText", "UICollectibles": "Managers/UI/Collectibles",
             "SkipButton": "Managers/UI/ScreenFail/Skip", "WinTryAgainButton": "Managers/UI/ScreenWin/TryAgain"},
            {"class": "CollectiblesManager", "UICollectibleText": "Managers/UI/Collectibles/Count"},
            {"class": "HapticPresets"}
        ],
        "children": [{"name": "UI", "children": [
            {"name": "ScreenCTA"},
            {"name": "ScreenGame"},
            {"name": "ScreenWin", "children": [{"name": "TryAgain"}]},
            {"name": "ScreenFail", "children": [{"name": "Skip", "active": false}]},
            {"name": "LevelText", "components": [{"class": "RichText"}]},
            {"name": "Collectibles", "children": [{"name": "Count", "components": [{"class": "RichText"}]}]}
        ]}]
    }})";
}

}  // namespace

TestWorld::Files FlowGameFiles(const FlowGame& game) {
    TestWorld::Files files;
    std::string build;
    for (int scene = 0; scene < game.scenes; ++scene) {
        const std::string path = "scenes/scene" + std::to_string(scene) + ".json";
        // The separator goes before every scene but the first. Two scenes give
        // "scenes/scene0.json", "scenes/scene1.json", and the position in this list is the build
        // index that StartGame takes.
        build += (scene ? ", \"" : "\"") + path + "\"";
        files[path] = std::string(R"({"objects": [)") + Spawner + R"(, {"name": "Scene)" +
                      std::to_string(scene) + R"("}]})";
    }
    files["build.json"] = R"({"scenes": [)" + build + "]}";
    files["templates/Managers.json"] = ManagersTemplate(game);
    return files;
}

// The services are installed before any world exists, so managers find them from their first hook
// on. They are members, and so are fully constructed when this body runs.
FlowTest::FlowTest() {
    RegisterAllClasses();
    PersistentStore::Install(&store);
    AnalyticsSdk::Install(&analytics);
    HapticsPackage::Install(&haptics);
}

FlowTest::~FlowTest() {
    // The world goes first: its managers still reach the services while they are torn down.
    world.reset();
    // Each pointer is cleared here because the members it refers to are destroyed right after this
    // body ends.
    HapticsPackage::Install(nullptr);
    AnalyticsSdk::Install(nullptr);
    PersistentStore::Install(nullptr);
}

// Can be called again in one test: the world is replaced and the announced levels start from an
// empty list.
void FlowTest::StartGame(const FlowGame& game, int startScene, WorldSettings settings) {
    world = std::make_unique<TestWorld>(FlowGameFiles(game), settings);
    announced.clear();
    world->Start(startScene);
    // The listener has to be added between Start and Step. Before Start there is no GameManager to
    // reach, and after the first frame the opening level would already have been announced and
    // missed.
    Game().LevelManager->OnLevelLoaded.AddListener([this](int level) { announced.push_back(level); });
    Step();
}

// Throwing turns a missing manager into a failed test with a message, where a null reference would
// crash the whole test process.
GameManager& FlowTest::Game() const {
    GameManager* game = GameManager::Instance();
    if (!game) throw std::runtime_error("the game has no GameManager");
    return *game;
}

UIManager& FlowTest::Ui() const {
    UIManager* ui = UIManager::Instance();
    if (!ui) throw std::runtime_error("the game has no UIManager");
    return *ui;
}

// The whole chain of parents counts: an active Skip button under an inactive ScreenFail is not
// shown. A wrong path throws, so a typing error cannot pass for a hidden object.
bool FlowTest::Shown(std::string_view path) const {
    const SceneObject* object = (*world)->FindObject(path);
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    return object->IsActiveInHierarchy();
}

std::string FlowTest::LabelAt(std::string_view path) const {
    const SceneObject* object = (*world)->FindObject(path);
    // A missing object and an object without a label both end in the same exception below.
    const RichText* label = object ? object->GetComponent<RichText>() : nullptr;
    if (!label) throw std::runtime_error("no rich-text label at " + std::string(path));
    return label->GetText();
}

// Other kinds of haptic call are left out, so an empty result does not mean that the package was
// never called.
std::vector<int> FlowTest::PresetsPlayed() const {
    std::vector<int> presets;
    for (const RecordingHaptics::Call& call : haptics.Calls()) {
        if (call.kind == RecordingHaptics::CallKind::PlayPreset) presets.push_back(call.type);
    }
    return presets;
}

}  // namespace holdout::test
