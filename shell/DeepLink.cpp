#include "shell/DeepLink.h"

#include "core/DateClock.h"
#include "core/SeedClock.h"
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/nodes/Scene.h"
#include "ui/Routes.h"
#include "shell/Singletons.h"

#include <memory>
#include <variant>

namespace shell {

namespace {

constexpr float kFadeSeconds = 0.3f;

} // namespace

void OpenDeepLink(const DeepLink& asked) {
    engine::Director& director = engine::Director::Get();
    const bool starting = director.getRunningScene() == nullptr;
    // The singletons first, as the splash brings them up: the board they
    // create builds the first level, which moves the shared random state the
    // same way a launch through the menus does. A running game has them, and
    // its progress in memory is newer than a file read again.
    if (starting) BringUpSharedSingletons();
    const DeepLink link = asked.daily ? DailyLink(LocalDateToday()) : asked;
    AppGameData* data = AppGameData::Get();
    data->mPack = link.pack;
    data->mInfinite = link.endless;
    if (link.endless) {
        auto next = std::make_shared<std::uint32_t>(static_cast<std::uint32_t>(link.seed));
        SetSeedClock([next] { return static_cast<std::int32_t>((*next)++); });
    } else {
        data->mLevel = link.level;
    }
    if (starting) {
        // Before the first frame: the loading scene takes the first screen's place.
        director.runWithScene(routes::GameScenePre());
    } else {
        routes::ReplaceWithFade(routes::GameScenePre(), kFadeSeconds);
    }
}

bool OpenLink(const std::string& text) {
    const std::variant<DeepLink, std::string> link = ParseLink(text);
    if (const auto* open = std::get_if<DeepLink>(&link)) {
        OpenDeepLink(*open);
        return true;
    }
    engine::Log(engine::LogLevel::Warning, "the link opens no puzzle: %s", std::get<std::string>(link).c_str());
    if (engine::Director::Get().getRunningScene() != nullptr)
        routes::ReplaceWithFade(routes::MainMenuScene(), kFadeSeconds);
    return false;
}

} // namespace shell
