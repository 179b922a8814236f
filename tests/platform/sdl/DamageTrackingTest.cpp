// Painting only what changed gives the very pixels of a full repaint, over
// frames the game really draws: a level opened, its pieces dragged home one
// by one, the end effects and the result popup.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <variant>

#include "data/AppGameData.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SoftwarePainter.h"
#include "platform/sdl/TextureStore.h"
#include "shell/AppDelegate.h"
#include "shell/DeepLink.h"
#include "tests/support/TempDir.h"
#include "tools/headless/Script.h"
#include "tools/headless/ScriptRunner.h"

namespace {

using namespace platform::sdl;

constexpr int kW = 450, kH = 800;

// Paints every frame twice: changes only, into a kept frame, and in full
// into a fresh one; counts the frames where the two differ.
class ComparingBackend : public platform::headless::HeadlessBackend {
  public:
    ComparingBackend() : HeadlessBackend({kW, kH}) {
        kept_.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
        fresh_.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    }

    void drawFrame(const engine::DrawList& list) override {
        HeadlessBackend::drawFrame(list);
        const engine::View* view = engine::Director::Get().getView();
        const auto lookup = [this](engine::TextureHandle h) {
            const LoadedTexture* t = texture(h);
            return t != nullptr ? pictures_.findByPath(t->path) : TextureRef{};
        };
        const DamageTracker& damage = tracked_.paintChanges(kept_.get(), list, view, lookup);
        if (damage.full()) {
            ++full;
        } else if (!damage.rects().empty()) {
            ++partial;
            for (const SDL_Rect& r : damage.rects()) {
                repaintedShare += static_cast<double>(r.w) * r.h / (kW * kH);
            }
        }
        SoftwarePainter whole;
        whole.paint(fresh_.get(), list, view, lookup);
        ++compared;
        for (int y = 0; y < kH; ++y) {
            if (std::memcmp(row(kept_.get(), y), row(fresh_.get(), y), kW * 4) != 0) {
                ++differing;
                break;
            }
        }
    }

    int compared = 0, full = 0, partial = 0, differing = 0;
    double repaintedShare = 0; // summed over the frames painted in part

  private:
    static const void* row(const SDL_Surface* s, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch; }

    TextureStore pictures_;
    SoftwarePainter tracked_;
    SurfacePtr kept_, fresh_;
};

TEST(DamageTracking, ChangedRectanglesRepaintedGiveTheFullRepaintsPixelsThroughALevel) {
    TempDir saves;
    AppGameData::Release();
    AppGameData::SetSaveDirectory("");
    auto backend = std::make_unique<ComparingBackend>();
    engine::Director& director = engine::Director::Get();
    director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
    director.getFileUtils().setWritablePath(saves.withSeparator());
    director.setBackend(backend.get());
    engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
    ASSERT_TRUE(engine::ApplicationOwner::Current()->onLaunchFinished());
    shell::OpenDeepLink(shell::DeepLink{0, 0, false});

    // Easy level 1 solved by four drags (`quillmoor-levels script --pack 0
    // --level 0`), then the
    // end effects and the result popup's entry.
    const auto script = tools::ParseScript("frames 2\n"
                                           "expect-scene AppGameScene\n"
                                           "wait 4\n"
                                           "drag 13.333 495.556 120.000 335.556\n"
                                           "drag 93.333 495.556 93.333 335.556\n"
                                           "drag 146.667 495.556 146.667 308.889\n"
                                           "drag 13.333 468.889 200.000 335.556\n"
                                           "wait 2.5\n");
    ASSERT_TRUE(std::holds_alternative<tools::Script>(script));
    std::ostringstream out, err;
    tools::ScriptRunner runner(*backend, out, err, "damage");
    EXPECT_EQ(runner.run(std::get<tools::Script>(script)), tools::ScriptRunner::kOk) << err.str();

    EXPECT_EQ(backend->differing, 0) << "of " << backend->compared << " frames";
    // Most frames of a drag change a small part of the frame.
    EXPECT_GT(backend->partial, 100) << "of " << backend->compared << " frames";
    EXPECT_LT(backend->repaintedShare / backend->partial, 0.25);

    engine::ApplicationOwner::Destroy();
    engine::Director::Destroy();
    AppGameData::Release();
}

} // namespace
