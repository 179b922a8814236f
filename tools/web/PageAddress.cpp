#include "tools/web/PageAddress.h"

#include "core/Board.h"
#include "engine/debug/ScreenName.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLogic.h"
#include "shell/DeepLink.h"

#include <emscripten/emscripten.h>

#include <string>

namespace page_address {

namespace {

// The fragment last written or read, without its '#'.
std::string g_shown;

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
    if (!g_shown.empty() && !IsReload()) shell::OpenLink(g_shown);
}

void Follow() {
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
