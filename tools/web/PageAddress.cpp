#include "tools/web/PageAddress.h"

#include "core/Board.h"
#include "engine/debug/ScreenName.h"
#include "platform/web/AssetArrival.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLogic.h"
#include "shell/DeepLink.h"
#include "shell/DeepLinkText.h"

#include <emscripten/emscripten.h>

#include <string>
#include <variant>

namespace page_address {

namespace {

// The fragment last written or read, without its '#'.
std::string g_shown;
// A link that the address named at start, opened once the page's files have
// all come: the puzzle's screens read pictures the splash does not.
bool g_openWhenArrived = false;

EM_JS(void, ListenForFragments, (), {
    window.addEventListener(
        'hashchange', function() { Module.quillmoorFragmentChanged = true; });
});
EM_JS(int, TakeFragmentChange, (), {
    var changed = !!Module.quillmoorFragmentChanged;
    Module.quillmoorFragmentChanged = false;
    return changed ? 1 : 0;
});
// A reload restarts the game as it starts on a phone, at the splash, even
// when the address names the puzzle that was being played.
EM_JS(int, IsReload, (), {
    var entries = performance.getEntriesByType ? performance.getEntriesByType('navigation') : [];
    return entries.length > 0 && entries[0].type == 'reload' ? 1 : 0;
});
EM_JS(void, ReplaceFragment, (const char* fragment), {
    var text = UTF8ToString(fragment);
    history.replaceState(history.state, '', text ? '#' + text : location.pathname + location.search);
});

std::string Fragment() {
    const std::string hash = emscripten_run_script_string("location.hash");
    return hash.empty() ? hash : hash.substr(1);
}

// The puzzle on the screen as a link's text; empty on the menus, null while
// the loading scene decides (the address keeps what it had).
const char* PuzzleOnScreen(std::string& text) {
    const std::string screen = engine::RunningScreenName();
    const bool endless = screen == "AppGameSceneI";
    if (screen == "AppGameScenePre") return nullptr;
    if (!endless && screen != "AppGameScene") return "";
    const Board& board = *BGameApp::Get()->GetLogic()->mBoard;
    shell::DeepLink link;
    link.pack = board.mSelection.mPack;
    link.level = board.mSelection.mLevel;
    link.endless = endless;
    link.seed = board.mSeed;
    text = shell::LinkText(link);
    return text.c_str();
}

} // namespace

void Watch() { ListenForFragments(); }

void OpenAtStart() {
    g_shown = Fragment();
    if (g_shown.empty() || IsReload()) return;
    // A fragment that is no link says so now, and the game starts as usual.
    if (std::holds_alternative<std::string>(shell::ParseLink(g_shown))) {
        shell::OpenLink(g_shown);
    } else {
        g_openWhenArrived = true;
    }
}

void Follow() {
    if (g_openWhenArrived) {
        if (TakeFragmentChange()) g_shown = Fragment();
        if (platform::web::AssetsArriving()) return;
        g_openWhenArrived = false;
        if (!g_shown.empty()) shell::OpenLink(g_shown);
        return;
    }
    if (TakeFragmentChange()) {
        const std::string fragment = Fragment();
        if (fragment != g_shown) {
            g_shown = fragment;
            shell::OpenLink(fragment);
            return;
        }
    }
    std::string text;
    const char* wanted = PuzzleOnScreen(text);
    if (wanted == nullptr || g_shown == wanted) return;
    g_shown = wanted;
    ReplaceFragment(wanted);
}

} // namespace page_address
